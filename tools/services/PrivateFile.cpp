/*
 * Replaces files that hold keys in one step. Write() puts the contents in a sibling ".new" file,
 * flushes it and renames it over the target, so the target's name leads to the old contents until
 * the new ones are complete. WriteEnv() only builds the text and hands it to Write().
 */
#include "PrivateFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace Pellucor::Services {

void PrivateFile::Write(const QString& path, const QByteArray& contents)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    // O_NOFOLLOW makes the open fail when the temporary name is a symbolic link; O_TRUNC drops
    // what an interrupted run left there.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    // The mode above is filtered by the umask; the file must never be wider than owner-only.
    bool ok = ::fchmod(fd, 0600) == 0;
    qsizetype written = 0;
    // write() may take only part of the buffer, so each round goes on from what is already
    // written.
    while (ok && written < contents.size()) {
        const ssize_t n =
            ::write(fd, contents.constData() + written, static_cast<size_t>(contents.size() - written));
        ok = n > 0;
        written += ok ? n : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void PrivateFile::WriteEnv(const QString& path, const QList<QPair<QString, QString>>& pairs)
{
    QByteArray text;
    for (const auto& [key, value] : pairs) {
        text += key.toUtf8() + '=' + value.toUtf8() + '\n';
    }
    Write(path, text);
}

void PrivateFile::MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot make the folder " + path.toStdString());
    }
    ::chmod(QFile::encodeName(path).constData(), 0700);
}

} // namespace Pellucor::Services
