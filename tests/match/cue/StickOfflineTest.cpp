#include "match/balls/TableApp.h"
#include "match/cue/CueStickManager.h"

#include <gtest/gtest.h>

namespace Pellucor::Game {
namespace {

TEST(StickViews, CameraPrioritiesSensitivityAndRatings)
{
    Testing::TableApp t;
    auto& stick = *CueStickManager::Instance(t.app);
    EXPECT_EQ(stick.cameraTopPriority, 10);
    EXPECT_EQ(stick.cameraStickPriority, 5);
    bool topActive = true;
    stick.cameraChanged.Connect([&](bool top) { topActive = top; });
    stick.CameraTransition();
    EXPECT_FALSE(stick.isOnTopCameraActive);
    EXPECT_FALSE(topActive);
    EXPECT_EQ(stick.cameraTopPriority, 5);
    EXPECT_EQ(stick.cameraStickPriority, 10);
    stick.CameraTransition();
    EXPECT_EQ(stick.cameraTopPriority, 10);

    for (int value : {0, 1, 2}) {
        stick.speed = 5.0f;
        stick.SetCueSensitivity(value);
        EXPECT_EQ(stick.speed, 2.0f);
    }
    stick.UpdateForceCueStickProperty(2);
    EXPECT_EQ(stick.constantForceFromCueStick, 92.0f + 140.0f);
    stick.UpdateAimCueStickProperty(4);
    EXPECT_FLOAT_EQ(stick.maxLength, 1.1f + 0.2f);

    // With the default limits the zoom never moves towards the drag; high up it returns home.
    const glm::vec3 home = stick.camStickFollowOffset;
    stick.ZoomViewCamera(1.0f);
    EXPECT_EQ(stick.stickCameraOffset, home);
}

TEST(StickAim, TheStickAimsFromTheCueBallThroughItsAimPoint)
{
    Testing::TableApp t;
    auto& stick = *CueStickManager::Instance(t.app);
    EXPECT_NEAR(stick.StickAim().x, 1.0f, 1e-5f);
    EXPECT_NEAR(stick.CurrentYaw(), 0.0f, 1e-4f);
    EXPECT_NEAR(stick.ballRadius, t.physics->Numbers().ball.radius, 1e-6f);
    // The contact point lies on the cue ball, offset across the aim.
    const glm::vec3 centre = t.World().Position(t.Body(kCueBallIndex));
    const glm::vec3 contact = stick.CalculateContactPoint({1, 0, 0}, 1.0f, 0.0f);
    // Right-handed with y up: facing +x, the shooter's right is +z.
    EXPECT_NEAR(contact.z - centre.z, 0.99f * stick.ballRadius, 1e-5f) << "right of an aim along +x is +z";
}

} // namespace
} // namespace Pellucor::Game
