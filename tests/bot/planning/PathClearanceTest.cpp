/*
 * Checks IsPathClear against a slow reference that sweeps probe spheres through a real physics
 * world. The random test feeds both the same tables and paths and wants equal answers, grazing
 * passes included. The fixed cases then pin down the ignored balls, the reach of a probe and very
 * short paths, and the last test covers a radius of zero.
 */
#include "BotTableFixture.h"

#include "bot/planning/PathClearance.h"
#include "engine/physics/World.h"
#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellucor::Bot {
namespace {

using namespace Testing;

// The sweep exactly as the planner describes it: n + 1 sphere overlap queries against the balls in a
// physics world, each collider mapped back to its ball.
bool SampledPathClear(const BotTable& table, glm::vec3 start, glm::vec3 end, float radius,
                      std::optional<int> ignoreA, std::optional<int> ignoreB)
{
    // The length is checked before it is divided by below. A path of up to a millimetre counts as
    // clear even inside a ball, and the planner's function must agree.
    const float len = glm::length(end - start);
    if (len <= 0.001f)
        return true;
    // The world is never stepped; it only answers overlap queries, so the balls stay exactly where
    // the table has them.
    Physics::WorldDef def;
    def.gravity = glm::vec3{0.0f};
    Physics::World world(def);
    for (const BotBall& ball : table.inPlay) {
        Physics::BodyDef body;
        body.position = ball.position;
        body.radius = ball.radius;
        body.gravity = false;
        // The key carries the ball's index, which is how a collider found by a probe is matched
        // with the ignored balls.
        body.userKey = ball.index;
        world.CreateBody(body);
    }
    // The first probe sits a little way along the path: 0.018 m for a radius of 0.099. The 0.06 m
    // cap takes over for radii above a third of a metre.
    const float skip = std::min(0.18f * radius, 0.06f);
    const glm::vec3 s = start + skip * (end - start) / len;
    // Probes lie at most 0.9 of a radius apart. A 2 m path at radius 0.099 gives 1.982 / 0.0891 =
    // 22.2, so 23 gaps and 24 probes. The two lower limits cover a path shorter than the skip,
    // which still gets n = 1 and no division by zero.
    const int n = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, len - skip) / (0.9f * radius))));
    std::array<Physics::ColliderRef, 32> found;
    for (int i = 0; i <= n; ++i) {
        const glm::vec3 p =
            s + (end - s) * std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
        const int count = world.OverlapSphere(p, 0.82f * radius, found);
        for (int k = 0; k < std::min<int>(count, static_cast<int>(found.size())); ++k) {
            const auto index = static_cast<int>(world.UserKey(found[static_cast<std::size_t>(k)].Body()));
            // An empty optional never equals an index, so leaving an argument out ignores nothing.
            if (index != ignoreA && index != ignoreB)
                return false;
        }
    }
    return true;
}

