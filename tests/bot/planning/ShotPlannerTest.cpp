/*
 * Tests the shot planner from candidate list to power: which direct and bank shots are found, how
 * they are scored and boosted by rollouts, and what power is estimated or searched for. Passing no
 * simulator gives the raw scores, so tests that compare with a formula leave it out. One test
 * replays the planned shot in a full physics table, and the last feeds in broken positions to see
 * that planning still ends normally.
 */
#include "BotTableFixture.h"

#include "bot/planning/CueBallPlacement.h"
#include "bot/planning/PocketChoice.h"
#include "bot/planning/ShotPlanner.h"
#include "bot/planning/SimProxy.h"
#include "engine/physics/World.h"
#include "engine/runtime/App.h"
#include "match/table/TableWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Pellucor::Bot {
namespace {

using namespace Testing;

// Shares the log, the rollout simulator and the tuning between the tests; each test gets fresh
// ones and may change the tuning freely.
class ShotPlannerTest : public ::testing::Test
{
protected:
    ShotPlannerTest()
    {
        // The captured lines are what the tests search with Contains, so capture has to be on
        // before the planner runs.
        app.Log().SetCapture(true);
        // Tables in these tests all start from EmptyTable, so its pockets fit every rollout.
        sim.Init(EmptyTable().pockets);
    }

    static glm::vec3 At(glm::vec2 p) { return {p.x, Layout().restHeight, p.y}; }
    /// The contact point the planner uses to send the ball at `to`.
    static glm::vec3 GhostFor(glm::vec2 ball, glm::vec2 to)
    {
        // The cue ball's centre at contact: 2 x 0.11 x 0.95 = 0.209 m from the ball, on the side
        // away from `to`.
        return At(ball) - glm::normalize(At(to) - At(ball)) * (2.0f * Numbers().ball.radius * 0.95f);
    }
    // Candidates carry no mark for direct or bank. A direct one is told by its contact point,
    // which lies on the line from the pocket through the ball; a bank aims the ball elsewhere.
    static bool IsDirect(const BotTable& table, const ShotCandidate& c)
    {
        const glm::vec2 b = Plane(table.Ball(c.ball)->position);
        return glm::length(c.ghostPos - GhostFor(b, PocketPoint(c.pocket))) < 1e-4f;
    }
    // The result points into `list`, so the list must outlive it; null means that no such shot was
    // found.
    static const ShotCandidate* FindShot(const BotTable& table, const std::vector<ShotCandidate>& list,
                                         int ball, int pocket, bool direct)
    {
        for (const ShotCandidate& c : list)
            if (c.ball == ball && c.pocket == pocket && IsDirect(table, c) == direct)
                return &c;
        return nullptr;
    }

