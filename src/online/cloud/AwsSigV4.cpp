/*
 * Signs an AWS JSON call with Signature Version 4. Sign adds the headers and asks Authorization
 * for the last one, which hashes the canonical request, wraps it in the string to sign and keys
 * that with a chain of HMACs. Date, region and service enter both the scope and the key, so they
 * must come from the same Call. The host, target, date and body in the Call must equal what is
 * sent, since the service computes the signature again from the request.
 */
#include "online/cloud/AwsSigV4.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>

#include <vector>

namespace Pellucor::AwsSigV4 {
namespace {

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray Hmac(const QByteArray& key, std::string_view data)
{
    // Qt takes the message first and the key second, the reverse of this function's order.
    return QMessageAuthenticationCode::hash(Bytes(data), key, QCryptographicHash::Sha256);
}

std::string Scope(const Call& call)
{
    // The first 8 characters of `amzDate` are the day, so "19700101T000000Z" gives
    // "19700101/<region>/<service>/aws4_request".
    return call.amzDate.substr(0, 8) + "/" + call.region + "/" + call.service + "/aws4_request";
}

/// The signed headers, by lowercase name, sorted.
std::vector<std::pair<std::string, std::string>> SignedHeaders(const Call& call,
                                                               const Credentials& credentials)
{
    std::vector<std::pair<std::string, std::string>> headers = {
        {"content-type", call.contentType}, {"host", call.host}, {"x-amz-date", call.amzDate}};
    // The token's place between date and target keeps the names sorted, as the canonical form
    // demands. Sign sends the token under the same condition; signing a header that is not sent,
    // or the reverse, would spoil the match.
    if (!credentials.sessionToken.empty())
        headers.emplace_back("x-amz-security-token", credentials.sessionToken);
    headers.emplace_back("x-amz-target", call.target);
    return headers;
}

std::string SignedHeaderNames(const Call& call, const Credentials& credentials)
{
    std::string names;
    // Without a session token this gives "content-type;host;x-amz-date;x-amz-target".
    for (const auto& [name, value] : SignedHeaders(call, credentials))
        names += (names.empty() ? "" : ";") + name;
    return names;
}

} // namespace

std::string Sha256Hex(std::string_view data)
{
    return QCryptographicHash::hash(Bytes(data), QCryptographicHash::Sha256).toHex().toStdString();
}

std::string CanonicalRequest(const Call& call, const Credentials& credentials)
{
    // Method, path and an empty query are fixed, so the signature only fits a POST to the root
    // path without a query.
    std::string canonical = "POST\n/\n\n";
    for (const auto& [name, value] : SignedHeaders(call, credentials))
        canonical += name + ":" + value + "\n";
    // Each header line already ends in a newline, so this one makes the blank line that closes the
    // header block.
    canonical += "\n" + SignedHeaderNames(call, credentials) + "\n" + Sha256Hex(call.body);
    return canonical;
}

std::string StringToSign(const Call& call, const std::string& canonicalRequest)
{
    return "AWS4-HMAC-SHA256\n" + call.amzDate + "\n" + Scope(call) + "\n" + Sha256Hex(canonicalRequest);
}

std::string Signature(const Call& call, const Credentials& credentials)
{
    QByteArray key = Bytes("AWS4" + credentials.secretKey);
    // Each step's raw 32-byte result is the key of the next, in the order of the scope; only the
    // final signature becomes hex. Another order gives another key.
    for (const std::string& part :
         {call.amzDate.substr(0, 8), call.region, call.service, std::string("aws4_request")})
        key = Hmac(key, part);
    return Hmac(key, StringToSign(call, CanonicalRequest(call, credentials))).toHex().toStdString();
}

std::string Authorization(const Call& call, const Credentials& credentials)
{
    return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + Scope(call) +
           ", SignedHeaders=" + SignedHeaderNames(call, credentials) +
           ", Signature=" + Signature(call, credentials);
}

std::string AmzDate(std::int64_t utcMilliseconds)
{
    // The quoted T and Z are literal letters, and Z is true because the time is built as UTC. 0
    // gives "19700101T000000Z".
    return QDateTime::fromMSecsSinceEpoch(utcMilliseconds, Qt::UTC)
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toStdString();
}

void Sign(HttpRequest& request, const Call& call, const Credentials& credentials)
{
    // These headers are appended, so the request should not already carry them. Their order here
    // is free, because the canonical request uses its own sorted list.
    request.headers.push_back({"Content-Type", call.contentType});
    request.headers.push_back({"Host", call.host});
    request.headers.push_back({"X-Amz-Date", call.amzDate});
    request.headers.push_back({"X-Amz-Target", call.target});
    if (!credentials.sessionToken.empty())
        request.headers.push_back({"X-Amz-Security-Token", credentials.sessionToken});
    request.headers.push_back({"Authorization", Authorization(call, credentials)});
}

} // namespace Pellucor::AwsSigV4
