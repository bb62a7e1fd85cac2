#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiPanel.h"

#include <QJsonValue>

#include <string>

namespace Pellucor {

/// The client's session: the backend's configuration, the signed-in user's tokens, profile,
/// balances and equipment, and the state of the next match. One per App, kept across scene loads
/// from the sign-in scene on; a later copy removes itself and leaves the first in place.
class APIManager : public Component
{
public:
    static constexpr const char* kGuestId = "216408";
    static constexpr const char* kTestPrefix = "6042";

    /// The session object of this App, or null when none exists (the dedicated server).
    static APIManager* instance(App& app);

    std::string APIUrl, APIWss, Bearer, Salt;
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
    float networkFee = 0;
    double taxPayout = 0;
    std::string network = "BSC";
    bool loadIn = false;
    bool isRefreshToken = false;
    bool isRefreshTokenSucces = false; // spelled so
    std::string typeFee = "0";

    double GetCoin() const { return balanceCoin; }
    double GetUSDT() const { return balanceUSDT; }
    double GetExp() const { return currentExp; }
    double GetMaxLevel() const { return maxExp; }

    /// A guest or test session: no account calls reach the backend.
    bool IsGuest() const;
    bool isDemo() const { return IsGuest(); }
    static bool IsGuestId(const std::string& id);

    /// Starts a guest session; the sign-in scene's guest button calls it. It then opens the lobby,
    /// unless a scene opened directly follows instead.
    void SetDemoUserData(bool openLobby = true);
    /// Starts a test session; the sign-in scene's test button calls it.
    void SetTestUserData();
    /// Waits `seconds` of game time, then opens the lobby through the loading screen, which holds it back
    /// until the session has its game id.
    Routine TransitionLoadGameScene(double seconds);
    /// Opens a named scene through the loading screen with this session at once.
    void LoadGameScene(const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

} // namespace Pellucor
