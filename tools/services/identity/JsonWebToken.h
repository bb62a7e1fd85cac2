#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace Pellucor::Services {

/// Compact JWTs signed with HS256 under a key of the stand-in's own: honest for a local service
/// whose only verifier is itself.
class JsonWebToken
{
public:
    static QByteArray Sign(const QJsonObject& claims, const QByteArray& key);
    /// The claims when the token is HS256 (no other algorithm is taken) and its MAC holds under
    /// `key`. Issuer, audience and times are the caller's to check.
    static std::optional<QJsonObject> Verify(const QByteArray& token, const QByteArray& key);

    static constexpr qsizetype kMaxLength = 8192;
};

} // namespace Pellucor::Services
