/*
 * Checks the arithmetic of a strike as plain functions, with no app or network. A strike's values
 * build on one another: the aim is cut down to its part along the bed, power and mass give the
 * impulse its length, and the impulse with the contact offset gives the spin. The rest covers how
 * steps, taps and drags turn the stick. Most tests run a table of cases whose name or values are
 * traced, so that a failure tells which row broke.
 */
#include "match/cue/StrikeMath.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Pellucor::Game {
namespace {

constexpr float kRadius = 0.11f;
// With this mass the 12 m/s of a full-power strike is an impulse of 10 * 12 = 120, the value the
// spin test starts from.
constexpr float kMass = 10.0f;

// A failure is reported inside this helper, not at the call, so a table's row can only be told
// from the SCOPED_TRACE its loop sets.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ContactCase
{
    const char* name;
    glm::vec3 aim;
    // Fractions of the ball's radius, clamped to 1: positive side is to the shooter's right,
    // positive top is up.
    float side, top;
    glm::vec3 offset;
};

TEST(ContactPoint, SideAcrossTheAimTopAboveWithinNinetyNinePercent)
{
    // Side 1 and top 1 together have length 1.414, so both shrink by the same factor until the
    // offset is 0.99 R = 0.1089 long, about 0.077 on each axis.
    const float d = 0.99f * kRadius / std::sqrt(2.0f);
    const ContactCase cases[] = {
        {"centre ball", {0, 0, 1}, 0, 0, {0, 0, 0}},
        // Right-handed with y up: facing +z the shooter's right is -x, facing +x it is +z.
        {"positive side spin hits right of centre (aim +z: -x)", {0, 0, 1}, 0.5f, 0, {-0.5f * kRadius, 0, 0}},
        {"positive side spin hits right of centre (aim +x: +z)", {1, 0, 0}, 0.5f, 0, {0, 0, 0.5f * kRadius}},
        {"negative side spin hits left (aim -z: -x)", {0, 0, -1}, -0.5f, 0, {-0.5f * kRadius, 0, 0}},
        {"top spin above centre", {0, 0, 1}, 0, 0.5f, {0, 0.5f * kRadius, 0}},
        {"draw below centre", {1, 0, 0}, 0, -0.5f, {0, -0.5f * kRadius, 0}},
        {"full side alone stops at 0.99 R", {0, 0, 1}, 1, 0, {-0.99f * kRadius, 0, 0}},
        {"side 1 and top 1 on the same diagonal at 0.99 R", {0, 0, 1}, 1, 1, {-d, d, 0}},
        {"inputs beyond 1 are clamped first", {0, 0, 1}, 3, 0, {-0.99f * kRadius, 0, 0}},
        {"an aim straight up has no side", {0, 1, 0}, 1, 0.5f, {0, 0.5f * kRadius, 0}},
        {"nor has one of zero length, and the height stays within 0.99 R",
         {0, 0, 0},
         1,
         3,
         {0, 0.99f * kRadius, 0}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(ContactOffset(c.aim, c.side, c.top, kRadius), c.offset);
    }
}

TEST(StrikeAim, OnlyItsPartAlongTheBedCountsAndTheStickTurnComesBackInRange)
{
    // Squaring 3e30 overflows a float, so the row that expects this value fails if the length is
    // taken from the raw components in single precision.
    const float h = 1.0f / std::sqrt(2.0f);
    const struct
    {
        const char* name;
        glm::vec3 aim, onBed;
    } aims[] = {
        {"along the bed it stays", {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
        {"45 degrees up keeps its line on the bed", {1, 1, 0}, {1, 0, 0}},
        {"any length gives a unit aim", {-3e30f, 2e38f, 3e30f}, {-h, 0, h}},
        {"straight up has none", {0, 1, 0}, {0, 0, 0}},
        {"straight down has none", {0, -1e38f, 0}, {0, 0, 0}},
        {"a part along the bed of 1e-5 or less is none", {1e-6f, 1, 0}, {0, 0, 0}},
        {"no aim is none", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : aims) {
        SCOPED_TRACE(c.name);
        // An impulse of length 1 turns the aim into a plain direction, and an aim with no part
        // along the bed shows up as a zero vector instead of NaN.
        ExpectNear(StrikeImpulse(AimOnBed(c.aim), 1.0f), c.onBed);
    }
    const struct
    {
        // Whole turns are dropped and the sign is kept, so -450 becomes -90. Exactly 360 and -360
        // stay as they are, which a bare fmod would turn into 0.
        glm::vec3 rotation, inRange;
    } turns[] = {
        {{0, 225, 0}, {0, 225, 0}},
        {{-90, -360, 360}, {-90, -360, 360}},
        {{-450, 720, 361}, {-90, 0, 1}},
        {{1e38f, -1e38f, 3e37f},
         {std::fmod(1e38f, 360.0f), -std::fmod(1e38f, 360.0f), std::fmod(3e37f, 360.0f)}},
    };
    for (const auto& t : turns) {
        const glm::vec3 r = StickRotationInRange(t.rotation);
        ExpectNear(r, t.inRange, 1e-3f);
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(std::abs(r[i]), 360.0f);
    }
}

TEST(StrikeImpulse, TwelveMetresASecondAtFullPowerAlongTheAim)
{
    struct Case
    {
        const char* name;
        float power;
        glm::vec3 aim;
        float speed; ///< m/s the impulse gives the cue ball
    };
    // Speed is 12 times the power, with the power held between 0 and 1.2: a power of 2 gives 1.2 *
    // 12 = 14.4. The aim of length 5 in the first row shows that its length does not scale the
    // strike.
    const Case cases[] = {
        {"full power", 1.0f, {3, 0, 4}, 12.0f},
        {"half power", 0.5f, {1, 0, 0}, 6.0f},
        {"no power", 0.0f, {1, 0, 0}, 0.0f},
        {"the release's -0.2 gives nothing", -0.2f, {1, 0, 0}, 0.0f},
        {"a power above 1.2 is capped", 2.0f, {1, 0, 0}, 14.4f},
        {"a zero aim gives no impulse", 1.0f, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float length = StrikeImpulseLength(kMass, c.power);
        const glm::vec3 impulse = StrikeImpulse(c.aim, length);
        EXPECT_NEAR(glm::length(impulse) / kMass, c.speed, 1e-4f);
        // Normalizing a zero impulse would give NaN, so the direction is compared only where there
        // is one.
        if (c.speed > 0.0f)
            ExpectNear(glm::normalize(impulse), glm::normalize(c.aim));
    }
}

TEST(SpinAfterStrike, AFortiethOfTheAngularImpulseCappedAt300)
{
    const glm::vec3 impulse{0, 0, 120.0f}; // full power along +z
    // Two fifths of m r squared, the inertia of a solid ball: 0.4 * 10 * 0.0121 = 0.0484.
    const float inertia = 0.4f * kMass * kRadius * kRadius;
    // Hit below centre: the spin is about +x... r × J = (0,-0.05,0) × (0,0,120) = (-6, 0, 0): draw.
    const glm::vec3 draw = SpinAfterImpulse({}, impulse, {0, -0.05f, 0}, kMass, kRadius);
    // That is -6 / 0.0484 * 0.025, about -3.1 rad/s.
    ExpectNear(draw, glm::vec3{-6.0f, 0, 0} / inertia * 0.025f, 1e-3f);
    EXPECT_LT(draw.x, 0.0f);
    const glm::vec3 follow = SpinAfterImpulse({}, impulse, {0, 0.05f, 0}, kMass, kRadius);
    EXPECT_GT(follow.x, 0.0f);
    // Side spin turns the ball about the vertical axis.
    const glm::vec3 side = SpinAfterImpulse({}, impulse, {0.05f, 0, 0}, kMass, kRadius);
    EXPECT_NE(side.y, 0.0f);
    EXPECT_NEAR(side.x, 0.0f, 1e-5f);
    // An off-centre hit far harder than full power is held to 300 rad/s.
    const glm::vec3 capped = SpinAfterImpulse({}, impulse * 100.0f, {0.077f, 0.077f, 0}, kMass, kRadius);
    // Uncapped, the offset of 0.1089 and the impulse of 12000 would give about 675 rad/s, so the
    // cap is what decides here.
    EXPECT_NEAR(glm::length(capped), 300.0f, 1e-2f);
}

TEST(StickYaw, StepsAndTapsWrapIntoAFullTurn)
{
    EXPECT_NEAR(TargetYawForStep(359.0f, 2.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(TargetYawForStep(1.0f, -2.0f), 359.0f, 1e-4f);
    EXPECT_NEAR(TargetYawForStep(10.0f, 0.0f), 10.0f, 1e-4f);
    struct Tap
    {
        // The target depends on the tapped angle alone: it is the negated angle wrapped into a
        // full turn, so -20 gives 20 from any yaw. The magnitude is the short way round, from 350
        // to 20 being 30 and not 330.
        float current, angle, target, magnitude;
    };
    const Tap taps[] = {
        {0, 90, 270, 90}, {0, -90, 90, 90}, {350, -20, 20, 30}, {10, 170, 190, 180}, {100, -100, 100, 0},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(testing::Message() << "tap " << t.angle << " from " << t.current);
        const TapTurn turn = TargetYawForTap(t.current, t.angle);
        EXPECT_NEAR(turn.targetYaw, t.target, 1e-3f);
        EXPECT_NEAR(turn.magnitude, t.magnitude, 1e-3f);
        EXPECT_LE(turn.magnitude, 180.0f);
    }
    // The yaw of a rotation reads back, and a yaw's aim is the stick's line.
    for (float yaw : {0.0f, 45.0f, 181.0f, 359.5f}) {
        // Yaws past 180 must come back as given, not as negative angles.
        EXPECT_NEAR(YawOf(YawRotation(yaw)), yaw, 1e-3f);
        ExpectNear(YawRotation(yaw) * glm::vec3{1, 0, 0}, AimOfYaw(yaw), 1e-5f);
    }
}

TEST(StickDrag, FivePixelsADegreeWithTheSignOfTheTouchSide)
{
    struct Case
    {
        const char* name;
        DragInput drag;
        std::optional<float> step;
    };
    // Ten pixels make two degrees. With the top camera a horizontal drag changes sign when the
    // touch is on the near side of the ball; the stick camera ignores the side. An empty step
    // means the drag does not turn the stick at all.
    const Case cases[] = {
        {"right, beyond the ball", {.dx = 1, .distance = 10, .touchZ = 1, .ballZ = 0}, 2.0f},
        {"right, near side, top camera", {.dx = 1, .distance = 10, .touchZ = -1, .ballZ = 0}, -2.0f},
        {"right, near side, stick camera",
         {.dx = 1, .distance = 10, .touchZ = -1, .ballZ = 0, .topCamera = false},
         2.0f},
        {"left, beyond the ball", {.dx = -1, .distance = 10, .touchZ = 1, .ballZ = 0}, -2.0f},
        {"up, right of the ball", {.dy = 1, .distance = 10, .touchX = 1, .ballX = 0}, -2.0f},
        {"down, right of the ball", {.dy = -1, .distance = 10, .touchX = 1, .ballX = 0}, 2.0f},
        {"vertical with the stick camera zooms instead",
         {.dy = 1, .distance = 10, .topCamera = false},
         std::nullopt},
        {"vertical with the stick camera on the wheel turns",
         {.dy = 1, .distance = 10, .touchX = -1, .topCamera = false, .aimingWheel = true},
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = DragStep(c.drag);
        // Stops the test on a mismatch, because the check below reads the expected step whenever
        // the actual one exists.
        ASSERT_EQ(step.has_value(), c.step.has_value());
        if (step)
            EXPECT_NEAR(*step, *c.step, 1e-5f);
    }
}

TEST(StickTurn, TheMagnitudeIsCappedAtTen)
{
    EXPECT_NEAR(TurnFraction(2.0f, 1.0f), 0.04f, 1e-6f);
    // Exact equality holds because a magnitude of 25 is cut to 10 before it is used.
    EXPECT_EQ(TurnFraction(2.0f, 25.0f), TurnFraction(2.0f, 10.0f));
    EXPECT_EQ(TurnFraction(2.0f, 0.0f), 0.0f);
}

} // namespace
} // namespace Pellucor::Game
