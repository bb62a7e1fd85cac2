/*
 * Turns play, shop and profile actions into backend requests, and their replies into session state
 * and news. A sender checks for a guest, then passes the request and its callback to Request; the
 * callback hands the result to RunCallbackTemplate with the work to do on success. The calls are
 * linked through session_.typeFee: CheckMatchmaking, CreateRoom and UpdateRoom store the chosen
 * fee there, and CallbackPvPSetting, StartMatchPvP and GetRandomBot read it later. Session fields
 * that a news item announces are written before it is raised, so a handler can read them at once.
 */
#include "online/backend/PlayEndpoints.h"

#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/APIManager.h"

namespace Pellucor {
namespace {
/// A purchase's reply carries the new shop balance; a reply without it leaves the balance alone.
void SetShopBalance(APIManager& session, const JsonNode& data)
{
    const JsonNode balance = data["currentBalanceShop"];
    // Number() would read a missing balance as 0 and show the player an empty account, hence the
    // check. Text such as "12.5" passes as well as a number.
    if (!balance.IsNumeric())
        return;
    session.balanceUSDT = balance.Number();
    session.news.shopBalanceChanged();
}
} // namespace

void RunCallbackTemplate(APIManager& session, const ApiResult& result,
                         const std::function<void(const ApiResult&)>& onSuccess, bool logReply)
{
    // A caller passes false for a reply that holds a secret, which then never reaches the log from
    // here.
    if (logReply)
        session.LogClean(result.response.body);
    if (result.Success()) {
        // Callbacks with nothing to do on success pass an empty function, and calling that would
        // throw.
        if (onSuccess)
            onSuccess(result);
    } else {
        GameLogger::LogError(session.GetApp(), "Error: " + result.Message());
    }
    session.LoadingPanel.Hide();
}

void PlayEndpoints::Request(ApiRequest request, void (PlayEndpoints::*callback)(const ApiResult&))
{
    // The lambda keeps `this` until the reply arrives, so this object must outlive every request
    // it has sent.
    session_.Send(std::move(request),
                  [this, callback](const ApiResult& result) { (this->*callback)(result); });
}

// True means the caller must stop: the demo panel has already been asked for and nothing may be
// sent.
bool PlayEndpoints::RefusedToGuest()
{
    if (!session_.IsGuest())
        return false;
    session_.news.demoPanelRequested();
    return true;
}

void PlayEndpoints::UpdateUsername(const std::string& name)
{
    // A guest's new name lives only in the session, so it takes effect at once. For a signed-in
    // player the session keeps the old name until the reply comes.
    if (session_.IsGuest()) {
        session_.username = name;
        session_.news.usernameChanged();
        return;
    }
    Request({"POST", "users/change-username", {{"username", name}}}, &PlayEndpoints::CallbackUpdateUsername);
}

void PlayEndpoints::CallbackUpdateUsername(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The name is taken from the reply, not from what was typed, so the session shows what the
        // backend stored.
        session_.username = r.Data()["username"].Text();
        session_.news.usernameChanged();
    });
}

void PlayEndpoints::GetListAvatar()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "avatars/", {}}, &PlayEndpoints::CallbackListAAvatar);
}

void PlayEndpoints::CallbackListAAvatar(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.avatarListArrived(r.Data()); });
}

void PlayEndpoints::SaveChangeAvatar(const std::string& id, const std::string& env)
{
    // For a guest `env` is applied directly. Otherwise it goes unused: only the id is sent, and
    // the reply names the avatar's env.
    if (session_.IsGuest()) {
        session_.avatarEnv = env;
        session_.news.avatarChanged(env);
        return;
    }
    // The id becomes part of the path, which is sent as it stands; unencoded, a "/" or "?" in it
    // would change the route.
    Request({"POST", "avatars/change/" + PercentEncode(id), {}}, &PlayEndpoints::CallbackChangeAvater);
}

void PlayEndpoints::CallbackChangeAvater(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        session_.avatarEnv = r.Data()["avatar"]["env"].Text();
        session_.news.avatarChanged(session_.avatarEnv);
    });
}

void PlayEndpoints::BuyAvatar(const std::string& avatarId)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "avatars/" + PercentEncode(avatarId), {}}, &PlayEndpoints::CallbackBuyAvatar);
}

