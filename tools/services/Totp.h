#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <optional>

namespace Pellucor::Services {

/// Time-based one-time passwords (RFC 6238 over RFC 4226), as authenticator apps make them.
class Totp
{
public:
    static constexpr qint64 kStepSeconds = 30;

    /// The code of the step that holds `unixSeconds`.
    static QString Code(const QByteArray& secret, qint64 unixSeconds, int digits = 6,
                        QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha1);
    /// The step whose code `code` is, searching the current step and one either side (clocks
    /// drift); nothing when none matches.
    static std::optional<qint64> MatchingStep(const QByteArray& secret, const QString& code,
                                              qint64 unixSeconds);

    /// RFC 4648 base32 without padding: the form authenticator apps take a key in.
    static QString Base32(const QByteArray& bytes);
    /// The otpauth:// address that a QR code carries to an authenticator app.
    static QString ProvisioningUri(const QByteArray& secret, const QString& account, const QString& issuer);
};

} // namespace Pellucor::Services
