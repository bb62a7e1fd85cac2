/*
 * Exercises the shot simulator that rolls a cue ball and a target ball through a physics world of
 * its own and reports whether the target reached a pocket and where it ended. Each test gets a
 * fresh App and an initialised simulator from the fixture, builds balls on the table plane,
 * derives a contact point and runs one or more rollouts. Results are then checked against the
 * returned shot, the step count of the last rollout, the pool and body counts, and the captured
 * log. Other tests take and return pooled proxies directly, to pin down how they are reused,
 * capped and released.
 */
#include "BotTableFixture.h"

#include "bot/planning/SimProxy.h"
#include "engine/runtime/App.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellucor::Bot {
namespace {

using namespace Testing;

class SimProxyTest : public ::testing::Test
{
protected:
    SimProxyTest()
    {
        // Capture has to be on before Init, because a test looks for the message that Init logs.
        app.Log().SetCapture(true);
        for (const auto& pocket : Layout().pockets)
            pockets.push_back(pocket.centre);
        sim.Init(pockets);
    }

    /// A rollout with the seat's usual settings unless a test says otherwise.
    SimShotResult Roll(const BotBall& cue, const BotBall& target, glm::vec3 ghost, float power,
                       float dt = 0.02f, int maxSteps = 60, float maxTime = 1.0f)
    {
        // Only the contact point is filled in; the candidate's other fields keep their defaults.
        // With the default step and time a rollout has about 1.0 / 0.02 = 50 steps, so the cap of
        // 60 does not cut it short.
        ShotCandidate c;
        c.ghostPos = ghost;
        return sim.SimulateShot(&cue, &target, c, power, dt, maxSteps, maxTime, 0.18f, 12.0f);
    }

    /// The contact point for sending `target` from where it lies toward `to`.
    static glm::vec3 GhostFor(const BotBall& target, glm::vec2 to)
    {
        // Plane coordinates map x to x and y to world z. Taking the height from the target keeps
        // the direction level. The aim point must differ from the target's own spot, since a zero
        // vector cannot be normalised.
        const glm::vec3 toPoint = glm::normalize(glm::vec3{to.x, target.position.y, to.y} - target.position);
        // The point lies behind the target, at 95% of the distance between two touching centres,
        // so the balls overlap slightly there. For a radius of 0.11 that is 0.209 instead of 0.22.
        return target.position - toPoint * (2.0f * target.radius * 0.95f);
    }

    // Declaration order matters: the simulator is built from the App, so the App must come first,
    // and is then also destroyed last.
    App app;
    std::vector<glm::vec3> pockets;
    SimProxy sim{app};
};

TEST_F(SimProxyTest, InitKeepsThePocketsWarmsFourProxiesAndIsolatesTheLayer)
{
    EXPECT_TRUE(sim.IsInitialized());
    EXPECT_EQ(sim.PocketCenters(), pockets);
    EXPECT_EQ(sim.PooledCount(), 4);
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), 4);
    EXPECT_TRUE(app.Log().Contains("SimProxy initialized with 6 pockets"));
    EXPECT_TRUE(sim.ProxyWorld().LayersCollide(31, 31));
    // Layer 31 may collide with itself, so the proxies hit each other, but with none of layers 0
    // to 30.
    for (int layer = 0; layer < 31; ++layer)
        EXPECT_FALSE(sim.ProxyWorld().LayersCollide(31, layer)) << layer;

    SimProxy odd(app);
    // A layer number past the last one, 31, is brought back to 31.
    odd.SetSimLayer(40);
    odd.Init(pockets);
    EXPECT_EQ(odd.SimLayer(), 31);
}

