/*
 * Drives the lobby's QML stage the way a player would and photographs each state, checking along
 * the way that panels open and close, texts fit and no warning is raised. `LobbyWorld` supplies
 * the logic on virtual time and `WindowStage` the real window; `Mount` joins the two and has to
 * come before the other helpers, which use both. Input goes in through `Click` and `Key`, or
 * straight into the lobby's objects, and some virtual time is played before the state is read.
 * Within a test the sections share one world, so each has to close its panel before the next one
 * starts.
 */
#include "screens/lobby/LobbyWorld.h"
#include "view/ViewHarness.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "screens/lobby/SwipeLayout.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"
#include "screens/lobby/UINetwork.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace Pellucor::Testing {
namespace {

/// The lobby of a signed-in player in a real window; every panel is opened by its own logic, and the
/// view must draw each without a single warning.
struct LobbyView : ::testing::Test
{
    void SetUp() override { TakeWarnings(); }
    void TearDown() override
    {
        // The stage goes before the check, so warnings raised while its items are torn down count
        // too.
        view.stage.reset();
        ExpectNoWarnings();
    }
    void Mount(LobbyWorld& world)
    {
        // The test body owns the world and the fixture borrows it; `Play`, and with it every
        // helper that plays time, needs this pointer set.
        world_ = &world;
        view.Mount("LobbyStage.qml", world.GetApp());
        Play(0.5);
    }
    // Advances the world in steps of 1/60 s and lets Qt process events on every sixth frame. The
    // condition given to `PumpUntil` is never true, so each pump runs to its limit. For 0.5 s that
    // is 30 frames, with pumps after frames 0, 6, 12, 18 and 24.
    void Play(double seconds)
    {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            world_->Run(1.0 / 60.0);
            if (i % 6 == 0)
                PumpUntil([] { return false; }, 1);
        }
        // The window catches up with the frames after the loop's last pump, 25 to 29 in a run of
        // 30. A time shorter than one frame runs no step but still pumps here.
        PumpUntil([] { return false; }, 3);
    }
    QQuickItem* Find(const char* name) const { return FindItem(view.Window(), name); }
    /// A screenshot under the screenshots folder; with `fits`, no text of it may be cut.
    void Shoot(const QString& name, QSize size = {1280, 720}, bool fits = true)
    {
        SCOPED_TRACE(name.toStdString());
        // Time for panels and animations to settle before the picture is taken.
        Play(0.6);
        EXPECT_TRUE(SaveShot(view.Window(), SizedShotName("lobby", name, size), size));
        if (fits) {
            const QStringList clipped = ClippedTexts(view.Window());
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
        }
    }
    // Requires the item to exist and be visible, so a hidden button fails the test instead of
    // taking a click. A failed ASSERT leaves this helper but not the calling test, so later
    // failures may merely follow from the first.
    void Click(const char* name)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isVisible()) << name;
        ClickItem(view.Window(), *item);
        Play(0.3);
    }
    void Key(Qt::Key key)
    {
        SendKey(view.Window(), key);
        Play(0.3);
    }

    WindowStage view;
    LobbyWorld* world_ = nullptr;
};