void PlayEndpoints::CallbackBuyAvatar(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The balance goes first, so a screen that redraws on avatarBought already finds the new
        // amount in the session.
        SetShopBalance(session_, r.Data());
        session_.news.avatarBought(r.Data());
    });
}

void PlayEndpoints::CheckMatchmaking(const std::string& type)
{
    // A guest still gets the match panel, with fee and prize 0, on top of the demo panel; no
    // request is sent and typeFee is left alone.
    if (session_.IsGuest()) {
        session_.news.demoPanelRequested();
        session_.news.pvpPanelRequested(0, 0);
        return;
    }
    // Stored before the reply because the rest of the chain needs it: the callback asks for the
    // PvP settings, whose callback works out the prize from this text. A refused check leaves it
    // set.
    session_.typeFee = type;
    Request({"POST", "pvp/can-start/", {{"type", type}}}, &PlayEndpoints::CallbackCheckMatchmaking);
}

void PlayEndpoints::CallbackCheckMatchmaking(const ApiResult& result)
{
    // The reply's content is not read; success alone leads to the next request, and the panel
    // opens only when that one succeeds too.
    RunCallbackTemplate(session_, result, [this](const ApiResult&) { GetPvPSetting(); });
}

void PlayEndpoints::GetPvPSetting()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "pvp/setting/", {}}, &PlayEndpoints::CallbackPvPSetting);
}

void PlayEndpoints::CallbackPvPSetting(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult&) {
        // The fee is kept as text, and wrapping it in a JsonNode borrows Number()'s forgiving
        // parse: "10" gives fee 10 and prize 20, and text that is no number gives 0. The settings
        // reply itself is not read.
        const double fee = JsonNode(QJsonValue(QString::fromStdString(session_.typeFee))).Number();
        session_.totalEarnings = static_cast<float>(2 * fee);
        session_.news.pvpPanelRequested(fee, 2 * fee);
    });
}

void PlayEndpoints::StartMatchPvP()
{
    // Unlike the senders that use RefusedToGuest, this one returns without raising the demo panel.
    if (session_.IsGuest())
        return;
    Request({"POST", "pvp/start-match/", {{"type", session_.typeFee}}},
            &PlayEndpoints::CallbackStartMatchmaking);
}

void PlayEndpoints::CallbackStartMatchmaking(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, {});
}

void PlayEndpoints::GetLatestReward()
{
    // A guest gets the failure news as well as the demo panel, so whatever waits for the reward is
    // told that none will come.
    if (RefusedToGuest()) {
        session_.news.gameOverRewardFailed();
        return;
    }
    Request({"GET", "pvp/latest-reward/", {}}, &PlayEndpoints::CallbackLatestReward);
}

void PlayEndpoints::CallbackLatestReward(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        const JsonNode data = r.Data();
        session_.CloseAllIconReward();
        session_.GetShowBalance(data);
        const JsonNode rank = data["rank"];
        const std::string tier = rank["name"].Text();
        // Compared before rankedTier is overwritten on the next line; the other way round the tier
        // would never seem to change.
        const bool tierChanged = session_.rankedTier != tier;
        session_.rankedTier = tier;
        session_.currentExp = rank["currentPoint"].Number();
        session_.maxExp = rank["maxPoint"].Number();
        session_.news.gameOverRewardArrived(rank["point"].Float(), tierChanged);
        session_.pvpWins = data["stats"]["pvpWin"].Int();
        session_.pvpPlayed = data["stats"]["pvpPlayed"].Int();
    });
    // Stands outside the template, which runs its work only on success. A 2xx reply that is not
    // JSON also ends here, and by now the overlay is hidden.
    if (!result.Success())
        session_.news.gameOverRewardFailed();
}

void PlayEndpoints::CreateRoom(const std::string& type)
{
    if (RefusedToGuest())
        return;
    session_.typeFee = type;
    Request({"POST", "pvp/create-room/", {{"type", type}}}, &PlayEndpoints::CallbackCreateRoom);
}

void PlayEndpoints::CallbackCreateRoom(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The prize is twice the type the backend confirmed, not the one held in typeFee: a reply
        // with type "5" gives 10. Number() accepts the type as text or as a number.
        const double prize = 2 * r.Data()["type"].Number();
        session_.totalEarnings = static_cast<float>(prize);
        session_.news.roomCreated(r.Data()["code"].Text(), prize);
    });
}

