#pragma once

#include "online/backend/ApiCall.h"

#include <string>

namespace Pellucor {

class APIManager;

/// The backend's operations of play, shop and profile: name and avatar, the ranked match's checks,
/// its start and latest reward, private rooms, bots, the leaderboard, and the shop with its equipment.
/// Each sender applies the guest rule and starts its request through the pipeline; each callback, on
/// success, updates the session and raises the news a screen shows.
class PlayEndpoints
{
public:
    explicit PlayEndpoints(APIManager& session) : session_(session) {}

    void UpdateUsername(const std::string& name);
    void GetListAvatar();
    void SaveChangeAvatar(const std::string& id, const std::string& env);
    void BuyAvatar(const std::string& avatarId);

    void CheckMatchmaking(const std::string& type);
    void GetPvPSetting();
    void StartMatchPvP();
    void GetLatestReward();

    void CreateRoom(const std::string& type);
    void UpdateRoom(const std::string& code, const std::string& type);
    void OutRoom(const std::string& code);
    void JoinRoom(const std::string& code);
    void ReadyRoom(const std::string& code);
    void KickPlayerRoom(const std::string& code);
    void StartRoom(const std::string& code);

    void GetBotStatus();
    void GetRandomBot();

    void GetLeaderboard();
    void GetListShopBilliards();
    void GetListUserBilliard();
    void BuyBilliard(const std::string& billiardId);
    void UseCue(const std::string& cueId);
    void UseTable(const std::string& tableId);
    void UseBall(const std::string& ballId);

    // The reply handlers, one per sender: each follows the callback template and, on a success,
    // updates the session and raises the news a screen shows.
    void CallbackUpdateUsername(const ApiResult& result);
    void CallbackListAAvatar(const ApiResult& result);
    void CallbackChangeAvater(const ApiResult& result);
    void CallbackBuyAvatar(const ApiResult& result);
    void CallbackCheckMatchmaking(const ApiResult& result);
    void CallbackPvPSetting(const ApiResult& result);
    void CallbackStartMatchmaking(const ApiResult& result);
    void CallbackLatestReward(const ApiResult& result);
    void CallbackCreateRoom(const ApiResult& result);
    void CallbackUpdateRoom(const ApiResult& result);
    void CallbackOutRoom(const ApiResult& result);
    void CallbackJoinRoom(const ApiResult& result);
    void CallbackReadyRoom(const ApiResult& result);
    void CallbackKickoom(const ApiResult& result);
    void CallbackStartRoom(const ApiResult& result);
    /// Also tells a waiting search when the status did not come.
    void CallbackGetBotStatus(const ApiResult& result);
    void CallbackGetRandomBot(const ApiResult& result);
    void CallbackLeaderboard(const ApiResult& result);
    void CallbackListShopHeroes(const ApiResult& result);
    void CallbackListUserBilliard(const ApiResult& result);
    void CallbackBuyBilliard(const ApiResult& result);
    void CallbackUseCue(const ApiResult& result);
    void CallbackUseTable(const ApiResult& result);
    void CallbackUseBall(const ApiResult& result);

private:
    /// Sends through the pipeline; the finished request goes to `callback`.
    void Request(ApiRequest request, void (PlayEndpoints::*callback)(const ApiResult&));
    bool RefusedToGuest();

    APIManager& session_;
};

/// The callback template of every endpoint: log the reply (credentials masked), on success run the
/// work, on failure log "Error: " and the message; hide the overlay in every case.
void RunCallbackTemplate(APIManager& session, const ApiResult& result,
                         const std::function<void(const ApiResult&)>& onSuccess, bool logReply = true);

} // namespace Pellucor
