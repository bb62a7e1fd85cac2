/*
 * Gathers what happens to the balls during a shot, lets the server judge it once they rest, and
 * carries the result out on the peers. Physics signals fill the shot's facts (first contact,
 * potted balls, scratch, the eight's pocket), and StartTurnCompletion starts a routine that judges
 * them, passes the turn, sends the resting table and then the completion call. The completion
 * clears the shot's facts and moves the balls to the tray. The set of decided balls, potted, is
 * the source from which RefreshLists rebuilds the group and seat lists, so a lasting change must
 * reach that set.
 */
#include "match/rules/BoardManager.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/MatchEnd.h"
#include "match/rules/PocketCall.h"
#include "match/rules/PocketInfo.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Pellucor::Game {
namespace {

/// Metres from its tray spot at which a ball's glide stops (the ball's tray movement).
constexpr float kTrayArrival = 0.1f;

// Tells CheckShotClock whether a timeout fell on the break, in which case the state is left as it
// is.
bool IsBreakState(GameState s)
{
    return s == GameState::isItCueballBreak || s == GameState::isItCueballBreakDone;
}

// Gives the position of the first match, or -1 when the ball is absent; callers use the result
// both as a membership test and as an index to erase.
int IndexIn(const std::vector<int>& list, int ball)
{
    auto it = std::find(list.begin(), list.end(), ball);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Any seat that is not the first, null included, yields the first seat, so callers check the
// current player beforehand.
Player* OtherSeat(GameManager& gm, const Player* seat)
{
    return seat == gm.firstPlayer.get() ? gm.secondPlayer.get() : gm.firstPlayer.get();
}

} // namespace

BoardManager* BoardManager::Instance(App& app)
{
    return app.Singletons().Get<BoardManager>();
}

void BoardManager::Awake()
{
    GetApp().Singletons().Set(this);
    // With nothing potted yet both lists start as complete groups, so they are usable before the
    // seats exist.
    solidBallList = GroupBallsLeft(Group::Solid, {});
    stripeBallList = GroupBallsLeft(Group::Stripe, {});
}

void BoardManager::Start()
{
    App& app = GetApp();
    pottedBallcounter = 0;
    // The game and cue connections come before the physics ones because a missing MatchPhysics
    // ends this method early, and the others must still be made.
    if (auto* gm = GameManager::Instance(app)) {
        seatsSlot_ = gm->seatsBuilt.Connect([this] { RefreshLists(); });
        turnSlot_ = gm->turnChanged.Connect([this](bool) { ShowTurnEffectBall(); });
        staleSlot_ = gm->staleMatchEnded.Connect([this](const std::string& winner) { EndMatch(winner); });
        boardSlot_ =
            gm->rejoinServed.Connect([this](Net::ClientId client, const std::string& id, bool board) {
                RestoreRejoinedClient(client, id, board);
            });
        handSlot_ = gm->cueBallInHand.Connect([this] { OnCueBallInHand(); });
        restoredSlot_ = gm->seatsRestored.Connect([this] {
            ShowTurnEffectBall();
            // The ball in hand that the returning client missed being given.
            if (auto* game = GameManager::Instance(GetApp());
                game && (game->CurrentGameState() == GameState::isItResetCueballOn ||
                         game->CurrentGameState() == GameState::isItCueballBreak))
                if (auto* table = Table())
                    table->ShowHandImage(true);
        });
    }
    if (auto* stick = CueStickManager::Instance(app)) {
        // The callback holds the app and not this object, and looks PocketCall up at each call, so
        // it does not depend on the lifetime of either manager.
        stick->pocketCallPending = [&app] {
            const auto* call = PocketCall::Instance(app);
            return call && call->AwaitingChoice();
        };
        markersSlot_ = stick->turnMarkersOff.Connect([this] { TurnOffEffectBall(); });
    }
    auto* physics = MatchPhysics::Instance(app);
    if (!physics)
        return;
    // The guard lets later code ask whether the physics object still exists; OnDestroy,
    // StartTurnCompletion and FinishCompletion go through it.
    physics_ = GuardOf(physics);
    // A child PocketInfo with the same index takes the report and ends the search. The direct call
    // below serves a pocket that has no such child, so one report is handled in one place.
    pocketSlot_ = physics->ballEnteredPocket.Connect([this](int ball, int pocket) {
        for (const auto& child : Object().Children())
            if (auto* info = child->GetComponent<PocketInfo>(); info && info->pocketIndex == pocket)
                return info->OnBallEntered(ball);
        PocketedBallDetails(ball, pocket);
    });
    hitSlot_ = physics->cueBallHitBall.Connect([this](int ball) { AddHitBallsCount(ball); });
    restSlot_ = physics->allBallsStopped.Connect([this](GameState s) { StartTurnCompletion(s); });
}

void BoardManager::OnDestroy()
{
    App& app = GetApp();
    app.Singletons().ClearIf(this);
    // The slots capture this object, so they have to be disconnected before it goes. Each sender
    // is looked up again and may already be gone.
    if (auto* gm = GameManager::Instance(app)) {
        gm->seatsBuilt.Disconnect(seatsSlot_);
        gm->turnChanged.Disconnect(turnSlot_);
        gm->staleMatchEnded.Disconnect(staleSlot_);
        gm->rejoinServed.Disconnect(boardSlot_);
        gm->seatsRestored.Disconnect(restoredSlot_);
        gm->cueBallInHand.Disconnect(handSlot_);
    }
    if (auto* stick = CueStickManager::Instance(app))
        stick->turnMarkersOff.Disconnect(markersSlot_);
    if (auto* physics = physics_.Get()) {
        physics->ballEnteredPocket.Disconnect(pocketSlot_);
        physics->cueBallHitBall.Disconnect(hitSlot_);
        physics->allBallsStopped.Disconnect(restSlot_);
    }
}

BoardTable* BoardManager::Table() const
{
    return GetApp().Singletons().Get<BoardTable>();
}

// ---------------------------------------------------------------- what happened in a shot

void BoardManager::PocketedBallDetails(int ball, int pocketIndex)
{
    App& app = GetApp();
    auto* table = Table();
    // A potted cue ball never enters the potted lists. The server notes the scratch because it
    // does the judging, while every peer that gets the report hides the ball.
    if (ball == kCueBallIndex) {
        if (IsServer())
            cueBallPotted = true;
        if (table)
            table->HidePotted(ball);
        return;
    }
    if (!IsObjectBall(ball))
        return;
    // A trigger may report the same ball again while it settles in the pocket.
    if (IndexIn(currentlyPottedBalls, ball) >= 0 || IndexIn(pottedBalls, ball) >= 0)
        return;
    // The drop order is kept here, and for balls other than the eight in pottedBalls as well,
    // where the index becomes the tray slot. The eight stays out of pottedBalls, so it takes no
    // slot there and a respot after the break leaves no gap.
    currentlyPottedBalls.push_back(ball);
    if (ball == kEightBallIndex)
        indexPocketed8Ball = pocketIndex;
    else
        pottedBalls.push_back(ball);
    // The group lists are rebuilt from the decided potted balls at the completion, on every peer alike,
    // so a ball that drops on the break leaves both lists there.
    if (auto* gm = GameManager::Instance(app);
        gm && gm->CurrentGameState() == GameState::isItCueballBreakDone)
        UpdatePottedBallInTrayForBreakShot(ball);
    else
        UpdatePottedBallInTray(ball);
    GameLogger::Log(app,
                    [&] { return "Pocketed: " + BallName(ball) + " in " + std::to_string(pocketIndex); });
}

void BoardManager::AddHitBallsCount(int ball)
{
    // Contacts are ignored while a completion runs, because the judging reads and then clears the
    // same fields.
    if (!IsObjectBall(ball) || processing_)
        return;
    GameLogger::Log(GetApp(), "Hit Ball: " + BallName(ball));
    // The first contact alone decides legality; later ones just raise the count. A count above
    // zero therefore means firstHitBall is set, which CheckHitGameRules relies on when it
    // dereferences it.
    if (hitBallsCount == 0)
        firstHitBall = ball;
    ++hitBallsCount;
}

Shooter BoardManager::ShooterOf(const Player& seat) const
{
    return Shooter{GroupFromWord(seat.ballGroupType), seat.remainingBalls};
}

void BoardManager::UpdatePottedBallInTray(int ball)
{
    if (auto* table = Table())
        table->HidePotted(ball);
}

void BoardManager::UpdatePottedBallInTrayForBreakShot(int ball)
{
    UpdatePottedBallInTray(ball);
}

// Logs the verdict on the first contact and then forgets the contacts, so the next shot starts at
// zero. It must run after JudgeShot, which reads the same fields, and before the turn passes,
// since it judges by the current player. Without a contact it returns false and there is nothing
// to clear.
bool BoardManager::CheckHitGameRules()
{
    auto* gm = GameManager::Instance(GetApp());
    if (!gm || !gm->currentPlayer || hitBallsCount == 0)
        return false;
    const auto verdict = CheckFirstContact(ShooterOf(*gm->currentPlayer), firstHitBall);
    if (!verdict.consoleWord.empty())
        GameLogger::Log(GetApp(), std::string(verdict.consoleWord) +
                                      (verdict.consoleWord == "check5 : " ? BallName(*firstHitBall) : ""));
    firstHitBall.reset();
    hitBallsCount = 0;
    return verdict.legal;
}

// ---------------------------------------------------------------- the server's decision

void BoardManager::StartTurnCompletion(GameState triggeringState)
{
    if (!IsServer() || processing_ || matchEnded_)
        return;
    // Balls can come to rest in other states too; just a finished strike or a finished break
    // counts as a shot to judge.
    if (triggeringState != GameState::isStrikeDone && triggeringState != GameState::isItCueballBreakDone)
        return;
    // The flag is raised before the routine starts, so a second report of resting balls during its
    // waits cannot judge the same shot twice. Physics gets a copy of it.
    processing_ = true;
    if (auto* physics = physics_.Get())
        physics->isProcessingTurnCompletion = true;
    StartRoutine(ProcessTurnCompletionRoutine(triggeringState));
}

// Each way out of ProcessTurnCompletionRoutine has to pass through here; a flag left standing
// would make StartTurnCompletion refuse the shots that follow and AddHitBallsCount ignore their
// contacts.
void BoardManager::FinishCompletion()
{
    processing_ = false;
    if (auto* physics = physics_.Get())
        physics->isProcessingTurnCompletion = false;
}

Routine BoardManager::ProcessTurnCompletionRoutine(GameState triggeringState)
{
    App& app = GetApp();
    GameLogger::Log(app,
                    std::string("Processing turn completion for state: ") + GameStateName(triggeringState));
    co_await NextFrame();
    // The manager is looked up after the wait, because the match may have changed or ended during
    // that frame.
    auto* gm = GameManager::Instance(app);
    // A surrender or the stale-match end during the wait has already ended the match.
    if (!gm || matchEnded_ || !gm->currentPlayer || !gm->firstPlayer || !gm->secondPlayer) {
        FinishCompletion();
        co_return;
    }
    // A break goes straight to its own rules and is not tested for the end of the match. For other
    // shots CheckForGameOver comes first and leaves the shot's facts untouched when the match goes
    // on, so CheckGameRules can judge them again.
    if (triggeringState == GameState::isItCueballBreakDone) {
        CheckBreakShotRules();
    } else if (CheckForGameOver()) {
        // The last shot's balls, the eight included, join the decided set here because
        // CheckGameRules is skipped. The final table then goes out ahead of the result.
        for (int ball : currentlyPottedBalls)
            potted.Add(ball);
        RefreshLists();
        SendRest();
        EndMatch(gm->winner->id);
        co_await RealSeconds(0.05);
        FinishCompletion();
        co_return;
    } else {
        CheckGameRules();
    }
    // The table has to be captured before the completion call: CaptureRest reads
    // currentlyPottedBalls, and OnTurnCompletion empties that list.
    SendRest();
    OnTurnCompletionRpc();
    co_await RealSeconds(0.05);
    FinishCompletion();
}

// Reads the collected facts without changing them, so it can be called twice for one shot. The
// caller must have checked that there is a current player.
Verdict BoardManager::JudgeShot(bool isBreak) const
{
    auto* gm = GameManager::Instance(GetApp());
    ShotFacts shot;
    shot.firstHit = hitBallsCount > 0 ? firstHitBall : std::nullopt;
    shot.potted = currentlyPottedBalls;
    shot.scratch = cueBallPotted;
    // An index of -1 means the eight did not drop, and the verdict then gets no pocket for it.
    if (indexPocketed8Ball >= 0)
        shot.eightPocket = indexPocketed8Ball;
    const auto* call = PocketCall::Instance(GetApp());
    // Without a PocketCall object the called pocket is passed as 0.
    const int calledPocket = call ? call->selectedPocketIndex : 0;
    return Judge(ShooterOf(*gm->currentPlayer), shot, isBreak, calledPocket);
}

bool BoardManager::CheckForGameOver()
{
    auto* gm = GameManager::Instance(GetApp());
    if (!IsServer() || !gm || !gm->currentPlayer)
        return false;
    const Verdict verdict = JudgeShot(false);
    if (verdict.end == GameEnd::None)
        return false;
    if (verdict.foulOnEight)
        GameLogger::Log(GetApp(), "Game Over: Foul on 8 Ball Pocketing");
    Player* shooter = gm->currentPlayer;
    // The winner is set before the facts are cleared, and the routine reads it right after this
    // method returns true.
    gm->winner = verdict.end == GameEnd::ShooterWins ? shooter : OtherSeat(*gm, shooter);
    CheckHitGameRules(); // the console word, and the contacts are forgotten
    indexPocketed8Ball = -1;
    return true;
}

// Expects a verdict that is already made, since it clears the contacts and the eight's pocket
// first. After it returns, gm->currentPlayer may be the other seat.
void BoardManager::ApplyTurn(const Verdict& verdict)
{
    auto* gm = GameManager::Instance(GetApp());
    CheckHitGameRules(); // the console word, and the contacts are forgotten
    indexPocketed8Ball = -1;
    // The turn notifications, the ball in hand and the group and list calls go out before the
    // completion, so every client has its new turn, state and lists when the completion arrives.
    if (verdict.turn.shooterContinues)
        gm->RestartTimer();
    else
        gm->SwitchPlayerTurn();
    // Both kinds of ball in hand send the same call; they differ in whether the cue ball is first
    // moved to a free spot.
    if (verdict.turn.cueBall == CueBallAfter::InHandOnFreeSpot) {
        if (auto* table = Table())
            table->ResetCueBallOnFreeSpot();
        gm->SetCueBallInHandRpc();
    } else if (verdict.turn.cueBall == CueBallAfter::InHandWhereItLies) {
        gm->SetCueBallInHandRpc();
    }
}

void BoardManager::CheckBreakShotRules()
{
    auto* gm = GameManager::Instance(GetApp());
    if (!IsServer() || !gm || !gm->currentPlayer)
        return;
    const Verdict verdict = JudgeShot(true);
    // The copy keeps the shot's balls for the bookkeeping below, while the member list may still
    // lose the eight.
    const std::vector<int> shot = currentlyPottedBalls;
    ApplyTurn(verdict);
    if (verdict.respotEight) {
        // The eight leaves the shot's list before it is respotted; otherwise CaptureRest would
        // report it as pocketed and the completion would glide it to the tray.
        currentlyPottedBalls.erase(
            std::remove(currentlyPottedBalls.begin(), currentlyPottedBalls.end(), kEightBallIndex),
            currentlyPottedBalls.end());
        gm->Reset8Ball();
    }
    // Groups are never given on the break; what dropped leaves both lists.
    for (int ball : shot)
        if (ball != kEightBallIndex)
            potted.Add(ball);
    RefreshLists();
}

void BoardManager::CheckGameRules()
{
    auto* gm = GameManager::Instance(GetApp());
    if (!IsServer() || !gm || !gm->currentPlayer)
        return;
    const Verdict verdict = JudgeShot(false);
    const std::vector<int> shot = currentlyPottedBalls;
    ApplyTurn(verdict);
    // Read after ApplyTurn, so this is the seat that plays next, and groupForSeatOnTurn is meant
    // for that seat rather than for the shooter.
    const Player* onTurn = gm->currentPlayer;
    // While the seat has no group, the shot may decide one. Once groups exist, each potted ball is
    // taken off whichever seat's list holds it.
    if (onTurn && onTurn->ballGroupType.empty())
        UpdateBallTypeForPlayers(verdict.groupForSeatOnTurn);
    else
        for (int ball : shot)
            UpdateRemainingBallListForPlayers(ball);
    // The lists were edited one ball at a time above; entering the balls in potted makes the
    // rebuild in RefreshLists keep those removals.
    for (int ball : shot)
        potted.Add(ball);
    RefreshLists();
}

// Takes the shot's balls off the group lists first and only then, if a group was decided, gives
// the seats their lists, so they start without the balls that have just dropped.
void BoardManager::UpdateBallTypeForPlayers(std::optional<Group> groupForSeatOnTurn)
{
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    const bool send = !IsHost();
    for (int ball : currentlyPottedBalls) {
        if (GroupOf(ball) == Group::Solid) {
            // The index is the position at the moment of removal, so a receiver has to apply the
            // calls in the same order. From the list 0 1 2 3, dropping 1 and then 3 sends index 1
            // and then index 2.
            const int i = IndexIn(solidBallList, ball);
            if (i >= 0) {
                solidBallList.erase(solidBallList.begin() + i);
                if (send)
                    RemoveSolidBallListRpc(i);
            }
        } else if (GroupOf(ball) == Group::Stripe) {
            const int i = IndexIn(stripeBallList, ball);
            if (i >= 0) {
                stripeBallList.erase(stripeBallList.begin() + i);
                if (send)
                    RemoveStripeBallListRpc(i);
            }
        }
    }
    // The table can stay open after a legal or illegal pot; the group lists have been shortened by
    // then and the seats keep having no group.
    if (!groupForSeatOnTurn || !gm || !gm->currentPlayer)
        return;
    Player& onTurn = *gm->currentPlayer;
    Player& other = *OtherSeat(*gm, &onTurn);
    // Both seats are set together, so one group can never be given without the other going to the
    // opponent.
    onTurn.ballGroupType = std::string(GroupWord(*groupForSeatOnTurn));
    other.ballGroupType = std::string(GroupWord(OtherGroup(*groupForSeatOnTurn)));
    onTurn.remainingBalls = *groupForSeatOnTurn == Group::Solid ? solidBallList : stripeBallList;
    other.remainingBalls = *groupForSeatOnTurn == Group::Solid ? stripeBallList : solidBallList;
    if (send)
        SetBallTypeForPlayersRpc(&onTurn == gm->firstPlayer.get(),
                                 QString::fromStdString(gm->firstPlayer->ballGroupType),
                                 QString::fromStdString(gm->secondPlayer->ballGroupType));
    if (auto* hud = Hud::HudManager::Instance(app)) {
        hud->RefreshGroupLabels();
        hud->DisplayBallGroupTypeDetails(onTurn.name, onTurn.ballGroupType);
    }
    for (int ball : currentlyPottedBalls)
        UpdateRemainingBallListForPlayers(ball);
}

void BoardManager::UpdateRemainingBallListForPlayers(int ball)
{
    auto* gm = GameManager::Instance(GetApp());
    if (!gm)
        return;
    // Both seats are searched, because a player may pot an opponent's ball and it leaves the
    // opponent's list all the same.
    for (Player* seat : {gm->firstPlayer.get(), gm->secondPlayer.get()}) {
        if (!seat)
            continue;
        const int i = IndexIn(seat->remainingBalls, ball);
        if (i < 0)
            continue;
        seat->remainingBalls.erase(seat->remainingBalls.begin() + i);
        // A cleared group leaves the eight as the last ball to play: a list holding just ball 5
        // becomes empty when 5 drops and then holds the eight.
        if (seat->remainingBalls.empty())
            seat->remainingBalls.push_back(kEightBallIndex);
        // The index is the one from before the erase. OnUpdateRemaining repeats the same erase and
        // refill with it, so both sides reach the same list.
        if (!IsHost())
            UpdateRemainingBallRpc(seat == gm->firstPlayer.get(), i);
    }
    RedrawRows();
}

// Overwrites all derived lists from potted, which also heals any that drifted apart. A removal
// that was made in a list but not entered in potted is undone here.
void BoardManager::RefreshLists()
{
    solidBallList = GroupBallsLeft(Group::Solid, potted);
    stripeBallList = GroupBallsLeft(Group::Stripe, potted);
    if (auto* gm = GameManager::Instance(GetApp()))
        for (Player* seat : {gm->firstPlayer.get(), gm->secondPlayer.get()})
            if (seat)
                seat->remainingBalls = RemainingBalls(GroupFromWord(seat->ballGroupType), potted);
    RedrawRows();
}

void BoardManager::RedrawRows()
{
    if (auto* hud = Hud::HudManager::Instance(GetApp())) {
        hud->UpdatePlayer1BallListDisplay();
        hud->UpdatePlayer2BallListDisplay();
    }
}

// The first caller decides the winner; a later one gets false and changes nothing. The id is kept
// so that a client returning after the end can still be told the result.
bool BoardManager::EndMatch(const std::string& winnerId)
{
    if (!IsServer() || matchEnded_)
        return false;
    // Set before the game-over call goes out, so nothing that runs because of it can end the match
    // again. Whether the result has been shown is tracked separately in gameOverShown_.
    matchEnded_ = true;
    winnerId_ = winnerId;
    if (auto* gm = GameManager::Instance(GetApp()))
        gm->SetState(GameState::isGameOver);
    OnDisplayGameOverRpc(QString::fromStdString(winnerId));
    return true;
}

// ---------------------------------------------------------------- the resting table

glm::vec3 BoardManager::TraySpot(int slot) const
{
    const auto* table = Table();
    const TrayPlaces tray = table ? table->Tray() : TrayPlaces{};
    // Neighbouring balls lie one diameter apart along z, counted from the tray's end. With a
    // radius of 0.03, slot 2 lies 0.12 from slot 0.
    return tray.end + glm::vec3(0.0f, 0.0f, 2.0f * tray.ballRadius * static_cast<float>(slot));
}

TableRest BoardManager::CaptureRest() const
{
    TableRest rest;
    const auto* table = Table();
    // Entry n describes ball n, so the receiver needs no ball numbers beside the poses.
    rest.balls.resize(kBallCount);
    for (int ball = 0; ball < kBallCount; ++ball) {
        auto& b = rest.balls[static_cast<std::size_t>(ball)];
        if (table) {
            const BallPose pose = table->Pose(ball);
            b.position = pose.position;
            b.rotation = pose.rotation;
        }
        if (ball == kCueBallIndex) {
            // A shot that ends the match leaves a potted cue ball where it dropped: no scratch
            // placement follows. Its pose is the hidden spot at the table's centre, which is no place
            // on the bed.
            if (table && !table->Shown(ball))
                b.traySlot = kInPocket;
            continue;
        }
        // A ball in pottedBalls travels with its tray slot. The eight has no place in that list,
        // so when it drops in this shot it is marked as lying in a pocket. A ball in neither list
        // keeps the slot value its entry starts with.
        const int slot = IndexIn(pottedBalls, ball);
        if (slot >= 0)
            b.traySlot = slot;
        else if (IndexIn(currentlyPottedBalls, ball) >= 0)
            b.traySlot = kInPocket;
    }
    // Lists this shot's balls that own a tray slot, in the order they dropped. Receivers keep them
    // out of the tray until the completion moves them.
    for (int ball : currentlyPottedBalls)
        if (IndexIn(pottedBalls, ball) >= 0)
            rest.shotPotted.push_back(ball);
    return rest;
}

// Brings a client's table and lists to the server's state, both after a shot and after a return to
// the match. The server is the source and skips it.
void BoardManager::ApplyRest(const TableRest& rest)
{
    if (IsServer())
        return;
    auto* table = Table();
    // Indexed by slot, so the drop order survives a loop that runs by ball number: ball 9 in slot
    // 0 and ball 3 in slot 1 give the tray order 9, 3.
    std::vector<int> tray(kObjectBallCount, -1);
    BallBits out;
    for (int ball = 0; ball < kBallCount; ++ball) {
        const auto& b = rest.balls[static_cast<std::size_t>(ball)];
        const bool inShot =
            std::find(rest.shotPotted.begin(), rest.shotPotted.end(), ball) != rest.shotPotted.end();
        // The cue ball is kept out of the decided set, since it returns to play after a scratch.
        if (ball != kCueBallIndex && b.traySlot != kOnTable)
            out.Add(ball);
        if (ball != kCueBallIndex && b.traySlot >= 0)
            tray[static_cast<std::size_t>(b.traySlot)] = ball;
        // Without a table there is nothing to place, yet the loop goes on so that the lists below
        // are still rebuilt.
        if (!table)
            continue;
        if (ball == kCueBallIndex && b.traySlot == kInPocket)
            table->HidePotted(ball);
        else if (ball == kCueBallIndex || b.traySlot == kOnTable)
            table->PlaceAtRest(ball, BallPose{b.position, b.rotation});
        else if (b.traySlot == kInPocket || inShot) {
            // A client that has just come back never saw it drop: it lies in the server's pocket.
            if (glm::length(table->Pose(ball).position - b.position) > kTrayArrival)
                table->PlaceAtRest(ball, BallPose{b.position, b.rotation});
            table->HidePotted(ball);
        } else if (IndexIn(pottedBalls, ball) != b.traySlot || table->InPlay(ball)) {
            // As after a glide: the tray's balls no longer take ball states. A glide ends within
            // kTrayArrival of its spot, so a ball that has arrived lies exactly where the server's
            // does; one the server is still gliding glides here too. A ball this client saw drop
            // but whose completion it missed (it was away) still lies in its pocket: it goes too.
            table->UnregisterFromSync(ball);
            const glm::vec3 spot = TraySpot(b.traySlot);
            // The server's tray stays at the foot: where this phone has moved its own, the server's
            // place is read at this end.
            glm::vec3 there = b.position;
            if (table->Tray().mirrored)
                there.x = -there.x;
            // The limit is 0.1 m: a ball whose target is 0.04 from the slot is put down at once,
            // and one that is 0.5 away glides from the tray's start.
            if (glm::length(there - spot) <= kTrayArrival)
                table->PutInTray(ball, there);
            else
                table->GlideToTray(ball, table->Tray().start, spot);
        }
    }
    // Replaced after the loop and not during it, because the loop compares each ball's new slot
    // with its old place in this list.
    pottedBalls.clear();
    for (int ball : tray)
        if (ball >= 0)
            pottedBalls.push_back(ball);
    currentlyPottedBalls.assign(rest.shotPotted.begin(), rest.shotPotted.end());
    // Counts the balls that were in the tray before this shot. With five potted, two of them just
    // now, it is 3, and SetBallPositionInTray counts on from there.
    pottedBallcounter = static_cast<int>(pottedBalls.size() - currentlyPottedBalls.size());
    potted = out;
    RefreshLists();
    // At a completion the markers follow with it; a returning client gets them here.
    if (auto* gm = GameManager::Instance(GetApp()); gm && GameManager::IsAimingState(gm->CurrentGameState()))
        ShowTurnEffectBall();
}

// ---------------------------------------------------------------- every peer, after the decision

void BoardManager::OnTurnCompletion()
{
    // A completion that arrives after the result has been shown must not set the state back to
    // ready or re-arm the cue.
    if (gameOverShown_)
        return;
    App& app = GetApp();
    auto* table = Table();
    if (!IsServer() && table) {
        table->ShowBall(kCueBallIndex);
        table->SetStrictCorrection(true);
    }
    // The next shot's pocket reports start a fresh list; this shot's balls go to the tray.
    StartRoutine(SetBallPositionInTray(std::exchange(currentlyPottedBalls, {})));
    // The server has judged the scratch by now, so the flag can be cleared for the next shot.
    cueBallPotted = false;
    playerGroupBallPotted = false;
    // The next shot waits for its stick: the cue reset below re-arms the strike. A strike taken before
    // it would be undone by it, and the turn could then strike twice.
    if (auto* stick = CueStickManager::Instance(app))
        stick->strikeTakenThisTurn = true;
    StartRoutine(CueResetRoutine());
    // A ball in hand was announced before the completion and has already set its own state;
    // overwriting it would take the placement away from the player.
    if (auto* gm = GameManager::Instance(app); gm && gm->currentGameState != GameState::isItResetCueballOn)
        gm->SetState(GameState::isReadyForStrike);
    ShowTurnEffectBall();
}

// The list is taken by value because the routine outlives the call that starts it. After 0.3 s
// each ball takes 0.65 s, so two balls need 1.6 s in all.
Routine BoardManager::SetBallPositionInTray(std::vector<int> balls)
{
    co_await RealSeconds(0.3);
    for (int ball : balls) {
        // The ball leaves state sync before it glides, so that incoming ball states do not pull it
        // back. The table is looked up again after each wait, as it may have gone meanwhile.
        if (auto* table = Table())
            table->UnregisterFromSync(ball);
        co_await RealSeconds(0.15);
        // The slot is searched after the waits, since ApplyRest may have rewritten pottedBalls. A
        // ball without a slot, such as the eight, goes to the place the running counter gives.
        const int slot = IndexIn(pottedBalls, ball);
        const glm::vec3 target = TraySpot(slot >= 0 ? slot : pottedBallcounter);
        if (auto* table = Table())
            table->GlideToTray(ball, table->Tray().start, target);
        ++pottedBallcounter;
        co_await RealSeconds(0.5);
    }
}

// Waits 0.45 s in two steps before the cue is ready again, so the strike lock set in
// OnTurnCompletion covers that time.
Routine BoardManager::CueResetRoutine()
{
    App& app = GetApp();
    co_await RealSeconds(0.3);
    GameLogger::Log(app, "Resetting cue stick for next turn.");
    if (auto* table = Table())
        table->ShowBall(kCueBallIndex);
    co_await RealSeconds(0.15);
    // The match can end during the waits; the cue then stays locked and no pocket is asked for.
    if (matchEnded_ || gameOverShown_)
        co_return;
    if (auto* table = Table())
        table->ResetCueStick();
    if (auto* hud = Hud::HudManager::Instance(app))
        hud->stopTimer = false;
    if (auto* call = PocketCall::Instance(app))
        call->CheckSelectPocketLastBall();
}

void BoardManager::OnDisplayGameOver(const std::string& winnerId)
{
    // A second game over (a surrender racing the last shot, the clock) changes nothing.
    if (gameOverShown_)
        return;
    gameOverShown_ = true;
    // On the server EndMatch has usually set this already; on a client this is where the end
    // becomes known, and it stops a cue reset that is still waiting.
    matchEnded_ = true;
    App& app = GetApp();
    if (!IsServer())
        if (auto* table = Table())
            table->SetStrictCorrection(true);
    if (auto* gm = GameManager::Instance(app))
        gm->SetState(GameState::isGameOver);
    // The pocket call is closed before the result is shown, so no open choice is left waiting
    // behind it.
    if (auto* call = PocketCall::Instance(app))
        call->EndWithMatch();
    if (auto* end = MatchEnd::Instance(app))
        end->GameOver(winnerId);
}

// Runs ahead of the completion for the same shot. The state set here is the one OnTurnCompletion
// checks for and leaves standing.
void BoardManager::OnCueBallInHand()
{
    if (gameOverShown_)
        return;
    App& app = GetApp();
    if (auto* table = Table())
        table->ShowHandImage(true);
    auto* gm = GameManager::Instance(app);
    if (!gm)
        return;
    gm->SetState(GameState::isItResetCueballOn);
    if (auto* hud = Hud::HudManager::Instance(app); hud && gm->currentPlayer)
        hud->DisplayCueBallInHandMessage(gm->currentPlayer->name);
}

void BoardManager::OnBallTypes(bool seatOnTurnIsFirst, const QString& first, const QString& second)
{
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    if (!gm || !gm->firstPlayer || !gm->secondPlayer)
        return;
    // Converting to a group and back means the seats store exactly the words GroupWord produces,
    // whatever spelling GroupFromWord accepted.
    gm->firstPlayer->ballGroupType = std::string(GroupWord(GroupFromWord(first.toStdString())));
    gm->secondPlayer->ballGroupType = std::string(GroupWord(GroupFromWord(second.toStdString())));
    (void)seatOnTurnIsFirst; // both words are given; the seat on turn's is among them
    // The seats copy the client's own group lists, so the index removals for this shot have to
    // arrive before this call.
    for (Player* seat : {gm->firstPlayer.get(), gm->secondPlayer.get()})
        seat->remainingBalls =
            GroupFromWord(seat->ballGroupType) == Group::Solid ? solidBallList : stripeBallList;
    if (auto* hud = Hud::HudManager::Instance(app))
        hud->RefreshGroupLabels();
    RedrawRows();
}

void BoardManager::RemoveAt(std::vector<int>& list, std::int32_t index)
{
    // Out of step lists are healed by the resting table that follows; never index past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        GetApp().Log().Warning("List update out of range: " + std::to_string(index));
        return;
    }
    list.erase(list.begin() + index);
}