TEST_F(SimProxyTest, AStraightShotIsPocketedAndTheProxiesGoBack)
{
    // Taking all four warmed proxies and handing them back leaves the test with their handles, so
    // it can inspect the same bodies after the rollout has used them.
    std::vector<SimProxy::PooledBall> proxies;
    for (int i = 0; i < 4; ++i)
        proxies.push_back(sim.GetPooledBall(0.11f));
    for (const auto& proxy : proxies)
        sim.ReturnPooledBall(proxy);

    const BotBall target = MakeBall(3, {2.0f, 0.8f});
    const glm::vec2 pocket = PocketPoint(3);
    // Unit vector from the pocket to the target. Placing the cue ball further along it puts cue
    // ball, target and pocket on one line, so the shot needs no cut angle.
    const glm::vec2 away = glm::normalize(Plane(target.position) - pocket);
    const BotBall cue = MakeBall(kCue, Plane(target.position) + away * 1.5f);
    const SimShotResult result = Roll(cue, target, GhostFor(target, pocket), 0.5f);
    EXPECT_TRUE(result.pocketed);
    // The same 0.18 that Roll passes to the simulator, measured on the plane without height.
    EXPECT_LE(glm::length(Plane(result.finalTargetPos) - pocket), 0.18f);

    // Back in the pool: inactive, still, at the origin.
    EXPECT_EQ(sim.PooledCount(), 4);
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), 4);
    for (const auto& proxy : proxies) {
        const Physics::BodyId body = proxy.body;
        ASSERT_TRUE(sim.ProxyWorld().IsValid(body));
        EXPECT_FALSE(sim.ProxyWorld().IsEnabled(body));
        EXPECT_EQ(sim.ProxyWorld().Position(body), glm::vec3(0.0f));
        EXPECT_EQ(sim.ProxyWorld().Velocity(body), glm::vec3(0.0f));
    }

    // Too soft to get there: not pocketed, the target short of the pocket.
    const BotBall near = MakeBall(kCue, Plane(target.position) + away * 0.5f);
    const SimShotResult soft = Roll(near, target, GhostFor(target, pocket), 0.1f);
    EXPECT_FALSE(soft.pocketed);
    EXPECT_GT(glm::length(Plane(soft.finalTargetPos) - pocket), 0.18f);
    // A rollout that failed or missed would also report no pot, so this shows that contact was
    // made.
    EXPECT_GT(glm::length(soft.finalTargetPos - target.position), 0.01f) << "it was struck";
}

TEST_F(SimProxyTest, AContactPointOnTopOfTheCueBallDrivesItAlongPlusZ)
{
    const BotBall cue = MakeBall(kCue, {0.0f, -1.0f});
    const BotBall target = MakeBall(3, {0.0f, 0.0f});
    // 0.008 m off in x: within 0.01 m of the cue ball, so its direction is ignored.
    const SimShotResult result = Roll(cue, target, cue.position + glm::vec3{0.008f, 0.0f, 0.0f}, 0.3f);
    // The target lies straight along +z from the cue ball. Had the small x offset been followed,
    // the cue ball would have left sideways and missed it.
    EXPECT_GT(result.finalTargetPos.z, 0.5f);
    EXPECT_NEAR(result.finalTargetPos.x, 0.0f, 1e-4f);
}

TEST_F(SimProxyTest, StepCountRoundsUpAndCanBeZero)
{
    // In the middle of the bed, sent along x: it keeps moving through a whole second and meets no pocket.
    const BotBall cue = MakeBall(kCue, {-2.5f, 0.0f});
    const BotBall target = MakeBall(3, {-1.5f, 0.0f});
    const glm::vec3 ghost = GhostFor(target, {3.0f, 0.0f});
    struct Case
    {
        float dt;
        int maxSteps;
        float maxTime;
        int steps;
    };
    // The count is maxTime / dt rounded up, then limited by maxSteps: 0.75 / 0.02 = 37.5 gives 38,
    // while 1.0 / 0.03 gives 34 unless the cap is 20.
    const Case cases[] = {
        {0.03f, 60, 1.0f, 34}, // 33.3 rounds up
        {0.03f, 20, 1.0f, 20}, // the cap wins
        {0.02f, 60, 0.75f, 38}, {0.02f, 60, 0.0f, 0},
        {0.02f, 0, 1.0f, 0},    {0.0f, 60, 1.0f, 0}, // a step of no length runs nothing
    };
    for (const Case& c : cases) {
        const SimShotResult result = Roll(cue, target, ghost, 0.3f, c.dt, c.maxSteps, c.maxTime);
        EXPECT_EQ(sim.LastRolloutSteps(), c.steps) << c.dt << " " << c.maxSteps << " " << c.maxTime;
        EXPECT_FALSE(result.pocketed);
        // With no steps the start position comes back unchanged, so exact equality holds.
        if (c.steps == 0)
            EXPECT_EQ(result.finalTargetPos, target.position);
        else
            EXPECT_GT(result.finalTargetPos.x, target.position.x);
    }
}

