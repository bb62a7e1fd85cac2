#pragma once

#include "AwsError.h"
#include "Clock.h"
#include "SigV4.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <variant>

namespace Pellucor::Services {

/// One identity pool of guests (no Logins) and the temporary credentials it hands them.
///
/// Credentials carry their own proof: the session token is `base64url(payload) "." base64url(mac)`
/// with payload `v1|<access key id>|<identity id>|<expiry, epoch seconds>`, and the secret key is a
/// MAC of the same payload. So a key is checked without a table, and survives a restart of the
/// services until it expires. Identity ids are kept, one a line, in DIR/cognito-identities.
class CognitoPool
{
public:
    using Reply = std::variant<QJsonObject, AwsError>;

    CognitoPool(QString poolId, QByteArray credentialKey, QString identitiesPath, Clock now);

    Reply GetId(const QJsonObject& request);
    Reply GetCredentialsForIdentity(const QJsonObject& request);

    /// For SigV4: the secret of a key this pool issued and the identity it was issued to.
    std::variant<SigningKey, AwsError> Lookup(const QByteArray& accessKeyId,
                                              const std::optional<QByteArray>& sessionToken) const;

    static constexpr int kCredentialSeconds = 3600;
    static constexpr int kMaxIdentities = 10000;

private:
    QByteArray Mac(const QByteArray& purpose, const QByteArray& payload) const;

    QString poolId_;
    QByteArray credentialKey_;
    QString identitiesPath_;
    Clock now_;
    QSet<QString> identities_;
};

} // namespace Pellucor::Services
