#pragma once

#include "AwsError.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>

#include <functional>
#include <optional>
#include <variant>

namespace Pellucor::Services {

/// A request as it arrived: what SigV4 covers.
struct SignedRequest
{
    QByteArray method = "POST";
    QByteArray path = "/";
    QList<QPair<QByteArray, QByteArray>> headers; // names as sent, in the order sent
    QByteArray body;
};

/// A key that a request may be signed with, and who it was issued to.
struct SigningKey
{
    QByteArray secret;
    QString owner;
};

/// Finds the secret of an access key id, given the session token sent with it (none for a
/// long-term key), or the AWS error that refuses the key.
using SigningKeyLookup = std::function<std::variant<SigningKey, AwsError>(
    const QByteArray& accessKeyId, const std::optional<QByteArray>& sessionToken)>;

/// SigV4 as AWS's JSON services take it: header `Authorization: AWS4-HMAC-SHA256 Credential=...,
/// SignedHeaders=..., Signature=...`, with the region taken from the credential's scope.
class SigV4
{
public:
    struct Verified
    {
        QString owner;  // from the key lookup
        QString region; // the credential scope's region
    };

    /// Checks the request's signature for `service` at `now`: the scope's date and service, an
    /// X-Amz-Date within 15 minutes, the content type, host, date, target and (when sent) the
    /// session token all signed, and the signature itself.
    static std::variant<Verified, AwsError> Check(const SignedRequest& request, const QDateTime& now,
                                                  const QByteArray& service, const SigningKeyLookup& lookup);

    /// The canonical request over the named headers (lowercase, sorted); nothing when a named
    /// header was not sent.
    static std::optional<QByteArray> CanonicalRequest(const SignedRequest& request,
                                                      const QList<QByteArray>& signedHeaders);
    /// The hex signature of a canonical request under `secret` for the scope's parts.
    static QByteArray Signature(const QByteArray& secret, const QByteArray& amzDate, const QByteArray& region,
                                const QByteArray& service, const QByteArray& canonicalRequest);
};

} // namespace Pellucor::Services
