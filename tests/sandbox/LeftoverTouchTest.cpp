// The first, smaller touch layer of the match, on a real match of two phones and a server: it only carries
// the cue ball in hand, through the cue ball in hand's own calls.

#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "sandbox/leftovers/CanvasInputPositionHandler.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Game::CueBallManager;
using Game::CueStickManager;
using Game::GameManager;
using Game::GameState;
using Game::kCueBallIndex;
using Game::MatchPhysics;

TEST(LeftoverTouchLayer, APressOnTheCueBallCarriesItAndTheReleaseBringsTheGuidesBack)
{
    Testing::MatchPeers peers{11};
    App& a = peers.AddClient("alice");
    App& b = peers.AddClient("bob");
    peers.Join(a);
    peers.Join(b);
    ASSERT_TRUE(peers.RunUntilAtTheBreak({&a, &b}, 40));
    // Only one of the two holds the turn at the break, and the layer must sit in that player's app
    // for its touches to carry the ball.
    App& shooter = GameManager::Instance(a)->IsMyTurn() ? a : b;
    auto& layer = shooter.Scenes()
                      .Active()
                      ->AddObject("CanvasInputPositionHandler")
                      .AddComponent<CanvasInputPositionHandler>();
    peers.Run(0.1);

    // Reads the ball from the given app's own physics world, so the last loop compares three
    // separate copies.
    const auto cue = [](App& app) {
        auto& table = *MatchPhysics::Instance(app);
        return table.World().Position(table.Body(kCueBallIndex));
    };
    SceneObject* guides = CueStickManager::Instance(shooter)->guideLines.Get();
    ASSERT_NE(guides, nullptr);
    const glm::vec3 start = cue(shooter);
    // The layer takes world positions, not pixels. Half a unit to the side misses the ball; the
    // 0.05 used further down still counts as on it.
    layer.OnPointerDown(start + glm::vec3{0.5f, 0.0f, 0.0f});
    peers.Run(0.2);
    EXPECT_FALSE(layer.cueBallPressed) << "a press beside the ball";
    EXPECT_FALSE(CueBallManager::Instance(peers.Server())->isMouseButtonPressed);

    layer.OnPointerDown(start + glm::vec3{0.05f, 0.0f, 0.0f});
    // Checked with no run in between: the press flag and the hidden guides are local and change
    // within the call. The server's flag is read only after a run, since it has to travel there.
    EXPECT_TRUE(layer.cueBallPressed);
    EXPECT_FALSE(guides->ActiveSelf());
    const glm::vec3 spot = start + glm::vec3{-0.5f, 0.0f, 0.4f};
    layer.OnDrag(spot);
    peers.Run(1.0);
    EXPECT_TRUE(CueBallManager::Instance(peers.Server())->isMouseButtonPressed);
    layer.OnPointerUp();
    // The release needs time to reach the server and come back to both clients before all three
    // are compared.
    peers.Run(1.0);
    EXPECT_FALSE(layer.cueBallPressed);
    EXPECT_TRUE(guides->ActiveSelf());
    for (App* app : {&peers.Server(), &a, &b}) {
        EXPECT_FALSE(CueBallManager::Instance(*app)->isMouseButtonPressed);
        EXPECT_NEAR(cue(*app).x, spot.x, 1e-3f);
        EXPECT_NEAR(cue(*app).z, spot.z, 1e-3f);
    }
}

} // namespace
} // namespace Pellucor
