#include "FirebaseAuth.h"

#include "JsonWebToken.h"
#include "UrlForm.h"

#include "cloud/Crypto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Pellucor::Services {
namespace {

WebReply Json(int status, const QJsonObject& body)
{
    WebReply reply{
        status, "application/json; charset=utf-8", QJsonDocument(body).toJson(QJsonDocument::Compact), {}};
    reply.headers = {{"Cache-Control", "no-store"}};
    return reply;
}

/// Firebase's error form. The detail never quotes what was sent: it may be a token.
WebReply Error(const char* name, const QString& detail = {})
{
    const QString message = detail.isEmpty() ? QLatin1String(name) : QLatin1String(name) + " : " + detail;
    const QJsonObject error{
        {"code", 400},
        {"message", message},
        {"errors",
         QJsonArray{QJsonObject{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}}}};
    return Json(400, QJsonObject{{"error", error}});
}

QString Base62(const QByteArray& bytes, int length)
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[static_cast<unsigned char>(bytes[i % bytes.size()]) % 62]);
    return out;
}

} // namespace

FirebaseAuth::FirebaseAuth(const GoogleSignIn& google, Keys keys, QString usersPath, Clock now)
    : google_(google), keys_(std::move(keys)), usersPath_(std::move(usersPath)), now_(std::move(now))
{
    QFile file(usersPath_);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd() && users_.size() < kMaxUsers) {
            const QString id = QString::fromLatin1(file.readLine(128)).trimmed();
            if (!id.isEmpty())
                users_.insert(id);
        }
    }
}

std::optional<WebReply> FirebaseAuth::RefuseKey(const std::optional<QString>& apiKey) const
{
    if (!apiKey || apiKey->isEmpty()) {
        const QJsonObject error{{"code", 403},
                                {"message",
                                 "Method doesn't allow unregistered callers (callers without established "
                                 "identity). Please use API Key or other form of API consumer identity "
                                 "to call this API."},
                                {"status", "PERMISSION_DENIED"}};
        return Json(403, QJsonObject{{"error", error}});
    }
    if (!Crypto::SameBytes(apiKey->toUtf8(), keys_.apiKey.toUtf8())) {
        const QJsonObject error{{"code", 400},
                                {"message", "API key not valid. Please pass a valid API key."},
                                {"status", "INVALID_ARGUMENT"}};
        return Json(400, QJsonObject{{"error", error}});
    }
    return std::nullopt;
}

QString FirebaseAuth::IdToken(const User& user) const
{
    const qint64 now = now_().toSecsSinceEpoch();
    const QJsonObject firebase{{"identities", QJsonObject{{"google.com", QJsonArray{user.googleSubject}},
                                                          {"email", QJsonArray{user.email}}}},
                               {"sign_in_provider", "google.com"}};
    const QJsonObject claims{{"iss", "https://securetoken.google.com/" + keys_.projectId},
                             {"aud", keys_.projectId},
                             {"auth_time", user.authTime},
                             {"user_id", user.localId},
                             {"sub", user.localId},
                             {"iat", now},
                             {"exp", now + kIdTokenSeconds},
                             {"email", user.email},
                             {"email_verified", true},
                             {"name", user.name},
                             {"firebase", firebase}};
    return QString::fromLatin1(JsonWebToken::Sign(claims, keys_.idTokenKey));
}

QString FirebaseAuth::RefreshToken(const User& user) const
{
    const QJsonObject claims{{"u", user.localId},
                             {"g", user.googleSubject},
                             {"e", user.email},
                             {"n", user.name},
                             {"t", user.authTime}};
    const QByteArray payload = Crypto::Base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(payload + '.' +
                               Crypto::Base64Url(Crypto::HmacSha256(keys_.refreshKey, payload)));
}

