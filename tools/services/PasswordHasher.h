#pragma once

#include <QString>

namespace Pellucor::Services {

/// Argon2id through libsodium's crypto_pwhash_str: the stored text holds the algorithm, its cost
/// and a random salt, so only that text is kept and never the password.
class PasswordHasher
{
public:
    enum class Cost
    {
        Interactive, ///< the program's: about 64 MiB and a tenth of a second a hash
        Minimal,     ///< tests only: the same algorithm at libsodium's least cost
    };

    explicit PasswordHasher(Cost cost) : cost_(cost) {}

    QString Hash(const QString& password) const;
    bool Verify(const QString& stored, const QString& password) const;

private:
    Cost cost_;
};

} // namespace Pellucor::Services
