/*
 * Loads the local services' keys and names from one JSON file and fills the gaps with new values.
 * LoadOrCreate reads what is stored, makes each field that is empty, and passes the whole set to
 * WriteOwnerOnly when something was made or the file's mode is too open. Stored values win over
 * new ones, so keys stay the same from one start to the next.
 */
#include "SecretStore.h"

#include "Crypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pellucor::Services {
namespace {

constexpr char kFileName[] = "cloud-secrets.json";
// The client's pool lives in the placement region.
constexpr char kPoolRegion[] = "ap-southeast-1";

QString Text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QByteArray Key(const QJsonObject& object, const char* key)
{
    const auto decoded = Crypto::FromBase64Url(Text(object, key).toLatin1());
    // A key that does not decode or is shorter than 32 bytes comes back empty, which LoadOrCreate
    // treats as missing and replaces.
    return decoded && decoded->size() >= 32 ? *decoded : QByteArray();
}

} // namespace

bool SecretStore::WriteOwnerOnly(const QString& path, const QByteArray& bytes)
{
    // The temporary file sits beside the target so that rename can swap it in as one step. A
    // leftover from an earlier run is unlinked first, as O_EXCL would refuse it.
    const QByteArray temporary = QFile::encodeName(path + ".new");
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // Flushing before the rename keeps a crash from leaving the final name on a file whose
    // contents never reached the disk.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

Secrets SecretStore::LoadOrCreate(const QString& dataDir, QString* error)
{
    QDir dir(dataDir);
    // mkpath follows the umask, so a folder made here is narrowed to 0700; one that already exists
    // keeps its mode.
    if (!dir.exists() &&
        (!QDir().mkpath(dataDir) || ::chmod(QFile::encodeName(dataDir).constData(), 0700) != 0)) {
        if (error)
            *error = "cannot make the data folder";
        return {};
    }
    const QString path = dir.filePath(kFileName);
    QJsonObject stored;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // A file that is not valid JSON gives an empty object, so every field below is made anew.
        stored = QJsonDocument::fromJson(file.read(64 * 1024)).object();
        file.close();
    }

    Secrets s;
    s.identityPoolId = Text(stored, "identityPoolId");
    s.credentialKey = Key(stored, "credentialKey");
    s.tokenKey = Key(stored, "tokenKey");
    s.googleClientId = Text(stored, "googleClientId");
    s.googleClientSecret = Text(stored, "googleClientSecret");
    s.firebaseApiKey = Text(stored, "firebaseApiKey");
    s.firebaseProjectId = Text(stored, "firebaseProjectId");

    bool made = false;
    auto make = [&made](auto& field, auto value) {
        if (field.isEmpty()) {
            field = value();
            made = true;
        }
    };
    make(s.identityPoolId, [] { return QString::fromLatin1(kPoolRegion) + ':' + Crypto::RandomUuid(); });
    make(s.credentialKey, [] { return Crypto::RandomBytes(32); });
    make(s.tokenKey, [] { return Crypto::RandomBytes(32); });
    make(s.googleClientId,
         [] { return QString::fromLatin1(Crypto::RandomBytes(6).toHex()) + "-local.apps.pellucor.test"; });
    make(s.googleClientSecret, [] { return QString::fromLatin1(Crypto::RandomToken(24)); });
    make(s.firebaseApiKey, [] { return QString::fromLatin1(Crypto::RandomToken(24)); });
    make(s.firebaseProjectId, [] { return QStringLiteral("pellucor-local"); });

    // An existing file is tightened to owner-only even when nothing was made.
    const QFileInfo info(path);
    // With mode 0640 ReadGroup is set, so the file is rewritten and the rename puts a 0600 one in
    // its place.
    const bool tooOpen =
        info.exists() && (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (made || tooOpen) {
        const QJsonObject out{
            {"identityPoolId", s.identityPoolId},
            {"credentialKey", QString::fromLatin1(Crypto::Base64Url(s.credentialKey))},
            {"tokenKey", QString::fromLatin1(Crypto::Base64Url(s.tokenKey))},
            {"googleClientId", s.googleClientId},
            {"googleClientSecret", s.googleClientSecret},
            {"firebaseApiKey", s.firebaseApiKey},
            {"firebaseProjectId", s.firebaseProjectId},
        };
        // A failed write sets error but the values are still returned, whereas a folder failure
        // returns empty ones.
        if (!WriteOwnerOnly(path, QJsonDocument(out).toJson()) && error)
            *error = "cannot write the keys file";
    }
    return s;
}

} // namespace Pellucor::Services
