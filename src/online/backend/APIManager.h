#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "online/backend/AccountEndpoints.h"
#include "online/backend/ApiCall.h"
#include "online/backend/PlayEndpoints.h"
#include "online/backend/RestPipeline.h"
#include "online/backend/RewardPopup.h"
#include "online/backend/SessionLifecycle.h"
#include "online/backend/SessionNews.h"
#include "online/backend/SessionPanels.h"

#include <QJsonValue>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Pellucor {

class FirebaseAuth;

/// The client's session: the backend's configuration, the signed-in user's tokens, profile,
/// balances and equipment, the state of the next match, and the online services' overlays. One per
/// App, kept across scene loads from the sign-in scene on; a later copy removes itself and leaves the
/// first in place.
///
/// It is made of small parts, one job each: the REST pipeline with its status handling and token
/// refresh (`RestPipeline`), the account's life from sign-in data to sign-out (`SessionLifecycle`),
/// the endpoints of play, shop and profile (`PlayEndpoints`), of inbox, wallet and referrals
/// (`AccountEndpoints`), and the reward popup (`RewardPopup`). Its operations keep their names and
/// forward to those parts. Replies that a screen shows go up as signals of `news`.
class APIManager : public Component
{
public:
    static constexpr const char* kGuestId = "216408";
    static constexpr const char* kTestPrefix = "6042";

    APIManager();
    ~APIManager() override;

    /// The session object of this App, or null when none exists (the dedicated server).
    static APIManager* instance(App& app);

    std::string APIUrl, APIWss, Bearer, Salt;
    /// The App's Firebase Authentication; set at start.
    FirebaseAuth* auth = nullptr;
    std::string AccesToken; // spelled so
    std::string RefreshToken;
    std::string Email;
    double balanceCoin = 0;
    double balanceUSDT = 0;
    std::string walletSolAddress;
    std::string gameId;
    std::string uid;
    std::string username;
    std::string avatarEnv = "1";
    std::string referralCode;
    bool isGoogle = false;
    /// Whether an authenticator is set up for the withdrawals: the user record's "bindTotp", or a
    /// set-up fetched in this session. Unknown when the record does not say, and then nothing is
    /// assumed: a backend that never sends it still lets its players give their code.
    std::optional<bool> isTotpBound;
    double currentExp = 0;
    double maxExp = 0;
    std::string rankedTier = "Rookie";
    int pvpWins = 0;
    int pvpPlayed = 0;
    std::string cueEnv = "1";
    std::string tableEnv = "1";
    std::string ballEnv = "1";
    float totalEarnings = 0;
    bool isBotPvp = false;
    QJsonValue botData;
    bool isPlayingPvp = false;
    bool isBotTrain = false;
    std::string botTrainEnv;
    UiPanel LoadingPanel{false};
    UiPanel InfoPanel{false};
    UiLabel information;
    UiPanel NetworkErrorPanel{false};
    UiPanel MaintenancePanel{false};
    UiPanel ForceUpdatePanel{false};
    UiPanel ServerProblemPanel{false};
    UiPanel AccountCollidePanel{false};
    /// The reward popup, with one icon and one amount per kind: 0 earning, 1 shop, 2 referral.
    UiPanel successClaimPanel{false};
    std::array<UiPanel, 3> claimIcon{UiPanel{false}, UiPanel{false}, UiPanel{false}};
    std::array<UiLabel, 3> claimText;
    float networkFee = 0;
    double taxPayout = 0;
    std::string network = "BSC";
    bool loadIn = false;
    bool isRefreshToken = false;
    bool isRefreshTokenSucces = false; // spelled so
    std::string typeFee = "0";

    /// News for the screens.
    SessionNews news;

    double GetCoin() const { return balanceCoin; }
    double GetUSDT() const { return balanceUSDT; }
    double GetExp() const { return currentExp; }
    double GetMaxLevel() const { return maxExp; }

    /// A guest or test session: no account calls reach the backend.
    bool IsGuest() const;
    bool isDemo() const { return IsGuest(); }
    static bool IsGuestId(const std::string& id);
    /// The guest id alone (a test session is not it).
    bool IsGuestIdOnly() const { return gameId == kGuestId; }

