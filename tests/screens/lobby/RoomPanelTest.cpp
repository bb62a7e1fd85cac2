/*
 * Drives the lobby's room panel with room records, which arrive as replies to its requests, as
 * pushed messages or through a direct call, and checks the controls and texts it then shows. Room
 * and Guest build the records, and Rooms is a fresh lobby whose player is the host unless BeGuest
 * is called. A backend answer is set up before the click that asks for it, and Run then lets time
 * pass so that a reply or push can take effect. The last tests go on from the start button to the
 * connection of host and guest.
 */
#include "screens/lobby/LobbyWorld.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "screens/lobby/UILobbyManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace Pellucor::Testing {
namespace {

/// A room record; `guest` is the JSON of "player2" as it stands.
std::string Room(const std::string& type, const std::string& guest, const std::string& code = "ROOM42")
{
    // The code is quoted here, but type and guest are pasted in raw: a type of 0.1 becomes a JSON
    // number, and guest must be complete JSON, whether an object, null or the quoted string
    // "null".
    return R"({"code":")" + code + R"(","type":)" + type +
           R"(,"player1":{"userUid":"user-uid-1","username":"Ada","avatar":4,"rank":{"name":"QX3"},"ready":true},"player2":)" +
           guest + "}";
}
// The uid matches the one BeGuest gives the session, so after BeGuest the player finds itself in
// player2 of the record.
std::string Guest(bool ready)
{
    return std::string(
               R"({"userUid":"uid-guest","username":"Gus","avatar":2,"rank":{"name":"QX7"},"ready":)") +
           (ready ? "true" : "false") + "}";
}

struct Rooms : LobbyWorld
{
    // The preference goes in through the base's options because this body runs only after the
    // whole base has been constructed.
    Rooms() : LobbyWorld({.prefs = [](Prefs& prefs) { prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, 1); }})
    {
        Run(0.2); // the push channel opens
    }
    RoomPanel& Panel() { return lobby->room; }
    /// Makes this player the guest of the room.
    void BeGuest() { backend.session->uid = "uid-guest"; }
};

// The fee is the record's type: 0.1 gives 0.2, and 2.5 gives 5 without a decimal part. With
// player2 null, the host sees the code and the fee control but neither start nor ready.
TEST(RoomPanelTest, TheRoomsPrizeIsTwiceItsFeeInTheShortestForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10", "20"}, {"0.1", "0.2"}, {"2.5", "5"}, {"1000", "2000"}};
    for (const auto& [type, prize] : cases) {
        SCOPED_TRACE(type);
        Rooms world;
        world.backend.Answer("pvp/create-room/", 200, BackendFixture::Ok(Room(type, "null")));
        // Row 0 is activated in each case while the reply's type differs, so the prize must come
        // from the reply and not from the row clicked.
        world.Panel().roomFees.Activate(0, "create");
        world.Run(0.3);
        RoomPanel& panel = world.Panel();
        ASSERT_TRUE(panel.roomPvpPanel.Shown());
        EXPECT_EQ(panel.totalReward_room.TextUtf8(), prize);
        EXPECT_EQ(panel.id_room.TextUtf8(), "ROOM42");
        EXPECT_TRUE(panel.changeFee_room.Shown());
        EXPECT_FALSE(panel.profile2.Shown());
        EXPECT_FALSE(panel.startButton.Shown());
        EXPECT_FALSE(panel.readyButton.Shown());
        EXPECT_EQ(panel.username1_room.TextUtf8(), "Ada");
    }
}

