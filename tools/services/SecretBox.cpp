/*
 * Encrypts and authenticates short secrets with libsodium's secretbox under one key. `Seal` writes
 * the nonce in front of the ciphertext, so `Open` needs nothing but the sealed bytes and the same
 * key.
 */
#include "SecretBox.h"

#include <sodium.h>

namespace Pellucor::Services {

// Layout: a random nonce, then the secretbox of the secret (its tag first).
QByteArray SecretBox::Seal(const QByteArray& plain) const
{
    // The nonce takes 24 bytes and the tag 16, so a 20-byte secret seals to 60 bytes.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh nonce for each call: reusing one under the same key would break the encryption.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), out,
                          reinterpret_cast<const unsigned char*>(key_.constData()));
    return sealed;
}

std::optional<QByteArray> SecretBox::Open(const QByteArray& sealed) const
{
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Also keeps the subtraction below from going negative. A size equal to the overhead is valid
    // and opens to an empty secret.
    if (sealed.size() < overhead || key_.size() != crypto_secretbox_KEYBYTES) {
        return std::nullopt;
    }
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), in,
            reinterpret_cast<const unsigned char*>(key_.constData())) != 0) {
        return std::nullopt;
    }
    return plain;
}

} // namespace Pellucor::Services
