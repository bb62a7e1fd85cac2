#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/NewsLinks.h"
#include "engine/ui/UiPublication.h"
#include "online/push/PushLobby.h"
#include "screens/lobby/LobbyShell.h"
#include "screens/lobby/RankedSearch.h"
#include "screens/lobby/RoomPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class APIManager;
class FlexMatchManager;
class ConnectionManager;
struct ConnectionEvent;

/// The lobby scene "LobbyMenu": one per scene (`UILobbyManager::instance(app)`). It keeps its
/// operations' names but is made of small parts, one job each: the shell with the settings, the
/// username prompt, training and the rejoin offer (`LobbyShell`), the ranked search (`RankedSearch`)
/// and the private rooms (`RoomPanel`), and the shop, leaderboard and banners. While it exists it is
/// the push channel's `PushLobby` and listens to the session's news; both go with it.
///
/// It publishes what its parts publish (see each part), all under "lobby.".
class UILobbyManager : public Component, public PushLobby
{
public:
    UILobbyManager();
    ~UILobbyManager() override;

    /// The lobby of this App, or null when none exists.
    static UILobbyManager* instance(App& app);

    /// The session, taken when the lobby is created; null when there is none.
    APIManager* Api() const { return api_.Get(); }
    FlexMatchManager* FlexMatch() const;
    /// The connection manager that the start-up component holds, or null.
    ConnectionManager* Connection() const;

    // The shell.
    void PlayMuteMusicEffect(bool on) { shell.PlayMuteMusicEffect(on); }
    void PlayMuteSoundEffect(bool on) { shell.PlayMuteSoundEffect(on); }
    void SetNotificationButton(bool on) { shell.SetNotificationButton(on); }
    void SaveUsernameAccount() { shell.SaveUsernameAccount(); }
    void ButtonTraining(const std::string& env) { shell.ButtonTraining(env); }
    void RejoinPvpButton() { shell.RejoinPvpButton(); }
    void DeleteDataRejoinPvp() { shell.DeleteDataRejoinPvp(); }
    void CallbackInputUsername() { shell.CallbackInputUsername(); }
    void CheckRejoinPvP() { shell.CheckRejoinPvP(); }

    // The ranked search.
    void ButtonPVPModeType(const std::string& type) { search.ButtonPVPModeType(type); }
    void ShowPvPPanel(double fee, double prize) { search.ShowPvPPanel(fee, prize); }
    void CloseMatchPvP() { search.CloseMatchPvP(); }
    void FindMatchmaker() { search.FindMatchmaker(); }
    void CheckEnemyBot(bool on) { search.CheckEnemyBot(on); }
    void UpdateTimer(int seconds) { search.UpdateTimer(seconds); }
    void OnMatchSearchCompleted(const std::optional<GameSessionConnectionInfo>& info)
    {
        search.OnMatchSearchCompleted(info);
    }
    void GenerateBotPvP() { search.GenerateBotPvP(); }
    void OnGetDataPlayer(const QJsonValue& team) { search.OnGetDataPlayer(team); }
    void PvPMatchFound(const JsonNode& opponent, bool isBot) { search.PvPMatchFound(opponent, isBot); }
    void AvatarEnemyPvP(const std::string& env) { search.AvatarEnemyPvP(env); }
    void StartPvP(const std::string& address, std::uint16_t port, const std::string& playerSessionId)
    {
        search.StartPvP(address, port, playerSessionId);
    }

    // The private rooms.
    void CreateRoomButton(const std::string& type) { room.CreateRoomButton(type); }
    void JoinRoomButton() { room.JoinRoomButton(); }
    void UpdateRoomTypeButton(const std::string& type) { room.UpdateRoomTypeButton(type); }
    void OutRoomButton() { room.OutRoomButton(); }
    void ReadyRoomButton() { room.ReadyRoomButton(); }
    void KickyRoomButton() { room.KickyRoomButton(); }
    void StartRoomButton() { room.StartRoomButton(); }
    void CreatePvPRoomPanel(const std::string& code, double prize) { room.CreatePvPRoomPanel(code, prize); }
    void JoinPvPRoomPanel(const JsonNode& data) { room.JoinPvPRoomPanel(data); }
    void StatusPvPRoom(const JsonNode& data) override { room.StatusPvPRoom(data); }
    void CallbackStartRoom(const std::string& uid1, const std::string& uid2)
    {
        room.CallbackStartRoom(uid1, uid2);
    }
    void OnStartRoom(const std::optional<GameSessionConnectionInfo>& info) { room.OnStartRoom(info); }
    void CallbackPvpData(const JsonNode& data) override { room.CallbackPvpData(data); }

    /// Plays a UI sound on the one-shot source ("plays").
    void PlayOne(const std::string& name);
    /// Plays a UI sound on a new source ("on a new sound source").
    void PlayNew(const std::string& name);

    LobbyShell shell{*this};
    RankedSearch search{*this};
    RoomPanel room{*this};

    // The shop, leaderboard and banners.
    void ButtonShop();
    void ButtonShopAvatar();
    void GetLeaderboard();
    void GetListBanner(const JsonNode& entries);
    void CloseAllBanner();
    void CloseBanner();
    /// Made when the lobby starts (they need the session), and only when there is one; the banners
    /// are made before the shell clears the session's sign-in flag, which says whether to ask for them.
    std::unique_ptr<class LobbyShop> shop;
    std::unique_ptr<class LobbyLeaderboard> leaderboard;
    std::unique_ptr<class LobbyBanners> banners;
    // (end of the shop, leaderboard and banners)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToNews();
    void OnConnectionEvent(const ConnectionEvent& event);

    Handle<APIManager> api_;
    Handle<ConnectionManager> connection_;
    NewsLinks news_;
    // Last: withdrawn before the state they publish goes.
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
