/*
 * Checks how long a dedicated server waits between frames: not at all while it boots, then for the
 * length of a frame at its target rate. Each test keeps its own boot counter and hands it to every
 * FrameIntervalMs call, so the unpaced budget lasts across calls.
 */
#include "scenes/ServerDriver.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkManager.h"
#include "match/view/TablePresenter.h"
#include "scenes/PeerBuilder.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

TEST(ServerDriverPacing, TheServerBootsOnUnpacedFramesIntoATableItDoesNotDrawAndIsPacedOnceItListens)
{
    double now = 0;
    // The network reads this variable by reference, so adding to now below is what moves its time.
    Net::MemoryNetwork network([&now] { return now; }, 7);
    PeerSetup setup;
    setup.role = MultiplayerRole::Server;
    setup.arguments = {"server", "--port", "7777"};
    setup.log = [](const LogLine&) {};
    setup.transports = [&](const Net::TransportOptions& o) { return network.CreateTransport("server", o); };
    auto app = BuildPeer(std::move(setup));
    app->targetFrameRate = 60;
    auto* net = app->Service<Net::NetworkManager>();
    ASSERT_TRUE(net);

    int bootFrames = 0, unpaced = 0;
    for (int frame = 0; frame < 200 && !net->IsServer(); ++frame) {
        app->Tick(0.0005);
        now += 0.0005;
        const int interval = ServerDriver::FrameIntervalMs(*app, bootFrames);
        // The tick that starts the server may already be paced, so it leaves before the zero
        // check.
        if (net->IsServer())
            break;
        ASSERT_EQ(interval, 0) << "frame " << frame << " of the boot was paced";
        ++unpaced;
    }
    ASSERT_TRUE(net->IsServer()) << "the boot finished within its unpaced frames";
    EXPECT_LT(unpaced, ServerDriver::kUnpacedBootFrames);
    EXPECT_EQ(app->Scenes().ActiveName(), "PvpScene");
    EXPECT_EQ(Game::TablePresenter::Instance(*app), nullptr) << "a dedicated server draws no table";
    for (int frame = 0; frame < 5; ++frame) {
        app->Tick(1.0 / 60);
        EXPECT_EQ(ServerDriver::FrameIntervalMs(*app, bootFrames), 1000 / 60);
    }
}

TEST(ServerDriverPacing, ABootThatNeverListensStopsRushingAfterItsBudget)
{
    App app;
    app.targetFrameRate = 50;
    int bootFrames = 0;
    for (int frame = 0; frame < ServerDriver::kUnpacedBootFrames; ++frame)
        ASSERT_EQ(ServerDriver::FrameIntervalMs(app, bootFrames), 0);
    // The budget is spent, so the wait is 1000 / 50 = 20 ms.
    for (int frame = 0; frame < 100; ++frame)
        ASSERT_EQ(ServerDriver::FrameIntervalMs(app, bootFrames), 20);
}

TEST(ServerDriverPacing, AServerThatIsQuittingIsPaced)
{
    App app;
    int bootFrames = 0;
    app.Quit(0);
    // The counter is still 0, so quitting alone ends the unpaced frames; integer division gives 16
    // ms.
    EXPECT_EQ(ServerDriver::FrameIntervalMs(app, bootFrames), 1000 / 60);
}

} // namespace
} // namespace Pellucor
