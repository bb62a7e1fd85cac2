/*
 * Makes and checks password hashes in libsodium's text form, which carries its own cost and salt,
 * so Verify() does not look at cost_ and accepts texts made at either cost.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace Pellucor::Services {

QString PasswordHasher::Hash(const QString& password) const
{
    const QByteArray text = password.toUtf8();
    const bool minimal = cost_ == Cost::Minimal;
    // The library fills this with zero-terminated ASCII, so the Latin-1 conversion below needs no
    // length.
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(stored, text.constData(), static_cast<unsigned long long>(text.size()),
                              minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return QString::fromLatin1(stored);
}

bool PasswordHasher::Verify(const QString& stored, const QString& password) const
{
    const QByteArray hash = stored.toLatin1();
    const QByteArray text = password.toUtf8();
    // An empty stored text matches no password and does not reach libsodium.
    return !hash.isEmpty() && crypto_pwhash_str_verify(hash.constData(), text.constData(),
                                                       static_cast<unsigned long long>(text.size())) == 0;
}

} // namespace Pellucor::Services
