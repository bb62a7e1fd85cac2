#include "online/backend/RestPipeline.h"

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/APIManager.h"

namespace Pellucor {

Routine SendAndWait(App& app, HttpRequest request, HttpResponse& out)
{
    auto* http = app.Service<Http>();
    if (!http) {
        out = {};
        out.error = "no HTTP client";
        co_return;
    }
    HttpExchange call(*http, std::move(request));
    co_await call.Reply();
    out = call.Response();
}

void SetForm(HttpRequest& request, const Form& form)
{
    request.method = "POST";
    request.body = EncodeForm(form);
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
}

std::string RestPipeline::GetPlatformRun() const
{
    const auto* device = session_.GetApp().Service<Device>();
    return device ? device->PlatformName() : "not detected";
}

void RestPipeline::AddClientHeaders(HttpRequest& request, bool withDeviceType) const
{
    const auto* device = session_.GetApp().Service<Device>();
    request.headers.push_back({"Authorization", "Bearer " + session_.Bearer});
    request.headers.push_back({"x-app-version", PELLUCOR_VERSION});
    request.headers.push_back({"x-device-id", device ? device->UniqueId() : std::string()});
    request.headers.push_back({"x-device-platform", GetPlatformRun()});
    if (withDeviceType)
        request.headers.push_back({"x-device-type", "game"});
}

void RestPipeline::SetHeaders(HttpRequest& request) const
{
    AddClientHeaders(request, true);
    request.headers.push_back({"x-access-token", session_.AccesToken});
    request.headers.push_back({"x-refresh-token", session_.RefreshToken});
}

HttpRequest RestPipeline::Build(const ApiRequest& request) const
{
    HttpRequest http;
    http.url = session_.APIUrl + request.path;
    http.timeoutSeconds = kTimeoutSeconds;
    SetHeaders(http);
    if (request.method == "POST")
        SetForm(http, request.form);
    else
        http.method = request.method;
    return http;
}

Routine RestPipeline::PostAPI(Form form, std::string path, ApiCallback callback, ApiCallbackRoutine routine)
{
    return Request({"POST", std::move(path), std::move(form)}, std::move(callback), std::move(routine));
}

Routine RestPipeline::GetAPI(std::string path, ApiCallback callback, ApiCallbackRoutine routine)
{
    return Request({"GET", std::move(path), {}}, std::move(callback), std::move(routine));
}

Routine RestPipeline::Request(ApiRequest request, ApiCallback callback, ApiCallbackRoutine routine)
{
    ApiRetry retry = [this, request, callback, routine] {
        return RequestAPI(request, {}, callback, routine);
    };
    return RequestAPI(std::move(request), std::move(retry), std::move(callback), std::move(routine));
}

Routine RestPipeline::RequestAPI(ApiRequest request, ApiRetry retry, ApiCallback callback,
                                 ApiCallbackRoutine routine)
{
    App& app = session_.GetApp();
    if (!app.Service<Http>()) {
        // An App without a web (a test rig, a tool) is offline by construction: nothing to show.
        GameLogger::LogWarning(app, "No web: the backend request " + request.path + " is not sent.");
        HttpResponse none;
        none.error = "no web";
        const ApiResult result = ApiResult::From(std::move(request), std::move(none));
        if (callback)
            callback(result);
        if (routine)
            co_await routine(result);
        co_return;
    }
    session_.LoadingPanel.Show();
    HttpResponse response;
    co_await SendAndWait(app, Build(request), response);
    const ApiResult result = ApiResult::From(std::move(request), std::move(response));
    co_await HandleError(result, std::move(retry));
    if (callback)
        callback(result);
    if (routine)
        co_await routine(result);
}

Routine RestPipeline::HandleError(const ApiResult& result, ApiRetry retry)
{
    App& app = session_.GetApp();
    const int status = result.Status();
    bool refresh = false;
    bool panelShown = false;
    if (status == 401) {
        session_.LogClean(result.response.body);
        GameLogger::Log(app, "Unauthorized: Refreshing token...");
        refresh = true;
    } else if (status == 440) {
        session_.LogClean(result.response.body);
        if (result.Message() == kAnotherDevice) {
            session_.ShowAccountCollide();
            panelShown = true;
        } else {
            refresh = true;
        }
    } else if (status == 426) {
        session_.ShowForceUpdate();
        panelShown = true;
    } else if (status == 502) {
        session_.ShowServerError();
        panelShown = true;
    } else if (status == 503) {
        session_.ShowMaintenance();
        panelShown = true;
    }
    // A retry that is refused again is shown like any other failure, so one request cannot refresh
    // in a loop. Without an account's token there is nothing to refresh: the refusal is shown as it is.
    if (refresh && retry && CanRefresh()) {
        co_await AuthRefreshToken();
        co_await WaitWhile{[this] { return session_.isRefreshToken; }};
        if (!session_.isRefreshTokenSucces) {
            session_.LoadingPanel.Hide();
            co_return;
        }
        co_await retry();
        co_return;
    }
    if (result.ConnectionError()) {
        session_.ShowNetworkError();
        session_.LoadingPanel.Hide();
    } else if (!result.Success()) {
        // Whatever failed, the player reads why: a reply that is not the backend's is a server
        // problem, and a panel already shown needs no empty popup on top.
        if (!result.FromBackend()) {
            if (!panelShown)
                session_.ShowServerError();
        } else if (!panelShown || !result.Message().empty()) {
            session_.SetShowInformation(result.PlayerMessage());
        }
        session_.LoadingPanel.Hide();
    }
}

bool RestPipeline::CanRefresh() const
{
    return !session_.IsGuest() && !session_.RefreshToken.empty();
}

Routine RestPipeline::AuthRefreshToken()
{
    if (session_.IsGuest())
        co_return;
    if (session_.isRefreshToken) {
        // One refresh serves every request that met a refused token meanwhile.
        co_await WaitWhile{[this] { return session_.isRefreshToken; }};
        co_return;
    }
    co_await Refresh();
}

Routine RestPipeline::Refresh()
{
    App& app = session_.GetApp();
    session_.isRefreshToken = true;
    session_.isRefreshTokenSucces = false;
    HttpRequest request;
    request.url = session_.APIUrl + "auth/refresh";
    request.timeoutSeconds = kTimeoutSeconds;
    AddClientHeaders(request, true);
    request.headers.push_back({"x-device-name", "game"});
    const auto* prefs = app.Service<Prefs>();
    request.headers.push_back({"x-refresh-token", prefs ? prefs->GetString(SettingsKeys::kAuthToken) : ""});
    SetForm(request, {});
    HttpResponse response;
    co_await SendAndWait(app, std::move(request), response);
    const ApiResult result = ApiResult::From({"POST", "auth/refresh", {}}, std::move(response));
    // Only text is a token; a number or an object in its place is a broken reply.
    const JsonNode tokenNode = result.Data()["accessToken"];
    const std::string accessToken = tokenNode.Raw().isString() ? tokenNode.Text() : std::string();
    if (result.ConnectionError()) {
        session_.ShowNetworkError();
    } else if (result.Status() == 426) {
        session_.LogClean(result.response.body);
        session_.ShowForceUpdate();
    } else if (result.Status() == 503) {
        session_.ShowMaintenance();
    } else if (result.Status() == 502) {
        session_.ShowServerError();
    } else if (result.Status() != 440 && result.Success() && !accessToken.empty()) {
        // The reply carries the new token, so it is not logged.
        session_.RememberSecret(accessToken);
        session_.AccesToken = accessToken;
        session_.isRefreshTokenSucces = true;
        session_.isRefreshToken = false;
        co_return;
    } else if (!Refusal(result)) {
        // A reply without a token, one that is not the backend's (a captive portal's page) or the
        // backend's own fault says nothing about the account: it stays, and a later refresh may pass.
        // Its body is not logged: a reply to the refresh may carry a token in any shape.
        GameLogger::LogError(app, "The token refresh got no usable reply, status " +
                                      std::to_string(result.Status()) + "; the account is kept.");
        session_.ShowServerError();
    } else {
        session_.LogClean(result.response.body);
        GameLogger::Log(app, "Refresh refused with status " + std::to_string(result.Status()));
        ForcedSignOut();
    }
    session_.LoadingPanel.Hide();
    session_.isRefreshToken = false;
}

bool RestPipeline::Refusal(const ApiResult& result)
{
    // Only the backend itself refuses an account, in its own envelope and with a client error.
    return result.FromBackend() && result.Status() >= 400 && result.Status() < 500;
}

void RestPipeline::ForcedSignOut()
{
    if (signOutPending_)
        return;
    signOutPending_ = true;
    session_.ForgetStoredAccount();
    // A match under way is played to its end first: leaving for the sign-in scene would end it.
    APIManager& session = session_;
    session_.WhenNoMatch([&session] { session.RestartSceneMenu(); });
}

} // namespace Pellucor
