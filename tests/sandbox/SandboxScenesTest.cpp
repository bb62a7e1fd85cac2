/*
 * Starts a client as the command line would, with --scene and a name, and checks that a known
 * practice scene opens while an unknown one ends the program with an error and a list of scenes.
 * Client builds the app on an in-memory network, and RunUntil ticks it while moving the clock that
 * the network reads.
 */
#include "engine/net/MemoryNetwork.h"
#include "engine/runtime/App.h"
#include "match/balls/MatchPhysics.h"
#include "scenes/PeerBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Pellucor {
namespace {

struct DirectSandboxScene : ::testing::Test
{
    // The network reads this clock through its lambda, and RunUntil alone advances it, in step
    // with the ticks.
    double now = 0;
    Net::MemoryNetwork network{[this] { return now; }, 5};

    std::unique_ptr<App> Client(const std::string& scene)
    {
        PeerSetup setup;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"pellucor", "--scene", scene};
        // Captures the fixture, so an app must not outlive it; the tests keep theirs in locals.
        setup.transports = [this](const Net::TransportOptions& o) {
            return network.CreateTransport("phone", o);
        };
        auto app = BuildPeer(std::move(setup));
        app->Log().SetCapture(true);
        return app;
    }
    bool RunUntil(App& app, const std::function<bool()>& done, double seconds)
    {
        // The condition is tested before the deadline and before the first tick, so one that
        // already holds returns true without running anything.
        for (double end = now + seconds; !done(); now += 1.0 / 30) {
            if (now >= end)
                return false;
            app.Tick(1.0 / 30);
        }
        return true;
    }
};

TEST_F(DirectSandboxScene, AnUnknownNameListsTheScenesAndEndsTheProgramWithAFailure)
{
    auto app = Client("Sandbx");
    ASSERT_TRUE(RunUntil(
        *app, [&] { return app->QuitRequested(); }, 5));
    EXPECT_NE(app->ExitCode(), 0);
    EXPECT_TRUE(app->Log().Contains("There is no scene named \"Sandbx\"; the scenes are: "));
    for (const char* name : {"Sandbox", "PrototypeGuides", "PrototypeTorque", "TrainingScene"})
        EXPECT_TRUE(app->Log().Contains(name)) << name;
}

TEST_F(DirectSandboxScene, EachPracticeSceneOpensByName)
{
    for (const std::string name : {"Sandbox", "PrototypeGuides", "PrototypeTorque"}) {
        SCOPED_TRACE(name);
        auto app = Client(name);
        ASSERT_TRUE(RunUntil(
            *app, [&] { return app->Scenes().ActiveName() == name; }, 10));
        // A condition that is never true just runs the scene for one second; the false result is
        // expected.
        RunUntil(
            *app, [] { return false; }, 1);
        EXPECT_FALSE(app->QuitRequested());
        EXPECT_NE(Game::MatchPhysics::Instance(*app), nullptr);
        const auto names = SceneNames(*app);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    }
}

} // namespace
} // namespace Pellucor