// Start needs the host and a ready guest, ready needs a guest who is not ready yet, and kick needs
// the host and a guest present. The ready mark follows the guest's flag on both sides.
TEST(RoomPanelTest, TheButtonsFollowEveryRecordOnBothSides)
{
    struct Case
    {
        const char* name;
        bool host;
        std::string guest;
        // Expected visibility, in the order of the row values: profile2, kickButton, startButton,
        // readyButton and isReady.
        bool profile, kick, start, ready, mark;
    };
    // An absent guest comes in two forms, JSON null and the string "null", and both must hide the
    // same controls.
    const Case cases[] = {
        {"host, guest not ready", true, Guest(false), true, true, false, false, false},
        {"host, guest ready", true, Guest(true), true, true, true, false, true},
        {"host, guest gone", true, "null", false, false, false, false, false},
        {"host, guest \"null\"", true, "\"null\"", false, false, false, false, false},
        {"guest, not ready", false, Guest(false), true, false, false, true, false},
        {"guest, ready", false, Guest(true), true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rooms world;
        // The record is the same for both sides, so only the session's uid tells host from guest.
        // It is set before the record goes in.
        if (!c.host)
            world.BeGuest();
        // No create or join request precedes the record here, so the panel is opened by hand.
        world.Panel().roomPvpPanel.Show();
        world.lobby->StatusPvPRoom(JsonNode::Parse(Room("5", c.guest)));
        RoomPanel& panel = world.Panel();
        EXPECT_TRUE(panel.roomPvpPanel.Shown());
        EXPECT_EQ(panel.changeFee_room.Shown(), c.host);
        EXPECT_EQ(panel.profile2.Shown(), c.profile);
        EXPECT_EQ(panel.kickButton.Shown(), c.kick);
        EXPECT_EQ(panel.startButton.Shown(), c.start);
        EXPECT_EQ(panel.readyButton.Shown(), c.ready);
        EXPECT_EQ(panel.isReady.Shown(), c.mark);
        // The type is the number 5 in the record but is kept in the session as text.
        EXPECT_EQ(world.backend.session->typeFee, "5");
    }
}

// The push says the guest is ready and the reply to the fee change says it is not, so a hidden
// start button shows that the reply was applied. The type goes from 1 to 5, hence a prize of 10.
TEST(RoomPanelTest, TheHostsOwnFeeChangeRedrawsTheStartButtonFromTheReply)
{
    Rooms world;
    world.backend.Answer("pvp/create-room/", 200, BackendFixture::Ok(Room("1", "null")));
    world.Panel().roomFees.Activate(0, "create");
    world.Run(0.3);
    // The create reply has no guest, so this push is what makes the start button appear; without
    // it the later check for a hidden button would prove nothing.
    world.Push(R"({"type":"room","data":)" + Room("1", Guest(true)) + "}");
    world.Run(0.3);
    ASSERT_TRUE(world.Panel().startButton.Shown());
    world.backend.Answer("pvp/change-room-type/ROOM42", 200, BackendFixture::Ok(Room("5", Guest(false))));
    world.Panel().roomFees.Activate(2, "change");
    world.Run(0.3);
    EXPECT_FALSE(world.Panel().startButton.Shown());
    EXPECT_EQ(world.Panel().totalReward_room.TextUtf8(), "10");
    // Both rows are checked because the mark has to leave row 0 as well as reach row 2.
    EXPECT_TRUE(world.Panel().roomFees.Row(2).value("current").toBool());
    EXPECT_FALSE(world.Panel().roomFees.Row(0).value("current").toBool());
}

TEST(RoomPanelTest, ARemovedGuestIsToldAndTheHostKeepsItsRoom)
{
    Rooms world;
    world.BeGuest();
    world.backend.Answer("pvp/join-room/", 200, BackendFixture::Ok(Room("10", Guest(false))));
    world.Panel().codeId_joinRoom.Edit("ROOM42");
    world.Panel().codeId_joinRoom.Submit();
    world.Run(0.3);
    ASSERT_TRUE(world.Panel().roomPvpPanel.Shown());
    EXPECT_EQ(world.Panel().username1_room.TextUtf8(), "Ada");
    EXPECT_EQ(world.Panel().rank1_room.Source().toStdString(), "rank/2");
    EXPECT_TRUE(world.Panel().readyButton.Shown());
    EXPECT_EQ(world.Panel().fee_room.TextUtf8(), "10");
    EXPECT_FALSE(world.Panel().changeFee_room.Shown());
    // This record differs from the join reply in player2 alone, so the string "null" there is what
    // closes the panel and brings up the message.
    world.Push(R"({"type":"room","data":)" + Room("10", "\"null\"") + "}");
    world.Run(0.3);
    EXPECT_FALSE(world.Panel().roomPvpPanel.Shown());
    EXPECT_EQ(world.backend.session->information.TextUtf8(), "You were kicked out by the room host.");
}

// Two spaces count as an empty code: the message appears and no join request goes out.
TEST(RoomPanelTest, AnEmptyCodeIsRefusedAndLeavingClosesThePanelForGood)
{
    Rooms world;
    world.Panel().codeId_joinRoom.Edit("  ");
    world.Panel().joinRoomButton.Click();
    world.Run(0.2);
    EXPECT_EQ(world.backend.session->information.TextUtf8(), "Room code cannot be empty !");
    EXPECT_TRUE(world.backend.RequestsTo("pvp/join-room/").empty());

    world.backend.Answer("pvp/create-room/", 200, BackendFixture::Ok(Room("2", "null")));
    world.backend.Answer("pvp/out-room/", 200, BackendFixture::Ok("{}"));
    world.Panel().roomFees.Activate(1, "create");
    world.Run(0.3);
    world.Panel().leaveRoomButton.Click();
    // Checked before any time passes: the panel closes on the click itself and does not wait for
    // the reply to out-room.
    EXPECT_FALSE(world.Panel().roomPvpPanel.Shown());
    world.Run(0.3);
    EXPECT_EQ(world.backend.RequestsTo("pvp/out-room/").size(), 1u);
    // A record of the room just left, pushed late, does not bring it back.
    world.Push(R"({"type":"room","data":)" + Room("2", Guest(false)) + "}");
    world.Run(0.3);
    EXPECT_FALSE(world.Panel().roomPvpPanel.Shown());
}

TEST(RoomPanelTest, TheHostConnectsWithItsOwnSeatAndSendsTheGuestTheGuests)
{
    Rooms world;
    world.cloud.answer = [](const CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target != "GameLift.DescribeGameSessionPlacement")
            return std::nullopt;
        // The guest's seat is listed first on purpose for the check: a host that took the first
        // entry would connect with psess-guest, so seats have to be matched by PlayerId.
        const QJsonObject placement{
            {"PlacementId", call.body.value("PlacementId")},
            {"Status", "FULFILLED"},
            {"IpAddress", "10.0.0.12"},
            {"Port", 7900},
            {"GameSessionArn", "arn:gs-room"},
            {"PlacedPlayerSessions",
             QJsonArray{QJsonObject{{"PlayerId", "uid-guest"}, {"PlayerSessionId", "psess-guest"}},
                        QJsonObject{{"PlayerId", "user-uid-1"}, {"PlayerSessionId", "psess-host"}}}}};
        return MemoryHttp::Reply(
            200, QJsonDocument(QJsonObject{{"GameSessionPlacement", placement}}).toJson().toStdString());
    };
    world.backend.Answer("pvp/create-room/", 200, BackendFixture::Ok(Room("10", "null")));
    world.backend.Answer("pvp/start-room/ROOM42", 200, BackendFixture::Ok(Room("10", Guest(true))));
    world.Panel().roomFees.Activate(0, "create");
    world.Run(0.3);
    world.Push(R"({"type":"room","data":)" + Room("10", Guest(true)) + "}");
    world.Run(0.3);
    world.Panel().startButton.Click();
    ASSERT_TRUE(world.RunUntil([&] { return world.Panel().panelStarting.Shown(); }, 10));
    const auto& sent = world.sockets->Last().Received();
    // Calling back() on an empty container is undefined, so the test stops here if nothing was
    // sent.
    ASSERT_FALSE(sent.empty());
    const QJsonObject message = QJsonDocument::fromJson(QByteArray::fromStdString(sent.back())).object();
    EXPECT_EQ(message.value("request").toString().toStdString(), "sent-ip");
    EXPECT_EQ(message.value("code").toString().toStdString(), "ROOM42");
    // The port must travel as a JSON string, since toString gives an empty string for a JSON
    // number.
    EXPECT_EQ(message.value("port").toString().toStdString(), "7900");
    EXPECT_EQ(message.value("playerSessionId").toString().toStdString(), "psess-guest");
    world.Run(2.6);
    EXPECT_EQ(world.ConnectedSessionId(), "psess-host");
    EXPECT_EQ(world.ConnectedPort(), 7900);
}

