/*
 * Obtains a Google ID token through the system browser and a loopback listener. `SignIn` opens the
 * listener, sends the browser to Google, polls for the redirect and exchanges the code for tokens.
 * Three random values tie the steps together: the state matches the redirect to this attempt, the
 * verifier proves at the exchange who began it, and the nonce must come back inside the ID token.
 * `Cancel` only sets a flag, which the polling wait reads.
 */
#include "online/auth/GoogleSignIn.h"

#include "engine/device/Device.h"
#include "online/auth/LoopbackRedirect.h"
#include "online/auth/Pkce.h"
#include "online/backend/BackendConfig.h"
#include "online/backend/JsonNode.h"
#include "online/backend/Redactor.h"
#include "online/backend/RestPipeline.h"

namespace Pellucor {

// A JWT is three parts joined by dots, and the claims are in the middle one. For "aaa.bbb.ccc" the
// dots are at 3 and 7, so `substr(4, 3)` takes "bbb". With fewer than two dots the result is
// empty.
std::string JwtNonce(const std::string& token)
{
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos)
        return {};
    return JsonNode::Parse(
               Pkce::FromBase64Url(std::string_view(token).substr(first + 1, second - first - 1)))["nonce"]
        .Text();
}

namespace {
/// The sign-in status name for a token endpoint's OAuth error.
std::string StatusNameOf(const std::string& oauthError)
{
    if (oauthError == "invalid_client" || oauthError == "unauthorized_client" ||
        oauthError == "invalid_request")
        return "DeveloperError";
    if (oauthError == "invalid_grant")
        return "InvalidAccount";
    // Also the result when the reply names no error at all, for instance a success status without
    // an ID token.
    return "InternalError";
}
} // namespace

Routine GoogleSignIn::SignIn(GoogleSignInResult& out)
{
    out = {};
    // Cleared at the start, or a cancel left from an earlier attempt would end this one at once.
    cancelled_ = false;
    const SignInConfig config = SignInConfig::From(app_);
    auto& redactor = RedactorOf(app_);
    auto* device = app_.Service<Device>();
    if (config.googleClientId.empty() || !device) {
        out.statusName = "DeveloperError";
        co_return;
    }
    // Lives in the routine's frame, so each exit below closes the port. It must listen before the
    // URL is built, since the redirect address contains the port the system chose.
    LoopbackRedirect redirect;
    if (!redirect.Listen()) {
        out.statusName = "NetworkError";
        co_return;
    }
    // The verifier stays in the client until the code exchange; the browser's URL carries only its
    // hash.
    const std::string verifier = Pkce::RandomText(Pkce::kVerifierLength);
    const std::string state = Pkce::RandomText(32);
    const std::string nonce = Pkce::RandomText(32);
    redactor.Add(verifier);
    redactor.Add(state);
    const std::string redirectUri = redirect.RedirectUri();
    const std::string url = config.googleAuthUrl + "?" +
                            EncodeForm({{"client_id", config.googleClientId},
                                        {"redirect_uri", redirectUri},
                                        {"response_type", "code"},
                                        {"scope", "openid email profile"},
                                        {"code_challenge", Pkce::Challenge(verifier)},
                                        {"code_challenge_method", "S256"},
                                        {"state", state},
                                        {"nonce", nonce}});
    if (!device->OpenUrl(url)) {
        out.statusName = "DeveloperError";
        co_return;
    }
    std::optional<std::map<std::string, std::string>> answer;
    const double deadline = app_.Time().realTime + kBrowserSeconds;
    // The condition does the work: each check polls the listener once, and the wait ends on an
    // answer, a cancel or the deadline.
    co_await WaitUntil{[&] {
        answer = redirect.Poll(state);
        return answer.has_value() || cancelled_ || app_.Time().realTime >= deadline;
    }};
    // Tested before the answer, so a cancel wins even if the redirect arrived in the same check.
    // The deadline is weaker: an answer that arrives just as time runs out is still used.
    if (cancelled_) {
        out.status = TaskStatus::Canceled;
        out.statusName = "Canceled";
        co_return;
    }
    if (!answer) {
        out.statusName = "Timeout";
        co_return;
    }
    // A refusal on Google's page ("access_denied") counts as the player's cancel; other errors are
    // faults.
    if (const auto error = answer->find("error"); error != answer->end()) {
        out.status = error->second == "access_denied" ? TaskStatus::Canceled : TaskStatus::Faulted;
        out.statusName = error->second == "access_denied" ? "Canceled" : "InternalError";
        co_return;
    }
    const std::string code = (*answer)["code"];
    if (code.empty()) {
        out.statusName = "InternalError";
        co_return;
    }
    redactor.Add(code);
    HttpRequest request;
    request.url = config.googleTokenUrl;
    request.timeoutSeconds = kTimeoutSeconds;
    // `redirectUri` must be the same text that was sent to the browser, because OAuth compares the
    // two.
    SetForm(request, {{"grant_type", "authorization_code"},
                      {"code", code},
                      {"client_id", config.googleClientId},
                      {"client_secret", config.googleClientSecret},
                      {"redirect_uri", redirectUri},
                      {"code_verifier", verifier}});
    HttpResponse response;
    co_await SendAndWait(app_, std::move(request), response);
    const JsonNode reply = JsonNode::Parse(response.body);
    const std::string idToken = reply["id_token"].Text();
    if (!response.error.empty()) {
        out.statusName = "NetworkError";
        co_return;
    }
    if (!response.Succeeded() || idToken.empty()) {
        out.statusName = StatusNameOf(reply["error"].Text());
        co_return;
    }
    redactor.Add(idToken);
    redactor.Add(reply["access_token"].Text());
    redactor.Add(reply["refresh_token"].Text());
    // The token must answer this very request, not one replayed from elsewhere.
    if (JwtNonce(idToken) != nonce) {
        out.statusName = "InvalidAccount";
        co_return;
    }
    // Stored only after the nonce has matched, so `SignedIn` does not turn true on a rejected
    // token.
    idToken_ = idToken;
    out.status = TaskStatus::Completed;
    out.idToken = idToken;
}

} // namespace Pellucor
