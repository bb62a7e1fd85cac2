#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiTextField.h"
#include "online/backend/JsonNode.h"
#include "online/cloud/GameLiftTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class UILobbyManager;
class UiRoot;

/// The private rooms: create with a fee, join with a code, change the fee, remove the guest, ready,
/// start and leave. The room lives on the backend; every change reaches both players as the room's
/// record (a reply or a "room" push) and the panel is redrawn from it. The host places the game
/// session, sends the guest its own player session over the push channel, and both connect through
/// the ranked search's `StartPvP`.
///
/// Publishes, under "lobby.": roomFees (rows {type, label, current}; "create", "change"),
/// codeId_joinRoom, joinRoomButton, roomPvpPanel, avatar1_room, username1_room, rank1_room,
/// rank1_name_room, profile2, avatar2_room, username2_room, rank2_room, rank2_name_room, id_room,
/// totalReward_room, fee_room (the room's fee, for the guest, who cannot change it), changeFee_room,
/// readyButton, startButton, kickButton, leaveRoomButton, copyRoomCode, isReady, panelStarting.
class RoomPanel
{
public:
    static constexpr const char* kFees[] = {"1", "2", "5", "10"};
    static constexpr int kMaxCode = 16;

    explicit RoomPanel(UILobbyManager& owner);

    UiList roomFees;
    UiTextField codeId_joinRoom;
    UiButton joinRoomButton;
    UiPanel roomPvpPanel{false};
    UiPicture avatar1_room, rank1_room;
    UiLabel username1_room, rank1_name_room;
    UiPanel profile2{false};
    UiPicture avatar2_room, rank2_room;
    UiLabel username2_room, rank2_name_room;
    UiLabel id_room, totalReward_room, fee_room;
    UiPanel changeFee_room{false};
    UiButton readyButton{false}, startButton{false}, kickButton{false}, leaveRoomButton, copyRoomCode;
    UiPanel isReady{false};
    UiPanel panelStarting{false};

    void CreateRoomButton(const std::string& type);
    void JoinRoomButton();
    void UpdateRoomTypeButton(const std::string& type);
    /// Leaves the room; the panel closes at once (the reply is only logged).
    void OutRoomButton();
    void ReadyRoomButton();
    void KickyRoomButton();
    void StartRoomButton();
    void CreatePvPRoomPanel(const std::string& code, double prize);
    void JoinPvPRoomPanel(const JsonNode& room);
    void StatusPvPRoom(const JsonNode& room);
    void CallbackStartRoom(const std::string& uid1, const std::string& uid2);
    void OnStartRoom(const std::optional<GameSessionConnectionInfo>& info);
    void CallbackPvpData(const JsonNode& data);

    /// The player is this room's host.
    bool IsHost(const JsonNode& room) const;

    void Wire();
    void Publish(UiRoot& root, std::vector<UiPublication>& into);

private:
    std::string Code() const { return id_room.TextUtf8(); }
    void FillOwnCard(UiPicture& avatar, UiLabel& name, UiPicture& rank, UiLabel& rankName);
    static void FillCard(const JsonNode& player, UiPicture& avatar, UiLabel& name, UiPicture& rank,
                         UiLabel& rankName);
    void MarkFee(const std::string& fee);

    UILobbyManager& owner_;
    /// The room match being placed, by its players' uids: the host keeps the guest's to send it.
    std::string hostUid_, guestUid_;
    /// Set while a room match starts, so that a stale record does not close the starting panel.
    bool starting_ = false;
    /// The room this player left last; its late records are not drawn.
    std::string leftCode_;
};

} // namespace Pellucor