// The client's half of UpdateRemainingBallListForPlayers: the same erase by index and the same
// refill with the eight once the list is empty.
void BoardManager::OnUpdateRemaining(bool firstSeat, std::int32_t index)
{
    auto* gm = GameManager::Instance(GetApp());
    Player* seat = gm ? (firstSeat ? gm->firstPlayer.get() : gm->secondPlayer.get()) : nullptr;
    if (!seat)
        return;
    RemoveAt(seat->remainingBalls, index);
    if (seat->remainingBalls.empty())
        seat->remainingBalls.push_back(kEightBallIndex);
    RedrawRows();
}

// ---------------------------------------------------------------- a rejoining client's board

void BoardManager::SendBoardData(const std::string& id)
{
    auto* gm = GameManager::Instance(GetApp());
    if (!IsServer() || !gm || !gm->firstPlayer || !gm->secondPlayer)
        return;
    const auto* table = Table();
    // Balls are sent as references to their network objects, which ConvertNetworkRefsToGameObjects
    // turns back into ball numbers. Without a table every reference gets id 0.
    const auto refs = [table](const Player& seat) {
        std::vector<Net::ObjectRef> list;
        for (int ball : seat.remainingBalls)
            list.push_back({table ? table->NetworkIdOf(ball) : 0});
        return std::optional<std::vector<Net::ObjectRef>>(std::move(list));
    };
    // The id names the player the board is meant for, and WaitUpdateRemainingBalls compares it
    // with the local player to ignore a board meant for someone else.
    UpdateRemainingBallsRpc(QString::fromStdString(id), id == gm->firstPlayer->id,
                            QString::fromStdString(gm->firstPlayer->ballGroupType),
                            QString::fromStdString(gm->secondPlayer->ballGroupType), refs(*gm->firstPlayer),
                            refs(*gm->secondPlayer));
}

