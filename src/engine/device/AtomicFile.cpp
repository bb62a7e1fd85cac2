/*
 * Reads, replaces and sets aside small files, reporting failures through return values. Write has
 * MakeFolder create the target's folder, then fills a temporary through QSaveFile that takes the
 * real name only at commit. ReadBounded tells a missing file from one it could not read, and
 * KeepAside takes the first free name beside the original.
 */
#include "engine/device/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Pellucor::AtomicFile {

namespace {
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder also needs the execute bit, or on Unix its owner could not reach the files inside it.
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Enough names for any number of damaged files that a person would leave lying about.
constexpr int kMaxAsideNames = 1000;
} // namespace

ReadResult ReadBounded(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    QFile file(path);
    if (!file.exists())
        return result;
    result.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const qint64 size = file.size();
    if (size > maxBytes) {
        result.error =
            QStringLiteral("the file is %1 bytes, more than the %2 allowed").arg(size).arg(maxBytes);
        return result;
    }
    // read(maxBytes + 1) notices a file that grew past its stated size.
    result.bytes = file.read(maxBytes + 1);
    // The bytes read so far stay in the result even with an error set, so callers must look at
    // `error` before using them.
    if (result.bytes.size() > maxBytes)
        result.error = QStringLiteral("the file is larger than the %1 bytes allowed").arg(maxBytes);
    else if (file.error() != QFileDevice::NoError)
        result.error = file.errorString();
    return result;
}

bool MakeFolder(const QString& folder)
{
    QDir dir(folder);
    if (dir.exists())
        return true;
    // Make each missing level ourselves so that every folder made here is owner-only.
    QStringList missing;
    QString walk = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs to the nearest existing folder, putting parents in front. If only /a exists, /a/b/c
    // gives the list /a/b, /a/b/c, which is the order mkdir needs.
    while (!QFileInfo::exists(walk)) {
        missing.prepend(walk);
        const QString parent = QFileInfo(walk).absolutePath();
        // A root is its own parent; without this the climb would never end when the root itself
        // does not exist.
        if (parent == walk)
            break;
        walk = parent;
    }
    for (const QString& level : missing) {
        // mkdir also fails when something else made the level in the meantime, and that counts as
        // success.
        if (!QDir().mkdir(level) && !QDir(level).exists())
            return false;
        QFile::setPermissions(level, kOwnerOnlyFolder);
    }
    return QDir(folder).exists();
}

std::optional<QString> Write(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!MakeFolder(folder))
        return QStringLiteral("cannot make the folder %1").arg(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (ownerOnly && !file.setPermissions(kOwnerOnlyFile)) {
        file.cancelWriting();
        return QStringLiteral("cannot make the file owner-only");
    }
    // A short write is a failure too. The old file stays as it was, since only commit() renames
    // the temporary.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // commit() flushes to disk and renames over the old file.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> KeepAside(const QString& path)
{
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const QString aside =
            n == 1 ? path + QStringLiteral(".damaged") : path + QStringLiteral(".damaged-%1").arg(n);
        if (QFileInfo::exists(aside))
            continue;
        // QFile::rename never replaces an existing file.
        if (QFile::rename(path, aside))
            return aside;
        // If the name exists now, it was taken between the check and the rename, so the next one
        // is tried. Otherwise the rename failed for another reason, and the search ends here.
        if (!QFileInfo::exists(aside))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Pellucor::AtomicFile
