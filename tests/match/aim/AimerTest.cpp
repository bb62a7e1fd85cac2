/*
 * Tests the aiming help in three stages: the search for what the cue ball meets first, the lines
 * drawn from that result, and the component that applies both to a table. The first two stages
 * need no table, since Query builds their input by hand with a fixed start and direction. The last
 * runs on Testing::TableApp and reads the component's public state.
 */
#include "match/aim/Aimer.h"
#include "match/aim/GeometrySlave.h"
#include "match/balls/TableApp.h"
#include "match/cue/CueStickManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellucor::Game {
namespace {

// The distance between two ball centres at contact. Used as a target's circle radius, it lets the
// cue ball be treated as a point: where its path enters the circle, the ghost ball's centre lies.
constexpr float kTwoRadii = 0.22f;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// A cue ball at the origin aiming along +x, a cushion line across the aim at `railX`, and balls.
AimQuery Query(float railX, std::vector<Circle> balls, bool mayHit = true)
{
    AimQuery q;
    q.cueBall = {0, 0};
    q.aim = {1, 0};
    // A railX of 0 leaves the query without a cushion.
    if (railX > 0)
        q.rails = {{{railX, -5}, {railX, 5}}};
    // Sorted here, so a case may list its balls in any order; the two-ball case gives the farther
    // one first.
    q.circles = SortCirlcesByDistanceWithPoint(balls, q.cueBall);
    q.mayHit = [mayHit](const std::string&) { return mayHit; };
    // A fake cast that lands 42 units along the aim, far beyond every ball and cushion in the
    // cases, so a ghost at {42, 0} shows that the fallback was used.
    q.rayHit = [](Vec2 u) { return u * 42.0f; };
    return q;
}

TEST(AimFirstContact, BallsCushionsAndTies)
{
    // The circle is entered slightly inside its radius: 0.22 × (1 − 0.010092) ≈ 0.21778, so a ball
    // at x = 2 puts the ghost at about x = 1.78222.
    const float inside = kTwoRadii * (1.0f - 0.010092f);
    struct Case
    {
        const char* name;
        AimQuery query;
        AimVisualizeType kind;
        Vec2 ghost;
    };
    const Case cases[] = {
        {"a ball before the cushion",
         Query(5, {{"Solid1", {2, 0}, kTwoRadii}}),
         AimVisualizeType::HitTargetBall,
         {2 - inside, 0}},
        {"the cushion before a ball",
         Query(1.5f, {{"Solid1", {2, 0}, kTwoRadii}}),
         AimVisualizeType::HitRail,
         {1.5f, 0}},
        {"a cushion at the ball's distance wins",
         Query(2 - inside, {{"Solid1", {2, 0}, kTwoRadii}}),
         AimVisualizeType::HitRail,
         {2 - inside, 0}},
        {"a ball behind does not count",
         Query(3, {{"Solid1", {-2, 0}, kTwoRadii}}),
         AimVisualizeType::HitRail,
         {3, 0}},
        {"the opponent's ball is restricted",
         Query(5, {{"Stripe9", {2, 0.1f}, kTwoRadii}}, false),
         AimVisualizeType::NotHitTargetBall,
         {0, 0}},
        {"nothing at all falls back to the ray cast", Query(0, {}), AimVisualizeType::HitNothing, {42, 0}},
        {"the nearer of two balls",
         Query(5, {{"Solid2", {3, 0}, kTwoRadii}, {"Solid1", {2, 0.05f}, kTwoRadii}}),
         AimVisualizeType::HitTargetBall,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AimResult r = FindFirstContact(c.query);
        EXPECT_EQ(r.kind, c.kind);
        // {0, 0} marks a case whose ghost position is not checked.
        if (c.ghost != Vec2{0, 0})
            ExpectNear(r.ghost, c.ghost);
    }
    // The indices follow the order of the cases: 6 is the pair of balls, 4 the opponent's ball. A
    // case inserted before them shifts both.
    const AimResult nearer = FindFirstContact(cases[6].query);
    EXPECT_EQ(nearer.ballName, "Solid1");
    const AimResult restricted = FindFirstContact(cases[4].query);
    // For a restricted ball only the cue direction is set; the object ball's fields stay empty and
    // must not be dereferenced.
    EXPECT_TRUE(restricted.cueDirection);
    EXPECT_FALSE(restricted.objectBall);
    EXPECT_FALSE(restricted.objectDirection);
}

TEST(AimFirstContact, ACushionSendsTheCueBallBackMirrored)
{
    AimQuery q = Query(0, {});
    // Not of unit length on purpose of the geometry alone: the path x = y meets the line y = 2 at
    // (2, 2), and the cushion flips the y part, turning (1, 1) into (1, −1).
    q.aim = {1, 1};
    q.rails = {{{-5, 2}, {5, 2}}};
    const AimResult r = FindFirstContact(q);
    ASSERT_EQ(r.kind, AimVisualizeType::HitRail);
    ExpectNear(r.ghost, {2, 2});
    ExpectNear(*r.cueDirection, glm::normalize(Vec2{1, -1}));
}

TEST(AimDrawing, LineLengthsFollowTheCut)
{
    const AimLengths lengths;
    // A straight hit: the object ball runs on at full length, the cue ball's line is 0.3 of its longest.
    const AimResult straight = FindFirstContact(Query(5, {{"Solid1", {2, 0}, kTwoRadii}}));
    const AimDrawing full = DrawAim(straight, {0, 0}, {1, 0}, lengths);
    ASSERT_TRUE(full.objectLine && full.cueLine);
    EXPECT_NEAR(glm::length(full.objectLine->second - full.objectLine->first), 1.0f, 1e-4f);
    // The longest cue line is 0.9 by default, so a straight hit draws 0.3 × 0.9 = 0.27.
    EXPECT_NEAR(glm::length(full.cueLine->second - full.cueLine->first), 0.3f * 0.9f, 1e-4f);
    ExpectNear(full.objectLine->first, {2, 0});
    // A thin cut: the cue ball runs on nearly along the aim, the object ball's line is short.
    const AimResult thin = FindFirstContact(Query(5, {{"Solid1", {2, 0.21f}, kTwoRadii}}));
    // The ball lies 0.21 off the aim and the effective radius is about 0.21778, so the path barely
    // enters the circle, for a cut of about 75 degrees.
    const AimDrawing cut = DrawAim(thin, {0, 0}, {1, 0}, lengths);
    ASSERT_TRUE(cut.objectLine && cut.cueLine);
    EXPECT_LT(glm::length(cut.objectLine->second - cut.objectLine->first), 0.5f);
    EXPECT_GT(glm::length(cut.cueLine->second - cut.cueLine->first), 0.8f);
    // The cue ball leaves on the side of the aim, at right angles to the line of centres.
    EXPECT_NEAR(glm::dot(*thin.cueDirection, thin.ghost - *thin.objectBall), 0.0f, 1e-4f);
    // The right angle alone allows two opposite directions; the positive dot product picks the
    // forward one.
    EXPECT_GT(glm::dot(*thin.cueDirection, Vec2{1, 0}), 0.0f);
}

TEST(AimerComponent, VisibilityByKindAndTheStrikeCheck)
{
    Testing::TableApp t;
    auto* aimer = Aimer::Instance(t.app);
    ASSERT_TRUE(aimer);
    // Set by hand before any Refresh, so that SetVisibility is tested apart from the search.
    aimer->m_aimVisualType = AimVisualizeType::NotHitTargetBall;
    aimer->SetVisibility(true);
    EXPECT_TRUE(aimer->restrictedShown);
    EXPECT_FALSE(aimer->ghostShown);
    EXPECT_FALSE(aimer->targetLineEnabled);
    EXPECT_TRUE(aimer->cueLineEnabled);
    aimer->SetVisibility(false);
    EXPECT_FALSE(aimer->restrictedShown || aimer->ghostShown || aimer->aimLineEnabled ||
                 aimer->cueLineEnabled);

    // The stick stands on the head spot aiming along +x, at the rack's apex.
    aimer->Refresh();
    EXPECT_NEAR(aimer->m_aimDirection.x, 1.0f, 1e-5f);
    EXPECT_EQ(aimer->m_aimVisualType, AimVisualizeType::HitTargetBall);
    EXPECT_EQ(aimer->result.ballName, "Stripe15") << "ball 14 stands on the apex";
    EXPECT_TRUE(aimer->IsValidStrike({1, 0, 0}, "Stripe15"));
    // The accepted deviation ends somewhere between 4.9 and 6 degrees; `five` holds 4.9.
    const float six = glm::radians(6.0f), five = glm::radians(4.9f);
    EXPECT_FALSE(aimer->IsValidStrike({std::cos(six), 0, std::sin(six)}, ""));
    EXPECT_TRUE(aimer->IsValidStrike({std::cos(five), 0, std::sin(five)}, ""));
    EXPECT_FALSE(aimer->IsValidStrike({std::cos(five), 0, std::sin(five)}, "Solid1"))
        << "within the angle, but the line misses that ball";
}

} // namespace
} // namespace Pellucor::Game