// Rebuilds a returning client's match in steps: the seats' lists if asked for, the resting table
// unless a shot is running, and then either the result or the shot clock and the pending pocket
// call.
void BoardManager::RestoreRejoinedClient(Net::ClientId client, const std::string& id, bool board)
{
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    if (!IsServer() || !gm)
        return;
    if (board)
        SendBoardData(id);
    const GameState state = gm->CurrentGameState();
    // During a shot the poses are moving and the potted balls still undecided: the completion's
    // resting table, which reaches this client too now, restores them a few seconds later.
    const bool rolling =
        processing_ || state == GameState::isStrikeDone || state == GameState::isItCueballBreakDone;
    if (!rolling)
        RestingTableRpc.SendTo({client}, CaptureRest());
    if (matchEnded_) {
        // Every other peer has shown its result once and ignores a repeat.
        OnDisplayGameOverRpc(QString::fromStdString(winnerId_));
        return;
    }
    if (auto* hud = Hud::HudManager::Instance(app))
        hud->SendShotClock();
    if (auto* call = PocketCall::Instance(app))
        call->ResumeFor(client);
}

void BoardManager::SendRest()
{
    // One snapshot goes to all connected clients. Without a network manager nothing is sent.
    auto* network = GetApp().Service<Net::NetworkManager>();
    if (network)
        RestingTableRpc.SendTo(network->ConnectedClientsIds(), CaptureRest());
}

