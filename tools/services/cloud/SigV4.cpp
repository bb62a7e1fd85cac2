/*
 * Checks an AWS Signature Version 4 request by computing its signature again and comparing the
 * two. Check parses the Authorization header, tests scope, time and the list of signed headers,
 * then builds the canonical request, fetches the secret through lookup and signs with Signature.
 * The form checks come first, so lookup runs only for a well-formed request. Success yields the
 * key's owner and the signed region; a failure yields an AwsError.
 */
#include "SigV4.h"

#include "Crypto.h"

#include <QRegularExpression>

#include <algorithm>

namespace Pellucor::Services {
namespace {

constexpr qint64 kClockSkewSeconds = 15 * 60;
constexpr char kAlgorithm[] = "AWS4-HMAC-SHA256";

AwsError Refused(const char* type, const QString& message)
{
    return AwsError{QString::fromLatin1(type), message, 403};
}

/// Every value of a header (names compare without case), joined by ",", each trimmed with inner
/// runs of blanks squeezed, as the canonical form asks.
std::optional<QByteArray> HeaderValue(const SignedRequest& request, const QByteArray& lowerName)
{
    // Holds no value when the header is absent, so callers can tell that from a header sent blank.
    // Two lines "a  b" and "c" give "a b,c".
    std::optional<QByteArray> joined;
    for (const auto& [name, value] : request.headers) {
        if (name.toLower() != lowerName)
            continue;
        const QByteArray squeezed = value.simplified();
        joined = joined ? *joined + ',' + squeezed : squeezed;
    }
    return joined;
}

struct Authorization
{
    QByteArray accessKeyId, date, region, service, terminator;
    QList<QByteArray> signedHeaders;
    QByteArray signature;
};

std::optional<Authorization> ParseAuthorization(const QByteArray& header)
{
    const QByteArray prefix = QByteArray(kAlgorithm) + ' ';
    if (!header.startsWith(prefix))
        return std::nullopt;
    Authorization parsed;
    bool haveCredential = false, haveHeaders = false, haveSignature = false;
    for (const QByteArray& rawPart : header.mid(prefix.size()).split(',')) {
        const QByteArray part = rawPart.trimmed();
        const qsizetype equals = part.indexOf('=');
        // A part without an equals sign is refused, and so is the empty part left by a trailing
        // comma.
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = part.left(equals), value = part.mid(equals + 1);
        // The have flags make a repeated field fall through to the final else, where unknown names
        // are refused too, so no field can be given twice with different values.
        if (key == "Credential" && !haveCredential) {
            const QList<QByteArray> scope = value.split('/');
            if (scope.size() != 5)
                return std::nullopt;
            parsed.accessKeyId = scope[0];
            parsed.date = scope[1];
            parsed.region = scope[2];
            parsed.service = scope[3];
            parsed.terminator = scope[4];
            haveCredential = true;
        } else if (key == "SignedHeaders" && !haveHeaders) {
            parsed.signedHeaders = value.split(';');
            haveHeaders = true;
        } else if (key == "Signature" && !haveSignature) {
            parsed.signature = value;
            haveSignature = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveCredential || !haveHeaders || !haveSignature)
        return std::nullopt;
    return parsed;
}

} // namespace

std::optional<QByteArray> SigV4::CanonicalRequest(const SignedRequest& request,
                                                  const QList<QByteArray>& signedHeaders)
{
    // The path is used as sent, and the second newline leaves the query string's line empty, so
    // the form covers requests without a query.
    QByteArray canonical = request.method + '\n' + request.path + "\n\n";
    for (const QByteArray& name : signedHeaders) {
        const auto value = HeaderValue(request, name);
        if (!value)
            return std::nullopt;
        canonical += name + ':' + *value + '\n';
    }
    // The blank line closes the header block. Hashing the body here ties it to the signature.
    canonical += '\n' + signedHeaders.join(';') + '\n' + Crypto::Sha256Hex(request.body);
    return canonical;
}

QByteArray SigV4::Signature(const QByteArray& secret, const QByteArray& amzDate, const QByteArray& region,
                            const QByteArray& service, const QByteArray& canonicalRequest)
{
    const QByteArray day = amzDate.left(8);
    const QByteArray scope = day + '/' + region + '/' + service + "/aws4_request";
    const QByteArray stringToSign =
        QByteArray(kAlgorithm) + '\n' + amzDate + '\n' + scope + '\n' + Crypto::Sha256Hex(canonicalRequest);
    // Each HMAC result is the key of the next, so the order day, region, service, terminator is
    // fixed, and a signature made for one day or region fails for another.
    QByteArray key = Crypto::HmacSha256("AWS4" + secret, day);
    key = Crypto::HmacSha256(key, region);
    key = Crypto::HmacSha256(key, service);
    key = Crypto::HmacSha256(key, "aws4_request");
    return Crypto::HmacSha256(key, stringToSign).toHex();
}

std::variant<SigV4::Verified, AwsError> SigV4::Check(const SignedRequest& request, const QDateTime& now,
                                                     const QByteArray& service,
                                                     const SigningKeyLookup& lookup)
{
    const auto header = HeaderValue(request, "authorization");
    if (!header)
        return Refused("MissingAuthenticationTokenException", "Missing Authentication Token");
    const auto auth = ParseAuthorization(*header);
    if (!auth)
        return Refused("IncompleteSignature", "Authorization must be AWS4-HMAC-SHA256 with Credential, "
                                              "SignedHeaders and Signature.");
    // As examples, eu-west-1 and us-gov-west-1 match; euwest1 does not.
    static const QRegularExpression regionForm("^[a-z]{2}(-[a-z]+)+-[0-9]{1,2}$");
    if (auth->service != service || auth->terminator != "aws4_request" ||
        !regionForm.match(QString::fromLatin1(auth->region)).hasMatch())
        return Refused("InvalidSignatureException",
                       "Credential should be scoped to a valid region and to the '" +
                           QString::fromLatin1(service) + "' service.");

    const auto amzDate = HeaderValue(request, "x-amz-date");
    const QDateTime signedAt =
        amzDate ? QDateTime::fromString(QString::fromLatin1(*amzDate), "yyyyMMdd'T'HHmmss'Z'") : QDateTime();
    if (!signedAt.isValid())
        return Refused("IncompleteSignature", "X-Amz-Date must be sent as yyyyMMddTHHmmssZ.");
    // Signature takes the day from X-Amz-Date, not from the credential scope, so the two must
    // agree before it is used.
    if (auth->date != amzDate->left(8))
        return Refused("InvalidSignatureException", "Date in Credential scope does not match X-Amz-Date.");
    QDateTime signedAtUtc = signedAt;
    // The quoted Z is matched as plain text and the value parsed as local time. Setting the spec
    // keeps the clock digits and relabels them as UTC; without it the host's zone offset would
    // count as skew.
    signedAtUtc.setTimeSpec(Qt::UTC);
    // Both directions count: 900 seconds early or late passes, 901 is refused.
    if (std::abs(signedAtUtc.secsTo(now)) > kClockSkewSeconds)
        return Refused("RequestExpired", "Request is more than 15 minutes away from the server's time.");

    // The target decides the operation, so an unsigned one could be swapped under a valid signature.
    const QList<QByteArray>& names = auth->signedHeaders;
    // adjacent_find sees all duplicates only in a sorted list, so the order test comes first.
    if (!std::is_sorted(names.begin(), names.end()) ||
        std::adjacent_find(names.begin(), names.end()) != names.end() ||
        std::any_of(names.begin(), names.end(),
                    [](const QByteArray& n) { return n.isEmpty() || n != n.toLower(); }))
        return Refused("IncompleteSignature", "SignedHeaders must be lowercase, sorted and distinct.");
    const auto sessionToken = HeaderValue(request, "x-amz-security-token");
    QList<QByteArray> required{"content-type", "host", "x-amz-date", "x-amz-target"};
    // A session token is optional, but once sent it must be signed, since lookup is given it along
    // with the key id.
    if (sessionToken)
        required.append("x-amz-security-token");
    for (const QByteArray& name : required) {
        if (!names.contains(name))
            return Refused("IncompleteSignature",
                           "SignedHeaders must include " + QString::fromLatin1(name) + '.');
    }
    const auto canonical = CanonicalRequest(request, names);
    if (!canonical)
        return Refused("IncompleteSignature", "A signed header was not sent.");

    // An error from lookup goes back unchanged, with its own type and status.
    auto key = lookup(auth->accessKeyId, sessionToken);
    if (auto* error = std::get_if<AwsError>(&key))
        return *error;
    const auto& found = std::get<SigningKey>(key);
    const QByteArray expected = Signature(found.secret, *amzDate, auth->region, service, *canonical);
    if (!Crypto::SameBytes(expected, auth->signature))
        return Refused("InvalidSignatureException", "The request signature we calculated does not match the "
                                                    "signature you provided.");
    // The owner comes from the key that lookup found, and the region from the scope that went into
    // the signature.
    return Verified{found.owner, QString::fromLatin1(auth->region)};
}

} // namespace Pellucor::Services