    App app;
    // Declared after `app` because it is built from it: members are constructed in this order and
    // destroyed in reverse.
    SimProxy sim{app};
    BotTuning tuning;
};

/// Ball 3 on the line to the foot-right corner pocket, the cue ball 1.5 m behind it.
BotTable StraightPot()
{
    BotTable table = EmptyTable();
    const glm::vec2 ball{2.0f, 0.8f};
    Put(table, 3, ball);
    // Pocket, ball and cue ball share one line, so the cut is zero and the contact point lies 1.5
    // - 0.209 = 1.291 m from the cue ball.
    Put(table, kCue, ball + glm::normalize(ball - PocketPoint(3)) * 1.5f);
    table.targets = {3};
    return table;
}

TEST_F(ShotPlannerTest, AStraightPotIsFoundBoostedAndDropsOnTheRealTable)
{
    const BotTable table = StraightPot();
    const auto raw = BuildShotCandidates(app, table, tuning, nullptr, std::nullopt);
    const auto boosted = BuildShotCandidates(app, table, tuning, &sim, std::nullopt);
    ASSERT_FALSE(boosted.empty());
    const ShotCandidate& best = boosted.front();
    EXPECT_EQ(best.ball, 3);
    EXPECT_EQ(best.pocket, 3);
    EXPECT_TRUE(IsDirect(table, best));
    EXPECT_NEAR(best.dCueGhost, 1.5f - 2.0f * Numbers().ball.radius * 0.95f, 1e-4f);
    // The same shot is looked up in the list made without rollouts, because sorting by boosted
    // score may have changed its place.
    const ShotCandidate* unboosted = FindShot(table, raw, 3, 3, true);
    ASSERT_NE(unboosted, nullptr);
    EXPECT_NEAR(best.score, 1.8f * unboosted->score, 1e-5f) << "the rollout pots it";
    EXPECT_TRUE(
        std::is_sorted(boosted.begin(), boosted.end(),
                       [](const ShotCandidate& a, const ShotCandidate& b) { return a.score > b.score; }));
    EXPECT_TRUE(app.Log().Contains("BilliardBot: BuildShotCandidates raw -> " + std::to_string(raw.size()) +
                                   " candidates."));
    // The count is the raw one again: the boost changes scores and order but drops nothing.
    EXPECT_TRUE(app.Log().Contains("BilliardBot: BuildShotCandidates finished -> " +
                                   std::to_string(raw.size()) + " candidates (after sim boost)."));

    const auto power = FindPowerForCandidate(app, table, tuning, &sim, best);
    ASSERT_TRUE(power);
    EXPECT_GE(*power, tuning.minPower);
    EXPECT_LE(*power, tuning.maxPower);
    EXPECT_TRUE(app.Log().Contains("Bot: FindPowerForCandidate (fast) -> pocketed simP="));

    // Struck along the planned line at that power on the real table, with its cloth, cushions and
    // pockets, the ball drops into the planned pocket.
    Physics::World world(Table::MakeWorldDef(Numbers()));
    Table::BuildTable(world, Numbers());
    const Physics::BodyId cue =
        world.CreateBody(Table::MakeBallDef(Numbers(), Table::BallKind::Cue, table.CuePosition()));
    const Physics::BodyId ball =
        world.CreateBody(Table::MakeBallDef(Numbers(), Table::BallKind::Object, table.Ball(3)->position));
    const glm::vec3 aim = glm::normalize(best.ghostPos - table.CuePosition());
    // Dividing the impulse by the mass leaves a speed of power x 12 m/s, the same full speed that
    // EmptyTable gives the planner. A power of 0.5 starts the cue ball at 6 m/s.
    world.AddImpulse(cue, aim * (Numbers().ball.mass * *power * 12.0f));
    // Runs until both balls sleep, with 1000 steps of 0.02 s, or 20 s, as the limit.
    for (int step = 0; step < 1000 && (world.IsAwake(cue) || world.IsAwake(ball)); ++step)
        world.Step(0.02f);
    const int hole = world.HeldByHole(ball);
    ASSERT_GE(hole, 0) << "the ball stayed on the table";
    // The hole is compared by position, so the test does not depend on holes and pockets being
    // numbered alike.
    EXPECT_LT(glm::length(world.Bed()->holes[static_cast<std::size_t>(hole)].centre - PocketPoint(3)), 0.01f);
    EXPECT_LT(world.HeldByHole(cue), 0) << "the cue ball stays up";
}

TEST_F(ShotPlannerTest, ADirectScoreFollowsDistanceCutAndTheCloseContactFactor)
{
    // Straight on, so the cut is 0 and the score is 0.4/(1 + 0.6 d + 0.3 W) + 0.45 + 0.15 clamp01(1.5 - 0.2
    // W).
    const glm::vec2 ball{2.0f, 0.8f};
    const float w = glm::length(ball - PocketPoint(3));
    const glm::vec3 ghost = GhostFor(ball, PocketPoint(3));
    // The cue ball is moved back along the shot line, so only the distance d changes between
    // calls. A missing shot gives -1, which the always positive formula can never match.
    const auto scoreWithCueBehindGhost = [&](float d) {
        BotTable table = EmptyTable();
        Put(table, 3, ball);
        Put(table, kCue, Plane(ghost) + glm::normalize(ball - PocketPoint(3)) * d);
        table.targets = {3};
        const auto list = BuildShotCandidates(app, table, tuning, nullptr, 3);
        const ShotCandidate* c = FindShot(table, list, 3, 3, true);
        return c ? c->score : -1.0f;
    };
    // Here d runs from cue ball to contact point and w from ball to pocket. For d = 1 and w = 1 it
    // gives 0.4 / 1.9 + 0.45 + 0.15 = 0.81. The last term is full up to w = 2.5 and gone from 7.5.
    const auto formula = [&](float d) {
        return 0.4f / (1.0f + 0.6f * d + 0.3f * w) + 0.45f + 0.15f * std::clamp(1.5f - 0.2f * w, 0.0f, 1.0f);
    };
    EXPECT_NEAR(scoreWithCueBehindGhost(1.0f), formula(1.0f), 1e-3f);
    // 0.06 and 0.04 lie on either side of the 0.05 m limit, so the 0.9 factor must be missing here
    // and present in the next check.
    EXPECT_NEAR(scoreWithCueBehindGhost(0.06f), formula(0.06f), 1e-3f);
    EXPECT_NEAR(scoreWithCueBehindGhost(0.04f), 0.9f * formula(0.04f), 1e-3f) << "closer than 0.05 m";
}

TEST_F(ShotPlannerTest, ACueBallOnTheContactPointGetsNoDirectShotButBanksAreTried)
{
    BotTable table = EmptyTable();
    const glm::vec2 ball{1.0f, 0.0f};
    Put(table, 3, ball);
    // Half a centimetre from the contact point there is hardly a direction left to aim along. The
    // 0.04 m of the scoring test still yields a direct shot; this does not.
    Put(table, kCue, Plane(GhostFor(ball, PocketPoint(3))) + glm::vec2{0.005f, 0.0f});
    table.targets = {3};
    const auto list = BuildShotCandidates(app, table, tuning, nullptr, std::nullopt);
    EXPECT_EQ(FindShot(table, list, 3, 3, true), nullptr);
    EXPECT_NE(FindShot(table, list, 3, 3, false), nullptr);
    EXPECT_NE(FindShot(table, list, 3, 2, true), nullptr) << "other pockets still have their direct shot";
}

TEST_F(ShotPlannerTest, BankShotsComeOffTheCushionIntoThePocketOncePerBallAndPocket)
{
    BotTable table = EmptyTable();
    const glm::vec2 ball{1.0f, 0.0f};
    Put(table, 3, ball);
    Put(table, 11, glm::mix(ball, PocketPoint(4), 0.5f)); // on the direct line to the right side pocket
    Put(table, kCue, {-1.5f, -0.3f});
    table.targets = {3};
    const auto list = BuildShotCandidates(app, table, tuning, nullptr, std::nullopt);
    EXPECT_EQ(FindShot(table, list, 3, 4, true), nullptr) << "blocked";
    ASSERT_NE(FindShot(table, list, 3, 4, false), nullptr) << "a bank instead";

    // Counts banks per ball and pocket: several cushions may offer a way into the same pocket, but
    // only one candidate may remain.
    std::map<std::pair<int, int>, int> banks;
    for (const ShotCandidate& c : list) {
        if (IsDirect(table, c))
            continue;
        ++banks[{c.ball, c.pocket}];
        // The ball leaves along v, meets a cushion line, and the mirror of v in that cushion runs on into
        // the pocket.
        const glm::vec2 b = Plane(table.Ball(c.ball)->position);
        // The struck ball leaves along the line from the contact point through its own centre.
        const glm::vec2 v = glm::normalize(b - Plane(c.ghostPos));
        bool intoPocket = false;
        // A candidate does not say which cushion it uses, so each cushion that the path cuts is
        // tried and one good reflection is enough.
        for (const Game::LineSegment2D& rail : table.rails)
            if (const auto k = rail.CutPoint(Game::StraightRay2D(b, v))) {
                const glm::vec2 out = rail.ReflectVector(v);
                intoPocket = intoPocket || Game::AngleBetween(out, PocketPoint(c.pocket) - *k) < 0.1f;
            }
        EXPECT_TRUE(intoPocket) << "ball " << c.ball << " pocket " << c.pocket;
        // For a bank this is not the length of the path by way of the cushion, which matters to
        // anything that reads it as travel.
        EXPECT_NEAR(c.dObjPocket, glm::length(b - PocketPoint(c.pocket)), 1e-4f) << "straight distance";
    }
    // Keeps the checks above from passing on a list without banks.
    EXPECT_GE(banks.size(), 3u);
    for (const auto& [key, count] : banks)
        EXPECT_EQ(count, 1) << "ball " << key.first << " pocket " << key.second;
}

TEST_F(ShotPlannerTest, ABoxedInBallHasNoShotAtAll)
{
    BotTable table = EmptyTable();
    const glm::vec2 ball{0.5f, 0.2f};
    Put(table, 3, ball);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.7853982f;
        Put(table, 8 + k, ball + 0.24f * glm::vec2{std::cos(a), std::sin(a)});
    }
    Put(table, kCue, {-2.0f, 0.0f});
    table.targets = {3};
    EXPECT_TRUE(BuildShotCandidates(app, table, tuning, &sim, std::nullopt).empty());
    // The raw count is already zero, so the shots are ruled out by the blocked paths and not by
    // the rollouts.
    EXPECT_TRUE(app.Log().Contains("BilliardBot: BuildShotCandidates raw -> 0 candidates."));
}

