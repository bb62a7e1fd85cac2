/*
 * Plays short scenes on a real table world and checks what the ball rules make of them: stopping,
 * the break's extra push, contacts, pockets, the tray and the rack. A scene takes a fresh
 * TableApp, mostly clears it down to the balls it needs, sets the fallback state that stands in
 * for a match, launches a ball and advances in fixed steps of 0.02 s. State, flags and signal
 * handlers have to be in place before the steps that should see them. Results are read from the
 * physics world, from its contact events after single steps, or from what the connected handlers
 * collected.
 */
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/CueBallCollisionHandler.h"
#include "match/balls/Rack.h"
#include "match/balls/TableApp.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Game {
namespace {

using Testing::TableApp;

void Launch(TableApp& t, int ball, glm::vec3 position, glm::vec3 velocity)
{
    t.World().SetPosition(t.Body(ball), position);
    t.World().SetVelocity(t.Body(ball), velocity);
    // The ball may have been asleep on its spot, so it is woken once its position and velocity are
    // set and the next step moves it.
    t.World().WakeUp(t.Body(ball));
}

TEST(MatchPhysicsStopRule, ActsOnlyInTheRollingStatesAndNotInGrace)
{
    struct Case
    {
        const char* name;
        GameState state;
        bool init;
        bool justCollided;
        bool stopped;
    };
    // Each row after the first changes one condition of the first, so a failing row names the
    // condition that was not respected.
    const Case cases[] = {
        {"a shot rolling", GameState::isStrikeDone, true, false, true},
        {"the break rolling", GameState::isItCueballBreakDone, true, false, true},
        {"the 0.4 s after the strike", GameState::isItCueballBreak, true, false, false},
        {"aiming", GameState::isReadyForStrike, true, false, false},
        {"before the match begins", GameState::isStrikeDone, false, false, false},
        {"an object ball that touched something 0 s ago", GameState::isStrikeDone, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableApp t;
        t.Clear({0, 1});
        t.physics->fallbackState = c.state;
        t.physics->fallbackInit = c.init;
        const glm::vec3 centre = t.physics->Layout().centre;
        // At 0.015 m/s the ball is slow enough for the rule to stop it outright; the 0.25 m/s of
        // the next test is only damped at first.
        Launch(t, 0, centre, {0.015f, 0, 0});
        // Another ball still running, so the table is not at rest.
        Launch(t, 1, centre + glm::vec3{0, 0, 1.0f}, {1.0f, 0, 0});
        // Setting the ball's last collision to the present makes the time since it 0, which puts
        // the ball inside the grace period.
        if (c.justCollided)
            t.physics->lastCollisionTime[0] = t.app.Time().fixedTime;
        t.Steps(1);
        EXPECT_EQ(!t.World().IsAwake(t.Body(0)), c.stopped);
        // The comparison with zero is exact because the rule has to clear the velocity, not leave
        // a small remainder in a sleeping body.
        if (c.stopped)
            EXPECT_EQ(t.World().Velocity(t.Body(0)), glm::vec3{0.0f});
    }
}

TEST(MatchPhysicsStopRule, DampsASlowBallAndReportsRestOnce)
{
    TableApp t;
    t.Clear({0, kCueBallIndex});
    t.physics->fallbackState = GameState::isStrikeDone;
    const glm::vec3 centre = t.physics->Layout().centre;
    Launch(t, 0, centre, {0.25f, 0, 0});
    std::vector<GameState> reports;
    t.physics->allBallsStopped.Connect([&](GameState s) { reports.push_back(s); });
    t.Steps(1);
    // One damping gives 0.25 × 0.85 = 0.2125 m/s and the cloth can only take more, so the limit of
    // 0.215 leaves a narrow margin above it.
    EXPECT_LT(glm::length(t.World().Velocity(t.Body(0))), 0.25f * 0.86f) << "damped by 0.85 and the cloth";
    EXPECT_TRUE(reports.empty());
    // 60 steps are 1.2 s, enough to come to rest and stay there for a while. Nothing here clears
    // isProcessingTurnCompletion, so the later steps at rest must not report again.
    t.Steps(60);
    ASSERT_EQ(reports.size(), 1u) << "the rest is reported once, until the completion clears the flag";
    EXPECT_EQ(reports[0], GameState::isStrikeDone);
    EXPECT_TRUE(t.physics->isProcessingTurnCompletion);
    EXPECT_TRUE(t.physics->AreAllBallsStopped());
}

TEST(MatchPhysicsStopRule, ABallInTheAirIsNeverAtRestNotEvenAtTheTopOfItsFlight)
{
    // Thrown up 2 m over the table: its speed passes zero at the top, far below the stop speed.
    TableApp t;
    t.Clear({kCueBallIndex});
    t.physics->fallbackState = GameState::isStrikeDone;
    const float rest = t.physics->Layout().restHeight;
    // The upward speed is sqrt(2gh), about 6.26 m/s for h = 2 m, which gives a flight of roughly
    // 1.3 s or 64 steps.
    Launch(t, kCueBallIndex, t.physics->Layout().centre + glm::vec3{0.3f, 0.0f, 0.2f},
           {0.0f, std::sqrt(2.0f * 9.81f * 2.0f), 0.0f});
    // The handler notes the height at the moment of the report, so a report given in the air would
    // show up as a large value even if the ball landed later.
    std::vector<float> heightsAtRest;
    t.physics->allBallsStopped.Connect(
        [&](GameState) { heightsAtRest.push_back(t.World().Position(t.Body(kCueBallIndex)).y - rest); });
    float top = 0.0f;
    bool everSlowAloft = false;
    for (int step = 0; step < 600 && heightsAtRest.empty(); ++step) {
        t.Steps(1);
        const float height = t.World().Position(t.Body(kCueBallIndex)).y - rest;
        top = std::max(top, height);
        // Under gravity the speed stays below 0.3 m/s for about 0.03 s on either side of the top,
        // some 0.06 s in all, so steps of 0.02 s cannot miss it.
        everSlowAloft |= height > 1.0f && glm::length(t.World().Velocity(t.Body(kCueBallIndex))) < 0.3f;
        if (height > 0.01f)
            EXPECT_FALSE(t.physics->AreAllBallsStopped()) << "step " << step;
    }
    EXPECT_GT(top, 1.5f) << "it flew";
    EXPECT_TRUE(everSlowAloft) << "and was slow at the top";
    ASSERT_EQ(heightsAtRest.size(), 1u) << "it landed and the rest was reported";
    EXPECT_LE(heightsAtRest[0], MatchPhysics::kOnTheBedTolerance);

    // A ball left asleep above the bed (a table put down so) falls before any rest.
    TableApp u;
    u.Clear({kCueBallIndex});
    u.physics->fallbackState = GameState::isStrikeDone;
    u.physics->PlaceBall(kCueBallIndex, u.physics->Layout().centre + glm::vec3{0.0f, 2.0f, 0.0f});
    int reports = 0;
    u.physics->allBallsStopped.Connect([&](GameState) { ++reports; });
    // 5 steps are 0.1 s, in which a falling ball drops only about 5 cm of its 2 m. It is still far
    // above the bed, so it must be awake and no rest may have been reported.
    u.Steps(5);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(u.World().IsAwake(u.Body(kCueBallIndex)));
    for (int step = 0; step < 400 && reports == 0; ++step)
        u.Steps(1);
    EXPECT_EQ(reports, 1);
    // The rest height was read from the first table; both load the same scene, so it holds for
    // this one too.
    EXPECT_LE(u.World().Position(u.Body(kCueBallIndex)).y, rest + MatchPhysics::kOnTheBedTolerance);
}

// The impulses of an ordinary collision are equal and opposite and cancel in this sum. What
// differs between a run with the push and one without is therefore the push itself.
float MomentumX(TableApp& t)
{
    float sum = 0.0f;
    for (int i : {0, 1})
        sum += t.World().Mass(t.Body(i)) * t.World().Velocity(t.Body(i)).x;
    return sum;
}

/// Steps until a contact between two balls begins; false when none does within `steps`.
bool StepUntilBallContact(TableApp& t, Physics::BodyId body, int steps)
{
    // Returns straight after the step in which the contact begins, so the caller measures the
    // balls before cloth or cushions have changed them much.
    for (int step = 0; step < steps; ++step) {
        t.Steps(1);
        for (const auto& e : t.World().ContactEvents())
            if (e.phase == Physics::ContactPhase::Enter && e.other.kind == Physics::ColliderKind::Body &&
                e.Involves(body))
                return true;
    }
    return false;
}

TEST(BreakPush, OnlyInTheBreaksFirstFortiethsDoesAContactAddAPush)
{
    struct Case
    {
        GameState state;
        int stepsBefore; ///< physics steps between the strike and the launch
    };
    // The second case is the baseline without a push. The third waits 25 × 0.02 = 0.5 s, past the
    // 0.4 s in which the push acts.
    const Case cases[3] = {{GameState::isItCueballBreak, 0},
                           {GameState::isReadyForStrike, 0},
                           {GameState::isItCueballBreak, 25}};
    float after[3] = {};
    for (int k = 0; k < 3; ++k) {
        TableApp t;
        t.Clear({0, 1});
        t.physics->fallbackState = cases[k].state;
        // The strike has to come before the waiting steps, since the push period is counted from
        // it.
        t.physics->StrikeApplied();
        t.Steps(cases[k].stepsBefore);
        const glm::vec3 centre = t.physics->Layout().centre;
        Launch(t, 0, centre - glm::vec3{0.5f, 0, 0}, {2.0f, 0, 0});
        t.World().SetPosition(t.Body(1), centre);
        // 19 steps are 0.38 s, so together with no waiting steps the contact falls inside the 0.4
        // s. At 2 m/s the 0.5 m between the centres needs about 13 steps at most.
        ASSERT_TRUE(StepUntilBallContact(t, t.Body(1), 19));
        after[k] = MomentumX(t);
    }
    // The struck ball, nearly at rest, gives the least push (0.5 N·s); the other, at about 1.2 m/s, gives
    // 0.6 of 12 N·s capped at 8.
    EXPECT_NEAR(after[0] - after[1], 8.5f, 0.6f) << "each ball pushes the other along its own travel";
    EXPECT_NEAR(after[2], after[1], 1e-3f) << "0.4 s after the strike the push is over";
}

TEST(BreakPush, ARackAtRestIsNotPushedApartBeforeTheBreak)
{
    TableApp t;
    t.physics->fallbackState = GameState::isItCueballBreak;
    SettingBallServer(t.app);
    std::array<glm::vec3, kBallCount> before{};
    for (int i = 0; i < kBallCount; ++i)
        before[static_cast<std::size_t>(i)] = t.World().Position(t.Body(i));
    // A nudge wakes the rack's last row, as a ball settling or a carried cue ball put down might.
    t.World().WakeUp(t.Body(0));
    // 2 s in the break state without StrikeApplied: the touching balls of the rack must not set
    // off the push merely because the state allows it.
    t.Steps(100);
    for (int i = 0; i < kBallCount; ++i)
        EXPECT_LE(glm::length(t.World().Position(t.Body(i)) - before[static_cast<std::size_t>(i)]), 1e-3f)
            << BallName(i);
}

TEST(CueBallContacts, CushionCapsTheSpinAndFirstHitIsReported)
{
    TableApp t;
    t.Clear({kCueBallIndex, 3});
    const auto& layout = t.physics->Layout();
    const glm::vec3 centre = layout.centre;
    // Straight at the +z cushion, clear of the side pocket, with hard side spin.
    Launch(t, kCueBallIndex, centre + glm::vec3{1.0f, 0, 0}, {0, 0, 4.0f});
    // The cloth hardly slows spin about the vertical axis, so a fall from 140 to 50 rad/s by the
    // step of the contact must come from the cushion.
    t.World().SetAngularVelocity(t.Body(kCueBallIndex), {0, 140.0f, 0});
    bool touched = false;
    for (int step = 0; step < 200 && !touched; ++step) {
        t.Steps(1);
        for (const auto& e : t.World().ContactEvents())
            touched |= e.phase == Physics::ContactPhase::Enter && e.other.kind == Physics::ColliderKind::Wall;
    }
    ASSERT_TRUE(touched);
    EXPECT_LE(glm::length(t.World().AngularVelocity(t.Body(kCueBallIndex))), 50.0f + 1e-3f);

    std::vector<int> hits;
    t.physics->cueBallHitBall.Connect([&](int ball) { hits.push_back(ball); });
    t.World().SetPosition(t.Body(3), centre + glm::vec3{1.0f, 0, 0});
    Launch(t, kCueBallIndex, centre, {3.0f, 0, 0});
    // Clears the spin left from the cushion, so that the second shot runs straight at ball 3. It
    // covers the 1 m in about 17 of the 30 steps.
    t.World().SetAngularVelocity(t.Body(kCueBallIndex), glm::vec3{0.0f});
    t.Steps(30);
    EXPECT_EQ(hits, std::vector<int>{3});

    // While the server's completion runs, contacts are no longer counted.
    t.physics->isProcessingTurnCompletion = true;
    t.World().SetPosition(t.Body(3), centre + glm::vec3{0, 0, 1.0f});
    Launch(t, kCueBallIndex, centre, {0, 0, 3.0f});
    t.Steps(30);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(CueBallContacts, SpinPassesAQuarterToTheObjectBall)
{
    TableApp t;
    t.Clear({kCueBallIndex, 2});
    const glm::vec3 centre = t.physics->Layout().centre;
    // A cut, so that the cue ball keeps the speed for its spin handling.
    t.World().SetPosition(t.Body(2), centre + glm::vec3{0.6f, 0, 0.12f});
    Launch(t, kCueBallIndex, centre, {3.0f, 0, 0});
    // Spin about the vertical axis: the cloth barely touches it, so the share is plain to see.
    t.World().SetAngularVelocity(t.Body(kCueBallIndex), {0, 40.0f, 0});
    glm::vec3 before{0.0f};
    for (int step = 0; step < 100; ++step) {
        // Overwritten ahead of every step, so when the loop breaks it holds the spin the cue ball
        // had just before the contact.
        before = t.World().AngularVelocity(t.Body(kCueBallIndex));
        t.Steps(1);
        bool hit = false;
        for (const auto& e : t.World().ContactEvents())
            hit |= e.phase == Physics::ContactPhase::Enter && e.Involves(t.Body(2));
        if (hit)
            break;
    }
    const glm::vec3 objectSpin = t.World().AngularVelocity(t.Body(2));
    // With 40 rad/s before the contact, the object ball should get about 10 and the cue ball keep
    // about 30, each within 2.
    EXPECT_NEAR(objectSpin.y, 0.25f * before.y, 0.05f * before.y);
    EXPECT_NEAR(t.World().AngularVelocity(t.Body(kCueBallIndex)).y, 0.75f * before.y, 0.05f * before.y);
}

TEST(CueBallContacts, AHeldCueBallStopsWhatTouchesIt)
{
    TableApp t;
    t.Clear({kCueBallIndex, 4});
    const glm::vec3 centre = t.physics->Layout().centre;
    t.World().SetPosition(t.Body(kCueBallIndex), centre);
    Launch(t, 4, centre + glm::vec3{1.0f, 0, 0}, {-3.0f, 0, 0});
    // Marks the cue ball as held before ball 4 arrives, about a third of a second into the run.
    // The cue ball must then take no speed from the hit, and ball 4 must end asleep instead of
    // rebounding.
    t.physics->BallObject(kCueBallIndex)->GetComponent<CueBallCollisionHandler>()->isCueBallPressed = true;
    t.Steps(30);
    EXPECT_FALSE(t.World().IsAwake(t.Body(4)));
    EXPECT_EQ(t.World().Velocity(t.Body(kCueBallIndex)), glm::vec3{0.0f});
}

TEST(Pockets, ABallThatDropsIsReportedWithItsPocket)
{
    TableApp t;
    t.Clear({5});
    const auto& pocket = t.physics->Layout().pockets[0];
    const glm::vec3 centre = t.physics->Layout().centre;
    // The height is left out of the direction, so the ball runs level towards the pocket.
    const glm::vec3 toPocket =
        glm::normalize(glm::vec3{pocket.centre.x - centre.x, 0, pocket.centre.z - centre.z});
    std::vector<std::pair<int, int>> drops;
    t.physics->ballEnteredPocket.Connect([&](int ball, int index) { drops.emplace_back(ball, index); });
    Launch(t, 5, glm::vec3{pocket.centre.x, centre.y, pocket.centre.z} - toPocket * 1.0f, toPocket * 3.0f);
    // The 1 m run takes about 0.35 s of these 3 s; the remaining steps show that one drop is not
    // reported twice.
    t.Steps(150);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_pair(5, 0));
}

TEST(TrayGlide, ThePottedBallGlidesToItsPlaceAndStaysThere)
{
    TableApp t;
    t.Clear({6});
    auto* handler = t.physics->BallObject(6)->GetComponent<BallCollisionHandler>();
    const auto& layout = t.physics->Layout();
    // Without gravity the first step's change of distance comes from the glide alone and not from
    // a fall.
    t.World().SetGravity(t.Body(6), false);
    t.physics->PlaceBall(6, layout.trayStart);
    handler->StartTrayMovementForPottedBall(layout.trayEnd);
    const float start = glm::length(layout.trayEnd - layout.trayStart);
    t.Steps(1);
    const float after = glm::length(layout.trayEnd - t.World().Position(t.Body(6)));
    EXPECT_NEAR(after, start * (1.0f - 0.9f * 0.02f), 1e-3f) << "a share of 0.9 × the step of the way";
    // Each step leaves 0.982 of the way, so the distance shrinks without ever reaching zero and
    // the handler has to finish at a tolerance. After finishing it drops its target, makes the
    // body kinematic, so that contacts no longer move it, and disables itself.
    t.Steps(600);
    EXPECT_FALSE(handler->isTargetSet);
    EXPECT_TRUE(t.World().IsKinematic(t.Body(6)));
    EXPECT_FALSE(handler->Enabled());
    EXPECT_LE(glm::length(layout.trayEnd - t.World().Position(t.Body(6))), 0.1f);
    EXPECT_EQ(t.physics->BallObject(6)->Position(), t.World().Position(t.Body(6))) << "the object follows";
}

TEST(Rack, TheServerRacksEveryBallAtRestOnASpot)
{
    TableApp t;
    const auto rack = SettingBallServer(t.app);
    const auto& spots = t.physics->Layout().rackSpots;
    for (std::size_t spot = 0; spot < rack.size(); ++spot) {
        const int ball = rack[spot];
        ASSERT_GE(ball, 0);
        // Exact equality also rules out a ball listed twice, as it cannot lie on two different
        // spots.
        EXPECT_EQ(t.World().Position(t.Body(ball)), spots[spot]);
        EXPECT_FALSE(t.World().IsAwake(t.Body(ball)));
        EXPECT_EQ(t.physics->BallObject(ball)->Position(), spots[spot]);
    }
    EXPECT_EQ(rack[7], kEightBallIndex);
}

} // namespace
} // namespace Pellucor::Game
