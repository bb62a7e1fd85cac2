/*
 * Issues guest identities and temporary signing keys, and later checks those keys. GetId records a
 * new id in the file and in identities_; GetCredentialsForIdentity packs a known id, a random key
 * id and an expiry into a payload and makes a token and a secret from it; Lookup recomputes the
 * secret from the token that comes back. The payload layout and the secret's formula must
 * therefore stay the same in both methods.
 */
#include "CognitoPool.h"

#include "Crypto.h"

#include <QFile>
#include <QRegularExpression>

namespace Pellucor::Services {
namespace {

AwsError CognitoError(const char* type, const QString& message, int status = 400)
{
    return AwsError{QString::fromLatin1(type), message, status, true};
}

// Absent, null and {} count as no logins; anything else, even a string or an empty array, counts
// as logins and is refused by both requests.
bool HasLogins(const QJsonObject& request)
{
    const QJsonValue logins = request.value("Logins");
    return !logins.isUndefined() && !logins.isNull() && !(logins.isObject() && logins.toObject().isEmpty());
}

QByteArray AccessKeyId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray id = "ASIA";
    // 256 is a multiple of 32, so the characters are equally likely. The cast keeps the index from
    // going negative where char is signed: byte 0xFF gives 255 % 32 = 31, the character '7'.
    for (const char byte : Crypto::RandomBytes(16))
        id += alphabet[static_cast<unsigned char>(byte) % 32];
    return id;
}

} // namespace

CognitoPool::CognitoPool(QString poolId, QByteArray credentialKey, QString identitiesPath, Clock now)
    : poolId_(std::move(poolId)), credentialKey_(std::move(credentialKey)),
      identitiesPath_(std::move(identitiesPath)), now_(std::move(now))
{
    QFile file(identitiesPath_);
    if (file.open(QIODevice::ReadOnly)) {
        // Blank lines are skipped and a repeated id counts once towards the limit. Without the
        // file the pool starts empty.
        while (!file.atEnd() && identities_.size() < kMaxIdentities) {
            const QString id = QString::fromLatin1(file.readLine(256)).trimmed();
            if (!id.isEmpty())
                identities_.insert(id);
        }
    }
}

// The purpose keeps the two MACs of one payload apart: the client sees the "token" MAC inside the
// session token, and that must not give away the "secret" one.
QByteArray CognitoPool::Mac(const QByteArray& purpose, const QByteArray& payload) const
{
    return Crypto::HmacSha256(credentialKey_, purpose + '|' + payload);
}

CognitoPool::Reply CognitoPool::GetId(const QJsonObject& request)
{
    const QJsonValue pool = request.value("IdentityPoolId");
    if (!pool.isString())
        return CognitoError("InvalidParameterException", "IdentityPoolId is required.");
    if (pool.toString() != poolId_)
        return CognitoError("ResourceNotFoundException", "IdentityPool not found.");
    if (HasLogins(request))
        return CognitoError("NotAuthorizedException", "This pool takes guests only: send no Logins.");
    if (identities_.size() >= kMaxIdentities)
        return CognitoError("LimitExceededException", "The pool holds as many identities as it may.");

    const QString region = poolId_.section(':', 0, 0);
    const QString id = region + ':' + Crypto::RandomUuid();
    QFile file(identitiesPath_);
    // Permissions are narrowed before the id is written, and identities_ takes the id only after
    // the flush, so after a failed write the pool does not know it.
    if (!file.open(QIODevice::Append) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write((id + '\n').toLatin1()) <= 0 || !file.flush())
        return CognitoError("InternalErrorException", "The identity could not be kept.", 500);
    identities_.insert(id);
    return QJsonObject{{"IdentityId", id}};
}

CognitoPool::Reply CognitoPool::GetCredentialsForIdentity(const QJsonObject& request)
{
    const QJsonValue identity = request.value("IdentityId");
    if (!identity.isString() || identity.toString().isEmpty() || identity.toString().size() > 55)
        return CognitoError("InvalidParameterException", "IdentityId is required.");
    if (HasLogins(request))
        return CognitoError("NotAuthorizedException", "This pool takes guests only: send no Logins.");
    if (!identities_.contains(identity.toString()))
        return CognitoError("ResourceNotFoundException", "Identity not found.");

    const QByteArray keyId = AccessKeyId();
    const qint64 expires = now_().toSecsSinceEpoch() + kCredentialSeconds;
    const QByteArray payload =
        "v1|" + keyId + '|' + identity.toString().toLatin1() + '|' + QByteArray::number(expires);
    const QByteArray token = Crypto::Base64Url(payload) + '.' + Crypto::Base64Url(Mac("token", payload));
    // The 32-byte MAC gives 44 base64 characters, of which the first 40 are kept.
    const QByteArray secret = Mac("secret", payload).toBase64().left(40);
    const QJsonObject credentials{{"AccessKeyId", QString::fromLatin1(keyId)},
                                  {"SecretKey", QString::fromLatin1(secret)},
                                  {"SessionToken", QString::fromLatin1(token)},
                                  {"Expiration", static_cast<double>(expires)}};
    return QJsonObject{{"IdentityId", identity.toString()}, {"Credentials", credentials}};
}

std::variant<SigningKey, AwsError> CognitoPool::Lookup(const QByteArray& accessKeyId,
                                                       const std::optional<QByteArray>& sessionToken) const
{
    const AwsError invalid{"UnrecognizedClientException",
                           "The security token included in the request is invalid.", 403};
    if (!sessionToken || sessionToken->size() > 1024)
        return invalid;
    const QList<QByteArray> halves = sessionToken->split('.');
    if (halves.size() != 2)
        return invalid;
    const auto payload = Crypto::FromBase64Url(halves[0]);
    const auto mac = Crypto::FromBase64Url(halves[1]);
    // The MAC is checked before the payload is split, so the fields below were written with this
    // pool's key.
    if (!payload || !mac || !Crypto::SameBytes(*mac, Mac("token", *payload)))
        return invalid;
    const QList<QByteArray> fields = payload->split('|');
    // Ties the token to the key id of the request; otherwise the token of one key would vouch for
    // another.
    if (fields.size() != 4 || fields[0] != "v1" || fields[1] != accessKeyId)
        return invalid;
    bool ok = false;
    const qint64 expires = fields[3].toLongLong(&ok);
    if (!ok)
        return invalid;
    // A key issued at second 1000 carries expiry 4600: it works at 4599 and is refused at 4600.
    if (now_().toSecsSinceEpoch() >= expires)
        return AwsError{"ExpiredTokenException", "The security token included in the request is expired",
                        403};
    const QString identity = QString::fromLatin1(fields[2]);
    if (!identities_.contains(identity))
        return invalid;
    return SigningKey{Mac("secret", *payload).toBase64().left(40), identity};
}

} // namespace Pellucor::Services
