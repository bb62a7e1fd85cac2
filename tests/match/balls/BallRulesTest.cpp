/*
 * Tests the rules that adjust ball motion around the physics: stopping slow balls, the extra push
 * at the break, spin passed between balls and lost at cushions, along with ball names and the
 * drawing of the rack. Each rule is a free function that gets its state as arguments, so no table
 * or world is needed, and the expected values can be worked out by hand from the inputs.
 */
#include "match/balls/BallRules.h"
#include "engine/runtime/Random.h"
#include "match/balls/BallSet.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Pellucor::Game {
namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BallNames, IndicesAndGroupsByName)
{
    // An index is one less than the number on the ball, and the cue ball comes last at 15.
    EXPECT_EQ(BallName(0), "Solid1");
    EXPECT_EQ(BallName(6), "Solid7");
    EXPECT_EQ(BallName(7), "8Ball");
    EXPECT_EQ(BallName(8), "Stripe9");
    EXPECT_EQ(BallName(14), "Stripe15");
    EXPECT_EQ(BallName(15), "CueBall");
    for (int i = 0; i < kBallCount; ++i)
        EXPECT_EQ(BallIndexOf(BallName(i)), i);
    // The eight belongs to neither group, so this name is unknown. The −1 must be tested before it
    // is used as an index.
    EXPECT_EQ(BallIndexOf("Solid8"), -1);
}

// `factor` and `zeroAfterDamp` are compared for Damp rows only; in the other rows their values
// have no effect.
struct StopCase
{
    const char* name;
    float speed;
    bool inGrace;
    float dt;
    StopAction action;
    float factor;
    bool zeroAfterDamp;
};