TEST(PathClearance, GivesTheSampledSweepsAnswerOnRandomTables)
{
    // The fixed seed makes each run draw the same tables, so a reported table and query number can
    // be reproduced.
    Random rng(20240611);
    const float r = Numbers().ball.radius;
    int blocked = 0, clear = 0, grazing = 0;
    for (int tableIndex = 0; tableIndex < 150; ++tableIndex) {
        BotTable table = EmptyTable();
        const int balls = rng.Range(1, 17);
        // Spots are drawn independently, so balls may overlap. That does no harm, as both sides of
        // the comparison see the same positions.
        for (int i = 0; i < balls; ++i)
            Put(table, i == 15 ? kCue : i, {rng.Range(-3.4f, 3.4f), rng.Range(-1.6f, 1.6f)});
        for (int query = 0; query < 40; ++query) {
            const glm::vec3 start{rng.Range(-3.4f, 3.4f), Layout().restHeight, rng.Range(-1.6f, 1.6f)};
            glm::vec3 end{rng.Range(-3.4f, 3.4f), Layout().restHeight, rng.Range(-1.6f, 1.6f)};
            if (query % 3 == 0) {
                // Aim to pass a ball at about the distance where a probe just touches it.
                const BotBall& ball = table.inPlay[static_cast<std::size_t>(rng.Range(0, balls))];
                // The small push in x keeps the vector from being zero when the start lies on the
                // ball, where normalising would give NaN.
                const glm::vec3 along = glm::normalize(ball.position - start + glm::vec3{1e-3f, 0, 0});
                const glm::vec3 side{-along.z, 0.0f, along.x};
                // For the usual radius of 0.099 this is 0.11 + 0.0812 = 0.191 m, give or take a
                // centimetre, so that both answers come up close to the limit.
                const float offset = ball.radius + 0.82f * 0.9f * r + rng.Range(-0.01f, 0.01f);
                end = ball.position + side * offset + along * rng.Range(-0.3f, 1.5f);
                ++grazing;
            }
            const float radius = query % 5 == 0 ? rng.Range(0.02f, 0.3f) : 0.9f * r;
            std::optional<int> ignoreA, ignoreB;
            // The front entry is the lowest index and the back one the cue ball if it is on the
            // table. Every fourth query ignores both, which are the same ball on a table of one.
            if (query % 2 == 0)
                ignoreA = table.inPlay.front().index;
            if (query % 4 == 0)
                ignoreB = table.inPlay.back().index;
            const bool expected = SampledPathClear(table, start, end, radius, ignoreA, ignoreB);
            ASSERT_EQ(IsPathClear(table, start, end, radius, ignoreA, ignoreB), expected)
                << "table " << tableIndex << " query " << query;
            (expected ? clear : blocked) += 1;
        }
    }
    // Equal answers would prove little if nearly all paths were clear or nearly all blocked, so
    // the mix is checked too. The grazing count is fixed by the loops: 14 of 40 queries on 150
    // tables, 2100.
    EXPECT_GT(blocked, 500);
    EXPECT_GT(clear, 500);
    EXPECT_GT(grazing, 1000);
}

TEST(PathClearance, OnlyBallsInPlayThatAreNotIgnoredBlock)
{
    BotTable table = EmptyTable();
    Put(table, 3, {0.0f, 0.0f});
    Put(table, kCue, {-1.0f, 0.0f});
    const float r = 0.9f * Numbers().ball.radius;
    const float y = Layout().restHeight;
    const glm::vec3 cue{-1.0f, y, 0.0f};
    // A probe reaches 0.11 + 0.0812 m from a ball's centre.
    const float reach = Numbers().ball.radius + 0.82f * r;
    struct Case
    {
        const char* name;
        glm::vec3 start, end;
        std::optional<int> ignoreA, ignoreB;
        bool clear;
    };
    // The pass inside reach is 0.02 m deep for a reason. At that depth the path stays within reach
    // for about 0.17 m, longer than the 0.089 m between probes, so one must touch; a much
    // shallower pass could slip between two probes.
    const Case cases[] = {
        {"straight through a ball", cue, {1, y, 0}, kCue, std::nullopt, false},
        {"the ball ignored", cue, {1, y, 0}, kCue, 3, true},
        {"the ball ignored as the second", cue, {1, y, 0}, 3, kCue, true},
        {"the cue ball at its start is not ignored", cue, {-2, y, 0}, std::nullopt, std::nullopt, false},
        {"passing just outside reach",
         {-1, y, reach + 0.002f},
         {1, y, reach + 0.002f},
         kCue,
         std::nullopt,
         true},
        {"passing well inside reach",
         {-1, y, reach - 0.02f},
         {1, y, reach - 0.02f},
         kCue,
         std::nullopt,
         false},
        {"ending short of the ball", cue, {-reach - 0.01f, y, 0}, kCue, std::nullopt, true},
        {"a path of a millimetre inside a ball",
         {0, y, 0},
         {0.0009f, y, 0},
         std::nullopt,
         std::nullopt,
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathClear(table, c.start, c.end, r, c.ignoreA, c.ignoreB), c.clear) << c.name;
}

// A radius of zero asks for endless probes; the count is capped and the answer still right.
TEST(PathClearance, AZeroRadiusStillFindsTheBallOnTheWay)
{
    BotTable table = EmptyTable();
    Put(table, 3, {0.0f, 0.0f});
    const float y = Layout().restHeight;
    // With no radius only the ball's own 0.11 m blocks: the line through its centre is stopped and
    // the one 0.2 m to the side is not.
    EXPECT_FALSE(IsPathClear(table, {-3, y, 0}, {3, y, 0}, 0.0f, std::nullopt, std::nullopt));
    EXPECT_TRUE(IsPathClear(table, {-3, y, 0.2f}, {3, y, 0.2f}, 0.0f, std::nullopt, std::nullopt));
}

} // namespace
} // namespace Pellucor::Bot
