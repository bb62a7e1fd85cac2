/*
 * Wraps libsodium's hashes, MAC, random bytes and comparison, and Qt's base64, in functions on
 * Qt's own types. Those that need libsodium run EnsureSodium first, directly or through the
 * function they build on, as RandomToken and RandomUuid do through RandomBytes.
 */
#include "Crypto.h"

#include <QString>

#include <sodium.h>

#include <optional>

namespace Pellucor::Services::Crypto {
namespace {
// Called from every entry point: sodium_init is idempotent and thread-safe.
void EnsureSodium()
{
    [[maybe_unused]] static const int ready = sodium_init();
}
} // namespace

QByteArray Sha256(const QByteArray& data)
{
    EnsureSodium();
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()));
    return digest;
}

QByteArray Sha256Hex(const QByteArray& data)
{
    return Sha256(data).toHex();
}

QByteArray HmacSha256(const QByteArray& key, const QByteArray& data)
{
    EnsureSodium();
    crypto_auth_hmacsha256_state state;
    // The streaming calls are used because init takes a key length; libsodium's one-shot
    // crypto_auth_hmacsha256 expects a key of exactly 32 bytes.
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.constData()),
                                static_cast<size_t>(key.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<unsigned long long>(data.size()));
    QByteArray mac(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mac.data()));
    // The state is derived from the key. A plain memset of a local about to go out of scope could
    // be optimised away.
    sodium_memzero(&state, sizeof state);
    return mac;
}

QByteArray RandomBytes(int count)
{
    EnsureSodium();
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(count));
    return bytes;
}

QByteArray RandomToken(int count)
{
    return Base64Url(RandomBytes(count));
}

QString RandomUuid()
{
    QByteArray b = RandomBytes(16);
    // Sets the version and variant bits and leaves the other 122 random: 0xAB in byte 6 becomes
    // 0x4B, 0xFF in byte 8 becomes 0xBF.
    b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
    const QByteArray hex = b.toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' +
                               hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    EnsureSodium();
    // The sizes must be compared first, since sodium_memcmp reads the same number of bytes from
    // both.
    return a.size() == b.size() &&
           sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

QByteArray Base64Url(const QByteArray& data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::optional<QByteArray> FromBase64Url(const QByteArray& text)
{
    // A length of 1 mod 4 cannot come from any byte string.
    if (text.size() % 4 == 1)
        return std::nullopt;
    // This also refuses '=', which Qt's decoder would take as padding. An empty text passes and
    // gives an empty array, not nullopt.
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding |
                                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace Pellucor::Services::Crypto
