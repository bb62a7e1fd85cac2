#pragma once

#include "engine/runtime/Signal.h"
#include "online/backend/JsonNode.h"

#include <array>
#include <string>

namespace Pellucor {

/// One page of a paged list: the rows ("data") and the page facts ("meta").
struct PagedRows
{
    JsonNode rows;
    JsonNode meta;
    int page = 0;
    int totalPage = 0;
};

/// The two-factor set-up data. A credential: never logged.
struct TotpSetup
{
    std::string key;
    /// The QR picture as the backend sends it.
    std::string image;
};

enum class EquipmentKind
{
    Cue,
    Table,
    Ball
};

/// News from the session to whichever screen exists. The backend knows no screen: each reply that a
/// screen shows is raised here with its parsed data, and a screen that is not open simply is not
/// listening. Each signal names, in its comment, the screen operation that takes it.
struct SessionNews
{
    // Account screen and lobby.
    /// UIUserManager.ShowDemoPanel: a guest asked for an account action.
    Signal<> demoPanelRequested;
    /// UIUserManager.RefreshUIUsername and UILobbyManager.CallbackInputUsername: `username` changed.
    Signal<> usernameChanged;
    /// UIUserManager.SetListAvatars and UILobbyManager.ListShopAvatar: the avatar list.
    Signal<const JsonNode&> avatarListArrived;
    /// UIUserManager.ChangeAvatar: the equipped avatar's key.
    Signal<const std::string&> avatarChanged;
    /// UIUserManager.UpdateOwnAvatar and UILobbyManager.UpdateShopAvatar: a bought avatar.
    Signal<const JsonNode&> avatarBought;
    /// UIUserManager.RefreshUIBalanceGame: the shop balance changed.
    Signal<> shopBalanceChanged;
    /// UIUserManager.RefreshUIBalance: the earning balance, the network fee or the payout tax changed.
    Signal<> earningBalanceChanged;
    /// UIUserManager.AddUIBalanceAnim: the earning balance grew by this much.
    Signal<double> earningBalanceGained;
    /// UIUserManager.AddUIBalanceUSDTAnim: the shop balance changed by this much.
    Signal<double> shopBalanceGained;
    /// UIUserManager.SuccessDeposit: a deposit arrived (checked or pushed).
    Signal<> depositSucceeded;
    /// UIUserManager.RefreshBindGoogle: whether a Google account is bound.
    Signal<bool> googleBindingChanged;

    // Ranked match, rooms and bots (lobby).
    /// UILobbyManager.ShowPvPPanel(fee, prize): the matchmaking panel.
    Signal<double, double> pvpPanelRequested;
    /// UILobbyManager.CreatePvPRoomPanel(code, prize).
    Signal<const std::string&, double> roomCreated;
    /// UILobbyManager.StatusPvPRoom: a room's state after a change, a ready or a kick.
    Signal<const JsonNode&> roomStatusArrived;
    /// UILobbyManager.JoinPvPRoomPanel: the room just joined.
    Signal<const JsonNode&> roomJoined;
    /// UILobbyManager.CallbackStartRoom(player1 uid, player2 uid).
    Signal<const std::string&, const std::string&> roomStarted;
    /// UILobbyManager.CheckEnemyBot: whether bot matches are on.
    Signal<bool> botStatusArrived;
    /// The bot status was refused or never came (what went wrong is already on screen): a search
    /// waiting on it ends.
    Signal<> botStatusFailed;
    /// UILobbyManager.PvPMatchFound(botData, true): a bot profile for the next match.
    Signal<const JsonNode&> botMatchFound;

    // Match result screen.
    /// HudManager.DisplayGameOverReward(points gained, whether the tier name changed).
    Signal<float, bool> gameOverRewardArrived;
    /// The latest reward will not come (the request failed, or the session may not ask): the result
    /// screen stops counting and shows no points or reward.
    Signal<> gameOverRewardFailed;

    // Shop, leaderboard, equipment, banners.
    /// UILobbyManager.SetLeaderboards.
    Signal<const JsonNode&> leaderboardArrived;
    /// UILobbyManager.ListShopBilliard.
    Signal<const JsonNode&> shopBilliardsArrived;
    /// UIUserManager.SetListOwnBilliard.
    Signal<const JsonNode&> ownBilliardsArrived;
    /// UIUserManager.UpdateOwnSetBilliard and UILobbyManager.UpdateShopBilliard: a bought set.
    Signal<const JsonNode&> billiardBought;
    /// UIUserManager.ChangeCue, ChangeTable, ChangeBall: the equipped item's key.
    Signal<EquipmentKind, const std::string&> equipmentChanged;
    /// UILobbyManager.GetListBanner.
    Signal<const JsonNode&> bannersArrived;

    // Inbox, wallet, referrals.
    /// UIUserManager.RefreshUIGetCountMessage: whether unread mail waits.
    Signal<bool> unreadMailArrived;
    /// UIUserManager.GetListMessage.
    Signal<const PagedRows&> messagePageArrived;
    /// UIUserManager.SetMessage: an opened message.
    Signal<const JsonNode&> messageOpened;
    /// UIUserManager.CallbackClaimed: an opened message's rewards were claimed.
    Signal<> inboxClaimed;
    /// UIUserManager.SetCashoutTOTPData.
    Signal<const TotpSetup&> totpSetupArrived;
    /// UIUserManager.ResetMaxCashout, RefreshUIBalance and SuccessPayout: the payout was accepted.
    Signal<> payoutSucceeded;
    /// UIUserManager.SetPayoutHistory.
    Signal<const PagedRows&> payoutHistoryArrived;
    /// UIUserManager.SetDepositHistory.
    Signal<const PagedRows&> depositHistoryArrived;
    /// UIUserManager.GetListReferral.
    Signal<const PagedRows&> referralPageArrived;
    /// UILoginManager.SetTopRef: the five top referral codes (missing places empty).
    Signal<const std::array<std::string, 5>&> topReferralCodesArrived;
};

} // namespace Pellucor