    // The REST pipeline.
    Routine PostAPI(Form form, std::string path, ApiCallback callback, ApiCallbackRoutine routine = {})
    {
        return pipeline_.PostAPI(std::move(form), std::move(path), std::move(callback), std::move(routine));
    }
    Routine GetAPI(std::string path, ApiCallback callback, ApiCallbackRoutine routine = {})
    {
        return pipeline_.GetAPI(std::move(path), std::move(callback), std::move(routine));
    }
    void SetHeaders(HttpRequest& request) const { pipeline_.SetHeaders(request); }
    std::string GetPlatformRun() const { return pipeline_.GetPlatformRun(); }
    Routine AuthRefreshToken() { return pipeline_.AuthRefreshToken(); }
    RestPipeline& Pipeline() { return pipeline_; }
    SessionPanels& Panels() { return panels_; }
    /// Sends the request through the pipeline now and does not wait: what every sender does.
    void Send(ApiRequest request, ApiCallback callback, ApiCallbackRoutine routine = {});

    // Panels and the information popup.
    void SetShowInformation(const std::string& text);
    void ShowMaintenance();
    void ShowForceUpdate();
    void ShowServerError();
    /// The network panel and its sound; the game client is stopped only when no match is being joined
    /// or played, since nothing the backend does may end a match.
    void ShowNetworkError();
    /// The network panel and its sound, with the game client left running.
    void ShowNetworkErrorKeepingMatch();
    /// The other-device panel, which stops the game client; during a match it waits for the match to
    /// end, as its only ways on leave the table.
    void ShowAccountCollide();
    /// Whether this App is joining or playing a match: a game connection is up or being remade, and
    /// the match clock has not ended it.
    bool MatchConnectionLive() const;
    /// Runs `action` now, or once no match is being joined or played.
    void WhenNoMatch(std::function<void()> action);
    void ExitGameButton();
    void OpenPlayStore();

    // The account's life.
    void SetDemoUserData(bool openLobby = true);
    void SetTestUserData();
    void SetUserData(const JsonNode& data) { lifecycle_.SetUserData(data); }
    void SetUserDataAutoLogin(const JsonNode& data) { lifecycle_.SetUserDataAutoLogin(data); }
    void GetUserData() { lifecycle_.GetUserData(); }
    /// Waits `seconds` of game time, then opens the lobby through the loading screen, which holds it
    /// back until the session has its game id.
    Routine TransitionLoadGameScene(double seconds);
    /// Opens a named scene through the loading screen with this session at once.
    void LoadGameScene(const std::string& name);
    void SignOut() { lifecycle_.SignOut(); }
    void DeactivateAccount(const std::string& reason) { lifecycle_.DeactivateAccount(reason); }
    void RestartSceneMenu() { lifecycle_.RestartSceneMenu(); }
    void ReqBindGoogle(const std::string& token) { lifecycle_.ReqBindGoogle(token); }
    void ReconectServer() { lifecycle_.ReconectServer(); } // spelled so
    void RefreshBalance(const JsonNode& message, bool fromDeposit)
    {
        lifecycle_.RefreshBalance(message, fromDeposit);
    }
    void SchudleNotification(const std::string& title, const std::string& text, const std::string& iconSmall,
                             const std::string& iconLarge, double seconds,
                             const std::string& notificationType)
    {
        lifecycle_.SchudleNotification(title, text, iconSmall, iconLarge, seconds, notificationType);
    }
    std::string CreateChannels(const std::string& notificationType)
    {
        return lifecycle_.CreateChannels(notificationType);
    }
    /// The stored-account sign-out of Google and Firebase and the guest id in place of the token.
    void ForgetStoredAccount() { lifecycle_.ForgetStoredAccount(); }
    static std::string ConvertStr(double value) { return SessionLifecycle::ConvertStr(value); }
    static std::string MyEscapeURL(const std::string& url) { return SessionLifecycle::MyEscapeURL(url); }
    std::string GetDeviceID() const;