std::vector<int>
BoardManager::ConvertNetworkRefsToGameObjects(const std::optional<std::vector<Net::ObjectRef>>& refs) const
{
    // An absent list or a missing table gives an empty result, and ids that do not lead to an
    // object ball are left out, so the result may be shorter than the input.
    std::vector<int> balls;
    const auto* table = Table();
    if (!refs || !table)
        return balls;
    for (const auto& ref : *refs)
        if (const int ball = table->BallOfNetworkId(ref.id); IsObjectBall(ball))
            balls.push_back(ball);
    return balls;
}

// The arguments are taken by value because the routine may wait for the seats long after the call
// that started it has returned.
Routine BoardManager::WaitUpdateRemainingBalls(std::string id, bool isFirstPlayer, std::string ballType1,
                                               std::string ballType2, std::vector<int> first,
                                               std::vector<int> second)
{
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    if (!gm || IsServer())
        co_return;
    if (const auto* local = gm->player.Get(); local && local->Id().toStdString() != id)
        co_return; // the other client hears it too
    (void)isFirstPlayer;
    // The seats of the reconnect call may arrive after this.
    co_await WaitUntil{[gm] { return gm->firstPlayer && gm->localFirstPlayer; }};
    const Group g1 = GroupFromWord(ballType1), g2 = GroupFromWord(ballType2);
    gm->firstPlayer->ballGroupType = std::string(GroupWord(g1));
    gm->secondPlayer->ballGroupType = std::string(GroupWord(g2));
    // One truth for the seats and the board: a group's balls that a seat no longer has are down.
    for (const auto& [group, list] : {std::pair{g1, first}, std::pair{g2, second}}) {
        // An open seat's list says nothing about which group's balls are down, so it must not
        // change the decided set.
        if (group == Group::Open)
            continue;
        for (int ball = 0; ball < kObjectBallCount; ++ball)
            if (GroupOf(ball) == group) {
                // A ball of the group that is missing from the list counts as potted, and one that
                // is present is taken out of potted again. A list holding just the eight therefore
                // marks the whole group as down.
                if (std::find(list.begin(), list.end(), ball) == list.end())
                    potted.Add(ball);
                else
                    potted.Remove(ball);
            }
    }
    RefreshLists();
    if (auto* hud = Hud::HudManager::Instance(app))
        hud->RefreshGroupLabels();
    ShowTurnEffectBall();
}