TEST_F(SimProxyTest, ATargetInAPocketsReachIsPocketedAfterOneStepUnlessNoStepRuns)
{
    const glm::vec2 pocket = PocketPoint(1);
    // The offset is about 0.112 long, inside the 0.18 reach, so the target counts as potted from
    // where it starts.
    const BotBall target = MakeBall(3, pocket + glm::vec2{0.05f, 0.1f});
    const BotBall cue = MakeBall(kCue, {0.0f, 0.5f});
    const SimShotResult result = Roll(cue, target, GhostFor(target, {3, 0}), 0.4f);
    EXPECT_TRUE(result.pocketed);
    EXPECT_EQ(sim.LastRolloutSteps(), 1);

    // The pocket check belongs to a step. With no time allowed it is not made, even for a ball
    // already in reach.
    const SimShotResult none = Roll(cue, target, GhostFor(target, {3, 0}), 0.4f, 0.02f, 60, 0.0f);
    EXPECT_FALSE(none.pocketed);
    EXPECT_EQ(none.finalTargetPos, target.position);
}

TEST_F(SimProxyTest, StopsOnceBothProxiesRestFromTheSeventeenthStep)
{
    const BotBall cue = MakeBall(kCue, {-1.0f, 0.0f});
    const BotBall target = MakeBall(3, {0.0f, 0.0f});
    // Zero power leaves both balls still from the start. The rollout could run about 50 steps, but
    // rest ends it only at step 17, so earlier stillness does not count.
    Roll(cue, target, GhostFor(target, {3, 0}), 0.0f);
    EXPECT_EQ(sim.LastRolloutSteps(), 17);
}

TEST_F(SimProxyTest, WithoutInitOrABallNothingRuns)
{
    const BotBall cue = MakeBall(kCue, {-1.0f, 0.0f});
    const BotBall target = MakeBall(3, {0.0f, 0.0f});
    const ShotCandidate c{3, 3, target.position, 0, 0, 0};
    SimProxy idle(app);
    // A refused call reports the target's own position as the result, so callers see a ball that
    // did not move.
    const SimShotResult notReady = idle.SimulateShot(&cue, &target, c, 1.0f, 0.02f, 60, 1.0f, 0.18f, 12.0f);
    EXPECT_FALSE(notReady.pocketed);
    EXPECT_EQ(notReady.finalTargetPos, target.position);
    EXPECT_EQ(idle.LastRolloutSteps(), 0);

    const SimShotResult noTarget = sim.SimulateShot(&cue, nullptr, c, 1.0f, 0.02f, 60, 1.0f, 0.18f, 12.0f);
    // Without a target there is no position to echo, so the result is the zero vector.
    EXPECT_EQ(noTarget.finalTargetPos, glm::vec3(0.0f));
    const SimShotResult noCue = sim.SimulateShot(nullptr, &target, c, 1.0f, 0.02f, 60, 1.0f, 0.18f, 12.0f);
    EXPECT_EQ(noCue.finalTargetPos, target.position);
    // Refused calls must not keep a proxy out of the pool.
    EXPECT_EQ(sim.PooledCount(), 4);
}

