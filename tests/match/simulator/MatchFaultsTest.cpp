// The fault bench's driver on a handful of matches, each with one or more faults of every kind: loss,
// duplicates, delay with reordering, an outage short enough for the automatic reconnect and one that
// needs the reconnect panel, a restart and rejoin, clocks run out, a hostile phone and a surrender.
// Whatever the faults, once the network heals each client must hold the server's table, the match must
// end, and every peer must name the winner the rules give, reported once.
#include "matches/MatchFaults.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Pellucor::Bench {
namespace {

struct Case
{
    const char* name;
    FaultPlan plan;
    bool surrenders = false;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

FaultPlan Plan(std::uint64_t seed)
{
    FaultPlan plan;
    plan.seed = seed;
    plan.faultTurns = 5;
    return plan;
}

std::vector<Case> Cases()
{
    std::vector<Case> all;
    {
        FaultPlan p = Plan(11);
        p.loss = 0.3;
        p.duplicate = 0.25;
        p.latency = 0.4;
        p.jitter = 0.6;
        p.hostile = true;
        all.push_back({"heavy_loss_duplicates_and_delay_with_a_hostile_phone", p});
    }
    {
        FaultPlan p = Plan(12);
        p.loss = 0.1;
        p.outageAfterTurn = 1;
        p.outageSeconds = 4;
        p.timeoutTurns = {0, 3};
        p.hostile = true;
        all.push_back({"a_short_outage_and_clocks_run_out", p});
    }
    {
        FaultPlan p = Plan(13);
        p.latency = 0.2;
        p.jitter = 0.3;
        p.outageAfterTurn = 0;
        p.outageSeconds = 38;
        all.push_back({"an_outage_that_outlasts_the_retries", p});
    }
    {
        FaultPlan p = Plan(14);
        p.duplicate = 0.2;
        p.loss = 0.15;
        p.restartAfterTurn = 1;
        p.hostile = true;
        p.timeoutTurns = {2};
        all.push_back({"a_restart_and_rejoin_under_loss", p});
    }
    {
        FaultPlan p = Plan(15);
        p.loss = 0.2;
        p.latency = 0.5;
        p.hostile = true;
        p.timeoutTurns = {1, 2};
        p.surrenderAfterTurn = 2;
        all.push_back({"a_surrender_after_a_hostile_phone", p, true});
    }
    for (std::uint64_t seed : {3u, 8u})
        all.push_back({seed == 3 ? "drawn_seed_3" : "drawn_seed_8", DrawPlan(seed)});
    return all;
}

struct MatchFaults : ::testing::TestWithParam<Case>
{};

TEST_P(MatchFaults, TheHealedMatchEndsInStepWithTheServerAndWithTheRulesWinner)
{
    const Case& c = GetParam();
    const MatchVerdict v = PlayFaultyMatch(c.plan);
    for (const auto& note : v.notes)
        ADD_FAILURE() << note;
    EXPECT_FALSE(v.desync);
    EXPECT_FALSE(v.stuck);
    EXPECT_FALSE(v.wrongResult);
    if (c.plan.hostile)
        EXPECT_GT(v.hostileCalls, 0) << "the hostile phone never found a moment to try its calls";
    EXPECT_EQ(v.endedBySurrender, c.surrenders);
}

INSTANTIATE_TEST_SUITE_P(Plans, MatchFaults, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Pellucor::Bench
