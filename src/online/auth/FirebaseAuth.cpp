/*
 * Turns a Google ID token into a Firebase user over REST and renews that user's ID token later.
 * Both routines first reset the caller's `FirebaseTask` to Faulted and set Completed only with a
 * token in hand, so an early exit has to fill in just `error`. They share `user_`: the sign-in
 * fills it, and the refresh needs it and updates it in place. New tokens are given to the redactor
 * as they arrive.
 */
#include "online/auth/FirebaseAuth.h"

#include "online/backend/BackendConfig.h"
#include "online/backend/JsonNode.h"
#include "online/backend/Redactor.h"
#include "online/backend/RestPipeline.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Pellucor {

// Cuts at the first " :" and then keeps the name characters among the first 64:
// "INVALID_IDP_RESPONSE : detail" becomes "INVALID_IDP_RESPONSE". A message without that separator
// is not rejected, it only loses its other characters: "Bad Request" becomes "BadRequest".
std::string FirebaseErrorName(const std::string& body)
{
    std::string message = JsonNode::Parse(body)["error"]["message"].Text();
    if (const auto colon = message.find(" :"); colon != std::string::npos)
        message.resize(colon);
    // Only a name's characters: a sentence or an echoed value has no place in a status name.
    std::string name;
    for (const char c : message.substr(0, 64))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            name += c;
    return name;
}

namespace {
// A transport error is tested first, before the body is read for a name. Otherwise Firebase's own
// name wins and the status stands in when there is none: a 500 with an empty body gives
// "HTTP_500".
std::string FailureName(const HttpResponse& response)
{
    if (!response.error.empty())
        return "NETWORK_ERROR";
    const std::string name = FirebaseErrorName(response.body);
    return name.empty() ? "HTTP_" + std::to_string(response.status) : name;
}
} // namespace

// The token is taken by value because the routine is suspended while the request runs; `out` is a
// reference, so the caller must keep it alive until the routine ends.
Routine FirebaseAuth::SignInWithCredential(std::string googleIdToken, FirebaseTask& out)
{
    out = {};
    const SignInConfig config = SignInConfig::From(app_);
    auto& redactor = RedactorOf(app_);
    redactor.Add(googleIdToken);
    HttpRequest request;
    request.method = "POST";
    request.url =
        config.firebaseAuthUrl + "accounts:signInWithIdp?key=" + PercentEncode(config.firebaseApiKey);
    request.timeoutSeconds = kTimeoutSeconds;
    request.headers.push_back({"Content-Type", "application/json"});
    QJsonObject body;
    // The credential is a URL-encoded form carried inside one JSON string, so it is form-encoded
    // here and then escaped again by the JSON writer.
    body[QStringLiteral("postBody")] =
        QString::fromStdString(EncodeForm({{"id_token", googleIdToken}, {"providerId", "google.com"}}));
    body[QStringLiteral("requestUri")] = QStringLiteral("http://localhost");
    body[QStringLiteral("returnSecureToken")] = true;
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    HttpResponse response;
    co_await SendAndWait(app_, std::move(request), response);
    const JsonNode reply = JsonNode::Parse(response.body);
    // A 200 may ask for a confirmation or a second factor instead of signing in: only a token counts.
    if (!response.Succeeded() || reply["idToken"].Text().empty()) {
        out.error = response.Succeeded() ? "NO_ID_TOKEN" : FailureName(response);
        co_return;
    }
    FirebaseUser user;
    user.localId = reply["localId"].Text();
    user.email = reply["email"].Text();
    user.displayName = reply["displayName"].Text();
    user.idToken = reply["idToken"].Text();
    user.refreshToken = reply["refreshToken"].Text();
    redactor.Add(user.idToken);
    redactor.Add(user.refreshToken);
    // Assigned only now, so a failed attempt leaves an earlier user signed in.
    user_ = std::move(user);
    out.status = TaskStatus::Completed;
    out.idToken = user_->idToken;
}

Routine FirebaseAuth::TokenAsync(bool forceRefresh, FirebaseTask& out)
{
    out = {};
    if (!user_) {
        out.error = "NO_CURRENT_USER";
        co_return;
    }
    // Without `forceRefresh` the answer comes from memory and no request is sent.
    if (!forceRefresh) {
        out.status = TaskStatus::Completed;
        out.idToken = user_->idToken;
        co_return;
    }
    const SignInConfig config = SignInConfig::From(app_);
    HttpRequest request;
    request.url = config.firebaseTokenUrl + "?key=" + PercentEncode(config.firebaseApiKey);
    request.timeoutSeconds = kTimeoutSeconds;
    SetForm(request, {{"grant_type", "refresh_token"}, {"refresh_token", user_->refreshToken}});
    HttpResponse response;
    co_await SendAndWait(app_, std::move(request), response);
    const JsonNode reply = JsonNode::Parse(response.body);
    // This endpoint answers in snake case (`id_token`), unlike the sign-in's `idToken`.
    if (!response.Succeeded() || reply["id_token"].Text().empty()) {
        out.error = response.Succeeded() ? "NO_ID_TOKEN" : FailureName(response);
        co_return;
    }
    // The user may have signed out while the refresh ran.
    if (!user_) {
        out.error = "NO_CURRENT_USER";
        co_return;
    }
    auto& redactor = RedactorOf(app_);
    user_->idToken = reply["id_token"].Text();
    redactor.Add(user_->idToken);
    // The refresh token may be new; keep it.
    if (const std::string refresh = reply["refresh_token"].Text(); !refresh.empty()) {
        user_->refreshToken = refresh;
        redactor.Add(refresh);
    }
    out.status = TaskStatus::Completed;
    out.idToken = user_->idToken;
}

} // namespace Pellucor
