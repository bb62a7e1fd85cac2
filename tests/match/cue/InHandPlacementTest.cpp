/*
 * Pins down where a ball in hand may be put and how it moves there. RequestedSpot limits a drag to
 * an area and refuses a spot too near a ball, FindFreeSpot walks on from a taken centre until it
 * is clear or out of tries, and CarryStep moves a carried ball one step towards its target. Each
 * test builds its own input and needs no running app.
 */
#include "match/cue/InHandPlacement.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Pellucor::Game {
namespace {

constexpr float kSmall = 0.028575f;

TEST(InHandSpot, ClampedIntoTheAreaAndClearOfEveryBall)
{
    // Extents are half sizes: x runs from -2.0 - 1.5 = -3.5 to -0.5, so the request for x 1.0 and
    // z 5.0 lands on a corner.
    Table::Area head{.centre = {-2.0f, 0.11f, 0.0f}, .extents = {1.5f, 0.0f, 1.6f}};
    const std::vector<glm::vec3> none;
    const auto beyond = RequestedSpot(head, 1.0f, 5.0f, 0.11f, none, kSmall, kSmall);
    ASSERT_TRUE(beyond);
    EXPECT_FLOAT_EQ(beyond->x, -0.5f) << "a drag past the head string stops on it";
    EXPECT_FLOAT_EQ(beyond->z, 1.6f);
    EXPECT_FLOAT_EQ(beyond->y, 0.11f);

    Table::Area floor{.centre = {0.0f, 0.0f, 0.0f}, .extents = {3.0f, 0.0f, 1.5f}};
    const std::vector<glm::vec3> ball{{0.0f, 0.0f, 0.0f}};
    // 0.028575 + 0.028575 + 0.04 = 0.09715.
    EXPECT_FALSE(RequestedSpot(floor, 0.0971f, 0.0f, 0.0f, ball, kSmall, kSmall));
    EXPECT_TRUE(RequestedSpot(floor, 0.0972f, 0.0f, 0.0f, ball, kSmall, kSmall));
    // A ball that has left the table lies at infinity and blocks nothing.
    const std::vector<glm::vec3> gone{glm::vec3{std::numeric_limits<float>::infinity()}};
    EXPECT_TRUE(RequestedSpot(floor, 0.0f, 0.0f, 0.0f, gone, kSmall, kSmall));
}

TEST(FreeSpot, FromTheCentreAlongPlusZUntilClear)
{
    const glm::vec3 centre{0.5f, 0.11f, -0.25f};
    const FreeSpot free = FindFreeSpot(centre, std::vector<glm::vec3>{{3.0f, 0.11f, 1.0f}}, 0.11f, 0.11f);
    EXPECT_TRUE(free.found);
    EXPECT_EQ(free.position, centre) << "a free centre is the spot itself";

    const std::vector<glm::vec3> onCentre{centre};
    glm::vec3 previous = centre;
    const FreeSpot walked = FindFreeSpot(centre, onCentre, 0.11f, 0.11f);
    EXPECT_TRUE(walked.found);
    EXPECT_EQ(walked.position.x, centre.x);
    EXPECT_EQ(walked.position.y, centre.y);
    EXPECT_GT(glm::length(walked.position - centre), 0.11f + 2 * 0.11f);
    EXPECT_GE(walked.position.z - previous.z, 0.01f);

    // A wall of balls along +z: the search gives up after 500 tries at the probe's last position.
    std::vector<glm::vec3> wall;
    // The balls stand 0.01 apart out to 19.99, which leaves no gap wide enough for the probe.
    for (int i = 0; i < 2000; ++i)
        wall.push_back(centre + glm::vec3{0, 0, 0.01f * static_cast<float>(i)});
    const FreeSpot stuck = FindFreeSpot(centre, wall, 0.11f, 0.11f);
    EXPECT_FALSE(stuck.found);
    EXPECT_EQ(stuck.attempts, 500);
}

TEST(FreeSpot, SevenDecimalsHalvesToEven)
{
    EXPECT_DOUBLE_EQ(RoundTo7(0.123456789), 0.1234568);
    EXPECT_DOUBLE_EQ(RoundTo7(1.0), 1.0);
}

TEST(CarryGlide, TwentyOnePercentAStepAndASnapWithinTolerance)
{
    const glm::vec3 target{1.0f, 0.0f, 0.0f};
    const glm::vec3 next = CarryStep({0, 0, 0}, target, 12.0f, 0.02f, 0.04f);
    EXPECT_NEAR(next.x, 1.0f - std::exp(-0.24f), 1e-5f);
    EXPECT_NEAR(next.x, 0.2134f, 1e-4f);
    // Before the move the gap of 0.05 is wider than the 0.04 tolerance. The step leaves about 0.05
    // * 0.787 = 0.039, so the snap is judged after moving.
    EXPECT_EQ(CarryStep({0.95f, 0, 0}, target, 12.0f, 0.02f, 0.04f), target);
}

} // namespace
} // namespace Pellucor::Game