void PlayEndpoints::UpdateRoom(const std::string& code, const std::string& type)
{
    if (RefusedToGuest())
        return;
    // Changed as soon as the request starts, so a refusal by the backend leaves the new type here
    // while the room keeps its old one.
    session_.typeFee = type;
    Request({"POST", "pvp/change-room-type/" + PercentEncode(code), {{"type", type}}},
            &PlayEndpoints::CallbackUpdateRoom);
}

void PlayEndpoints::CallbackUpdateRoom(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.roomStatusArrived(r.Data()); });
}

void PlayEndpoints::OutRoom(const std::string& code)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "pvp/out-room/", {{"code", code}}}, &PlayEndpoints::CallbackOutRoom);
}

void PlayEndpoints::CallbackOutRoom(const ApiResult& result)
{
    // Leaving needs no session change here; the template still logs the reply and hides the
    // overlay.
    RunCallbackTemplate(session_, result, {});
}

void PlayEndpoints::JoinRoom(const std::string& code)
{
    if (RefusedToGuest())
        return;
    GameLogger::Log(session_.GetApp(), "Join room " + code);
    Request({"POST", "pvp/join-room/", {{"code", code}}}, &PlayEndpoints::CallbackJoinRoom);
}

void PlayEndpoints::CallbackJoinRoom(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The joining player picks no type in this call, so the stake can only come from the
        // reply: type 25 gives earnings of 50.
        session_.totalEarnings = static_cast<float>(2 * r.Data()["type"].Number());
        session_.news.roomJoined(r.Data());
    });
}

void PlayEndpoints::ReadyRoom(const std::string& code)
{
    if (RefusedToGuest())
        return;
    // The flag is fixed at "true", so this call can declare a player ready but not take it back.
    Request({"POST", "pvp/ready/", {{"code", code}, {"ready", "true"}}}, &PlayEndpoints::CallbackReadyRoom);
}

void PlayEndpoints::CallbackReadyRoom(const ApiResult& result)
{
    // Shares its news with the room-type change and the kick: each reply's data goes to the same
    // listeners, which must cope with all three.
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.roomStatusArrived(r.Data()); });
}

void PlayEndpoints::KickPlayerRoom(const std::string& code)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "pvp/kick/" + PercentEncode(code), {}}, &PlayEndpoints::CallbackKickoom);
}

void PlayEndpoints::CallbackKickoom(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.roomStatusArrived(r.Data()); });
}

void PlayEndpoints::StartRoom(const std::string& code)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "pvp/start-room/" + PercentEncode(code), {}}, &PlayEndpoints::CallbackStartRoom);
}

void PlayEndpoints::CallbackStartRoom(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // Both ids come from the reply, player1 first. A missing seat reads as empty text, so a
        // listener must be ready for an empty id.
        session_.news.roomStarted(r.Data()["player1"]["userUid"].Text(),
                                  r.Data()["player2"]["userUid"].Text());
    });
}

void PlayEndpoints::GetBotStatus()
{
    // Uses IsGuestIdOnly where other senders ask IsGuest, so the two tests should not be swapped
    // without checking who each one covers. The failure news ends a search that waits for the
    // status.
    if (session_.IsGuestIdOnly()) {
        session_.news.demoPanelRequested();
        session_.news.botStatusFailed();
        return;
    }
    Request({"GET", "pvp/get-bot-status", {}}, &PlayEndpoints::CallbackGetBotStatus);
}

void PlayEndpoints::CallbackGetBotStatus(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The data is a bare value, not an object, and only the exact text "on" counts: "ON" or a
        // JSON true gives false.
        session_.news.botStatusArrived(r.Data().Text() == "on");
    });
    // A search waits on this reply: a failure must end it too.
    if (!result.Success())
        session_.news.botStatusFailed();
}

void PlayEndpoints::GetRandomBot()
{
    if (session_.IsGuestIdOnly()) {
        session_.news.demoPanelRequested();
        return;
    }
    // The fee stands in the path, so it must have been stored by an earlier step such as
    // CheckMatchmaking.
    Request({"GET", "pvp/get-bot/" + PercentEncode(session_.typeFee), {}},
            &PlayEndpoints::CallbackGetRandomBot);
}

