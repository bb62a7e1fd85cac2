#pragma once

#include "engine/device/KeyFileKeyProvider.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Pellucor {

/// What a keyring said to one request.
struct KeyringAnswer
{
    enum Kind
    {
        Found,
        NotFound,
        Stored,
        Failed,
        NoAnswer
    };
    Kind kind = Failed;
    QByteArray secret;
    QString error;
};

/// The system's keyring as the key provider needs it: one secret per entry, asked with a time limit.
class Keyring
{
public:
    virtual ~Keyring() = default;
    virtual KeyringAnswer Read(const QString& entry, int waitMilliseconds) = 0;
    virtual KeyringAnswer Write(const QString& entry, const QByteArray& secret, int waitMilliseconds) = 0;
};

/// The desktop's keyring, through QtKeychain. A request that gets no answer in time is abandoned, so
/// a missing session bus or a locked keyring never holds the start.
class SystemKeyring : public Keyring
{
public:
    KeyringAnswer Read(const QString& entry, int waitMilliseconds) override;
    KeyringAnswer Write(const QString& entry, const QByteArray& secret, int waitMilliseconds) override;
};

/// The sealing key kept in the system keyring. Where no keyring answers quickly (no session bus, a
/// locked or absent keyring), the owner-only key file is used instead, and once a profile has a key
/// file it keeps using it, so its secrets still open when the keyring answers again.
class KeyringKeyProvider : public KeyProvider
{
public:
    static constexpr int kDefaultWaitMilliseconds = 2000;

    /// `entry`: the profile's keyring entry (StorageLocation::KeyringEntry). `log` must outlive it.
    KeyringKeyProvider(QString entry, KeyFileKeyProvider fallback, LogSink& log,
                       std::unique_ptr<Keyring> keyring = std::make_unique<SystemKeyring>(),
                       int waitMilliseconds = kDefaultWaitMilliseconds);

    std::optional<SecretKey> Key() override;

    /// Whether the last key came from the keyring (false: from the key file, or none).
    bool UsedKeyring() const { return usedKeyring_; }

private:
    std::optional<SecretKey> FromFile(const QString& why);

    QString entry_;
    KeyFileKeyProvider fallback_;
    LogSink& log_;
    std::unique_ptr<Keyring> keyring_;
    int waitMilliseconds_;
    bool usedKeyring_ = false;
};

} // namespace Pellucor
