#include "CloudServices.h"

#include "CognitoPool.h"
#include "Crypto.h"
#include "GameServerPool.h"
#include "GameSessions.h"
#include "Matchmaker.h"
#include "PingEcho.h"
#include "Placements.h"
#include "SecretStore.h"
#include "SigV4.h"

#include "identity/FirebaseAuth.h"
#include "identity/GoogleSignIn.h"
#include "identity/UrlForm.h"

#include <QDir>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

namespace Pellucor::Services {
namespace {

Q_LOGGING_CATEGORY(lcCloud, "pellucor.services.cloud")

constexpr qsizetype kMaxAwsBody = 64 * 1024;
constexpr qsizetype kMaxSignInBody = 16 * 1024;
constexpr char kConfigurationName[] = "pellucor-ranked";
constexpr char kQueueName[] = "pellucor-queue";
constexpr char kGooglePage[] = "/oauth/google/auth";
constexpr char kGoogleToken[] = "/oauth/google/token";
constexpr char kFirebaseBase[] = "/identitytoolkit/v1/";
constexpr char kFirebaseToken[] = "/securetoken/v1/token";

QByteArray Header(const QHttpServerRequest& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QHttpServerResponse ToResponse(const WebReply& reply)
{
    QHttpServerResponse response(reply.contentType, reply.body,
                                 static_cast<QHttpServerResponse::StatusCode>(reply.status));
    for (const auto& [name, value] : reply.headers)
        response.setHeader(name, value);
    return response;
}

std::optional<QString> QueryKey(const QHttpServerRequest& request)
{
    const auto fields = UrlForm::Parse(request.url().query(QUrl::FullyEncoded).toUtf8());
    if (!fields || !fields->contains("key"))
        return std::nullopt;
    return fields->value("key");
}

WebReply TooLarge()
{
    return WebReply{413, "text/plain; charset=utf-8", "The body is too large.", {}};
}

WebReply NotLoopback()
{
    return WebReply{403, "text/plain; charset=utf-8", "Served on loopback only.", {}};
}

} // namespace

struct CloudServices::Impl
{
    Impl(CloudSettings s, const Secrets& k)
        : settings(std::move(s)),
          now(settings.now ? settings.now : Clock([] { return QDateTime::currentDateTimeUtc(); })),
          secrets(k), servers({settings.serverProgram, settings.serverConfigPath, settings.dataDir,
                               settings.maxServers, settings.serverListenTimeoutMs}),
          sessions(servers, now), cognito(secrets.identityPoolId, secrets.credentialKey,
                                          QDir(settings.dataDir).filePath("cognito-identities"), now),
          matchmaker(sessions, now, kConfigurationName), placements(sessions, now, kQueueName),
          google(secrets.googleClientId, secrets.googleClientSecret, SubKey("google-id-token"), kGooglePage,
                 now),
          firebase(google,
                   {secrets.firebaseApiKey, secrets.firebaseProjectId, SubKey("firebase-id-token"),
                    SubKey("firebase-refresh-token"), SubKey("firebase-user-id")},
                   QDir(settings.dataDir).filePath("firebase-users"), now)
    {}

    /// Each token kind has a key of its own, so that one kind never passes for another.
    QByteArray SubKey(const char* purpose) const { return Crypto::HmacSha256(secrets.tokenKey, purpose); }

    QHttpServerResponse Aws(const QHttpServerRequest& request);
    QHttpServerResponse GameLift(const QString& operation, const QHttpServerRequest& request);