// ---------------------------------------------------------------- markers and the shot clock

void BoardManager::ShowTurnEffectBall()
{
    // All markers are cleared first, so a shorter list leaves none standing from the previous
    // turn.
    TurnOffEffectBall();
    auto* gm = GameManager::Instance(GetApp());
    if (!gm || !gm->currentPlayer)
        return;
    std::vector<int> balls = gm->currentPlayer->remainingBalls;
    // A seat without a list of its own may play either group, so both groups are marked, solids
    // first.
    if (balls.empty()) {
        balls = solidBallList;
        balls.insert(balls.end(), stripeBallList.begin(), stripeBallList.end());
    }
    const auto* table = Table();
    std::size_t next = 0;
    for (int ball : balls) {
        // Balls beyond the number of markers go unmarked.
        if (next >= ballsEffect.size())
            break;
        ballsEffect[next].shown = true;
        // The position is read once and does not follow the ball, so this has to be called again
        // when the balls have moved.
        ballsEffect[next].position = table ? table->Pose(ball).position : glm::vec3(0.0f);
        ++next;
    }
}

void BoardManager::TurnOffEffectBall()
{
    for (auto& marker : ballsEffect)
        marker.shown = false;
}

void BoardManager::SetRemainingBallsKinematic(bool kinematic)
{
    if (auto* table = Table())
        table->SetRemainingBallsKinematic(kinematic);
}