TEST_F(ShotPlannerTest, OnlyTheCalledPocketAndTheAllowedGroupArePlannedFor)
{
    BotTable table = SpreadTable();
    // The group test sees only the ball's name, so this relies on the names that MakeBall takes
    // from BallName. The solids are indices 0 to 6.
    table.checkGroupType = [](const std::string& name) { return name.find("Solid") != std::string::npos; };
    const auto all = BuildShotCandidates(app, table, tuning, nullptr, std::nullopt);
    ASSERT_FALSE(all.empty());
    for (const ShotCandidate& c : all)
        EXPECT_LT(c.ball, 7) << "a solid";

    const auto called = BuildShotCandidates(app, table, tuning, &sim, 4);
    ASSERT_FALSE(called.empty());
    for (const ShotCandidate& c : called)
        EXPECT_EQ(c.pocket, 4);

    // With both filters cleared any object ball would do, so an empty list can only come from the
    // missing balls.
    table.targets = {};
    table.checkGroupType = {};
    // Put keeps the cue ball last, so erasing all but the last entry leaves just that one.
    table.inPlay.erase(table.inPlay.begin(), table.inPlay.end() - 1);
    EXPECT_TRUE(BuildShotCandidates(app, table, tuning, &sim, std::nullopt).empty()) << "the cue ball alone";
}

