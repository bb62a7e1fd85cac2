#pragma once

#include "engine/web/Http.h"

#include <string>
#include <string_view>

namespace Pellucor {

/// AWS's signing of a JSON `POST /` call, version 4: what GameLift needs and nothing more (no query, no
/// path, no chunked bodies).
namespace AwsSigV4 {

struct Credentials
{
    std::string accessKeyId;
    std::string secretKey;
    /// Empty for long-term keys; temporary credentials sign it too.
    std::string sessionToken;
};

/// What one call signs.
struct Call
{
    /// The Host header exactly as it is sent, port included when the address names one.
    std::string host;
    std::string contentType = "application/x-amz-json-1.1";
    std::string target;
    std::string body;
    /// UTC, as yyyymmddThhmmssZ.
    std::string amzDate;
    std::string region;
    std::string service = "gamelift";
};

/// Lowercase hex SHA-256.
std::string Sha256Hex(std::string_view data);
std::string CanonicalRequest(const Call& call, const Credentials& credentials);
std::string StringToSign(const Call& call, const std::string& canonicalRequest);
std::string Signature(const Call& call, const Credentials& credentials);
/// The Authorization header's value.
std::string Authorization(const Call& call, const Credentials& credentials);
/// The X-Amz-Date form of a moment: milliseconds since 1970 UTC.
std::string AmzDate(std::int64_t utcMilliseconds);

/// Adds the signed headers and the signature to `request`: Content-Type, Host, X-Amz-Date, X-Amz-Target,
/// X-Amz-Security-Token (with temporary credentials) and Authorization.
void Sign(HttpRequest& request, const Call& call, const Credentials& credentials);

} // namespace AwsSigV4

} // namespace Pellucor
