/*
 * Sends a sign-in form to the backend and sorts the reply into the cases a caller must handle.
 * `Post` fills an `ApiResult`, and `Classify` then reads it and opens the session's matching
 * screen for the general failures.
 */
#include "online/auth/SignInRequest.h"

#include "engine/runtime/App.h"
#include "online/backend/APIManager.h"
#include "online/backend/RestPipeline.h"

namespace Pellucor {

Routine SignInRequest::Post(APIManager& session, std::string path, Form form, const std::string* refreshToken,
                            ApiResult& out)
{
    HttpRequest request;
    request.url = session.APIUrl + path;
    request.timeoutSeconds = RestPipeline::kTimeoutSeconds;
    session.Pipeline().AddClientHeaders(request, true);
    request.headers.push_back({"x-device-name", "game"});
    // Null means the request carries no refresh token, and the header is left out.
    if (refreshToken)
        request.headers.push_back({"x-refresh-token", *refreshToken});
    SetForm(request, form);
    HttpResponse response;
    co_await SendAndWait(session.GetApp(), std::move(request), response);
    // The form (a password, a token) is not kept with the result.
    out = ApiResult::From({"POST", std::move(path), {}}, std::move(response));
}

SignInReply SignInRequest::Classify(APIManager& session, const ApiResult& result)
{
    // Checked before the status, which means nothing if no reply came.
    if (result.ConnectionError()) {
        session.ShowNetworkError();
        return SignInReply::ConnectionError;
    }
    // These three codes are decided by status alone, before `FromBackend` is asked.
    switch (result.Status()) {
    case 426:
        session.ShowForceUpdate();
        return SignInReply::ForceUpdate;
    case 503:
        session.ShowMaintenance();
        return SignInReply::Maintenance;
    case 502:
        session.ShowServerError();
        return SignInReply::ServerError;
    default:
        if (result.Success())
            return SignInReply::Success;
        // A page from something in between (a captive portal) is no answer to the sign-in.
        if (!result.FromBackend()) {
            session.ShowServerError();
            return SignInReply::ServerError;
        }
        // The backend itself refused. No screen is shown here, so the caller has to tell the
        // player.
        return SignInReply::Failure;
    }
}

} // namespace Pellucor