TEST_F(ShotPlannerTest, ThePowerEstimateGrowsWithLengthAndCut)
{
    BotTable table = EmptyTable();
    const glm::vec2 ball{0.0f, 0.0f};
    Put(table, 3, ball);
    // Each call moves the cue ball, as Put replaces the old one. The length is split evenly
    // between the two distances, whose sum is what counts.
    const auto estimate = [&](glm::vec2 cue, float length) {
        Put(table, kCue, cue);
        return EstimatePowerNormalized(table, tuning, ShotCandidate{3, 4, {}, 0, length / 2, length / 2});
    };
    // Pocket 4 is straight up +z from the ball.
    EXPECT_NEAR(estimate({0.0f, -1.0f}, 2.0f), 0.12f + 0.83f * (0.35f + 0.5f * 0.25f), 1e-5f);
    EXPECT_NEAR(estimate({0.0f, -1.0f}, 10.0f), 0.12f + 0.83f * 0.85f, 1e-5f) << "length clamps at one";
    // A 60 degree cut over half the power length: cutN = 48/78.
    const glm::vec2 cut60 = ball - glm::vec2{std::sin(1.0471976f), std::cos(1.0471976f)};
    // Length 4 adds 0.5 x 0.5 = 0.25, and the cut adds 0.25 x 0.615 = 0.154 on top.
    EXPECT_NEAR(estimate(cut60, 4.0f), 0.12f + 0.83f * (0.35f + 0.25f + 0.25f * 48.0f / 78.0f), 1e-4f);

    tuning.minPower = 0.3f;
    tuning.maxPower = 0.4f;
    // At full length the sum is 0.35 + 0.5 + 0.154 = 1.004, just over one, so without a clamp the
    // result would be 0.4004 and miss the tolerance.
    EXPECT_NEAR(estimate(cut60, 10.0f), 0.4f, 1e-6f);
}

