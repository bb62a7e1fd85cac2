#pragma once

// The 8-ball rules as functions on values: what a shot was, whether its first contact was legal, whether
// it ended the match, who shoots next, where the cue ball goes and which group the seat on turn gets.
// Balls are indices: 0..6 the solids, 7 the 8-ball, 8..14 the stripes (the cue ball is not an object ball).

#include "match/balls/BallSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellucor::Game {

enum class Group
{
    Open, ///< the table is open: no group yet
    Solid,
    Stripe,
};

/// "" for the open table, "Solid", "Stripe": the seat's `ballGroupType` and the HUD's label.
std::string_view GroupWord(Group group);
/// The group of a word; anything but "Solid" or "Stripe" reads as the open table.
Group GroupFromWord(std::string_view word);
/// The group a ball belongs to; the 8-ball and anything out of range belong to none (Open).
Group GroupOf(int ball);
Group OtherGroup(Group group);

/// A set of object balls, one bit per index 0..14.
struct BallBits
{
    std::uint16_t bits = 0;

    bool Has(int ball) const { return IsObjectBall(ball) && (bits >> ball) & 1u; }
    void Add(int ball)
    {
        if (IsObjectBall(ball))
            bits = static_cast<std::uint16_t>(bits | (1u << ball));
    }
    void Remove(int ball)
    {
        if (IsObjectBall(ball))
            bits = static_cast<std::uint16_t>(bits & ~(1u << ball));
    }
    bool operator==(const BallBits&) const = default;
};

/// The balls of `group` not in `potted`, in index order: the board's solid or stripe list.
std::vector<int> GroupBallsLeft(Group group, BallBits potted);
/// What a seat of `group` still has to pot: its group's balls on the table, or the 8-ball alone once
/// they are all down (also when the group was given after they had all gone); empty on the open table.
std::vector<int> RemainingBalls(Group group, BallBits potted);

/// The seat that shot, as the rules see it.
struct Shooter
{
    Group group = Group::Open;
    /// `RemainingBalls` of the seat.
    std::vector<int> remaining;

    bool OnTheEight() const { return remaining.size() == 1 && remaining.front() == kEightBallIndex; }
};

/// What one shot did, gathered on the server from the strike until the table rests.
struct ShotFacts
{
    /// The first object ball the cue ball touched; none when it touched nothing.
    std::optional<int> firstHit;
    /// Object balls that dropped, the 8-ball included, in the order they dropped.
    std::vector<int> potted;
    bool scratch = false; ///< the cue ball dropped
    /// The pocket the 8-ball dropped into, when it did.
    std::optional<int> eightPocket;

    bool EightDropped() const;
};

/// Whether the shooter may count (or aim at) a ball: on the open table any ball but the 8-ball; with a
/// group, a ball of it; the 8-ball only for a seat that is on the 8.
bool CountsFor(const Shooter& shooter, int ball);

/// The legality of the first contact, with the word the console gets for diagnosis ("" for none).
struct ContactVerdict
{
    bool legal = false;
    std::string_view consoleWord;
};
ContactVerdict CheckFirstContact(const Shooter& shooter, std::optional<int> firstHit);

enum class GameEnd
{
    None,
    ShooterWins,
    OpponentWins,
};
struct GameOverCheck
{
    GameEnd end = GameEnd::None;
    /// The shooter was on the 8 and lost it by a scratch or the wrong pocket.
    bool foulOnEight = false;
};
/// Whether a normal shot ends the match; the first contact plays no part. `calledPocket` is the pocket
/// the shooter called for the 8-ball.
GameOverCheck CheckForGameOver(const Shooter& shooter, const ShotFacts& shot, int calledPocket);

enum class CueBallAfter
{
    Stays,             ///< where it came to rest
    InHandWhereItLies, ///< the next player may move it anywhere, starting from where it lies
    InHandOnFreeSpot,  ///< it dropped: put on a free spot, then in hand
};

/// The turn after a shot that did not end the match (the break uses the same table).
struct TurnDecision
{
    bool shooterContinues = false;
    CueBallAfter cueBall = CueBallAfter::Stays;
    /// Something that counts for the shooter dropped.
    bool groupBallPotted = false;
    bool firstContactLegal = false;
};
TurnDecision DecideTurn(const Shooter& shooter, const ShotFacts& shot);

/// The group the seat on turn gets after a shot on the open table: the group of the balls that dropped
/// when only one group's did; none when both or neither dropped (the table stays open). The 8-ball
/// counts for neither.
std::optional<Group> GroupFromPotted(const std::vector<int>& potted);

/// Everything the server decides when the table rests.
struct Verdict
{
    GameEnd end = GameEnd::None;
    bool foulOnEight = false;
    TurnDecision turn;
    /// The break dropped the 8-ball: it goes back on the table and the match goes on.
    bool respotEight = false;
    /// The group given to the seat that is on turn after the decision (the other seat gets the other
    /// one); none when the table stays open or groups were already set.
    std::optional<Group> groupForSeatOnTurn;
};
/// The whole decision. On the break the 8-ball never ends the match and groups are never assigned.
Verdict Judge(const Shooter& shooter, const ShotFacts& shot, bool isBreak, int calledPocket);

} // namespace Pellucor::Game
