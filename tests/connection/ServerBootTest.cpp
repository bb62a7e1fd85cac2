/*
 * Boots server and client peers on a simulated network and checks how each start ends, along with
 * the pure helpers behind it: port parsing and the loading percentage. The boot tests add peers to
 * a network, advance its simulated time by a chosen number of seconds, then read the quit flag,
 * exit code, log or active scene. The windows sit on either side of a limit, so changing a boot
 * delay means changing them too.
 */
#include "support/TestPeers.h"

#include <gtest/gtest.h>

using namespace Pellucor;
using namespace Pellucor::Testing;

TEST(CommandLine, PortArgumentsFollowTheDoubleDashRule)
{
    struct Case
    {
        std::vector<std::string> args;
        int port; // 0: refused
    };
    // An option counts only with two dashes, so "-port" leaves the default 7777. A following
    // "--other" is not taken as the value, and of two ports the last wins. 65536 is one past the
    // 16-bit range.
    const Case cases[] = {
        {{"srv"}, 7777},
        {{"srv", "--port", "7000"}, 7000},
        {{"srv", "--PORT", "7000"}, 7000},
        {{"srv", "--/port", "7000"}, 7000},
        {{"srv", "-port", "7000"}, 7777},
        {{"srv", "/port", "7000"}, 7777},
        {{"srv", "--port", "--other"}, 7777},
        {{"srv", "--port"}, 7777},
        {{"srv", "--port", "65535"}, 65535},
        {{"srv", "--port", "65536"}, 0},
        {{"srv", "--port", "0"}, 0},
        {{"srv", "--port", "12ab"}, 0},
        {{"srv", "--port", "-5"}, 0},
        {{"srv", "--port", "1", "--port", "2"}, 2},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto port =
            ApplicationEntryPoint::ServerPort(ApplicationEntryPoint::ParseCommandLineArgs(c.args), error);
        // A refused port comes back empty and is folded into 0, which is unambiguous because port
        // 0 is itself refused.
        EXPECT_EQ(port ? *port : 0, c.port) << c.args.back();
        EXPECT_EQ(error.empty(), c.port != 0);
    }
}

TEST(ServerBoot, AServerWithoutMatchSystemsGivesUpAfterTenSecondsWithAFailure)
{
    TestNetwork net;
    PeerOptions o;
    o.role = MultiplayerRole::Server;
    // An empty scene builder leaves the server without the match systems it waits for.
    o.matchScene = [](Scene&) {};
    auto& server = net.AddPeer("server", o);
    net.Run(9.0);
    EXPECT_FALSE(server.app->QuitRequested());
    EXPECT_TRUE(server.app->Log().Contains("[Boot] GameManager belum tersedia."));
    net.Run(2.0);
    EXPECT_TRUE(server.app->QuitRequested());
    EXPECT_NE(server.app->ExitCode(), 0);
    EXPECT_TRUE(
        server.app->Log().Contains("[Boot] Server systems not ready after 10s. Aborting StartServerIP."));
}

TEST(ServerBoot, ABadPortOrATakenPortEndsTheServerWithAFailure)
{
    TestNetwork net;
    PeerOptions bad;
    bad.role = MultiplayerRole::Server;
    bad.arguments = {"srv", "--port", "70000"};
    auto& wrong = net.AddPeer("wrong", bad);
    net.Run(0.1);
    EXPECT_TRUE(wrong.app->QuitRequested());
    EXPECT_NE(wrong.app->ExitCode(), 0);

    PeerOptions first;
    first.role = MultiplayerRole::Server;
    auto& a = net.AddPeer("a", first);
    // Both peers share the same options and so the same port; the one added first gets it.
    auto& b = net.AddPeer("b", first);
    net.Run(1.0);
    EXPECT_FALSE(a.app->QuitRequested());
    EXPECT_TRUE(b.app->QuitRequested()) << "the port was taken";
    EXPECT_NE(b.app->ExitCode(), 0);
    EXPECT_EQ(b.events.back(), ConnectStatus::StartServerFailed);
}

TEST(ClientBoot, AClientReachesTheSignInSceneThroughTheLoadingScreen)
{
    TestNetwork net;
    auto& client = net.AddPeer("c");
    net.Run(0.4);
    EXPECT_NE(client.app->Scenes().ActiveName(), "AuthMenu");
    EXPECT_TRUE(net.RunUntil([&] { return client.app->Scenes().ActiveName() == "AuthMenu"; }, 3));
    auto* loading = LoadingScene::instance(*client.app);
    ASSERT_NE(loading, nullptr);
    net.Run(0.1);
    EXPECT_FALSE(loading->isLoading);
    EXPECT_EQ(loading->loadingText.TextUtf8(), "100%");
}

TEST(LoadingScreen, PercentTextRoundsHalvesToEven)
{
    // 12.5 and 37.5 are exact ties in binary, so they go to the even neighbours 12 and 38; 120% is
    // capped.
    EXPECT_EQ(LoadingScene::PercentText(0.125), "12%");
    EXPECT_EQ(LoadingScene::PercentText(0.375), "38%");
    EXPECT_EQ(LoadingScene::PercentText(1.2), "100%");
}