void BoardManager::changePottedBallsPosition(float x)
{
    auto* table = Table();
    if (!table)
        return;
    // Walks the balls that own a tray slot, so an eight lying in a pocket is not moved along.
    for (int ball : pottedBalls)
        table->MoveTrayBall(ball, x);
}

void BoardManager::Update()
{
    CheckShotClock();
}

// Checked on each update by the server alone, so the clients' own clocks cannot pass the turn. It
// acts when the current player's timer has reached zero or less in a match that has begun and not
// ended.
void BoardManager::CheckShotClock()
{
    if (!IsServer() || matchEnded_)
        return;
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    if (!gm || !gm->isGameInit.Value() || !gm->currentPlayer || gm->currentPlayer->timer > 0 ||
        gm->currentGameState == GameState::isGameOver)
        return;
    gm->SwitchPlayerTurn();
    // The turn has passed by this point, so the pocket question is put for the new player.
    if (auto* call = PocketCall::Instance(app))
        call->CheckSelectPocketLastBall();
    if (IsBreakState(gm->currentGameState)) {
        // The other seat now breaks, with the cue ball in hand behind the head string.
        if (auto* table = Table())
            table->ShowHandImage(true);
    } else {
        // Sent as a call because a timeout has no completion to bring the clients to the ready
        // state.
        gm->CurrentGameStateRpc(static_cast<std::int32_t>(GameState::isReadyForStrike));
    }
}

} // namespace Pellucor::Game