    CloudSettings settings;
    Clock now;
    Secrets secrets;
    GameServerPool servers;
    GameSessions sessions;
    CognitoPool cognito;
    Matchmaker matchmaker;
    Placements placements;
    PingEcho ping;
    GoogleSignIn google;
    FirebaseAuth firebase;
};

QHttpServerResponse CloudServices::Impl::Aws(const QHttpServerRequest& request)
{
    if (!request.remoteAddress().isLoopback())
        return AwsReply(AwsError{"AccessDeniedException", "Served on loopback only.", 403});
    if (request.body().size() > kMaxAwsBody)
        return AwsReply(AwsError{"SerializationException", "The body is over 64 KiB.", 413});
    const QByteArray contentType = Header(request, "content-type").trimmed();
    if (!contentType.startsWith("application/x-amz-json-1.1"))
        return AwsReply(
            AwsError{"SerializationException", "Content-Type must be application/x-amz-json-1.1.", 400});
    const QString target = QString::fromLatin1(Header(request, "x-amz-target"));

    if (target.startsWith("GameLift."))
        return GameLift(target.mid(9), request);

    if (target.startsWith("AWSCognitoIdentityService.")) {
        const QJsonDocument body = QJsonDocument::fromJson(request.body());
        if (!body.isObject())
            return AwsReply(AwsError{"SerializationException", "The body must be a JSON object.", 400, true});
        const QString operation = target.mid(26);
        CognitoPool::Reply reply;
        if (operation == "GetId")
            reply = cognito.GetId(body.object());
        else if (operation == "GetCredentialsForIdentity")
            reply = cognito.GetCredentialsForIdentity(body.object());
        else
            return AwsReply(AwsError{"UnknownOperationException", "Unknown operation.", 400, true});
        if (const auto* error = std::get_if<AwsError>(&reply))
            return AwsReply(*error);
        return AwsReply(std::get<QJsonObject>(reply));
    }
    return AwsReply(AwsError{"UnknownOperationException", "Unknown or missing X-Amz-Target.", 400});
}

QHttpServerResponse CloudServices::Impl::GameLift(const QString& operation, const QHttpServerRequest& request)
{
    // The signature comes before the body is read: an unsigned caller learns nothing of it.
    SignedRequest signedRequest;
    signedRequest.path = request.url().path(QUrl::FullyEncoded).toLatin1();
    signedRequest.headers = request.headers();
    signedRequest.body = request.body();
    const auto checked =
        SigV4::Check(signedRequest, now(), "gamelift",
                     [this](const QByteArray& keyId, const std::optional<QByteArray>& token) {
                         return cognito.Lookup(keyId, token);
                     });
    if (const auto* error = std::get_if<AwsError>(&checked))
        return AwsReply(*error);
    const auto& verified = std::get<SigV4::Verified>(checked);
    const Caller caller{verified.owner, verified.region};

    const QJsonDocument body = QJsonDocument::fromJson(request.body());
    if (!body.isObject())
        return AwsReply(AwsError{"SerializationException", "The body must be a JSON object.", 400});
    const QJsonObject json = body.object();
    Matchmaker::Reply reply;
    if (operation == "StartMatchmaking")
        reply = matchmaker.StartMatchmaking(json, caller);
    else if (operation == "DescribeMatchmaking")
        reply = matchmaker.DescribeMatchmaking(json, caller);
    else if (operation == "StopMatchmaking")
        reply = matchmaker.StopMatchmaking(json, caller);
    else if (operation == "StartGameSessionPlacement")
        reply = placements.StartGameSessionPlacement(json, caller);
    else if (operation == "DescribeGameSessionPlacement")
        reply = placements.DescribeGameSessionPlacement(json, caller);
    else if (operation == "DescribeGameSessions")
        reply = placements.DescribeGameSessions(json, caller);
    else
        return AwsReply(
            AwsError{"UnknownOperationException", "This stand-in does not serve that operation.", 400});
    if (const auto* error = std::get_if<AwsError>(&reply))
        return AwsReply(*error);
    return AwsReply(std::get<QJsonObject>(reply));
}

CloudServices::CloudServices(QHttpServer& http, CloudSettings settings, QObject* parent) : QObject(parent)
{
    QString error;
    const Secrets secrets = SecretStore::LoadOrCreate(settings.dataDir, &error);
    if (!error.isEmpty())
        qCWarning(lcCloud) << "Keys are not kept:" << error << "- they will change at the next start";
    impl_ = std::make_unique<Impl>(std::move(settings), secrets);

    // The server may outlive this object; a route then answers that the service is gone.
    auto serve = [self = QPointer<CloudServices>(this)](auto handle) {
        return [self, handle](const QHttpServerRequest& request) {
            if (!self)
                return QHttpServerResponse(QHttpServerResponse::StatusCode::ServiceUnavailable);
            return handle(*self->impl_, request);
        };
    };
    // The sign-in routes answer loopback callers with small bodies only.
    auto signIn = [serve](auto handle) {
        return serve([handle](Impl& impl, const QHttpServerRequest& request) {
            if (!request.remoteAddress().isLoopback())
                return ToResponse(NotLoopback());
            if (request.body().size() > kMaxSignInBody)
                return ToResponse(TooLarge());
            return ToResponse(handle(impl, request));
        });
    };

    http.route("/", QHttpServerRequest::Method::Post,
               serve([](Impl& impl, const QHttpServerRequest& request) { return impl.Aws(request); }));
    http.route(kGooglePage, QHttpServerRequest::Method::Get,
               signIn([](Impl& impl, const QHttpServerRequest& request) {
                   return impl.google.Page(request.url().query(QUrl::FullyEncoded).toUtf8());
               }));
    http.route(kGooglePage, QHttpServerRequest::Method::Post,
               signIn([](Impl& impl, const QHttpServerRequest& request) {
                   return impl.google.Answer(request.body());
               }));
    http.route(kGoogleToken, QHttpServerRequest::Method::Post,
               signIn([](Impl& impl, const QHttpServerRequest& request) {
                   return impl.google.Token(Header(request, "content-type"), request.body());
               }));
    http.route(QString::fromLatin1(kFirebaseBase) + "accounts:signInWithIdp",
               QHttpServerRequest::Method::Post, signIn([](Impl& impl, const QHttpServerRequest& request) {
                   return impl.firebase.SignInWithIdp(QueryKey(request), request.body());
               }));
    http.route(kFirebaseToken, QHttpServerRequest::Method::Post,
               signIn([](Impl& impl, const QHttpServerRequest& request) {
                   return impl.firebase.Refresh(QueryKey(request), Header(request, "content-type"),
                                                request.body());
               }));
}

CloudServices::~CloudServices()
{
    Shutdown();
}

QList<QPair<QString, QString>> CloudServices::ClientSettings() const
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(impl_->settings.httpPort);
    const Secrets& s = impl_->secrets;
    return {
        {"GAMELIFT_URL", base + '/'},
        {"COGNITO_URL", base + '/'},
        {"IDENTITY_POOL_ID", s.identityPoolId},
        {"PING_HOST", "127.0.0.1"},
        {"PING_PORT", QString::number(PingPort())},
        {"WebClientId", s.googleClientId},
        {"GOOGLE_CLIENT_SECRET", s.googleClientSecret},
        {"GOOGLE_AUTH_URL", base + kGooglePage},
        {"GOOGLE_TOKEN_URL", base + kGoogleToken},
        {"FIREBASE_AUTH_URL", base + kFirebaseBase},
        {"FIREBASE_TOKEN_URL", base + kFirebaseToken},
        {"FIREBASE_API_KEY", s.firebaseApiKey},
        {"ConfigFlexMatch", kConfigurationName},
        {"GameSessionQueue", kQueueName},
    };
}

std::optional<IdentityClaims> CloudServices::VerifyIdToken(const QString& idToken) const
{
    return impl_->firebase.VerifyIdToken(idToken);
}

bool CloudServices::StartedMatchFor(const QStringList& playerIds, bool botMatch) const
{
    return impl_->sessions.StartedFor(playerIds, botMatch);
}

void CloudServices::Shutdown()
{
    if (impl_)
        impl_->servers.Shutdown();
}

quint16 CloudServices::PingPort() const
{
    return impl_->ping.Port();
}

} // namespace Pellucor::Services