TEST_F(ShotPlannerTest, ThePowerSearchNeedsSimulationAndRetriesALongShotAtFullPower)
{
    const BotTable table = StraightPot();
    const ShotCandidate c = BuildShotCandidates(app, table, tuning, nullptr, std::nullopt).front();
    EXPECT_FALSE(FindPowerForCandidate(app, table, tuning, nullptr, c));
    BotTuning off = tuning;
    // Turning simulation off must give no power even though a working simulator is passed.
    off.enableSimulation = false;
    EXPECT_FALSE(FindPowerForCandidate(app, table, off, &sim, c));

    // A table-length pot: the cue ball in one corner area, the ball in front of the far corner pocket.
    BotTable longShot = EmptyTable();
    const glm::vec2 ball = PocketPoint(3) + glm::normalize(PocketPoint(0) - PocketPoint(3)) * 1.2f;
    Put(longShot, 3, ball);
    // Cue ball and ball are 7.2 - 1.2 = 6 m apart on the diagonal between pockets 0 and 3, leaving
    // 5.79 m to the contact point.
    Put(longShot, kCue, PocketPoint(3) + glm::normalize(PocketPoint(0) - PocketPoint(3)) * 7.2f);
    longShot.targets = {3};
    const auto candidates = BuildShotCandidates(app, longShot, tuning, nullptr, 3);
    const ShotCandidate* shot = FindShot(longShot, candidates, 3, 3, true);
    ASSERT_NE(shot, nullptr);
    // The retry is meant for long shots, so the test first makes sure that this one is long: 6.99
    // m of a scale of 8 is 0.87.
    ASSERT_GT((shot->dCueGhost + shot->dObjPocket) / tuning.tableScaleForPower, 0.75f);
    // Rollouts of 40 steps of 0.01 s stop the ball half way; the retry's 200 steps of 0.005 s do not.
    BotTuning shortRollouts = tuning;
    shortRollouts.simFixedDelta = 0.005f;
    // 200 steps of 0.005 s make 1 s, within the 2 s time limit. At 12 m/s a ball covers at most
    // 4.8 m in the 0.4 s of a fast rollout, too little to reach the contact point.
    shortRollouts.simMaxSteps = 200;
    shortRollouts.simMaxTime = 2.0f;
    // Emptied so that the check for a missing line below speaks of this search alone.
    app.Log().ClearCaptured();
    const auto power = FindPowerForCandidate(app, longShot, shortRollouts, &sim, *shot);
    ASSERT_TRUE(power);
    EXPECT_TRUE(app.Log().Contains("Bot: FindPowerForCandidate (fast) -> final strong success execP="));
    EXPECT_FALSE(app.Log().Contains("pocketed simP="));
    EXPECT_LE(*power, tuning.maxPower);
}

// The seat captures the table from the match's own world, but a broken value there must not crash the server.
TEST_F(ShotPlannerTest, ABallAtNoNumberBreaksNothing)
{
    BotTable table = SpreadTable();
    // SpreadTable puts the balls in index order, so entries 4 and 5 are balls 4 and 5, the two
    // excused from a finite score below.
    table.inPlay[4].position = glm::vec3{NAN, NAN, NAN};
    table.inPlay[5].position.x = INFINITY;
    const auto list = BuildShotCandidates(app, table, tuning, &sim, std::nullopt);
    EXPECT_FALSE(list.empty()) << "the other balls are still planned for";
    for (const ShotCandidate& c : list) {
        // A broken position may spoil the score of its own ball but must not spread to the others.
        EXPECT_TRUE(std::isfinite(c.score) || c.ball == 4 || c.ball == 5);
        (void)FindPowerForCandidate(app, table, tuning, &sim, c);
    }
    // Rollouts with broken positions must leave the pool at its four proxies, neither losing one
    // nor adding more.
    EXPECT_EQ(sim.PooledCount(), 4);
    EXPECT_GE(ChoosePocket(app, table), 0);
    EXPECT_TRUE(FindBestCueBallPosition(app, table, tuning));
    EXPECT_TRUE(FindFreeCueBallPosition(app, table, tuning));

    // The cue ball is stored twice, so both copies are broken; the last entry of `inPlay` is the
    // cue ball.
    table.cueBall->position = glm::vec3{NAN, 0.0f, NAN};
    table.inPlay.back().position = table.cueBall->position;
    // Nothing is asked of the candidates here, and there may be none: what counts is that planning
    // and the power search return.
    for (const ShotCandidate& c : BuildShotCandidates(app, table, tuning, &sim, std::nullopt))
        (void)FindPowerForCandidate(app, table, tuning, &sim, c);
    EXPECT_EQ(sim.PooledCount(), 4);
}

} // namespace
} // namespace Pellucor::Bot