WebReply FirebaseAuth::SignInWithIdp(const std::optional<QString>& apiKey, const QByteArray& body)
{
    if (auto refused = RefuseKey(apiKey))
        return *refused;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return Error("INVALID_ARGUMENT", "the body must be a JSON object");
    const QJsonObject request = document.object();
    if (!request.value("requestUri").isString() || request.value("requestUri").toString().isEmpty())
        return Error("MISSING_REQUEST_URI");
    const auto postBody = UrlForm::Parse(request.value("postBody").toString().toUtf8());
    if (!request.value("postBody").isString() || !postBody)
        return Error("INVALID_IDP_RESPONSE", "postBody must be a form");
    if (postBody->value("providerId") != "google.com")
        return Error("INVALID_CREDENTIAL_OR_PROVIDER_ID", "Invalid IdP response/credential");
    const auto google = google_.VerifyIdToken(postBody->value("id_token").toUtf8());
    if (!google)
        return Error("INVALID_IDP_RESPONSE", "the Google ID token is not valid");

    User user;
    user.googleSubject = google->value("sub").toString();
    user.localId =
        Base62(Crypto::HmacSha256(keys_.userIdKey, "google.com|" + user.googleSubject.toUtf8()), 28);
    user.email = google->value("email").toString();
    user.name = google->value("name").toString();
    user.authTime = now_().toSecsSinceEpoch();

    const bool isNew = !users_.contains(user.localId);
    if (isNew) {
        if (users_.size() >= kMaxUsers)
            return Error("OPERATION_NOT_ALLOWED", "the stand-in holds as many users as it may");
        QFile file(usersPath_);
        if (!file.open(QIODevice::Append) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write((user.localId + '\n').toLatin1()) <= 0 || !file.flush())
            return Error("INTERNAL_ERROR");
        users_.insert(user.localId);
    }

    QJsonObject reply{{"kind", "identitytoolkit#VerifyAssertionResponse"},
                      {"federatedId", "https://accounts.google.com/" + user.googleSubject},
                      {"providerId", "google.com"},
                      {"localId", user.localId},
                      {"email", user.email},
                      {"emailVerified", true},
                      {"displayName", user.name}};
    if (request.value("returnSecureToken").toBool()) {
        reply["idToken"] = IdToken(user);
        reply["refreshToken"] = RefreshToken(user);
        reply["expiresIn"] = QString::number(kIdTokenSeconds);
    }
    if (isNew)
        reply["isNewUser"] = true;
    return Json(200, reply);
}

WebReply FirebaseAuth::Refresh(const std::optional<QString>& apiKey, const QByteArray& contentType,
                               const QByteArray& body)
{
    if (auto refused = RefuseKey(apiKey))
        return *refused;
    if (!contentType.trimmed().toLower().startsWith("application/x-www-form-urlencoded"))
        return Error("INVALID_ARGUMENT", "the body must be application/x-www-form-urlencoded");
    const auto fields = UrlForm::Parse(body);
    if (!fields)
        return Error("INVALID_ARGUMENT", "the form is malformed");
    if (fields->value("grant_type") != "refresh_token")
        return Error("INVALID_GRANT_TYPE");
    const QByteArray token = fields->value("refresh_token").toUtf8();
    if (token.isEmpty())
        return Error("MISSING_REFRESH_TOKEN");

    const QList<QByteArray> halves = token.split('.');
    const auto mac = halves.size() == 2 ? Crypto::FromBase64Url(halves[1]) : std::nullopt;
    const auto payload = halves.size() == 2 ? Crypto::FromBase64Url(halves[0]) : std::nullopt;
    if (!mac || !payload || !Crypto::SameBytes(*mac, Crypto::HmacSha256(keys_.refreshKey, halves[0])))
        return Error("INVALID_REFRESH_TOKEN");
    const QJsonObject claims = QJsonDocument::fromJson(*payload).object();
    User user;
    user.localId = claims.value("u").toString();
    user.googleSubject = claims.value("g").toString();
    user.email = claims.value("e").toString();
    user.name = claims.value("n").toString();
    user.authTime = claims.value("t").toInteger();
    if (user.localId.isEmpty() || !users_.contains(user.localId))
        return Error("USER_NOT_FOUND");

    const QString idToken = IdToken(user);
    return Json(200, QJsonObject{{"access_token", idToken},
                                 {"expires_in", QString::number(kIdTokenSeconds)},
                                 {"token_type", "Bearer"},
                                 {"refresh_token", QString::fromLatin1(token)},
                                 {"id_token", idToken},
                                 {"user_id", user.localId},
                                 {"project_id", keys_.projectId}});
}

std::optional<IdentityClaims> FirebaseAuth::VerifyIdToken(const QString& idToken) const
{
    const auto claims = JsonWebToken::Verify(idToken.toUtf8(), keys_.idTokenKey);
    if (!claims)
        return std::nullopt;
    const qint64 now = now_().toSecsSinceEpoch();
    const QString subject = claims->value("sub").toString();
    // A token from the future by more than a small clock step is not one of ours.
    if (claims->value("iss").toString() != "https://securetoken.google.com/" + keys_.projectId ||
        claims->value("aud").toString() != keys_.projectId || subject.isEmpty() || subject.size() > 128 ||
        claims->value("exp").toInteger() <= now || claims->value("iat").toInteger() > now + 300)
        return std::nullopt;
    return IdentityClaims{subject, claims->value("email").toString(), claims->value("name").toString()};
}

} // namespace Pellucor::Services
