/*
 * Checks two rules for where a ball in hand may go, calling both as plain functions on literal
 * coordinates with no app or scene. ClampToArea takes a table of points against one fixed box and
 * is compared on the rule it picks and the spot it returns. SandboxSpotBlocked takes spots at
 * growing distances from a single ball.
 */
#include "sandbox/HandArea.h"

#include <gtest/gtest.h>

#include <limits>

namespace Pellucor::Sandbox {
namespace {

/// The area from x −3..−1 and z −1..1.
Table::Area Box()
{
    Table::Area area;
    area.centre = {-2.0f, 0.11f, 0.0f};
    area.extents = {1.0f, 0.0f, 1.0f};
    return area;
}

TEST(OlderAreaClamp, LimitsZOnOneSideOnlyAndGivesNothingOnAnEdge)
{
    struct Case
    {
        const char* name;
        float x, z;
        AreaCase rule;
        std::optional<glm::vec2> spot;
    };
    // Being outside in x decides before z does: (-6, 3) is beyond both edges, yet it is Left, not
    // Up.
    const Case cases[] = {
        {"inside, edges included", -1.0f, 1.0f, AreaCase::Inside, glm::vec2{-1.0f, 1.0f}},
        {"far left above z = 0: only the top edge limits", -6.0f, 3.0f, AreaCase::Left,
         glm::vec2{-3.0f, 1.0f}},
        {"far left above z = 0, within the edge", -6.0f, 0.5f, AreaCase::Left, glm::vec2{-3.0f, 0.5f}},
        {"far left below z = 0: only the bottom edge", -6.0f, -4.0f, AreaCase::Left, glm::vec2{-3.0f, -1.0f}},
        {"right of it", 2.0f, -0.25f, AreaCase::Right, glm::vec2{-1.0f, -0.25f}},
        {"below it", -2.5f, -3.0f, AreaCase::Down, glm::vec2{-2.5f, -1.0f}},
        {"above it", -2.5f, 3.0f, AreaCase::Up, glm::vec2{-2.5f, 1.0f}},
        {"on an x edge and outside in z", -1.0f, 3.0f, AreaCase::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaSpot got = ClampToArea(Box(), c.x, c.z);
        EXPECT_EQ(got.rule, c.rule);
        // Asserted, because the reads below dereference both optionals. The spot is
        // two-dimensional, so its y holds the table's z.
        ASSERT_EQ(got.spot.has_value(), c.spot.has_value());
        if (c.spot) {
            EXPECT_FLOAT_EQ(got.spot->x, c.spot->x);
            EXPECT_FLOAT_EQ(got.spot->y, c.spot->y);
        }
    }
    EXPECT_STREQ(AreaWord(AreaCase::Left, false), "Left");
    EXPECT_STREQ(AreaWord(AreaCase::Inside, true), "FloorYes");
}

TEST(SandboxClearance, RoundsToTwoDecimalsAndKeepsThreeCentimetres)
{
    // Both radii 0.028575: 0.06 to two decimals, and 0.09 with the gap.
    const float r = 0.028575f;
    const std::vector<glm::vec3> ball{{0.0f, 0.11f, 0.0f}};
    EXPECT_TRUE(SandboxSpotBlocked({0.08f, 0.0f}, 0.11f, ball, r, r));
    // A distance equal to the limit still blocks: 0.094 rounds to 0.09, which is no more than
    // 0.09, while 0.10 clears it.
    EXPECT_TRUE(SandboxSpotBlocked({0.094f, 0.0f}, 0.11f, ball, r, r)) << "0.094 is 0.09 to two decimals";
    EXPECT_FALSE(SandboxSpotBlocked({0.10f, 0.0f}, 0.11f, ball, r, r));
    const std::vector<glm::vec3> gone{glm::vec3{std::numeric_limits<float>::infinity()}};
    EXPECT_FALSE(SandboxSpotBlocked({0.0f, 0.0f}, 0.11f, gone, r, r)) << "a ball off the table never blocks";
}

} // namespace
} // namespace Pellucor::Sandbox
