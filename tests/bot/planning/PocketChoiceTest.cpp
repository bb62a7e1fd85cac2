/*
 * Tests the order in which ChoosePocket settles on a pocket: an open direct pot first, then a
 * bank, then the nearest pocket, and -1 when there is no ball to call for or no pocket. Each test
 * closes off the earlier choices with blocking balls to reach the next one.
 */
#include "BotTableFixture.h"

#include "bot/planning/PocketChoice.h"
#include "bot/planning/ShotPlanner.h"
#include "engine/runtime/App.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Pellucor::Bot {
namespace {

using namespace Testing;

// Puts balls 45 degrees apart, 0.24 m from the middle. Eight of them close the circle: neighbours
// are 0.18 m apart and each is 0.22 m wide.
void Ring(BotTable& table, glm::vec2 around, std::initializer_list<int> balls)
{
    int k = 0;
    for (int index : balls) {
        const float a = static_cast<float>(k++) * 0.7853982f;
        Put(table, index, around + 0.24f * glm::vec2{std::cos(a), std::sin(a)});
    }
}

TEST(PocketChoice, CallsTheBestOpenDirectPot)
{
    App app;
    BotTable table = EmptyTable();
    const glm::vec2 eight{2.6f, 1.0f};
    Put(table, kEight, eight);
    // The cue ball stands 1 m behind the 8-ball on the pocket's line, a straight shot with no cut.
    Put(table, kCue, eight + glm::normalize(eight - PocketPoint(3)) * 1.0f);
    table.targets = {kEight};
    EXPECT_EQ(ChoosePocket(app, table), 3);

    // Block that pot: the next best open one.
    Put(table, 2, glm::mix(eight, PocketPoint(3), 0.5f));
    const int next = ChoosePocket(app, table);
    EXPECT_NE(next, 3);
    EXPECT_NE(next, -1);
}

TEST(PocketChoice, WithNoDirectPotABankIsCalled)
{
    App app;
    BotTable table = EmptyTable();
    const glm::vec2 eight{0.8f, 0.3f};
    Put(table, kEight, eight);
    // A ball half way along every direct line.
    for (int pocket = 0; pocket < 6; ++pocket)
        Put(table, pocket, glm::mix(eight, PocketPoint(pocket), 0.5f));
    // The blockers took indices 0 to 5, so none of them replaced the 8-ball at 7.
    Put(table, kCue, {-0.4f, -0.1f});
    table.targets = {kEight};
    const int called = ChoosePocket(app, table);
    ASSERT_GE(called, 0);
    EXPECT_NE(called, 4) << "not merely the nearest pocket";
    // The planner agrees: that pocket has a bank and no direct shot.
    bool bank = false;
    // Direct lines are all blocked, so a candidate for the called pocket can only be a bank.
    for (const ShotCandidate& c : BuildShotCandidates(app, table, BotTuning{}, nullptr, called)) {
        EXPECT_EQ(c.pocket, called);
        bank = true;
    }
    EXPECT_TRUE(bank);
}

TEST(PocketChoice, ABoxedIn8BallGetsTheNearestPocketAndNo8BallNone)
{
    App app;
    BotTable table = EmptyTable();
    const glm::vec2 eight{1.0f, -1.2f};
    Put(table, kEight, eight);
    Ring(table, eight, {0, 1, 2, 3, 4, 5, 6, 8});
    Put(table, kCue, {-2.0f, 0.5f});
    EXPECT_EQ(ChoosePocket(app, table), 1) << "the 8-ball found by name";

    // The player's only ball is the one to call for.
    BotTable single = EmptyTable();
    Put(single, 3, {2.6f, 1.0f});
    Put(single, kCue, {1.6f, 0.6f});
    single.targets = {3};
    EXPECT_EQ(ChoosePocket(app, single), 3);

    // With two targets the single-ball rule no longer applies and the 8-ball is looked for
    // instead.
    single.targets = {3, 4};
    EXPECT_EQ(ChoosePocket(app, single), -1) << "no 8-ball on the table";
    BotTable noPockets = table;
    noPockets.pockets.clear();
    EXPECT_EQ(ChoosePocket(app, noPockets), -1);
}

} // namespace
} // namespace Pellucor::Bot
