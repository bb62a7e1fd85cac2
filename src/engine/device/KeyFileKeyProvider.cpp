#include "engine/device/KeyFileKeyProvider.h"

#include "engine/device/AtomicFile.h"
#include "engine/runtime/Log.h"

#include <QFile>

#include <sodium.h>

namespace Pellucor {

namespace {
// File layout: the 4-byte tag, then the 32 random key bytes.
constexpr char kTag[] = "PKY1";
constexpr qsizetype kTagBytes = 4;
constexpr qsizetype kFileBytes = kTagBytes + static_cast<qsizetype>(SecretKey::kBytes);
constexpr std::string_view kDerivationContext = "pellucor secrets key/";

constexpr QFileDevice::Permissions kNotOwner = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

KeyFileKeyProvider::KeyFileKeyProvider(QString path, std::string deviceId, LogSink& log)
    : path_(std::move(path)), deviceId_(std::move(deviceId)), log_(log)
{}

std::optional<SecretKey> KeyFileKeyProvider::ReadOrMake()
{
    const AtomicFile::ReadResult read = AtomicFile::ReadBounded(path_, kFileBytes);
    if (read.exists) {
        if (!read.error && read.bytes.size() == kFileBytes && read.bytes.startsWith(kTag)) {
            const QFileDevice::Permissions permissions = QFile::permissions(path_);
            if (permissions & kNotOwner) {
                log_.Warning(
                    QStringLiteral("Key file %1 was readable by others; it is made owner-only again.")
                        .arg(path_)
                        .toStdString());
                QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
            SecretKey key;
            std::copy_n(read.bytes.constData() + kTagBytes, SecretKey::kBytes, key.Data());
            return key;
        }
        const QString problem = read.error.value_or(QStringLiteral("not a key file"));
        const std::optional<QString> aside = AtomicFile::KeepAside(path_);
        if (!aside) {
            log_.Warning(
                QStringLiteral("Key file %1 is damaged (%2) and cannot be moved aside; secrets are kept "
                               "in memory only for this run.")
                    .arg(path_, problem)
                    .toStdString());
            return std::nullopt;
        }
        log_.Warning(QStringLiteral("Key file %1 is damaged (%2); it is kept as %3 and a new key is made.")
                         .arg(path_, problem, *aside)
                         .toStdString());
    }

    SecretKey key;
    randombytes_buf(key.Data(), SecretKey::kBytes);
    QByteArray bytes(kTag, kTagBytes);
    bytes.append(reinterpret_cast<const char*>(key.Data()), SecretKey::kBytes);
    const std::optional<QString> error = AtomicFile::Write(path_, bytes, true);
    sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (error) {
        log_.Warning(
            QStringLiteral("Cannot write the key file %1 (%2); secrets are kept in memory only for this run.")
                .arg(path_, *error)
                .toStdString());
        return std::nullopt;
    }
    return key;
}

std::optional<SecretKey> KeyFileKeyProvider::Key()
{
    if (sodium_init() < 0) {
        log_.Warning("The cryptography library did not start; secrets are kept in memory only for this run.");
        return std::nullopt;
    }
    const std::optional<SecretKey> fileKey = ReadOrMake();
    if (!fileKey)
        return std::nullopt;
    // The file's key alone opens nothing: the sealing key is bound to this device's id.
    std::string message(kDerivationContext);
    message += deviceId_;
    SecretKey bound;
    crypto_generichash(bound.Data(), SecretKey::kBytes,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       fileKey->Data(), SecretKey::kBytes);
    return bound;
}

} // namespace Pellucor
