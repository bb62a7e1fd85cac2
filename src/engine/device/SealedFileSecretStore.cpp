/*
 * Keeps a map of secrets in memory and mirrors it to one encrypted file. Construction fetches the
 * key and then loads the file; from there a change to the map marks the store dirty and rewrites
 * the whole file at once, so an outside call to Save mainly retries a write that failed. Seal and
 * Open hold the byte format and touch no members, while Load and Save add file handling and
 * warnings. Two flags steer saving: dirty_ says that the file is behind memory, persists_ whether
 * this run may write it.
 */
#include "engine/device/SealedFileSecretStore.h"

#include "engine/device/AtomicFile.h"
#include "engine/runtime/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <sodium.h>

namespace Pellucor {

namespace {
// File layout: the 4-byte tag, a version byte, the 24-byte nonce, then the sealed JSON object of the
// secrets (16-byte authenticator first).
constexpr char kTag[] = "PSEC";
constexpr qsizetype kTagBytes = 4;
constexpr char kVersion = 1;
constexpr qsizetype kHeaderBytes = kTagBytes + 1;
constexpr qsizetype kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr qsizetype kMacBytes = crypto_secretbox_MACBYTES;

// The call to data() detaches a shared QByteArray, so this clears the secret only where the array
// is the sole owner of its buffer.
void Wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
}
} // namespace

SealedFileSecretStore::SealedFileSecretStore(QString path, KeyProvider& keys, LogSink& log)
    : path_(std::move(path)), log_(log)
{
    // sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure.
    // It must come before the other libsodium calls, and after a failure the key is not even asked
    // for.
    if (sodium_init() >= 0)
        key_ = keys.Key();
    if (!key_) {
        persists_ = false;
        log_.Warning("No key for the secrets file; secrets are kept in memory only for this run.");
        return;
    }
    Load();
}

QByteArray SealedFileSecretStore::Seal(const MemorySecretStore::Map& values, const SecretKey& key)
{
    QJsonObject object;
    for (const auto& [name, value] : values)
        object.insert(QString::fromStdString(name), QString::fromStdString(value));
    QByteArray plain = QJsonDocument(object).toJson(QJsonDocument::Compact);

    // For the 9 bytes of {"a":"b"} this makes 5 + 24 + 16 + 9 = 54 bytes. The buffer starts
    // uninitialized because the steps below fill every part of it.
    QByteArray sealed(kHeaderBytes + kNonceBytes + kMacBytes + plain.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    std::copy_n(kTag, kTagBytes, sealed.data());
    sealed[kTagBytes] = kVersion;
    unsigned char* nonce = out + kHeaderBytes;
    // The nonce must be new for each seal: two files sealed with the same key and nonce would
    // reveal how their plain texts differ. It need not be secret, so it is stored in front of the
    // sealed part.
    randombytes_buf(nonce, kNonceBytes);
    crypto_secretbox_easy(nonce + kNonceBytes, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key.Data());
    Wipe(plain);
    return sealed;
}

std::optional<QString> SealedFileSecretStore::Open(const QByteArray& bytes, const SecretKey& key,
                                                   MemorySecretStore::Map& values)
{
    // The smallest input let through is 5 + 24 + 16 = 45 bytes. Without this check the sizes
    // computed below could go negative and the reads could run past the buffer.
    if (bytes.size() < kHeaderBytes + kNonceBytes + kMacBytes || !bytes.startsWith(kTag))
        return QStringLiteral("not a secrets file");
    // The version lies outside the sealed part, so a file of another version is reported as such
    // and not as a wrong key.
    if (bytes[kTagBytes] != kVersion)
        return QStringLiteral("an unknown secrets file version");
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char* nonce = in + kHeaderBytes;
    const qsizetype sealedBytes = bytes.size() - kHeaderBytes - kNonceBytes;
    QByteArray plain(sealedBytes - kMacBytes, Qt::Uninitialized);
    // The authenticator is checked first, so a wrong key and altered bytes both end here and
    // cannot be told apart.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + kNonceBytes,
                                   static_cast<unsigned long long>(sealedBytes), nonce, key.Data()) != 0)
        return QStringLiteral("it does not open with this device's key");
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    Wipe(plain);
    if (!document.isObject())
        return QStringLiteral("its contents are damaged");
    // Collected in a local map, so that `values` stays untouched when a later entry turns out not
    // to be a string.
    MemorySecretStore::Map parsed;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return QStringLiteral("its contents are damaged");
        parsed.emplace(it.key().toStdString(), it.value().toString().toStdString());
    }
    values = std::move(parsed);
    return std::nullopt;
}

void SealedFileSecretStore::Load()
{
    const AtomicFile::ReadResult read = AtomicFile::ReadBounded(path_, kMaxFileBytes);
    // A missing file is a normal first start: no warning, and persists_ stays true so that the
    // first change creates the file.
    if (!read.exists)
        return;
    std::optional<QString> problem = read.error;
    MemorySecretStore::Map values;
    if (!problem)
        problem = Open(read.bytes, *key_, values);
    if (!problem) {
        values_ = MemorySecretStore(std::move(values));
        return;
    }
    // This must happen before any change can trigger Save, which would replace the unreadable
    // file. Once it is moved, the path is free and saving goes on as usual.
    const std::optional<QString> aside = AtomicFile::KeepAside(path_);
    if (aside) {
        log_.Warning(
            QStringLiteral("Secrets file %1 cannot be opened (%2); starting without stored secrets. The "
                           "file is kept as %3.")
                .arg(path_, *problem, *aside)
                .toStdString());
        return;
    }
    persists_ = false;
    log_.Warning(
        QStringLiteral("Secrets file %1 cannot be opened (%2) nor moved aside; starting without stored "
                       "secrets, and this run's secrets are not saved.")
            .arg(path_, *problem)
            .toStdString());
}

std::string SealedFileSecretStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    return values_.GetString(key, defaultValue);
}

void SealedFileSecretStore::SetString(std::string_view key, std::string_view value)
{
    if (values_.Put(key, value))
        Changed();
}

void SealedFileSecretStore::DeleteKey(std::string_view key)
{
    if (values_.Erase(key))
        Changed();
}

void SealedFileSecretStore::Changed()
{
    // Set before Save, which does nothing while the flag is clear. The result of Save is dropped
    // here; after a failure the flag stays set and a later Save tries again.
    dirty_ = true;
    Save();
}

bool SealedFileSecretStore::Save()
{
    // Tested before persists_, so a store without a key still answers true until something
    // changes. The persists_ test then also guards *key_ below, because a missing key clears that
    // flag.
    if (!dirty_)
        return true;
    if (!persists_)
        return false;
    const QByteArray sealed = Seal(values_.Entries(), *key_);
    // Load reads with the same bound of 1,048,576 bytes, so a larger file could not be read back
    // at the next start. The previous file stays as it was.
    if (sealed.size() > kMaxFileBytes) {
        log_.Warning("Secrets are larger than a secrets file may hold; not saved.");
        return false;
    }
    if (const std::optional<QString> error = AtomicFile::Write(path_, sealed, true)) {
        log_.Warning(QStringLiteral("Cannot save secrets to %1: %2").arg(path_, *error).toStdString());
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace Pellucor
