#pragma once

#include "engine/device/KeyProvider.h"
#include "engine/device/MemorySecretStore.h"

#include <QString>

#include <optional>

namespace Pellucor {

class LogSink;

/// Secrets in one file sealed with an authenticated cipher (XSalsa20-Poly1305), rewritten whole and
/// atomically, owner-only, with a fresh nonce on each change. The file holds no value in plain text.
///
/// A file that is damaged, or that was sealed with another key (another device, a lost keyring entry),
/// gives no secrets and a warning, and is kept aside beside itself under a new name; it is never
/// overwritten. Without a key the secrets live in memory for this run and the file is left alone.
class SealedFileSecretStore : public SecretStore
{
public:
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    /// Asks `keys` for the key once, here. `log` receives the warnings and must outlive the store.
    SealedFileSecretStore(QString path, KeyProvider& keys, LogSink& log);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    bool Save() override;

    const QString& Path() const { return path_; }
    /// False when there is no key or a damaged file could not be moved aside.
    bool Persists() const { return persists_; }

    /// The sealed bytes of `values` under `key`, and back. Open gives an error text when the bytes are
    /// not a sealed file of this version or do not open with this key.
    static QByteArray Seal(const MemorySecretStore::Map& values, const SecretKey& key);
    static std::optional<QString> Open(const QByteArray& bytes, const SecretKey& key,
                                       MemorySecretStore::Map& values);

private:
    void Load();
    void Changed();

    QString path_;
    LogSink& log_;
    std::optional<SecretKey> key_;
    MemorySecretStore values_;
    bool persists_ = true;
    bool dirty_ = false;
};

} // namespace Pellucor
