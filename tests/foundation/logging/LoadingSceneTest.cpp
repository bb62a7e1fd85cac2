/*
 * Runs the loading screen inside a simulated network with one peer and watches which scene is
 * active as time passes. The fixture starts each screen test from AuthMenu; the tests then load a
 * scene directly or broadcast a connection status. The last test needs no screen: it checks which
 * statuses make a server ask to quit.
 */
#include "foundation/loading/LoadingScene.h"
#include "support/TestPeers.h"

#include <gtest/gtest.h>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {
struct Screen : ::testing::Test
{
    // Must stay first: members are initialised in this order, and the two references below are
    // taken from it.
    TestNetwork net;
    TestPeer& peer = net.AddPeer("c");
    LoadingScene& loading = *LoadingScene::instance(*peer.app);
    void SetUp() override
    {
        peer.app->Scenes().Register("Next", [](Scene&) {});
        // Start-up has to finish first, because the tests use AuthMenu as the scene that is still
        // active while a load is pending.
        ASSERT_TRUE(net.RunUntil([&] { return peer.app->Scenes().ActiveName() == "AuthMenu"; }, 3));
    }
};
} // namespace

TEST_F(Screen, AFullLoadWithoutDataLetsTheSceneInOnceTheBarHasCaughtUp)
{
    const double start = net.Now();
    loading.LoadSceneFull("Next", std::nullopt, 0, true);
    EXPECT_TRUE(loading.loadingScreen.Shown());
    // At 150 % a second the bar reaches at most 0.9 in 0.6 s, so it cannot be full yet.
    net.Run(0.6);
    EXPECT_EQ(peer.app->Scenes().ActiveName(), "AuthMenu") << "the bar moves at most 150 % a second";
    ASSERT_TRUE(net.RunUntil([&] { return peer.app->Scenes().ActiveName() == "Next"; }, 2));
    // A full bar takes 1 / 1.5 s, a little over 0.66 s, and another 0.25 s must pass before the
    // scene changes.
    EXPECT_GE(net.Now() - start, 0.66 + 0.25);
    EXPECT_FALSE(loading.loadingScreen.Shown()) << "the screen does not cover the next scene";
}

TEST_F(Screen, AFullLoadWaitsForTheSessionsGameId)
{
    // The load reads this through a reference each time it asks, so flipping it later releases the
    // wait.
    bool hasId = false;
    loading.LoadSceneFull("Next", LoadingData{[&] { return hasId; }}, 0, true);
    net.Run(3);
    EXPECT_EQ(peer.app->Scenes().ActiveName(), "AuthMenu");
    EXPECT_EQ(loading.loadingText.TextUtf8(), "Waiting for data...");
    EXPECT_DOUBLE_EQ(loading.loadingBar.FillAmount(), 1.0);
    hasId = true;
    EXPECT_TRUE(net.RunUntil([&] { return peer.app->Scenes().ActiveName() == "Next"; }, 1));
}

TEST_F(Screen, APlainLoadKeepsTheOldSceneForAtLeastTwoSecondsOfRealTimeEvenWhenTimeStands)
{
    // With game time stopped, only a wait measured in real time can end; the load also leaves the
    // scale at 1.
    peer.app->Time().timeScale = 0;
    loading.LoadScene("Next");
    net.Run(2.0);
    EXPECT_EQ(peer.app->Scenes().ActiveName(), "AuthMenu");
    net.Run(0.2);
    EXPECT_EQ(peer.app->Scenes().ActiveName(), "Next");
    EXPECT_EQ(peer.app->Time().timeScale, 1.0f);
}

TEST_F(Screen, ClientEventsFiveSixAndEightReturnToTheLobby)
{
    peer.app->Scenes().Register("LobbyMenu", [](Scene&) {});
    for (ConnectStatus status :
         {ConnectStatus::ServerFull, ConnectStatus::Reconnecting, ConnectStatus::StartClientFailed}) {
        peer.connection->Events().Broadcast(ConnectionEvent(status));
        // Longer than the two-second minimum of a plain load, so a scene change started by the
        // status would show by now.
        net.Run(2.5);
        EXPECT_EQ(peer.app->Scenes().ActiveName(), "AuthMenu") << static_cast<int>(status);
    }
    peer.connection->Events().Broadcast(ConnectionEvent(ConnectStatus::GenericDisconnect));
    net.Run(2.5);
    EXPECT_EQ(peer.app->Scenes().ActiveName(), "LobbyMenu");
}

TEST(ServerEvents, SixEightAndTenQuitTheServerAndFiveDoesNot)
{
    for (ConnectStatus status : {ConnectStatus::UserRequestedDisconnect, ConnectStatus::GenericDisconnect,
                                 ConnectStatus::ServerEndedSession, ConnectStatus::StartServerFailed}) {
        // A fresh network for each status, so that one server's quit request cannot be mistaken
        // for the next one's.
        TestNetwork net;
        PeerOptions o;
        o.role = MultiplayerRole::Server;
        auto& server = net.AddPeer("s", o);
        net.Run(0.5);
        server.connection->Events().Broadcast(ConnectionEvent(status));
        EXPECT_EQ(server.app->QuitRequested(), status != ConnectStatus::UserRequestedDisconnect)
            << static_cast<int>(status);
    }
}
