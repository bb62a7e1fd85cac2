/*
 * Checks the plane geometry behind the aiming, first with hand-made rays, segments, circles and
 * angle ranges, then with the lines and circles of a table. In the table tests a 2D point holds
 * the world's x and z, so its `y` is the world's z. Cushion lines are moved inwards by one radius
 * and ball circles span two, which lets the cue ball be handled as a point.
 */
#include "match/aim/Geometry2D.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/TableApp.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellucor::Game {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Angles, UnsignedDegreesAndZeroForNoLength)
{
    EXPECT_NEAR(AngleBetween({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(AngleBetween({1, 0}, {-1, 0}), 180.0f, 1e-3f);
    // Unsigned: a turn to the other side gives 45, not −45.
    EXPECT_NEAR(AngleBetween({1, 0}, {1, -1}), 45.0f, 1e-4f);
    // A vector of no length has no direction; the result is 0 degrees, not a NaN. A length of
    // 0.000001 already counts as none when normalizing.
    EXPECT_EQ(AngleBetween({0, 0}, {1, 0}), 0.0f);
    EXPECT_EQ(Normalized2D({0.000001f, 0}), Vec2(0.0f));
}

TEST(Ray, AZeroDirectionContainsEveryPoint)
{
    const StraightRay2D still({1, 1}, {0, 0});
    EXPECT_EQ(still.m_direction, Vec2(0.0f));
    EXPECT_TRUE(still.IsContain({5, -3}));
    const StraightRay2D ray({0, 0}, {2, 0});
    // The constructor scales the direction to unit length.
    EXPECT_EQ(ray.m_direction, Vec2(1, 0));
    // Points near the line are accepted: at x = 3 a deviation of 0.001 still counts as on the ray,
    // 0.1 does not.
    EXPECT_TRUE(ray.IsContain({3, 0.001f}));
    EXPECT_FALSE(ray.IsContain({-3, 0}));
    EXPECT_FALSE(ray.IsContain({3, 0.1f}));
}

TEST(Segment, CutsOnlyWithinItsSpanAndMirrorsDirections)
{
    const LineSegment2D wall{{2, -1}, {2, 1}};
    // Rising 0.25 per unit, the ray is at y = 0.5 when it reaches x = 2, within the wall's span of
    // −1 to 1. With 0.75 it arrives at 1.5 and passes the end.
    const auto hit = wall.CutPoint(StraightRay2D({0, 0}, {1, 0.25f}));
    ASSERT_TRUE(hit);
    ExpectNear(*hit, {2, 0.5f});
    EXPECT_FALSE(wall.CutPoint(StraightRay2D({0, 0}, {1, 0.75f})));
    EXPECT_FALSE(wall.CutPoint(StraightRay2D({0, 0}, {-1, 0})));
    // A direction mirrored about the cushion's line: the bounce off it.
    ExpectNear(wall.ReflectVector({1, 0.5f}), {-1, 0.5f});
    const LineSegment2D point{{1, 1}, {1, 1}};
    // Mirroring is twice the projection on the line minus the vector, so a projection of zero
    // leaves (−1, −2).
    EXPECT_EQ(point.ReflectVector({1, 2}), Vec2(-1, -2)) << "a segment of no length projects to zero";
}

TEST(CircleCut, EntryJustInsideTheRadius)
{
    const Circle ball{"Solid1", {5, 0}, 0.22f};
    // The effective radius is about 0.21778, so the straight ray enters at x ≈ 4.78222.
    const float inside = 0.22f * (1.0f - 0.010092f);
    const auto straight = ball.CutPoint(StraightRay2D({0, 0}, {1, 0}));
    ASSERT_TRUE(straight);
    ExpectNear(*straight, {5 - inside, 0});
    // Passing at exactly the effective radius gives the tangent point.
    const auto tangent = ball.CutPoint(StraightRay2D({0, inside}, {1, 0}));
    ASSERT_TRUE(tangent);
    ExpectNear(*tangent, {5, inside});
    // A miss, although the offset of about 0.21878 is still within the nominal radius of 0.22.
    EXPECT_FALSE(ball.CutPoint(StraightRay2D({0, inside + 0.001f}, {1, 0})));
    EXPECT_FALSE(ball.CutPoint(StraightRay2D({0, 0}, {-1, 0}))) << "a circle behind the ray";
    EXPECT_FALSE(ball.CutPoint(StraightRay2D({5, 0}, {1, 0}))) << "a ray from inside";
    const Circle none{"x", {1, 0}, 0.0f};
    EXPECT_FALSE(none.CutPoint(StraightRay2D({0, 0.01f}, {1, 0})));
}

TEST(CircleAngles, PolarAngleRoundTrips)
{
    const Circle c{"c", {1, 1}, 2};
    // 270 must come back as 270, not as −90.
    for (float angle : {0.0f, 45.0f, 180.0f, 270.0f}) {
        const Vec2 p = c.GetPointWithAngle(angle);
        EXPECT_NEAR(c.AngleWithPoint(p), angle, 1e-3f);
        // The point is pulled 1 % towards the centre first, so that rounding on the rim cannot
        // decide the result.
        EXPECT_TRUE(c.IsContain(p + (c.m_center - p) * 0.01f));
    }
}

TEST(Ranges, MergeNearestLimitAndFullRound)
{
    OverlapRange a{10, 50};
    // Touching ends count as an overlap: 10 to 50 merges with 50 to 70, but not with 51 to 70.
    EXPECT_TRUE(a.IsMergeable({50, 70}));
    EXPECT_TRUE(a.IsMergeable({0, 100}));
    EXPECT_FALSE(a.IsMergeable({51, 70}));
    // Merging keeps the outer ends: the smaller of 10 and 40, the larger of 50 and 90.
    a.MergeFrom({40, 90});
    EXPECT_EQ(a.m_min, 10);
    EXPECT_EQ(a.m_max, 90);
    EXPECT_EQ(a.GetNearestLimit(50), 90) << "the middle goes to the maximum";
    EXPECT_EQ(a.GetNearestLimit(20), 10);
    // The width decides, not the position: 350 − (−10) = 360.
    EXPECT_TRUE((OverlapRange{-10, 350}).IsFullRound());
    EXPECT_FALSE((OverlapRange{-10, 349.9f}).IsFullRound());
}

TEST(Sorting, CirclesByDistanceFromAPoint)
{
    const std::vector<Circle> circles{
        {"far", {5, 0}, 1}, {"near", {1, 0}, 1}, {"mid", {0, 3}, 1}, {"tie", {-1, 0}, 1}};
    // "near" and "tie" are both at distance 1 and must keep their input order.
    const auto sorted = SortCirlcesByDistanceWithPoint(circles, {0, 0});
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].m_name, "near");
    EXPECT_EQ(sorted[1].m_name, "tie");
    EXPECT_EQ(sorted[2].m_name, "mid");
    EXPECT_EQ(sorted[3].m_name, "far");
}

TEST(TableGeometry, CushionLinesLieOneRadiusInsideEveryNose)
{
    Testing::TableApp t;
    auto* geometry = GeometrySlave::Instance(t.app);
    ASSERT_TRUE(geometry);
    const auto& numbers = t.physics->Numbers();
    // The aiming radius is 0.5 % smaller than the physics ball's, and the cushion lines are offset
    // by this smaller one.
    const float r = numbers.ball.radius * 0.995f;
    EXPECT_NEAR(geometry->m_ballRadius, r, 1e-6f);
    const auto& lines = geometry->GetRailLineSegments2D();
    ASSERT_EQ(lines.size(), 6u);
    const float halfWidth = numbers.width / 2, halfLength = numbers.length / 2;
    // Long cushions: lines along x at |z| = half width − r; short ones along z at |x| = half length − r.
    for (int i = 0; i < 4; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        EXPECT_NEAR(std::abs(line.m_start.y), halfWidth - r, 1e-4f);
        EXPECT_EQ(line.m_start.y, line.m_end.y);
    }
    EXPECT_NEAR(lines[4].m_start.x, -(halfLength - r), 1e-4f);
    EXPECT_NEAR(lines[5].m_start.x, halfLength - r, 1e-4f);
    EXPECT_GT(lines[0].m_start.y, 0.0f);
    EXPECT_LT(lines[1].m_start.y, 0.0f);

    // Computed once: a later radius does not move them.
    geometry->m_ballRadius = 1.0f;
    // Recomputed with a radius of 1, the line would have moved inwards.
    EXPECT_NEAR(geometry->GetRailLineSegments2D()[0].m_start.y, halfWidth - r, 1e-4f);

    // One circle of two radii per ball in play, the cue ball included.
    const auto circles = geometry->GetDangerousCircles();
    EXPECT_EQ(circles.size(), 16u);
    // With all balls in play, a circle's place in the list is the ball's index, so 7 is the eight.
    EXPECT_EQ(circles[7].m_name, "8Ball");
    EXPECT_EQ(geometry->pockets.size(), 6u);
}

TEST(TableGeometry, RayCastStopsOneRadiusShortOfWhatItHits)
{
    Testing::TableApp t;
    // Only the cue ball and ball 0 stay, so nothing else stands in the ray's way.
    t.Clear({kCueBallIndex, 0});
    auto* geometry = GeometrySlave::Instance(t.app);
    const glm::vec3 centre = t.physics->Layout().centre;
    t.World().SetPosition(t.Body(kCueBallIndex), centre);
    t.World().SetPosition(t.Body(0), centre + glm::vec3{2.0f, 0, 0});
    const Vec2 hit = geometry->GetRaycastHit2D({1, 0});
    // The ray meets the ball's surface at 2 − R and stops a radius short.
    EXPECT_NEAR(hit.x, centre.x + 2.0f - t.physics->Numbers().ball.radius - geometry->m_ballRadius, 1e-3f);
    EXPECT_NEAR(hit.y, centre.z, 1e-4f);
}

} // namespace
} // namespace Pellucor::Game
