/*
 * Checks the shot rules as plain functions, with no scene, table or network. Small builders make a
 * Shooter from a group and the balls already down, mostly through RemainingBalls, so an error
 * there can show up in the Judge cases as well. JudgeCases feeds each Case to Judge and compares
 * the verdict; the later tests call the first-contact, list and word helpers directly. Balls
 * potted before the shot shape the Shooter, those that drop during it go into ShotFacts.
 */
#include "match/rules/ShotRules.h"

#include <gtest/gtest.h>

using namespace Pellucor::Game;

namespace {

// An index is one less than the number on the ball: solids are 0 to 6, the 8-ball is 7 and stripes
// are 8 to 14.
constexpr int kSolid = 2;   // "Solid3"
constexpr int kSolid2 = 4;  // "Solid5"
constexpr int kStripe = 10; // "Stripe11"
constexpr int kEight = kEightBallIndex;
// Passed to Judge as the called pocket in every case; an eightPocket of kCalled + 1 therefore
// means the 8-ball fell somewhere else.
constexpr int kCalled = 3;

Shooter OpenTable()
{
    return {Group::Open, {}};
}
Shooter Solids(BallBits potted = {})
{
    return {Group::Solid, RemainingBalls(Group::Solid, potted)};
}
Shooter OnTheEightAsSolids()
{
    BallBits allSolids;
    for (int b = 0; b < kEight; ++b)
        allSolids.Add(b);
    // With 0 to 6 all down, RemainingBalls gives just the 8-ball, which puts this shooter on the
    // 8.
    return Solids(allSolids);
}
Shooter LastSolidLeft()
{
    BallBits down;
    for (int b = 0; b < kEight; ++b)
        if (b != kSolid)
            down.Add(b);
    // Balls 0, 1, 3, 4, 5 and 6 are down, so potting kSolid finishes the group within the shot
    // under test.
    return Solids(down);
}

// The cases fill these fields by position, so a new field belongs at the end; one put in between
// would shift the values after it. Trailing fields a case leaves out keep the defaults given here.
struct Case
{
    const char* name;
    Shooter shooter;
    ShotFacts shot;
    bool isBreak = false;
    GameEnd end = GameEnd::None;
    bool continues = false;
    CueBallAfter cueBall = CueBallAfter::Stays;
    std::optional<Group> group;
    bool respot = false;
};

class JudgeCases : public ::testing::TestWithParam<Case>
{};

TEST_P(JudgeCases, DecidesLikeTheTable)
{
    const Case& c = GetParam();
    const Verdict v = Judge(c.shooter, c.shot, c.isBreak, kCalled);
    EXPECT_EQ(v.end, c.end);
    // A finished game has no next turn, and the cases that end it state nothing past end, so the
    // other fields are not compared.
    if (c.end != GameEnd::None)
        return;
    EXPECT_EQ(v.turn.shooterContinues, c.continues);
    EXPECT_EQ(v.turn.cueBall, c.cueBall);
    EXPECT_EQ(v.groupForSeatOnTurn, c.group);
    EXPECT_EQ(v.respotEight, c.respot);
}

// Outside the break, the 8-ball wins only with the shooter's group already down, pocket 3 hit and
// no scratch; touching another ball first does not spoil it. On the break it is respotted and play
// goes on. Ordinary fouls leave the cue ball in hand where it lies, a scratch gives a free spot.
// Even a foul can settle groups: with the 8-ball hit first and ball 2 down, the turn passes and
// Solid is assigned, while balls 2 and 10 together assign none. Test names use the index because
// gtest does not accept spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Rules, JudgeCases,
    ::testing::Values(
        Case{"open table, a solid and a stripe on a legal shot: shooter goes on, table stays open",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kSolid, kStripe}},
             false,
             GameEnd::None,
             true,
             CueBallAfter::Stays,
             std::nullopt},
        Case{"open table, 8-ball first while a solid drops: foul, the solids go to the seat on turn",
             OpenTable(),
             {.firstHit = kEight, .potted = {kSolid}},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies,
             Group::Solid},
        Case{"open table, scratch while a stripe drops: free spot, the stripes go to the seat on turn",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kStripe}, .scratch = true},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandOnFreeSpot,
             Group::Stripe},
        Case{"no contact at all is a foul",
             Solids(),
             {},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies},
        Case{"own ball first, only the opponent's drops: turn passes, ball stays",
             Solids(),
             {.firstHit = kSolid, .potted = {kStripe}},
             false,
             GameEnd::None,
             false,
             CueBallAfter::Stays},
        Case{"opponent's ball first, own ball drops: foul",
             Solids(),
             {.firstHit = kStripe, .potted = {kSolid}},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies},
        Case{"8-ball first while not on the 8 is a foul",
             Solids(),
             {.firstHit = kEight},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies},
        Case{"the last ball of the group potted legally: the shooter goes on",
             LastSolidLeft(),
             {.firstHit = kSolid, .potted = {kSolid}},
             false,
             GameEnd::None,
             true,
             CueBallAfter::Stays},
        Case{"on the 8, the 8-ball first and nothing drops: turn passes",
             OnTheEightAsSolids(),
             {.firstHit = kEight},
             false,
             GameEnd::None,
             false,
             CueBallAfter::Stays},
        Case{"on the 8, another ball first: foul",
             OnTheEightAsSolids(),
             {.firstHit = kStripe},
             false,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies},
        Case{"on the 8, into the called pocket with the cue ball: the opponent wins",
             OnTheEightAsSolids(),
             {.firstHit = kEight, .potted = {kEight}, .scratch = true, .eightPocket = kCalled},
             false,
             GameEnd::OpponentWins},
        Case{"on the 8, into another pocket: the opponent wins",
             OnTheEightAsSolids(),
             {.firstHit = kEight, .potted = {kEight}, .eightPocket = kCalled + 1},
             false,
             GameEnd::OpponentWins},
        Case{"on the 8, another ball first but the 8 drops into the called pocket: the shooter wins",
             OnTheEightAsSolids(),
             {.firstHit = kStripe, .potted = {kEight}, .eightPocket = kCalled},
             false,
             GameEnd::ShooterWins},
        Case{"the 8-ball while group balls remain: the opponent wins",
             Solids(),
             {.firstHit = kSolid, .potted = {kSolid, kEight}, .eightPocket = kCalled},
             false,
             GameEnd::OpponentWins},
        Case{"the last group ball and the 8-ball in one shot: the opponent wins",
             LastSolidLeft(),
             {.firstHit = kSolid, .potted = {kSolid, kEight}, .eightPocket = kCalled},
             false,
             GameEnd::OpponentWins},
        Case{"the 8-ball on an open table: the opponent wins",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kEight}, .eightPocket = kCalled},
             false,
             GameEnd::OpponentWins},
        Case{"the 8-ball on the break goes back and the breaker goes on with a ball down",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kEight, kSolid2}, .eightPocket = 0},
             true,
             GameEnd::None,
             true,
             CueBallAfter::Stays,
             std::nullopt,
             true},
        Case{"the 8-ball alone on the break: back on the table, turn passes",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kEight}, .eightPocket = 0},
             true,
             GameEnd::None,
             false,
             CueBallAfter::Stays,
             std::nullopt,
             true},
        Case{"a break with no contact: the opponent has the ball in hand where it lies",
             OpenTable(),
             {},
             true,
             GameEnd::None,
             false,
             CueBallAfter::InHandWhereItLies},
        Case{"a break that scratches: free spot",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kSolid}, .scratch = true},
             true,
             GameEnd::None,
             false,
             CueBallAfter::InHandOnFreeSpot},
        Case{"a break that drops one group never gives groups",
             OpenTable(),
             {.firstHit = kSolid, .potted = {kSolid}},
             true,
             GameEnd::None,
             true,
             CueBallAfter::Stays,
             std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FirstContact, WordsAndLegality)
{
    struct Row
    {
        Shooter shooter;
        std::optional<int> first;
        bool legal;
        std::string_view word;
    };
    // The same ball is judged by the shooter's state: the 8-ball first is legal only for the
    // shooter on the 8, and a stripe is legal on an open table but not for solids. Words are
    // compared exactly, down to the trailing space in check5.
    const Row rows[] = {
        {OpenTable(), std::nullopt, false, ""},          {OpenTable(), kEight, false, "check1"},
        {OpenTable(), kStripe, true, "check6"},          {OnTheEightAsSolids(), kEight, true, "check4"},
        {OnTheEightAsSolids(), kSolid, false, "check3"}, {Solids(), kSolid, true, "check6"},
        {Solids(), kEight, false, "check5 : "},          {Solids(), kStripe, false, "check5 : "},
    };
    for (const auto& r : rows) {
        const auto v = CheckFirstContact(r.shooter, r.first);
        EXPECT_EQ(v.legal, r.legal) << r.word;
        EXPECT_EQ(v.consoleWord, r.word);
    }
}