// A port of 7900.9 must become 7900; rounding would give 7901. The data goes straight to the
// callback, so no placement or host takes part.
TEST(RoomPanelTest, TheGuestConnectsToThePushedServerWithThePortTruncated)
{
    Rooms world;
    world.BeGuest();
    world.Panel().roomPvpPanel.Show();
    world.lobby->CallbackPvpData(
        JsonNode::Parse(R"({"ip":"10.0.0.12","port":7900.9,"playerSessionId":"psess-guest"})"));
    EXPECT_TRUE(world.Panel().panelStarting.Shown());
    world.Run(2.6);
    EXPECT_EQ(world.ConnectedSessionId(), "psess-guest");
    EXPECT_EQ(world.ConnectedAddress(), "10.0.0.12");
    EXPECT_EQ(world.ConnectedPort(), 7900);
}

// The start reply still carries a ready guest, a record that shows the host the start button
// elsewhere, yet after the failed placement the button stays hidden and no session is connected.
TEST(RoomPanelTest, AFailedPlacementSaysSoAndKeepsTheStartButtonHidden)
{
    Rooms world;
    world.cloud.placementStatuses = {"FAILED"};
    world.backend.Answer("pvp/start-room/ROOM42", 200, BackendFixture::Ok(Room("10", Guest(true))));
    world.Panel().roomPvpPanel.Show();
    world.lobby->StatusPvPRoom(JsonNode::Parse(Room("10", Guest(true))));
    world.Panel().startButton.Click();
    world.Run(5);
    EXPECT_EQ(world.backend.session->information.TextUtf8(), "Failed to start the match. Please try again.");
    EXPECT_FALSE(world.Panel().startButton.Shown());
    EXPECT_TRUE(world.ConnectedSessionId().empty());
}

} // namespace
} // namespace Pellucor::Testing