TEST_F(LobbyView, EveryPanelOfTheLobbyDrawsAndAnswersThePointer)
{
    LobbyWorld world;
    world.backend.Answer("pvp/can-start/", 200, BackendFixture::Ok("{}"));
    world.backend.Answer("pvp/setting/", 200, BackendFixture::Ok("{}"));
    world.backend.Answer("pvp/get-bot-status", 200, BackendFixture::Ok("\"on\""));
    // The route ends in the fee: the search below presses the first fee button, which stands for
    // 1.
    world.backend.Answer(
        "pvp/get-bot/1", 200,
        BackendFixture::Ok(R"({"avatar":{"env":"6"},"username":"Rack Robot","rank":{"name":"QX4"}})"));
    Mount(world);

    // The first visit: the tour, its spotlight on the ranked card, then skipped.
    ASSERT_TRUE(world.tutorial->tutorialObject.Shown());
    Shoot("tutorial-welcome");
    Click("tutorialNext");
    Play(0.8);
    EXPECT_TRUE(world.tutorial->selectStep.Shown()) << "the step's spot opens once its card is up";
    Shoot("tutorial-ranked");
    // The hand points at the card from beside it: it covers no fee and no prize, at any shape.
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)}) {
        SCOPED_TRACE(size.width());
        Shoot("tutorial-ranked", size);
        QQuickItem* hand = Find("tutorialHand");
        ASSERT_NE(hand, nullptr);
        ASSERT_TRUE(hand->isVisible());
        // Hand and tiles sit under different parents, so both rectangles are mapped to scene
        // coordinates before they are compared.
        const QRectF pointing = hand->mapRectToScene(hand->boundingRect());
        for (const char* fee : {"rankedFee-1", "rankedFee-2", "rankedFee-5", "rankedFee-10"}) {
            QQuickItem* tile = Find(fee);
            ASSERT_NE(tile, nullptr) << fee;
            EXPECT_FALSE(pointing.intersects(tile->mapRectToScene(tile->boundingRect()))) << fee;
        }
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(view.Window().size())).contains(pointing));
    }
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.tutorial->tutorialObject.Shown());

    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("ranked", size);
    // Each move of the carousel gets 1.5 s more, so that the picture shows the card at rest.
    Key(Qt::Key_Right);
    Play(1.5);
    Shoot("rooms");
    Key(Qt::Key_Right);
    Play(1.5);
    Shoot("training");
    Click("carouselKnobs"); // the middle knob
    Play(1.5);

    Click("bar-settings");
    ASSERT_TRUE(world.lobby->shell.settingsPanel.Shown());
    Shoot("settings");
    Click("setting-musicOn");
    EXPECT_FALSE(world.lobby->shell.musicOn.On());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.lobby->shell.settingsPanel.Shown());

    // The ranked search, from the fee button to the opponent.
    world.lobby->shell.settingsPanel.Hide();
    // Starts the search through the row's own action, without a click on the tile; row 0 is the
    // lowest fee.
    world.lobby->search.fees.Activate(0, "play");
    Play(0.3);
    ASSERT_TRUE(world.lobby->search.matchmakingPanel.Shown());
    Shoot("search-countdown");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.lobby->search.matchmakingPanel.Shown()) << "Escape cancels a search";
    world.lobby->search.fees.Activate(0, "play");
    // The countdown shows 3, 2, 1 and 0 for a second each, so 4.5 s ends just past it, in the
    // search proper.
    Play(4.5);
    Shoot("search-searching");
    ASSERT_TRUE(world.RunUntil([&] { return world.lobby->search.matchFound; }, 10));
    Shoot("search-found");
    // The picture used about 0.6 s of the 2.5 s wait before connecting, so the search is left
    // before a connection starts.
    world.lobby->search.LeaveSearch();

    // A room: the host waiting, the guest joined and ready, the start.
    world.lobby->CreatePvPRoomPanel("K7Q2ZP", 20);
    Shoot("room-waiting");
    // The first player carries the session's own uid, which makes this the host's view of the
    // room.
    world.lobby->StatusPvPRoom(JsonNode::Parse(
        R"({"code":"K7Q2ZP","type":10,"player1":{"userUid":"user-uid-1","username":"Ada","avatar":4,"rank":{"name":"QX3"}},)"
        R"("player2":{"userUid":"uid-g","username":"Gus","avatar":2,"rank":{"name":"QX7"},"ready":true}})"));
    Shoot("room-ready");
    world.lobby->room.panelStarting.Show();
    Shoot("room-starting");
    world.lobby->room.panelStarting.Hide();
    Click("leaveRoom");
    EXPECT_FALSE(world.lobby->room.roomPvpPanel.Shown());

    // The guest's side.
    world.backend.session->uid = "uid-g";
    world.lobby->StatusPvPRoom(JsonNode::Parse(
        R"({"code":"PX3","type":0.1,"player1":{"userUid":"user-uid-1","username":"Ada","avatar":40,"rank":{"name":"Rookie"}},)"
        R"("player2":{"userUid":"uid-g","username":"Gus","avatar":2,"rank":{"name":"QX7"},"ready":false}})"));
    Shoot("room-guest");
    world.backend.session->uid = "user-uid-1";

    // The offers: rejoin, and the network panel.
    world.lobby->room.roomPvpPanel.Hide();
    world.lobby->shell.panelRejoinPvp.Show();
    Shoot("rejoin");
    world.lobby->shell.panelRejoinPvp.Hide();
    // The rejoin record has to be stored before the component is added, as the panel is expected
    // 0.2 s later. Its time lies 4 min 5 s before the local time text that `LobbyWorld` gives the
    // connection.
    world.backend.prefs->SetInt("Rejoin_Port", 7777);
    world.backend.prefs->SetString("Rejoin_Time", "1/2/2024 3:00:00 AM");
    auto& network = world.GetApp().Scenes().Persistent().AddObject("Network").AddComponent<UINetwork>();
    Play(0.2);
    ASSERT_TRUE(network.panelRejoinPvp.Shown());
    Shoot("network");
    Click("networkDecline");
    EXPECT_FALSE(network.panelRejoinPvp.Shown());
}

TEST_F(LobbyView, ANewPlayerNamesThemselvesAndLongTextIsCutNeatly)
{
    // The name is the text "null", not an empty string, and it has to bring up the username panel.
    LobbyWorld world({.username = "null"});
    Mount(world);
    ASSERT_TRUE(world.lobby->shell.usernamePanel.Shown());
    Shoot("username");

    // Backend text with markup and a name far too long for any label.
    world.backend.session->username = std::string(80, 'W') + "<b>bold</b>";
    world.backend.session->rankedTier = "Grand <i>Master</i> of every table in the hall";
    world.lobby->shell.usernamePanel.Hide();
    world.lobby->ShowPvPPanel(1234567.5, 2469135);
    // Cut text is expected with names this long, so the clipping check is off; the picture and the
    // warning check still apply.
    Shoot("search-long", {1280, 720}, false);
}

} // namespace
} // namespace Pellucor::Testing