TEST_F(SimProxyTest, ThePoolKeepsTenAndDestroysTheEleventh)
{
    std::vector<SimProxy::PooledBall> taken;
    for (int i = 0; i < 11; ++i)
        taken.push_back(sim.GetPooledBall(0.11f));
    EXPECT_EQ(sim.PooledCount(), 0);
    // The first four come from the warmed pool; from index 4 on the pool is empty and balls are
    // created on demand under the other name.
    EXPECT_EQ(taken[0].name, "_pooled");
    EXPECT_EQ(taken[4].name, "_sim_temp");
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), 11);
    for (const auto& ball : taken) {
        EXPECT_TRUE(sim.ProxyWorld().IsEnabled(ball.body));
        EXPECT_FLOAT_EQ(sim.ProxyWorld().Radius(ball.body), 0.11f);
    }
    for (const auto& ball : taken)
        sim.ReturnPooledBall(ball);
    EXPECT_EQ(sim.PooledCount(), 10);
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), 10);
    // Balls go back in order, so indexes 0 to 9 fill the pool and the last one finds it full.
    EXPECT_FALSE(sim.ProxyWorld().IsValid(taken.back().body));
    sim.ReturnPooledBall(taken.back()); // gone: ignored
    EXPECT_EQ(sim.PooledCount(), 10);

    // Last returned, first taken; a radius within a millimetre is kept as it was.
    const auto again = sim.GetPooledBall(0.1105f);
    // Index 9 was the last ball the pool accepted. The requested radius differs by only 0.0005, so
    // the proxy keeps 0.11.
    EXPECT_EQ(again.body, taken[9].body);
    EXPECT_FLOAT_EQ(again.radius, 0.11f);
}

TEST_F(SimProxyTest, AFullProxyWorldIsAnErrorThatLeavesNothingBehind)
{
    std::vector<SimProxy::PooledBall> taken;
    // Asks for more balls than the world can hold. A failed request returns a null body, and only
    // the real ones are kept for handing back later.
    for (int i = 0; i < 40; ++i)
        if (auto ball = sim.GetPooledBall(0.11f); !ball.body.IsNull())
            taken.push_back(ball);
    const int bodies = sim.ProxyWorld().BodyCount();
    const BotBall cue = MakeBall(kCue, {-1.0f, 0.0f});
    const BotBall target = MakeBall(3, {0.0f, 0.0f});
    // Two attempts are needed: if the first failure left the recursion guard set, the second would
    // be blocked by it and log a different message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SimShotResult result = Roll(cue, target, GhostFor(target, {3, 0}), 1.0f);
        EXPECT_FALSE(result.pocketed);
        EXPECT_EQ(result.finalTargetPos, target.position);
    }
    EXPECT_EQ(app.Log().Count("SimProxy error: "), 2) << "the guard was lifted after the first";
    EXPECT_FALSE(app.Log().Contains("Recursive simulation call blocked"));
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), bodies);
    for (const auto& ball : taken)
        sim.ReturnPooledBall(ball);
    // Returning everything fills the pool to its limit and destroys the rest, which frees room for
    // the rollout below to succeed.
    EXPECT_EQ(sim.PooledCount(), SimProxy::PoolSize);
    EXPECT_TRUE(Roll(cue, target, GhostFor(target, PocketPoint(3)), 0.6f).finalTargetPos != target.position);
}

TEST_F(SimProxyTest, DisposeUndoesInit)
{
    sim.Dispose();
    EXPECT_FALSE(sim.IsInitialized());
    EXPECT_EQ(sim.PooledCount(), 0);
    EXPECT_EQ(sim.ProxyWorld().BodyCount(), 0);
    // Includes layer 31 itself: the isolation set up by Init is lifted, so the layer collides with
    // all 32 again.
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_TRUE(sim.ProxyWorld().LayersCollide(31, layer));
    EXPECT_TRUE(app.Log().Contains("SimProxy disposed."));
    const BotBall cue = MakeBall(kCue, {-1.0f, 0.0f});
    const BotBall target = MakeBall(3, {0.0f, 0.0f});
    // After disposal a rollout is refused just as it is before Init, with no steps run.
    EXPECT_FALSE(Roll(cue, target, GhostFor(target, {3, 0}), 1.0f).pocketed);
    EXPECT_EQ(sim.LastRolloutSteps(), 0);
}

} // namespace
} // namespace Pellucor::Bot
