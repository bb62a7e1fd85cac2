/*
 * Judges a finished shot with functions that keep no state and work from their arguments alone.
 * Judge is the entry point: outside the break it first asks whether the game is over, and it
 * decides the turn only if it is not. The turn in turn rests on the first contact and on which
 * potted balls count for the shooter.
 */
#include "match/rules/ShotRules.h"

#include <algorithm>

namespace Pellucor::Game {

std::string_view GroupWord(Group group)
{
    switch (group) {
    case Group::Solid:
        return "Solid";
    case Group::Stripe:
        return "Stripe";
    case Group::Open:
        break;
    }
    return "";
}

Group GroupFromWord(std::string_view word)
{
    if (word == "Solid")
        return Group::Solid;
    if (word == "Stripe")
        return Group::Stripe;
    // Any unknown word gives Open, including the empty one that GroupWord returns for Open, so
    // converting there and back keeps the group.
    return Group::Open;
}

Group GroupOf(int ball)
{
    if (ball >= 0 && ball < kEightBallIndex)
        return Group::Solid;
    if (ball > kEightBallIndex && ball < kObjectBallCount)
        return Group::Stripe;
    // The eight, the cue ball and numbers out of range all end up here.
    return Group::Open;
}

Group OtherGroup(Group group)
{
    switch (group) {
    case Group::Solid:
        return Group::Stripe;
    case Group::Stripe:
        return Group::Solid;
    case Group::Open:
        break;
    }
    return Group::Open;
}

std::vector<int> GroupBallsLeft(Group group, BallBits potted)
{
    std::vector<int> left;
    if (group == Group::Open)
        return left;
    for (int ball = 0; ball < kObjectBallCount; ++ball)
        if (GroupOf(ball) == group && !potted.Has(ball))
            left.push_back(ball);
    return left;
}

std::vector<int> RemainingBalls(Group group, BallBits potted)
{
    if (group == Group::Open)
        return {};
    auto left = GroupBallsLeft(group, potted);
    // A cleared group leaves the eight as the last target, so the list is never empty once the
    // shooter has a group.
    if (left.empty())
        left.push_back(kEightBallIndex);
    return left;
}

bool ShotFacts::EightDropped() const
{
    return std::find(potted.begin(), potted.end(), kEightBallIndex) != potted.end();
}

bool CountsFor(const Shooter& shooter, int ball)
{
    if (ball == kEightBallIndex)
        return shooter.OnTheEight();
    if (!IsObjectBall(ball))
        return false;
    if (shooter.group != Group::Open)
        return GroupOf(ball) == shooter.group;
    // With the table open, each object ball but the eight counts, whether solid or stripe.
    return true;
}

ContactVerdict CheckFirstContact(const Shooter& shooter, std::optional<int> firstHit)
{
    // Touching no object ball is a foul and carries no label.
    if (!firstHit || !IsObjectBall(*firstHit))
        return {false, ""};
    const int ball = *firstHit;
    if (shooter.group == Group::Open)
        return ball == kEightBallIndex ? ContactVerdict{false, "check1"} : ContactVerdict{true, "check6"};
    if (shooter.OnTheEight())
        return ball == kEightBallIndex ? ContactVerdict{true, "check4"} : ContactVerdict{false, "check3"};
    if (GroupOf(ball) == shooter.group)
        return {true, "check6"};
    return {false, "check5 : "};
}

GameOverCheck CheckForGameOver(const Shooter& shooter, const ShotFacts& shot, int calledPocket)
{
    if (!shot.EightDropped())
        return {};
    if (!shooter.OnTheEight())
        return {GameEnd::OpponentWins, false};
    // An unrecorded pocket counts as wrong. With pocket 2 called, an eight in pocket 4 loses with
    // foulOnEight set, while an eight potted too early loses above without it.
    const bool wrongPocket = !shot.eightPocket || *shot.eightPocket != calledPocket;
    if (shot.scratch || wrongPocket)
        return {GameEnd::OpponentWins, true};
    return {GameEnd::ShooterWins, false};
}

TurnDecision DecideTurn(const Shooter& shooter, const ShotFacts& shot)
{
    TurnDecision d;
    d.groupBallPotted = std::any_of(shot.potted.begin(), shot.potted.end(),
                                    [&](int ball) { return CountsFor(shooter, ball); });
    d.firstContactLegal = CheckFirstContact(shooter, shot.firstHit).legal;
    // A scratch outranks a bad first contact when both happen. After either foul the shooter is
    // not marked as continuing, even if groupBallPotted is true.
    if (shot.scratch)
        d.cueBall = CueBallAfter::InHandOnFreeSpot;
    else if (!d.firstContactLegal)
        d.cueBall = CueBallAfter::InHandWhereItLies;
    else
        d.shooterContinues = d.groupBallPotted;
    return d;
}

std::optional<Group> GroupFromPotted(const std::vector<int>& potted)
{
    bool solid = false, stripe = false;
    for (int ball : potted) {
        solid = solid || GroupOf(ball) == Group::Solid;
        stripe = stripe || GroupOf(ball) == Group::Stripe;
    }
    // The flags are equal when neither or both groups dropped, and then nothing is decided: two
    // solids give Solid, a solid and a stripe give no group.
    if (solid == stripe)
        return std::nullopt;
    return solid ? Group::Solid : Group::Stripe;
}

Verdict Judge(const Shooter& shooter, const ShotFacts& shot, bool isBreak, int calledPocket)
{
    Verdict v;
    // The eight cannot end the game on the break; it is marked for respotting instead.
    if (!isBreak) {
        const auto over = CheckForGameOver(shooter, shot, calledPocket);
        v.end = over.end;
        v.foulOnEight = over.foulOnEight;
        if (v.end != GameEnd::None)
            return v;
    }
    v.turn = DecideTurn(shooter, shot);
    if (isBreak)
        v.respotEight = shot.EightDropped();
    else if (shooter.group == Group::Open)
        v.groupForSeatOnTurn = GroupFromPotted(shot.potted);
    return v;
}

} // namespace Pellucor::Game
