#include "BotTableFixture.h"

#include "bot/planning/CueBallPlacement.h"
#include "bot/planning/ShotPlanner.h"
#include "engine/runtime/App.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace Pellucor::Bot {
namespace {

using namespace Testing;

class CueBallPlacementTest : public ::testing::Test
{
protected:
    CueBallPlacementTest() { app.Log().SetCapture(true); }

    static float NearestPocket(glm::vec3 spot)
    {
        float nearest = 1e9f;
        for (int p = 0; p < 6; ++p)
            nearest = std::min(nearest, glm::length(Plane(spot) - PocketPoint(p)));
        return nearest;
    }

    App app;
    BotTuning tuning;
};

TEST_F(CueBallPlacementTest, ASpotIsValidInsideTheAreaAndClearOfPocketsAndBalls)
{
    const PlacementArea bounds{{-1.0f, -1.0f}, {1.0f, 1.0f}};
    const std::vector<glm::vec2> balls{{0.5f, 0.0f}};
    const std::vector<glm::vec3> pockets{{-1.0f, 0.0f, -1.0f}};
    struct Case
    {
        const char* name;
        glm::vec2 spot;
        bool valid;
    };
    const Case cases[] = {
        {"open", {0.0f, 0.5f}, true},
        {"on the edge", {1.0f, 1.0f}, true},
        {"past the edge in x", {1.001f, 0.0f}, false},
        {"past the edge in z", {0.0f, -1.001f}, false},
        {"at exactly the clearance", {0.5f, 0.25f}, true},
        {"inside the clearance", {0.5f, 0.249f}, false},
        {"at exactly the pocket radius", {-0.5f, -1.0f}, true},
        {"inside the pocket radius", {-0.51f, -1.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPositionValidForCue(c.spot, balls, 0.25f, pockets, 0.5f, bounds), c.valid) << c.name;
}

TEST_F(CueBallPlacementTest, TheScoredSpotOpensAPotAndMayLieNearAPocket)
{
    BotTable table = EmptyTable();
    // Ball 3 by the foot-right corner: the best spot to pot it from is close to that corner.
    Put(table, 3, {3.0f, 1.0f});
    Put(table, 9, {1.0f, 0.5f});
    Put(table, kCue, {-2.0f, 1.0f});
    table.targets = {3};
    tuning.pocketAvoidanceRadius = 1.0f;

    const auto best = FindBestCueBallPosition(app, table, tuning);
    ASSERT_TRUE(best);
    EXPECT_LT(NearestPocket(*best), 1.0f) << "the scored search ignores pocket avoidance";
    EXPECT_TRUE(app.Log().Contains("BilliardBot: FindBestCueBallPosition -> bestScore="));
    // From there the planner has a direct pot on ball 3.
    BotTable placed = table;
    Put(placed, kCue, Plane(*best));
    const auto shots = BuildShotCandidates(app, placed, tuning, nullptr, std::nullopt);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front().ball, 3);

    const auto free = FindFreeCueBallPosition(app, table, tuning);
    ASSERT_TRUE(free);
    EXPECT_GE(NearestPocket(*free), 1.0f) << "the fallback never goes near a pocket";
    EXPECT_FLOAT_EQ(free->y, Layout().restHeight);
}

TEST_F(CueBallPlacementTest, EqualScoresGoToTheFirstSpotInGridOrder)
{
    // A square area whose middle spot is taken by a ball nobody may aim at: every spot scores only its
    // nearness to the middle, and the four neighbours of the middle tie.
    BotTable table = EmptyTable();
    table.floorArea = PlacementArea{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    table.cueColliderRadius = 0.02f;
    tuning.cuePlaceTolerance = 0.01f;
    Put(table, 3, {0.0f, 0.0f});
    Put(table, kCue, {2.0f, 1.0f});
    table.targets = {3};
    table.checkGroupType = [](const std::string&) { return false; };
    const auto best = FindBestCueBallPosition(app, table, tuning);
    ASSERT_TRUE(best);
    EXPECT_NEAR(best->x, -0.08f, 1e-5f) << "lower x first";
    EXPECT_NEAR(best->z, 0.0f, 1e-5f);
}

TEST_F(CueBallPlacementTest, TheFallbackTakesTheFreeSpotNearestTheMiddle)
{
    BotTable table = EmptyTable();
    Put(table, kCue, {2.0f, 1.0f});
    auto free = FindFreeCueBallPosition(app, table, tuning);
    ASSERT_TRUE(free);
    EXPECT_NEAR(Plane(*free).x, 0.0f, 1e-5f);
    EXPECT_NEAR(Plane(*free).y, 0.0f, 1e-5f);

    // The middle taken: one of the two grid spots next to it across the width (0.308 m away), not the
    // ones along the length (0.658 m).
    Put(table, 3, {0.0f, 0.0f});
    free = FindFreeCueBallPosition(app, table, tuning);
    ASSERT_TRUE(free);
    EXPECT_NEAR(Plane(*free).x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(Plane(*free).y), 0.308f, 1e-3f);
    EXPECT_TRUE(app.Log().Contains("BilliardBot: Found safe cue pos (grid) (0.00, 0.11, -0.31)"));
}

TEST_F(CueBallPlacementTest, WhenEveryGridSpotIsTakenRandomSpotsAreTried)
{
    // A strip 1 m long and 2 cm deep with a ball on every grid column: no grid spot is clear, but the gaps
    // between the balls are.
    BotTable table = EmptyTable();
    table.floorArea = PlacementArea{{-0.1f, -0.1f}, {1.1f, 0.12f}};
    table.cueColliderRadius = 0.01f;
    tuning.cuePlaceTolerance = 0.01f;
    for (int i = 0; i <= 10; ++i)
        Put(table, i, {0.1f * static_cast<float>(i), 0.01f});
    Put(table, kCue, {2.0f, 1.0f});

    EXPECT_FALSE(FindBestCueBallPosition(app, table, tuning)) << "no grid spot is kept";
    const auto free = FindFreeCueBallPosition(app, table, tuning);
    ASSERT_TRUE(free);
    EXPECT_TRUE(app.Log().Contains("BilliardBot: Found safe cue pos (random)"));
    for (int i = 0; i <= 10; ++i)
        EXPECT_GE(glm::length(Plane(*free) - glm::vec2{0.1f * static_cast<float>(i), 0.01f}), 0.03f);

    // The same generator state gives the same spot; no attempts give none.
    App again;
    EXPECT_EQ(FindFreeCueBallPosition(again, table, tuning), free);
    tuning.maxCuePlaceAttempts = 0;
    EXPECT_FALSE(FindFreeCueBallPosition(app, table, tuning));
    EXPECT_TRUE(app.Log().Contains(
        "BilliardBot: FindFreeCueBallPosition -> FAILED to find safe spot (pocket avoidance)"));
}

TEST_F(CueBallPlacementTest, TheBreakUsesTheHeadStringAreaAndMissingPartsFail)
{
    BotTable table = EmptyTable();
    Put(table, 3, {1.0f, 0.0f});
    Put(table, kCue, Plane(Layout().headSpot));
    table.breakState = true;
    for (const auto& spot :
         {FindBestCueBallPosition(app, table, tuning), FindFreeCueBallPosition(app, table, tuning)}) {
        ASSERT_TRUE(spot);
        EXPECT_LE(spot->x, Layout().headStringX - tuning.tableInset + 1e-5f);
    }
    table.headStringArea.reset();
    EXPECT_GT(FindFreeCueBallPosition(app, table, tuning)->x, Layout().headStringX)
        << "the floor area instead";
    table.floorArea.reset();
    EXPECT_FALSE(FindBestCueBallPosition(app, table, tuning));
    EXPECT_FALSE(FindFreeCueBallPosition(app, table, tuning));

    BotTable noCue = EmptyTable();
    Put(noCue, 3, {1.0f, 0.0f});
    EXPECT_FALSE(FindBestCueBallPosition(app, noCue, tuning));
    EXPECT_FALSE(FindFreeCueBallPosition(app, noCue, tuning));
    BotTable noTarget = EmptyTable();
    Put(noTarget, kCue, {1.0f, 0.0f});
    EXPECT_FALSE(FindBestCueBallPosition(app, noTarget, tuning));
}

} // namespace
} // namespace Pellucor::Bot