TEST(Lists, ASeatWhoseGroupIsAllDownIsOnTheEight)
{
    BallBits solidsDown;
    for (int b = 0; b < kEight; ++b)
        solidsDown.Add(b);
    // One stripe is down too, so the stripe list below must skip 10 while the solid list is
    // unaffected.
    solidsDown.Add(kStripe);
    // The solids went down while the table was open; the seat that gets them later is on the 8 at once.
    EXPECT_EQ(RemainingBalls(Group::Solid, solidsDown), std::vector<int>{kEight});
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((Shooter{Group::Solid, RemainingBalls(Group::Solid, solidsDown)}).OnTheEight());
    EXPECT_EQ(RemainingBalls(Group::Stripe, solidsDown), (std::vector<int>{8, 9, 11, 12, 13, 14}));
    // An open seat gets an empty list and not the 8-ball, unlike a seat whose group is all down.
    EXPECT_TRUE(RemainingBalls(Group::Open, solidsDown).empty());
    // Unlike RemainingBalls, this does not put the 8-ball in once the group is down.
    EXPECT_TRUE(GroupBallsLeft(Group::Solid, solidsDown).empty());
}

TEST(Lists, CountingAndGroupsFromPotted)
{
    EXPECT_TRUE(CountsFor(OpenTable(), kSolid));
    // The 8-ball counts for the shooter who is on it, as checked below, but not on an open table.
    EXPECT_FALSE(CountsFor(OpenTable(), kEight));
    EXPECT_FALSE(CountsFor(Solids(), kStripe));
    EXPECT_TRUE(CountsFor(OnTheEightAsSolids(), kEight));
    // The 8-ball has no say in the group: 7 alone gives none, 10 together with 7 gives Stripe.
    EXPECT_EQ(GroupFromPotted({kEight}), std::nullopt);
    EXPECT_EQ(GroupFromPotted({kStripe, kEight}), Group::Stripe);
    EXPECT_EQ(GroupFromPotted({}), std::nullopt);
    EXPECT_EQ(GroupFromWord("Stripe"), Group::Stripe);
    // Matching is case-sensitive, and this unmatched word falls back to Open instead of failing.
    EXPECT_EQ(GroupFromWord("stripe"), Group::Open);
    EXPECT_EQ(GroupWord(Group::Open), "");
}

} // namespace