void PlayEndpoints::CallbackGetRandomBot(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The flag and the bot's data are set before the news, so a handler that starts the match
        // finds both in place.
        session_.isBotPvp = true;
        session_.botData = r.Data().Raw();
        session_.news.botMatchFound(r.Data());
    });
}

void PlayEndpoints::GetLeaderboard()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "ranks/leaderboard/", {}}, &PlayEndpoints::CallbackLeaderboard);
}

void PlayEndpoints::CallbackLeaderboard(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.leaderboardArrived(r.Data()); });
}

void PlayEndpoints::GetListShopBilliards()
{
    if (RefusedToGuest())
        return;
    Request({"GET", "set-billiards/", {}}, &PlayEndpoints::CallbackListShopHeroes);
}

void PlayEndpoints::CallbackListShopHeroes(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.shopBilliardsArrived(r.Data()); });
}

void PlayEndpoints::GetListUserBilliard()
{
    // Returns quietly for a guest, without the demo panel that the shop list raises.
    if (session_.IsGuest())
        return;
    Request({"GET", "set-billiards/owned", {}}, &PlayEndpoints::CallbackListUserBilliard);
}

void PlayEndpoints::CallbackListUserBilliard(const ApiResult& result)
{
    RunCallbackTemplate(session_, result,
                        [this](const ApiResult& r) { session_.news.ownBilliardsArrived(r.Data()); });
}

void PlayEndpoints::BuyBilliard(const std::string& billiardId)
{
    if (RefusedToGuest())
        return;
    Request({"POST", "set-billiards/" + PercentEncode(billiardId), {}}, &PlayEndpoints::CallbackBuyBilliard);
}

void PlayEndpoints::CallbackBuyBilliard(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // Same order as for an avatar: balance first, then the purchase news.
        SetShopBalance(session_, r.Data());
        session_.news.billiardBought(r.Data());
    });
}

void PlayEndpoints::UseCue(const std::string& cueId)
{
    if (RefusedToGuest())
        return;
    GameLogger::Log(session_.GetApp(), "Use cue " + cueId);
    Request({"POST", "set-billiards/change/cue/" + PercentEncode(cueId), {}}, &PlayEndpoints::CallbackUseCue);
}

void PlayEndpoints::CallbackUseCue(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // The reply decides which cue is in use, not the id that was sent. Without that key the
        // env becomes empty text, and the news carries it on.
        session_.cueEnv = r.Data()["usedBilliardTool"]["cueEnv"].Text();
        session_.news.equipmentChanged(EquipmentKind::Cue, session_.cueEnv);
    });
}

void PlayEndpoints::UseTable(const std::string& tableId)
{
    if (RefusedToGuest())
        return;
    GameLogger::Log(session_.GetApp(), "Use table " + tableId);
    Request({"POST", "set-billiards/change/table/" + PercentEncode(tableId), {}},
            &PlayEndpoints::CallbackUseTable);
}

void PlayEndpoints::CallbackUseTable(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // Reads only the table's key from the shared equipment record, so the session's cue and
        // ball stay as they were.
        session_.tableEnv = r.Data()["usedBilliardTool"]["tableEnv"].Text();
        session_.news.equipmentChanged(EquipmentKind::Table, session_.tableEnv);
    });
}

void PlayEndpoints::UseBall(const std::string& ballId)
{
    if (RefusedToGuest())
        return;
    GameLogger::Log(session_.GetApp(), "Use ball set " + ballId);
    Request({"POST", "set-billiards/change/ball/" + PercentEncode(ballId), {}},
            &PlayEndpoints::CallbackUseBall);
}

void PlayEndpoints::CallbackUseBall(const ApiResult& result)
{
    RunCallbackTemplate(session_, result, [this](const ApiResult& r) {
        // EquipmentKind tells listeners which slot changed, since cue, table and ball all use the
        // same news.
        session_.ballEnv = r.Data()["usedBilliardTool"]["ballEnv"].Text();
        session_.news.equipmentChanged(EquipmentKind::Ball, session_.ballEnv);
    });
}

} // namespace Pellucor
