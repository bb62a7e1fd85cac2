/*
 * Runs three time-of-impact functions on hand-solved cases: two spheres, a circle against a
 * segment, and a point leaving a circle. Table rows go through one loop that expects either a time
 * within 1e-5 s or, where the expected value is negative, just a negative result. Zero is a real
 * answer, an impact now, so it must stay distinct from no impact.
 */
#include "engine/physics/TimeOfImpact.h"

#include <gtest/gtest.h>

namespace Pellucor::Physics {
namespace {

struct SphereCase
{
    const char* name;
    Vec3 offset;
    Vec3 relativeVelocity;
    float expected; // kNoImpact for none
};

TEST(TimeOfImpact, SpheresMeetAtTheirContactDistance)
{
    // The sum of radii is 0.2 and the step lasts 1 s. Head on, the gap of 1.0 − 0.2 = 0.8 closes
    // at 2 in 0.4 s. With 0.1 of sideways offset, contact comes at x = √(0.04 − 0.01) ≈ 0.173, so
    // after about 0.827 s.
    const SphereCase cases[] = {
        {"head on", {1.0f, 0, 0}, {-2.0f, 0, 0}, 0.4f},
        {"glancing, meets at half width", {1.0f, 0, 0.1f}, {-1.0f, 0, 0}, 1.0f - std::sqrt(0.04f - 0.01f)},
        {"passes wide", {1.0f, 0, 0.25f}, {-1.0f, 0, 0}, kNoImpact},
        {"moving apart", {1.0f, 0, 0}, {1.0f, 0, 0}, kNoImpact},
        {"beyond the step", {5.0f, 0, 0}, {-1.0f, 0, 0}, kNoImpact},
        {"already overlapping and closing", {0.1f, 0, 0}, {-1.0f, 0, 0}, 0.0f},
        {"overlapping but parting", {0.1f, 0, 0}, {1.0f, 0, 0}, kNoImpact},
        {"touching at rest", {0.2f, 0, 0}, {0, 0, 0}, kNoImpact},
        {"closing slower than rounding", {0.2f, 0, 0}, {-1e-8f, 0, 0}, kNoImpact},
    };
    for (const SphereCase& c : cases) {
        const float t = SphereSphereImpact(c.offset, c.relativeVelocity, 0.2f, 1.0f);
        if (c.expected < 0.0f)
            EXPECT_LT(t, 0.0f) << c.name;
        else
            EXPECT_NEAR(t, c.expected, 1e-5f) << c.name;
    }
}

struct SegmentCase
{
    const char* name;
    Vec2 centre;
    Vec2 velocity;
    float expected;
};

TEST(TimeOfImpact, CircleMeetsSegmentOnItsSideOrItsEnds)
{
    // Segment from (0, 0) to (1, 0); circle radius 0.1.
    const SegmentCase cases[] = {
        {"straight down onto the middle", {0.5f, 1.0f}, {0, -1.0f}, 0.9f},
        {"from below, the wall has two sides", {0.5f, -1.0f}, {0, 2.0f}, 0.45f},
        {"onto an end", {-0.5f, 0.0f}, {1.0f, 0}, 0.4f},
        {"past the end, grazing it", {1.05f, 1.0f}, {0, -1.0f}, 1.0f - std::sqrt(0.01f - 0.0025f)},
        {"missing beyond the end", {1.2f, 1.0f}, {0, -1.0f}, kNoImpact},
        {"along the wall, clear of it", {0.5f, 0.12f}, {1.0f, 0}, kNoImpact},
        {"pressed into it", {0.5f, 0.05f}, {0, -1.0f}, 0.0f},
        {"leaving it", {0.5f, 0.05f}, {0, 1.0f}, kNoImpact},
    };
    for (const SegmentCase& c : cases) {
        // The horizon is 2 s here. From below, 1.0 − 0.1 = 0.9 at speed 2 takes 0.45 s.
        const float t = CircleSegmentImpact(c.centre, c.velocity, 0.1f, {0, 0}, {1, 0}, 2.0f);
        if (c.expected < 0.0f)
            EXPECT_LT(t, 0.0f) << c.name;
        else
            EXPECT_NEAR(t, c.expected, 1e-5f) << c.name;
    }
}

TEST(TimeOfImpact, PointLeavesACircleOnlyGoingOutward)
{
    EXPECT_NEAR(LeaveCircleImpact({0, 0}, {2.0f, 0}, {0, 0}, 1.0f, 1.0f), 0.5f, 1e-6f);
    // Heading through the centre, the point covers 0.5 + 1.0 = 1.5 before it crosses the far side.
    EXPECT_NEAR(LeaveCircleImpact({0.5f, 0}, {-1.0f, 0}, {0, 0}, 1.0f, 2.0f), 1.5f, 1e-6f);
    EXPECT_LT(LeaveCircleImpact({0, 0}, {0, 0}, {0, 0}, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(LeaveCircleImpact({1.1f, 0}, {1.0f, 0}, {0, 0}, 1.0f, 1.0f), 0.0f)
        << "already outside, going out";
    EXPECT_LT(LeaveCircleImpact({1.1f, 0}, {-1.0f, 0}, {0, 0}, 1.0f, 1.0f), 0.0f)
        << "outside, coming back in";
}

} // namespace
} // namespace Pellucor::Physics
