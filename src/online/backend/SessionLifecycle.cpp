#include "online/backend/SessionLifecycle.h"

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/loading/LoadingScene.h"
#include "foundation/logging/GameLogger.h"
#include "online/auth/FirebaseAuth.h"
#include "online/auth/GoogleSignIn.h"
#include "online/backend/APIManager.h"
#include "online/backend/PushChannel.h"
#include "online/backend/RestPipeline.h"

#include <QString>

#include <cmath>

namespace Pellucor {

void SessionLifecycle::SetUserData(const JsonNode& data)
{
    App& app = session_.GetApp();
    session_.gameId = data["gameId"].Text();
    session_.uid = data["userUid"].Text();
    session_.username = data["username"].Text();
    session_.AccesToken = data["accessToken"].Text();
    session_.RefreshToken = data["refreshToken"].Text();
    session_.Email = data["email"].Text();
    session_.RememberSecret(session_.AccesToken);
    session_.RememberSecret(session_.RefreshToken);
    if (auto* prefs = app.Service<Prefs>()) {
        prefs->SetString(SettingsKeys::kAuthToken, session_.RefreshToken);
        prefs->Save();
    }
    GetUserData();
    session_.loadIn = true;
}

void SessionLifecycle::SetUserDataAutoLogin(const JsonNode& data)
{
    App& app = session_.GetApp();
    session_.AccesToken = data["accessToken"].Text();
    const auto* prefs = app.Service<Prefs>();
    session_.RefreshToken = prefs ? prefs->GetString(SettingsKeys::kAuthToken) : std::string();
    session_.RememberSecret(session_.AccesToken);
    session_.RememberSecret(session_.RefreshToken);
    GetUserData();
    session_.loadIn = true;
}

void SessionLifecycle::GetUserData()
{
    if (session_.IsGuest()) {
        if (auto* loading = LoadingScene::instance(session_.GetApp()))
            loading->LoadSceneFull("LobbyMenu",
                                   LoadingData{[s = GuardOf(&session_)] { return s && !s->gameId.empty(); }},
                                   0, true);
        return;
    }
    session_.Send({"GET", "users", {}}, [this](const ApiResult& r) { CallbackLoadUserData(r); });
}

void SessionLifecycle::ApplyUserRecord(const JsonNode& data)
{
    session_.gameId = data["gameId"].Text();
    session_.uid = data["userUid"].Text();
    session_.username = data["username"].Text();
    session_.balanceUSDT = data["currentBalanceShop"].Number();
    session_.balanceCoin = data["currentBalanceEarning"].Number();
    session_.walletSolAddress = data["walletAddress"].Text();
    session_.avatarEnv = data["avatar"]["env"].Text();
    session_.referralCode = data["refCode"].Text();
    session_.isGoogle = data["bindGoogle"].Bool();
    if (data["bindTotp"].Missing())
        session_.isTotpBound.reset();
    else
        session_.isTotpBound = data["bindTotp"].Bool();
    const JsonNode rank = data["rank"];
    session_.rankedTier = rank["name"].Text();
    session_.currentExp = rank["currentPoint"].Number();
    session_.maxExp = rank["maxPoint"].Number();
    session_.pvpWins = data["stats"]["pvpWin"].Int();
    session_.pvpPlayed = data["stats"]["pvpPlayed"].Int();
    session_.isPlayingPvp = data["pvpPlaying"].Bool();
    const JsonNode tools = data["usedBilliardTool"];
    session_.cueEnv = tools["cueEnv"].Text();
    session_.tableEnv = tools["tableEnv"].Text();
    session_.ballEnv = tools["ballEnv"].Text();
}

void SessionLifecycle::CallbackLoadUserData(const ApiResult& result)
{
    App& app = session_.GetApp();
    session_.LogClean(result.response.body);
    if (result.Success()) {
        // A record without a game id would hold the lobby's loading screen forever.
        if (result.Data()["gameId"].Text().empty()) {
            GameLogger::LogError(app, "Error: the user record has no game id.");
        } else {
            session_.StartRoutine(session_.TransitionLoadGameScene(0.55));
            ApplyUserRecord(result.Data());
            ConnectPushChannel();
        }
    } else {
        GameLogger::LogError(app, "Error: " + result.Message());
    }
    session_.LoadingPanel.Hide();
}

void SessionLifecycle::ConnectPushChannel()
{
    if (auto* channel = session_.GetApp().Singletons().Get<PushChannel>())
        channel->ConnectServer(session_.APIWss, session_.uid, session_.AccesToken, session_.RefreshToken);
}

void SessionLifecycle::SignOutGoogle()
{
    App& app = session_.GetApp();
    if (auto* google = app.Service<GoogleSignIn>())
        google->SignOut();
}

void SessionLifecycle::ForgetStoredAccount()
{
    App& app = session_.GetApp();
    if (auto* prefs = app.Service<Prefs>()) {
        prefs->SetString(SettingsKeys::kAuthToken, APIManager::kGuestId);
        if (prefs->GetInt(SettingsKeys::kIsGoogle) == 1) {
            SignOutGoogle();
            prefs->SetInt(SettingsKeys::kIsGoogle, 0);
        }
        prefs->Save();
    }
    if (session_.auth)
        session_.auth->SignOut();
}

void SessionLifecycle::SignOut()
{
    if (session_.IsGuest()) {
        RestartSceneMenu();
        return;
    }
    session_.Send({"POST", "auth/signout", {}}, [this](const ApiResult& r) { CallbackSignOut(r); });
}

void SessionLifecycle::CallbackSignOut(const ApiResult& result)
{
    session_.LogClean(result.response.body);
    if (result.Success()) {
        session_.SetShowInformation(result.Message());
        ForgetStoredAccount();
        RestartSceneMenu();
    } else {
        GameLogger::LogError(session_.GetApp(), "Error: " + result.Message());
    }
    session_.LoadingPanel.Hide();
}

void SessionLifecycle::DeactivateAccount(const std::string& reason)
{
    if (session_.IsGuest()) {
        RestartSceneMenu();
        return;
    }
    session_.Send({"POST", "users/delete", {{"reason", reason}}}, {},
                  [this](ApiResult r) { return CallbackDeactivateAccount(std::move(r)); });
}

Routine SessionLifecycle::CallbackDeactivateAccount(ApiResult result)
{
    session_.LogClean(result.response.body);
    if (!result.Success()) {
        GameLogger::LogError(session_.GetApp(), "Error: " + result.Message());
        session_.LoadingPanel.Hide();
        co_return;
    }
    session_.SetShowInformation(result.Message());
    ForgetStoredAccount();
    co_await Seconds(1.2);
    session_.LoadingPanel.Hide();
    RestartSceneMenu();
}

void SessionLifecycle::RestartSceneMenu()
{
    App& app = session_.GetApp();
    if (auto* channel = app.Singletons().Get<PushChannel>())
        channel->DestroyObj();
    if (auto* loading = LoadingScene::instance(app))
        loading->LoadScene("AuthMenu");
    else if (app.Scenes().Has("AuthMenu"))
        app.Scenes().LoadAsync("AuthMenu");
    session_.Object().Destroy();
}

void SessionLifecycle::ReqBindGoogle(const std::string& token)
{
    if (session_.IsGuest()) {
        session_.news.demoPanelRequested();
        return;
    }
    session_.RememberSecret(token);
    session_.LoadingPanel.Show();
    session_.StartRoutine(BindToken(token));
}

Routine SessionLifecycle::BindToken(std::string token)
{
    App& app = session_.GetApp();
    for (bool retried = false;; retried = true) {
        HttpRequest request;
        request.url = session_.APIUrl + "users/bind/google";
        request.timeoutSeconds = RestPipeline::kTimeoutSeconds;
        session_.SetHeaders(request);
        SetForm(request, {{"OAuthToken", token}});
        HttpResponse response;
        co_await SendAndWait(app, std::move(request), response);
        const ApiResult result = ApiResult::From({"POST", "users/bind/google", {}}, std::move(response));
        if (result.ConnectionError()) {
            GlobalAudio::PlayOneSound(app, TypeAudio::UI, "Error");
            session_.ShowNetworkError();
            SignOutGoogle();
        } else if (result.Status() == 426) {
            session_.ShowForceUpdate();
            SignOutGoogle();
        } else if (result.Status() == 503) {
            session_.ShowMaintenance();
            SignOutGoogle();
        } else if (result.Status() == 502) {
            session_.ShowServerError();
            SignOutGoogle();
        } else if (result.Status() == 401 && !retried) {
            session_.LogClean(result.response.body);
            session_.StartRoutine(session_.AuthRefreshToken());
            co_await Seconds(0.3);
            co_await WaitWhile{[this] { return session_.isRefreshToken; }};
            if (session_.isRefreshTokenSucces)
                continue;
            // A refused refresh has done its own handling; the overlay must not stay up over it.
            session_.LoadingPanel.Hide();
            co_return;
        } else if (result.Success()) {
            session_.LogClean(result.response.body);
            session_.SetShowInformation(result.Message());
            if (auto* prefs = app.Service<Prefs>()) {
                prefs->SetInt(SettingsKeys::kIsGoogle, 1);
                prefs->Save();
            }
            session_.isGoogle = true;
            session_.news.googleBindingChanged(true);
        } else {
            session_.LogClean(result.response.body);
            session_.SetShowInformation(result.PlayerMessage());
            SignOutGoogle();
        }
        session_.LoadingPanel.Hide();
        co_return;
    }
}

void SessionLifecycle::ReconectServer()
{
    session_.StartRoutine(WaitReconnectServer());
}

Routine SessionLifecycle::WaitReconnectServer()
{
    session_.StartRoutine(session_.AuthRefreshToken());
    co_await Seconds(0.3);
    co_await WaitWhile{[this] { return session_.isRefreshToken; }};
    if (session_.isRefreshTokenSucces)
        ConnectPushChannel();
}

void SessionLifecycle::RefreshBalance(const JsonNode& message, bool fromDeposit)
{
    const JsonNode balance = message["data"]["currentBalanceShop"];
    // A push without the balance changes nothing: a zero would wipe the shown balance.
    if (!balance.IsNumeric())
        return;
    const double now = balance.Number();
    if (fromDeposit) {
        session_.news.shopBalanceGained(now - session_.balanceUSDT);
        session_.news.depositSucceeded();
    }
    session_.balanceUSDT = now;
    session_.news.shopBalanceChanged();
}

std::string SessionLifecycle::CreateChannels(const std::string& notificationType)
{
    const std::string id = "ChID_" + notificationType;
    if (auto* device = session_.GetApp().Service<Device>())
        device->CreateNotificationChannel({id, notificationType, "Default Description", 3});
    return id;
}

void SessionLifecycle::SchudleNotification(const std::string& title, const std::string& text,
                                           const std::string& iconSmall, const std::string& iconLarge,
                                           double seconds, const std::string& notificationType)
{
    App& app = session_.GetApp();
    auto* device = app.Service<Device>();
    if (!device)
        return;
    try {
        const LocalNotification notification{title, text, iconSmall, iconLarge, seconds};
        const std::string channel = CreateChannels(notificationType);
        const int id = device->SendNotification(notification, channel);
        if (device->StatusOfNotification(id) == NotificationStatus::Scheduled) {
            device->CancelAllNotifications();
            device->SendNotification(notification, channel);
        }
    } catch (const DeviceError& error) {
        GameLogger::LogError(app, std::string("The reminder could not be scheduled: ") + error.what());
    }
}

std::string SessionLifecycle::ConvertStr(double value)
{
    static const char* const kSuffixes[] = {"", "K", "M", "B", "T"};
    int suffix = 0;
    while (value >= 900 && suffix < 4) {
        value = std::floor(value / 100) / 10;
        ++suffix;
    }
    const QString number =
        value != std::floor(value) ? QString::number(value, 'f', 1) : QString::number(value, 'g', 17);
    return number.toStdString() + " " + kSuffixes[suffix];
}

std::string SessionLifecycle::MyEscapeURL(const std::string& url)
{
    return PercentEncode(url);
}

} // namespace Pellucor
