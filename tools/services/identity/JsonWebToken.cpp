/*
 * Builds and checks tokens of three Base64url parts, header.payload.MAC. Sign takes the MAC over
 * the first two parts in their encoded form, and Verify recomputes it over those parts as
 * received, so the JSON need not be serialised again in the same key order.
 */
#include "JsonWebToken.h"

#include "cloud/Crypto.h"

#include <QJsonDocument>
#include <QList>

namespace Pellucor::Services {

QByteArray JsonWebToken::Sign(const QJsonObject& claims, const QByteArray& key)
{
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signedPart = Crypto::Base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) +
                                  '.' +
                                  Crypto::Base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return signedPart + '.' + Crypto::Base64Url(Crypto::HmacSha256(key, signedPart));
}

std::optional<QJsonObject> JsonWebToken::Verify(const QByteArray& token, const QByteArray& key)
{
    // Bounds the work before anything is split or decoded: 8192 bytes still pass, 8193 do not.
    if (token.size() > kMaxLength)
        return std::nullopt;
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto header = Crypto::FromBase64Url(parts[0]);
    const auto payload = Crypto::FromBase64Url(parts[1]);
    const auto mac = Crypto::FromBase64Url(parts[2]);
    if (!header || !payload || !mac)
        return std::nullopt;
    // The algorithm is fixed here, never taken from the token.
    if (QJsonDocument::fromJson(*header).object().value("alg").toString() != "HS256")
        return std::nullopt;
    if (!Crypto::SameBytes(*mac, Crypto::HmacSha256(key, parts[0] + '.' + parts[1])))
        return std::nullopt;
    // Parsed only after the MAC holds; text that is not JSON, or is an array, gives nothing.
    const QJsonDocument claims = QJsonDocument::fromJson(*payload);
    if (!claims.isObject())
        return std::nullopt;
    return claims.object();
}

} // namespace Pellucor::Services