TEST(StopRule, SlowBallsStopOrDamp)
{
    // Both thresholds are inclusive: 0.02 stops and 0.3 damps. The factor 0.85 belongs to a step
    // of 0.02 s, so 0.04 s gives 0.85² = 0.7225. A speed of 0.023 damps to 0.01955, which is below
    // 0.02 and is therefore zeroed.
    const StopCase cases[] = {
        {"below the stop speed stops", 0.01f, false, 0.02f, StopAction::Stop, 0.0f, true},
        {"exactly the stop speed stops", 0.02f, false, 0.02f, StopAction::Stop, 0.0f, true},
        {"between the thresholds damps by 0.85", 0.2f, false, 0.02f, StopAction::Damp, 0.85f, false},
        {"exactly the damping speed damps", 0.3f, false, 0.02f, StopAction::Damp, 0.85f, false},
        {"above the damping speed is left alone", 0.31f, false, 0.02f, StopAction::None, 1.0f, false},
        {"a damp that ends below the stop speed zeroes", 0.023f, false, 0.02f, StopAction::Damp, 0.85f, true},
        {"a longer step damps by the same amount per second", 0.2f, false, 0.04f, StopAction::Damp,
         0.85f * 0.85f, false},
        {"grace keeps a slow ball rolling", 0.01f, true, 0.02f, StopAction::None, 1.0f, false},
        {"grace keeps a damped ball rolling", 0.2f, true, 0.02f, StopAction::None, 1.0f, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StopDecision d = DecideStop({}, Vec3{0.0f, 0.0f, c.speed}, c.inGrace, c.dt);
        EXPECT_EQ(d.action, c.action);
        if (c.action == StopAction::Damp) {
            EXPECT_NEAR(d.factor, c.factor, 1e-5f);
            EXPECT_EQ(d.zeroAfterDamp, c.zeroAfterDamp);
        }
    }
}

// The push direction comes from the first of `own`, `relative` and the negated `normal` that is
// available.
struct PushCase
{
    const char* name;
    Vec3 own;
    Vec3 relative;
    std::optional<Vec3> normal;
    std::optional<Vec3> impulse; ///< none: no push
};

TEST(BreakPush, SixTenthsOfTheMomentumWithinHalfToEight)
{
    // With mass 10, a speed of 0.5 gives 0.6 × 5 = 3. A speed of 5 would give 30 and is capped at
    // 8; 0.05 would give 0.3 and is raised to 0.5. The contact normal counts as a velocity of
    // length 1, hence 6.
    const float mass = 10.0f;
    const PushCase cases[] = {
        {"0.6 of the momentum", {0.5f, 0, 0}, {}, {}, Vec3{3.0f, 0, 0}},
        {"capped at 8 N·s", {3.0f, 0, 4.0f}, {}, {}, Vec3{0.6f, 0, 0.8f} * 8.0f},
        {"raised to 0.5 N·s", {0.05f, 0, 0}, {}, {}, Vec3{0.5f, 0, 0}},
        {"a ball at rest pushes along the relative velocity", {}, {0, 0, 0.5f}, {}, Vec3{0, 0, 3.0f}},
        {"with no motion at all, along the negated contact normal",
         {},
         {},
         Vec3{-1.0f, 0, 0},
         Vec3{6.0f, 0, 0}},
        {"nothing to push along", {}, {}, {}, std::nullopt},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto push = ComputeBreakPush(c.own, c.relative, c.normal, mass);
        // Fatal on a mismatch, because the code below dereferences c.impulse whenever there is a
        // push.
        ASSERT_EQ(push.has_value(), c.impulse.has_value());
        if (!push)
            continue;
        ExpectNear(push->impulse, *c.impulse, 1e-4f);
        // The torque turns the pushed ball forwards about the horizontal axis across its push.
        const Vec3 axis = glm::normalize(glm::cross(glm::normalize(*c.impulse), kUp));
        // The torque is 0.06 of the impulse's size, so a push of 3 gives 0.18.
        ExpectNear(push->torque, axis * 0.06f * glm::length(*c.impulse), 1e-4f);
    }
}

TEST(SpinTransfer, AQuarterOfTheSpinAndAPushFromItsHorizontalPart)
{
    // Of a spin of 10 the cue ball keeps 7.5, and with equal masses the object ball gains the
    // other 2.5.
    const SpinTransfer equal = ComputeSpinTransfer({0, 0, 10.0f}, 10.0f, 10.0f);
    ExpectNear(equal.cueAngularVelocity, {0, 0, 7.5f});
    ExpectNear(equal.objectSpinGain, {0, 0, 2.5f});
    // (0, 0, 7.5) × up points along −x.
    ExpectNear(equal.objectImpulse, {-0.02f * 7.5f, 0, 0});

    // Doubling the last mass doubles the gain, from 2.5 to 5.
    const SpinTransfer heavier = ComputeSpinTransfer({0, 0, 10.0f}, 10.0f, 20.0f);
    ExpectNear(heavier.objectSpinGain, {0, 0, 5.0f});

    // Spin about the vertical axis alone gives no push; nor does a horizontal spin of 0.1 rad/s or less.
    EXPECT_EQ(ComputeSpinTransfer({0, 20.0f, 0}, 10, 10).objectImpulse, Vec3{0.0f});
    // The limit applies to the spin left after the transfer: 0.13 × 0.75 = 0.0975, just under 0.1.
    EXPECT_EQ(ComputeSpinTransfer({0, 0, 0.13f}, 10, 10).objectImpulse, Vec3{0.0f});
}

TEST(RailModel, FrictionBoundedSpinLostAndCapped)
{
    // A ball running along −z into a cushion at +z, spinning hard about the vertical axis.
    RailContact contact{.centre = {0, 0.11f, 0},
                        .velocity = {0, 0, 3.0f},
                        .angularVelocity = {0, 120.0f, 0},
                        .radius = 0.11f,
                        .mass = 10.0f,
                        .point = {0, 0.11f, 0.11f},
                        .normal = {0, 0, -1.0f},
                        .impulse = {0, 0, -40.0f}};
    const RailModel model;
    const RailFriction friction = ComputeRailFriction(contact, model);
    ASSERT_TRUE(friction.sliding);
    // Friction is at most 0.05 of the normal impulse, here 0.05 × 40 = 2; the small addition
    // allows for rounding.
    EXPECT_LE(glm::length(friction.impulse), 0.05f * 40.0f + 1e-5f);
    // The friction opposes the contact point's sliding: ω × r = (0,120,0) × (0,0,0.11) points along +x.
    EXPECT_LT(friction.impulse.x, 0.0f);
    const RailSpin spin = FinishRailSpin(contact.angularVelocity, friction, contact.normal, model);
    // The two losses of 12 % alone would leave about 93 of the 120 rad/s, so this case reaches the
    // cap of 50.
    EXPECT_LE(glm::length(spin.angularVelocity), 50.0f + 1e-4f);

    // Without a recorded impulse the friction still acts, on a token normal impulse of 1e-4.
    contact.impulse = Vec3{0.0f};
    EXPECT_LE(glm::length(ComputeRailFriction(contact, model).impulse), 0.05f * 1e-4f + 1e-9f);

    // No sliding: the spin only loses 12 % twice.
    RailContact rolling = contact;
    // Both must be zero, since either movement could make the contact point slide.
    rolling.velocity = Vec3{0.0f};
    rolling.angularVelocity = Vec3{0.0f};
    const RailFriction none = ComputeRailFriction(rolling, model);
    EXPECT_FALSE(none.sliding);
    // The spin is passed separately from the contact, so its loss is measured without any
    // friction: 10 × 0.88 × 0.88 = 7.744.
    const RailSpin kept = FinishRailSpin({0, 0, 10.0f}, none, rolling.normal, model);
    ExpectNear(kept.angularVelocity, {0, 0, 10.0f * 0.88f * 0.88f});
    // Spin about the normal gives no throw.
    EXPECT_EQ(kept.throwImpulse, Vec3{0.0f});
    // Spin about the vertical axis does throw the ball: the remaining 7.744 × 0.006 gives an
    // impulse of about 0.046.
    const RailSpin thrown = FinishRailSpin({0, 10.0f, 0}, none, rolling.normal, model);
    EXPECT_NEAR(glm::length(thrown.throwImpulse), 10.0f * 0.88f * 0.88f * 0.006f, 1e-5f);
}

TEST(Rack, CornersHoldOneOfEachGroupAndTheEightItsSpot)
{
    // The fixed seed makes the run repeatable. One generator serves all draws; a new one with the
    // same seed for each draw would repeat a single rack.
    Random random(3);
    std::set<std::array<int, 15>> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const auto rack = DrawRack(random);
        std::array<int, 15> sorted = rack;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 15; ++i)
            ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i) << "every ball exactly once";
        EXPECT_EQ(rack[7], 7);
        // Solids are indices 0 to 6 and stripes 8 to 14. The eight, at 7, would pass for a stripe
        // in this test, which is why both corners are also checked against it.
        const bool leftSolid = rack[0] < 7;
        const bool rightSolid = rack[8] < 7;
        EXPECT_NE(leftSolid, rightSolid) << "one solid and one stripe on the back corners";
        EXPECT_NE(rack[0], 7);
        EXPECT_NE(rack[8], 7);
        seen.insert(rack);
    }
    // The set drops repeated racks; asking for more than 190 distinct ones out of 200 leaves room
    // for a few chance repeats.
    EXPECT_GT(seen.size(), 190u) << "the draw is random";
}

} // namespace
} // namespace Pellucor::Game