    // Play, shop and profile.
    void UpdateUsername(const std::string& name) { play_.UpdateUsername(name); }
    void GetListAvatar() { play_.GetListAvatar(); }
    void SaveChangeAvatar(const std::string& id, const std::string& env) { play_.SaveChangeAvatar(id, env); }
    void BuyAvatar(const std::string& avatarId) { play_.BuyAvatar(avatarId); }
    void CheckMatchmaking(const std::string& type) { play_.CheckMatchmaking(type); }
    void GetPvPSetting() { play_.GetPvPSetting(); }
    void StartMatchPvP() { play_.StartMatchPvP(); }
    void GetLatestReward() { play_.GetLatestReward(); }
    void CreateRoom(const std::string& type) { play_.CreateRoom(type); }
    void UpdateRoom(const std::string& code, const std::string& type) { play_.UpdateRoom(code, type); }
    void OutRoom(const std::string& code) { play_.OutRoom(code); }
    void JoinRoom(const std::string& code) { play_.JoinRoom(code); }
    void ReadyRoom(const std::string& code) { play_.ReadyRoom(code); }
    void KickPlayerRoom(const std::string& code) { play_.KickPlayerRoom(code); }
    void StartRoom(const std::string& code) { play_.StartRoom(code); }
    void GetBotStatus() { play_.GetBotStatus(); }
    void GetRandomBot() { play_.GetRandomBot(); }
    void GetLeaderboard() { play_.GetLeaderboard(); }
    void GetListShopBilliards() { play_.GetListShopBilliards(); }
    void GetListUserBilliard() { play_.GetListUserBilliard(); }
    void BuyBilliard(const std::string& billiardId) { play_.BuyBilliard(billiardId); }
    void UseCue(const std::string& cueId) { play_.UseCue(cueId); }
    void UseTable(const std::string& tableId) { play_.UseTable(tableId); }
    void UseBall(const std::string& ballId) { play_.UseBall(ballId); }

    // Inbox, wallet and referrals.
    void GetUnreadCountMessage() { account_.GetUnreadCountMessage(); }
    void GetListMessage(int pageNow, int limitPerPage, const std::string& type)
    {
        account_.GetListMessage(pageNow, limitPerPage, type);
    }
    void OpenMessage(const std::string& messageUid) { account_.OpenMessage(messageUid); }
    void ClaimInbox(const std::string& messageId) { account_.ClaimInbox(messageId); }
    void GetBindTOTP() { account_.GetBindTOTP(); }
    void GetNetworkFee() { account_.GetNetworkFee(); }
    void CreatePayoutsBalance(const std::string& walletPayout, const std::string& totp)
    {
        account_.CreatePayoutsBalance(walletPayout, totp);
    }
    void GetPayoutsHistory(int pageNow, int limitPerPage)
    {
        account_.GetPayoutsHistory(pageNow, limitPerPage);
    }
    void ListenerDeposit(const std::string& depositNetwork) { account_.ListenerDeposit(depositNetwork); }
    void DepositUSDTAuto(const std::string& depositNetwork) { account_.DepositUSDTAuto(depositNetwork); }
    void GetDepositHistory(int pageNow, int limitPerPage)
    {
        account_.GetDepositHistory(pageNow, limitPerPage);
    }
    void GetTopRefCode() { account_.GetTopRefCode(); }
    void GetListReferral(int pageNow, int limitPerPage) { account_.GetListReferral(pageNow, limitPerPage); }
    void GetListBanner() { account_.GetListBanner(); }

    // The reward popup.
    void ShowReward(int index, double value) { reward_.ShowReward(index, value); }
    void CloseAllIconReward() { reward_.CloseAllIconReward(); }
    void GetShowBalance(const JsonNode& node) { reward_.GetShowBalance(node); }
    void GetShowBalanceUSDC(const JsonNode& node) { reward_.GetShowBalanceUSDC(node); }
    void GetShowBalanceRef(double amount) { reward_.GetShowBalanceRef(amount); }

    /// Logs a reply or message at information level, credentials masked.
    void LogClean(std::string_view text) const;
    /// Tells the redactor about a credential that the session now holds.
    void RememberSecret(std::string_view secret) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitNoMatch(std::function<void()> action);

    bool duplicate_ = false;
    bool collideWaiting_ = false;
    RestPipeline pipeline_{*this};
    SessionLifecycle lifecycle_{*this};
    PlayEndpoints play_{*this};
    AccountEndpoints account_{*this};
    RewardPopup reward_{*this};
    /// Published while the session lives; declared last, so it is withdrawn before the panels go.
    SessionPanels panels_{*this};
};

} // namespace Pellucor
