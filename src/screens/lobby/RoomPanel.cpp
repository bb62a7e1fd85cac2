/*
 * Turns presses on the private-room panel into backend requests and redraws the panel from the
 * room records passed in. Most buttons change nothing on screen themselves, while leaving closes
 * the panel at once. CreatePvPRoomPanel and JoinPvPRoomPanel set the first view for host and
 * guest, and StatusPvPRoom redraws it from later records. The current room code is held in the
 * id_room label, which Code() reads, so clearing that label also forgets the room. A start runs
 * from CallbackStartRoom, which asks for a placement, to OnStartRoom, which pushes the guest's
 * seat and connects the host, while CallbackPvpData connects the guest.
 */
#include "screens/lobby/RoomPanel.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "online/backend/APIManager.h"
#include "online/cloud/FlexMatchManager.h"
#include "online/push/WebsocketManager.h"
#include "screens/lobby/LobbyFormats.h"
#include "screens/lobby/UILobbyManager.h"

#include <QVariantMap>

namespace Pellucor {

// Fills the fee list and the fixed button texts. Entries of kFees must parse as numbers, because
// std::stod throws on text that does not.
RoomPanel::RoomPanel(UILobbyManager& owner) : owner_(owner)
{
    QList<QVariantMap> rows;
    for (const char* fee : kFees)
        rows.push_back({{"type", fee},
                        {"label", QString::fromStdString(Lobby::RoomAmount(std::stod(fee)))},
                        {"current", false}});
    roomFees.SetRows(rows);
    roomFees.SetEmptyText(QStringLiteral("No fees are offered right now"));
    codeId_joinRoom.SetPlaceholder(QStringLiteral("Room code"));
    codeId_joinRoom.SetMaxLength(kMaxCode);
    joinRoomButton.SetText(QStringLiteral("Join"));
    readyButton.SetText(QStringLiteral("Ready"));
    startButton.SetText(QStringLiteral("Start"));
    kickButton.SetText(QStringLiteral("Remove"));
    leaveRoomButton.SetText(QStringLiteral("Leave"));
    copyRoomCode.SetText(QStringLiteral("Copy"));
}

// Connects the controls to their handlers. Call it once: a second call would connect the lambdas
// again, and one press would then send its request twice.
void RoomPanel::Wire()
{
    QObject::connect(&roomFees, &UiList::activated, [this](int index, const QString& action) {
        // The row's type is the raw fee text from kFees, not the formatted label, so it can be
        // sent as it stands.
        const std::string type = roomFees.Row(index).value("type").toString().toStdString();
        if (action == "create")
            CreateRoomButton(type);
        else if (action == "change")
            UpdateRoomTypeButton(type);
    });
    QObject::connect(&joinRoomButton, &UiButton::clicked, [this] { JoinRoomButton(); });
    QObject::connect(&codeId_joinRoom, &UiTextField::submitted, [this] { JoinRoomButton(); });
    QObject::connect(&readyButton, &UiButton::clicked, [this] { ReadyRoomButton(); });
    QObject::connect(&startButton, &UiButton::clicked, [this] { StartRoomButton(); });
    QObject::connect(&kickButton, &UiButton::clicked, [this] { KickyRoomButton(); });
    QObject::connect(&leaveRoomButton, &UiButton::clicked, [this] { OutRoomButton(); });
    QObject::connect(&copyRoomCode, &UiButton::clicked, [this] {
        Device* device = owner_.GetApp().Service<Device>();
        if (!device || Code().empty())
            return;
        try {
            device->SetClipboardText(Code());
            // The sound confirms a finished copy: if SetClipboardText throws, this line is skipped
            // and the failure is logged instead.
            owner_.PlayOne("ButtonSmall");
        } catch (const DeviceError& error) {
            owner_.GetApp().Log().Warning(std::string("The room code could not be copied: ") + error.what());
        }
    });
}

void RoomPanel::Publish(UiRoot& root, std::vector<UiPublication>& into)
{
    // The table points at the panel's own members, so what is published is the live state and not
    // a copy of it.
    const std::pair<const char*, QObject*> named[] = {
        {"roomFees", &roomFees},
        {"codeId_joinRoom", &codeId_joinRoom},
        {"joinRoomButton", &joinRoomButton},
        {"roomPvpPanel", &roomPvpPanel},
        {"avatar1_room", &avatar1_room},
        {"username1_room", &username1_room},
        {"rank1_room", &rank1_room},
        {"rank1_name_room", &rank1_name_room},
        {"profile2", &profile2},
        {"avatar2_room", &avatar2_room},
        {"username2_room", &username2_room},
        {"rank2_room", &rank2_room},
        {"rank2_name_room", &rank2_name_room},
        {"id_room", &id_room},
        {"totalReward_room", &totalReward_room},
        {"fee_room", &fee_room},
        {"changeFee_room", &changeFee_room},
        {"readyButton", &readyButton},
        {"startButton", &startButton},
        {"kickButton", &kickButton},
        {"leaveRoomButton", &leaveRoomButton},
        {"copyRoomCode", &copyRoomCode},
        {"isReady", &isReady},
        {"panelStarting", &panelStarting},
    };
    for (const auto& [name, state] : named)
        into.push_back(root.Publish(std::string("lobby.") + name, *state));
}

// The empty check matters: without it, a session that has no uid yet would match a record whose
// userUid is empty and count as the host.
bool RoomPanel::IsHost(const JsonNode& room) const
{
    const APIManager* api = owner_.Api();
    return api && !api->uid.empty() && api->uid == room["player1"]["userUid"].Text();
}

// Draws the player from the session instead of a room record. The caller picks the slot: the first
// card when creating a room, the second when joining one. Without a session the card keeps what it
// showed before.
void RoomPanel::FillOwnCard(UiPicture& avatar, UiLabel& name, UiPicture& rank, UiLabel& rankName)
{
    const APIManager* api = owner_.Api();
    if (!api)
        return;
    avatar.SetSource(Lobby::AvatarPicture(api->avatarEnv));
    name.SetText(api->username);
    rank.SetSource(Lobby::RankPicture(api->rankedTier));
    rankName.SetText(api->rankedTier);
}

void RoomPanel::FillCard(const JsonNode& player, UiPicture& avatar, UiLabel& name, UiPicture& rank,
                         UiLabel& rankName)
{
    avatar.SetSource(Lobby::AvatarPicture(player["avatar"].Text()));
    name.SetText(player["username"].Text());
    const std::string tier = player["rank"]["name"].Text();
    rank.SetSource(Lobby::RankPicture(tier));
    rankName.SetText(tier);
}

// Moves the "current" mark to the row with this fee. Values are compared as numbers, so "5" and
// "5.0" mark the same row, and text that is not a number clears the mark.
void RoomPanel::MarkFee(const std::string& fee)
{
    bool ok = false;
    const double value = QString::fromStdString(fee).toDouble(&ok);
    for (int i = 0; i < roomFees.Count(); ++i) {
        QVariantMap row = roomFees.Row(i);
        const bool current = ok && row.value("type").toString().toDouble() == value;
        // Only rows whose mark changes are written back. Going from fee 2 to fee 5 updates the
        // second and third rows and leaves the other two alone.
        if (row.value("current").toBool() != current) {
            row["current"] = current;
            roomFees.Update(i, row);
        }
    }
}

// Sends the request without opening the panel. Nothing is sent while a room is shown, so a player
// in one room cannot create another from here.
void RoomPanel::CreateRoomButton(const std::string& type)
{
    APIManager* api = owner_.Api();
    if (!api || !Lobby::IsFeeText(type) || roomPvpPanel.Shown())
        return;
    owner_.PlayOne("ButtonGeneral");
    api->CreateRoom(type);
}

void RoomPanel::JoinRoomButton()
{
    APIManager* api = owner_.Api();
    if (!api || roomPvpPanel.Shown())
        return;
    // Trimming lets a code pasted with spaces around it work, and makes one of spaces alone count
    // as empty.
    const std::string code = codeId_joinRoom.Text().trimmed().toStdString();
    if (code.empty()) {
        api->SetShowInformation("Room code cannot be empty !");
        return;
    }
    owner_.PlayOne("ButtonGeneral");
    api->JoinRoom(code);
}

// The visible fee chooser doubles as the permission: it is shown to a room's host and hidden for a
// guest, so a guest's change stops here.
void RoomPanel::UpdateRoomTypeButton(const std::string& type)
{
    APIManager* api = owner_.Api();
    if (!api || !changeFee_room.Shown() || !Lobby::IsFeeText(type))
        return;
    owner_.PlayOne("ButtonGeneral");
    api->UpdateRoom(Code(), type);
}

// The order matters. Code() reads the id_room label, so the request and leftCode_ must both take
// the code before the label is cleared at the end.
void RoomPanel::OutRoomButton()
{
    APIManager* api = owner_.Api();
    if (!roomPvpPanel.Shown())
        return;
    owner_.PlayOne("Close");
    if (api)
        api->OutRoom(Code());
    // The reply only confirms: the player has left as far as this screen is concerned.
    leftCode_ = Code();
    // Hiding the panel also tells OnStartRoom and CallbackPvpData that the player is gone, as both
    // return early when it is not shown.
    roomPvpPanel.Hide();
    profile2.Hide();
    panelStarting.Hide();
    id_room.SetText(QString());
}

// Leaves the button as it is. StatusPvPRoom swaps it for the ready mark once a record says the
// guest is ready.
void RoomPanel::ReadyRoomButton()
{
    if (APIManager* api = owner_.Api()) {
        owner_.PlayOne("ButtonGeneral");
        api->ReadyRoom(Code());
    }
}

void RoomPanel::KickyRoomButton()
{
    if (APIManager* api = owner_.Api()) {
        owner_.PlayOne("ButtonGeneral");
        api->KickPlayerRoom(Code());
    }
}

void RoomPanel::StartRoomButton()
{
    if (APIManager* api = owner_.Api()) {
        owner_.PlayOne("ButtonGeneral");
        api->StartRoom(Code());
    }
}

// Opens the panel for a host whose room has no guest yet. The prize is both players' fees
// together, so a prize of 10 shows a fee of 5.
void RoomPanel::CreatePvPRoomPanel(const std::string& code, double prize)
{
    starting_ = false;
    // Forgetting the room left last lets its records be drawn again, should the player enter the
    // same room once more.
    leftCode_.clear();
    roomPvpPanel.Show();
    profile2.Hide();
    FillOwnCard(avatar1_room, username1_room, rank1_room, rank1_name_room);
    id_room.SetText(code);
    totalReward_room.SetText(Lobby::RoomAmount(prize));
    fee_room.SetText(Lobby::RoomAmount(prize / 2));
    if (const APIManager* api = owner_.Api())
        MarkFee(api->typeFee);
    changeFee_room.Show();
    readyButton.Hide();
    startButton.Hide();
    kickButton.Hide();
    isReady.Hide();
    panelStarting.Hide();
    owner_.PlayOne("ButtonGeneral");
}

// Opens the panel for a guest: the player's own card goes in the second slot and the host's, from
// player1, in the first. Here the record holds the fee, so a type of 5 shows a reward of 10.
void RoomPanel::JoinPvPRoomPanel(const JsonNode& room)
{
    starting_ = false;
    leftCode_.clear();
    roomPvpPanel.Show();
    profile2.Show();
    FillOwnCard(avatar2_room, username2_room, rank2_room, rank2_name_room);
    if (APIManager* api = owner_.Api())
        api->typeFee = room["type"].Text();
    id_room.SetText(room["code"].Text());
    totalReward_room.SetText(Lobby::RoomAmount(2 * room["type"].Number()));
    fee_room.SetText(Lobby::RoomAmount(room["type"].Number()));
    MarkFee(room["type"].Text());
    FillCard(room["player1"], avatar1_room, username1_room, rank1_room, rank1_name_room);
    changeFee_room.Hide();
    readyButton.Show();
    kickButton.Hide();
    startButton.Hide();
    isReady.Hide();
    panelStarting.Hide();
    owner_.PlayOne("ButtonGeneral");
}

// Redraws everything from one record, so repeated records do no harm. The early return lets a
// host's record open a closed panel, as well as one that has a guest. A guest who was removed
// still has the panel open, so that record passes the check and reaches the branch that closes it.
void RoomPanel::StatusPvPRoom(const JsonNode& room)
{
    const bool host = IsHost(room);
    const JsonNode guest = room["player2"];
    const bool hasGuest = Lobby::HasGuest(guest);
    // A record of a room this player has left, or of a removal from a room it never saw, opens nothing.
    if (room["code"].Text() == leftCode_ || (!host && !roomPvpPanel.Shown() && !hasGuest))
        return;
    roomPvpPanel.Show();
    if (APIManager* api = owner_.Api())
        api->typeFee = room["type"].Text();
    id_room.SetText(room["code"].Text());
    totalReward_room.SetText(Lobby::RoomAmount(2 * room["type"].Number()));
    fee_room.SetText(Lobby::RoomAmount(room["type"].Number()));
    MarkFee(room["type"].Text());
    FillCard(room["player1"], avatar1_room, username1_room, rank1_room, rank1_name_room);
    changeFee_room.SetShown(host);

    if (hasGuest) {
        FillCard(guest, avatar2_room, username2_room, rank2_room, rank2_name_room);
        profile2.Show();
        const bool ready = guest["ready"].Bool();
        if (host) {
            kickButton.Show();
            // While a match is being placed, starting_ keeps a record that arrives meanwhile from
            // bringing the button back and allowing a second placement.
            startButton.SetShown(ready && !starting_);
            readyButton.Hide();
        } else {
            kickButton.Hide();
            startButton.Hide();
            readyButton.SetShown(!ready);
        }
        isReady.SetShown(ready);
    } else {
        profile2.Hide();
        kickButton.Hide();
        startButton.Hide();
        readyButton.Hide();
        isReady.Hide();
        // With no guest in the record, the host simply goes back to waiting, but for anyone else
        // it means they were removed.
        if (!host) {
            roomPvpPanel.Hide();
            if (APIManager* api = owner_.Api())
                api->SetShowInformation("You were kicked out by the room host.");
        }
    }
    owner_.PlayOne("ButtonGeneral");
}

// Asks for a game session for both players. The button is hidden first so that a second press
// cannot start another placement.
void RoomPanel::CallbackStartRoom(const std::string& uid1, const std::string& uid2)
{
    startButton.Hide();
    FlexMatchManager* flex = owner_.FlexMatch();
    if (!flex)
        return;
    // Set only once a placement will follow, because OnStartRoom is what clears it. Set earlier, a
    // missing manager would leave the start button hidden for this room.
    starting_ = true;
    hostUid_ = uid1;
    guestUid_ = uid2;
    // The reply may arrive after the lobby is gone, so the guard is asked first and the panel is
    // used only if the lobby still exists.
    auto lobby = GuardOf(&owner_);
    flex->CreateRoomMatch({uid1, uid2}, [lobby](const std::optional<GameSessionConnectionInfo>& info) {
        if (auto* self = lobby.Get())
            self->OnStartRoom(info);
    });
}

void RoomPanel::OnStartRoom(const std::optional<GameSessionConnectionInfo>& info)
{
    APIManager* api = owner_.Api();
    // Cleared before any early return, so that however the placement ended, a later record with a
    // ready guest can show the start button again.
    starting_ = false;
    // The host left the room while the match was being placed: nobody is waiting for it.
    if (!roomPvpPanel.Shown())
        return;
    if (!info || !info->Usable()) {
        if (api)
            api->SetShowInformation("Failed to start the match. Please try again.");
        startButton.Hide();
        return;
    }
    const std::string port = std::to_string(info->Port.value_or(0));
    // Each player gets the seat placed for it: the host its own, the guest the guest's.
    const std::string own = Lobby::PlayerSessionFor(*info, api ? api->uid : hostUid_);
    const std::string guests = Lobby::PlayerSessionFor(*info, guestUid_);
    // The guest learns the address from this push alone, and it carries the guest's own seat, not
    // the host's.
    if (auto* push = WebsocketManager::instance(owner_.GetApp()))
        push->SendPvpData(Code(), info->Host(), port, guests);
    owner_.GetApp().Log().Info("Match found! Connecting to " + info->Host() + ":" + port);
    panelStarting.Show();
    owner_.search.StartRoomPvP(info->Host(), static_cast<std::uint16_t>(info->Port.value_or(0)), own);
}

void RoomPanel::CallbackPvpData(const JsonNode& data)
{
    // Only a guest waiting in its room expects a server.
    if (!roomPvpPanel.Shown())
        return;
    owner_.GetApp().Log().Info("Received PvP server info from WebSocket.");
    const int port = data["port"].Int();
    // The port is checked as an int before it is narrowed to 16 bits. Unchecked, 65537 would wrap
    // to port 1 and look valid.
    if (port <= 0 || port > 65535 || data["ip"].Text().empty()) {
        // An address that leads nowhere would leave the guest waiting on the starting panel for ever.
        panelStarting.Hide();
        if (APIManager* api = owner_.Api())
            api->SetShowInformation("Failed to start the match. Please try again.");
        return;
    }
    panelStarting.Show();
    owner_.search.StartRoomPvP(data["ip"].Text(), static_cast<std::uint16_t>(port),
                               data["playerSessionId"].Text());
}

} // namespace Pellucor
