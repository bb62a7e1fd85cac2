/*
 * Runs the carry of a cue ball in hand on each peer, driven by pointer calls that go to everyone.
 * A pick-up freezes the other balls and records their positions, drags move a target that is only
 * replaced by another clear spot, FixedUpdate glides the raised ball towards it, and the release
 * sets the ball down on that target. isMouseButtonPressed marks an open carry; EndCarry must close
 * it, since that is what unfreezes the balls. The server also closes carries whose player is gone
 * and finds a spot for the ball after a pot.
 */
#include "match/cue/CueBallManager.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/SeatSender.h"
#include "match/game/GameManager.h"
#include "match/rules/BoardTable.h"
#include "match/sync/BallNetwork.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Pellucor::Game {

CueBallManager* CueBallManager::Instance(App& app)
{
    return app.Singletons().Get<CueBallManager>();
}

void CueBallManager::Awake()
{
    GetApp().Singletons().Set(this);
}

void CueBallManager::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void CueBallManager::Start()
{
    if (auto* physics = Physics()) {
        const auto& world = physics->World();
        const Physics::BodyId cue = physics->Body(kCueBallIndex);
        // The resting height comes from the layout, not from the ball's present position, so a
        // ball picked up while off its rest does not shift the height of later targets.
        cueBallYPos = physics->Layout().restHeight;
        cueBallRadius = world.Radius(cue);
        cueBallSpawnPosition = world.Position(cue);
        targetCuePos = cueBallSpawnPosition;
        for (int i = 0; i < kObjectBallCount; ++i)
            ballPositions[static_cast<std::size_t>(i)] = world.Position(physics->Body(i));
    }
    if (auto* centre = centerObject.Get())
        initialCenterObjectPosition = centre->Position();
}

MatchPhysics* CueBallManager::Physics() const
{
    return MatchPhysics::Instance(GetApp());
}

bool CueBallManager::SeatOnTurn(Net::ClientId sender) const
{
    return IsSeatOnTurnSender(GetApp(), sender);
}

bool CueBallManager::AnySeat(Net::ClientId sender) const
{
    return IsAnySeatSender(GetApp(), sender);
}

bool CueBallManager::InHandState() const
{
    const auto* game = GameManager::Instance(GetApp());
    // Without a game the state counts as normal play, so no pick-up is accepted.
    const GameState state = game ? game->CurrentGameState() : GameState::isGameOn;
    return state == GameState::isItResetCueballOn || state == GameState::isItCueballBreak;
}

void CueBallManager::ShowStickAndGuides(bool on)
{
    if (auto* stick = CueStickManager::Instance(GetApp())) {
        if (auto* parent = stick->cueStickParent.Get())
            parent->SetActive(on);
        if (auto* guides = stick->guideLines.Get())
            guides->SetActive(on);
    }
}

void CueBallManager::ShowHandImage(bool on)
{
    handImageShown = on;
    if (auto* hand = handImage.Get())
        hand->SetActive(on);
}

void CueBallManager::OnPointerDown(Net::ClientId sender)
{
    // Runs before the checks, so the hand disappears even when the pick-up is refused.
    ShowHandImage(false);
    auto* physics = Physics();
    const auto* stick = CueStickManager::Instance(GetApp());
    // From the strike until the next turn's reset the ball is in play, not in hand.
    if (!InHandState() || !physics || (stick && stick->strikeInProgress) || isMouseButtonPressed)
        return;
    // Frozen for the whole carry, so the one snapshot taken below stays valid for the clearance
    // test of each drag.
    physics->SetRemainingBallsKinematic(true);
    const auto& world = physics->World();
    ballPositions = physics->ObjectBallPositions();
    const glm::vec3 ball = world.Position(physics->Body(kCueBallIndex));
    // The target starts where the ball is, so a release without any accepted drag puts it back on
    // the same spot.
    targetCuePos = {ball.x, cueBallYPos, ball.z};
    ShowStickAndGuides(false);
    isMouseButtonPressed = true;
    markerShown = true;
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetActive(true);
    const auto* game = GameManager::Instance(GetApp());
    // Seat and client are both kept, because Update ends the carry when the turn leaves the seat
    // and also when the client disconnects.
    carrySeatId = game && game->currentPlayer ? game->currentPlayer->id : std::string();
    carrier_ = sender;
    if (game && game->CurrentGameState() == GameState::isItCueballBreak) {
        headStringShadingShown = true;
        if (auto* shading = headStringAreaVisible.Get())
            shading->SetActive(true);
    }
}

void CueBallManager::OnDrag(float x, float z)
{
    auto* physics = Physics();
    if (!isMouseButtonPressed || !physics)
        return;
    const auto* game = GameManager::Instance(GetApp());
    const bool brk = game && game->CurrentGameState() == GameState::isItCueballBreak;
    // During the break the ball is limited to the head-string area, otherwise to the whole floor
    // area.
    const Table::Area& area = brk ? physics->Layout().headStringArea : physics->Layout().floorArea;
    const float objectRadius = physics->World().Radius(physics->Body(kEightBallIndex));
    const auto spot = RequestedSpot(area, x, z, cueBallYPos, ballPositions, objectRadius, cueBallRadius);
    if (!spot) {
        // The target stays at the last clear spot, and FixedUpdate stops moving the ball until a
        // drag asks for a clear one again.
        noObstaclesFlag = false;
        return;
    }
    noObstaclesFlag = true;
    const glm::vec3 target{spot->x, cueBallYPos + addedCueYPos, spot->z};
    const glm::vec3 current{targetCuePos.x, cueBallYPos + addedCueYPos, targetCuePos.z};
    // Measured from the last accepted target, not the last request, so slow movement still adds
    // up: one step of 0.015 m is dropped, but a second one the same way makes 0.03 m and passes
    // the 0.02 m limit. Both points have the same height, so only x and z count.
    if (glm::length(target - current) <= rpcDeadzone)
        return;
    targetCuePos = *spot;
    isDragging = true;
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetPosition(target);
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    // With its collider and gravity off, the raised ball cannot push the others on its way and
    // does not fall between steps.
    world.SetColliderEnabled(cue, false);
    world.SetGravity(cue, false);
    world.SetKinematic(cue, false);
    world.WakeUp(cue);
}

void CueBallManager::FixedUpdate()
{
    auto* physics = Physics();
    if (!isDragging || !noObstaclesFlag || !physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const glm::vec3 target{targetCuePos.x, cueBallYPos + addedCueYPos, targetCuePos.z};
    const glm::vec3 next = CarryStep(world.Position(cue), target, moveSmooth, GetApp().Time().fixedDeltaTime,
                                     placementTolerance);
    world.SetPosition(cue, next);
    // The glide sets the position directly, so any leftover velocity would add movement of its
    // own.
    world.SetVelocity(cue, glm::vec3{0.0f});
    world.SetAngularVelocity(cue, glm::vec3{0.0f});
}

void CueBallManager::OnPointerUp()
{
    const auto* stick = CueStickManager::Instance(GetApp());
    // From the strike until the next turn's reset the ball is in play: nothing to set down, no hint to show.
    if (stick && stick->strikeInProgress && !isMouseButtonPressed)
        return;
    ShowHandImage(true);
    // An open carry is ended even when the state is no longer ball in hand, since the release may
    // come after the turn has changed.
    if (InHandState() || isMouseButtonPressed)
        EndCarry();
    else if (auto* physics = Physics())
        physics->World().SetColliderEnabled(physics->Body(kCueBallIndex), true);
    isDragging = false;
}

void CueBallManager::EndCarry()
{
    auto* physics = Physics();
    // With no physics there is no ball to put down; the flags are still cleared so that the carry
    // does not stay open.
    if (!physics) {
        isMouseButtonPressed = false;
        isDragging = false;
        return;
    }
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    // A repeated call finds the flag already clear, so it neither moves the ball again nor starts
    // another settle.
    if (isMouseButtonPressed) {
        physics->SetRemainingBallsKinematic(false);
        isMouseButtonPressed = false;
        carrySeatId.clear();
        // Down on the last clear target: where the glide had got to may lie inside another ball, and differs
        // between peers that saw the drags at different frames.
        world.SetGravity(cue, true);
        world.SetColliderEnabled(cue, true);
        physics->PlaceBall(kCueBallIndex, {targetCuePos.x, cueBallYPos, targetCuePos.z});
        ForgetSyncedCueBall();
        // An earlier settle still waiting is dropped, so the delay counts from this release.
        StopRoutine(settle_);
        settle_ = StartRoutine(Settle());
    }
    world.SetColliderEnabled(cue, true);
    isDragging = false;
}

Routine CueBallManager::Settle()
{
    co_await RealSeconds(0.1);
    markerShown = false;
    headStringShadingShown = false;
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetActive(false);
    if (auto* shading = headStringAreaVisible.Get())
        shading->SetActive(false);
    ShowStickAndGuides(true);
    // Uses the ball's position after the wait rather than the target, so the stick goes to where
    // the ball lies by then.
    if (auto* physics = Physics())
        SetCueStickPos(physics->World().Position(physics->Body(kCueBallIndex)));
}

void CueBallManager::SetCueStickPos(glm::vec3 position)
{
    if (auto* stick = CueStickManager::Instance(GetApp()))
        if (auto* parent = stick->cueStickParent.Get())
            parent->SetPosition({position.x, parent->Position().y, position.z});
}

void CueBallManager::Update()
{
    if (auto* physics = Physics())
        if (auto* marker = cueBallInHandCircle.Get()) {
            const glm::vec3 ball = physics->World().Position(physics->Body(kCueBallIndex));
            // The marker follows the ball in x and z but keeps its own height. The hand copies the
            // marker, so without a marker it is not moved either.
            marker->SetPosition({ball.x, marker->Position().y, ball.z});
            if (auto* hand = handImage.Get())
                hand->SetPosition(marker->Position());
        }
    // The rest is for the server; other peers close the carry when its release call reaches them.
    if (!isMouseButtonPressed || !IsServer() || !IsSpawned())
        return;
    // The turn left the carrier (a time-out, a surrender) or the carrier dropped out: its release will
    // never come, so the server ends the carry everywhere, as that release would.
    const auto* game = GameManager::Instance(GetApp());
    const auto* network = GetApp().Service<Net::NetworkManager>();
    const auto& connected = network ? network->ConnectedClientsIds() : std::vector<Net::ClientId>{};
    // The server's own id is exempt from the list check, because carries of the computer opponent
    // run under it.
    const bool carrierGone = carrier_ != Net::kServerClientId &&
                             std::find(connected.begin(), connected.end(), carrier_) == connected.end();
    if (carrierGone || (game && (!game->currentPlayer || game->currentPlayer->id != carrySeatId ||
                                 game->CurrentGameState() == GameState::isGameOver || !InHandState())))
        OnPointerUpFunctionRpc();
}

void CueBallManager::ResetCueBallSpawnPosition()
{
    // A carry still open here would leave the balls frozen: end it first.
    EndCarry();
    const auto* game = GameManager::Instance(GetApp());
    // Only the break returns the ball to its starting spot; in other states it stays where it lies
    // after EndCarry.
    if (game && game->CurrentGameState() == GameState::isItCueballBreak)
        SetCueBallPos(cueBallSpawnPosition);
    isMouseButtonPressed = false;
    markerShown = false;
    headStringShadingShown = false;
    if (auto* marker = cueBallInHandCircle.Get())
        marker->SetActive(false);
    if (auto* shading = headStringAreaVisible.Get())
        shading->SetActive(false);
    if (auto* physics = Physics())
        physics->World().SetGravity(physics->Body(kCueBallIndex), true);
    ShowStickAndGuides(true);
}

void CueBallManager::SetCueBallPos(glm::vec3 position)
{
    if (auto* table = GetApp().Singletons().Get<BoardTable>())
        table->ShowBall(kCueBallIndex);
    if (auto* physics = Physics()) {
        physics->PlaceBall(kCueBallIndex, position);
        // The ball is placed at the given height, while the stored target takes the resting height
        // like the targets of a carry.
        targetCuePos = {position.x, cueBallYPos, position.z};
    }
    ForgetSyncedCueBall();
}

void CueBallManager::ForgetSyncedCueBall()
{
    // The placement is this peer's own word, reached by the same rule as the server's: ball states of the
    // cue ball buffered before it must not pull it away again.
    auto* physics = Physics();
    if (!physics || physics->IsServer())
        return;
    if (auto* ball = physics->BallObject(kCueBallIndex))
        if (auto* sync = ball->GetComponent<BallNetwork>())
            sync->ClearClientState();
}

FreeSpot SearchFreeSpot(App& app, const MatchPhysics& physics, glm::vec3 from,
                        std::span<const glm::vec3> ballPositions, float cueRadius)
{
    const float objectRadius = physics.World().Radius(physics.Body(8));
    const FreeSpot spot = FindFreeSpot(from, ballPositions, objectRadius, cueRadius);
    // A failed search still returns a position, and ResetCueBall uses it like a found one, so this
    // warning is the only sign of the failure.
    if (!spot.found)
        GameLogger::LogWarning(
            app, "ResetCueBall: reached max iterations (500). Placing cue at current position.");
    return spot;
}

void CueBallManager::ResetCueBall()
{
    App& app = GetApp();
    auto* physics = Physics();
    auto* centre = centerObject.Get();
    if (!physics || !centre) {
        GameLogger::LogError(app, "ResetCueBall: missing required references/arrays.");
        return;
    }
    // The previous reset left this object on the spot it found, so it goes back first; otherwise
    // the search would start from there.
    centre->SetPosition(initialCenterObjectPosition);
    // Taken afresh, because the positions recorded at the start or at the last carry may be out of
    // date after a shot.
    ballPositions = physics->ObjectBallPositions();
    cueBallInHand();
    physics->World().SetVelocity(physics->Body(kCueBallIndex), glm::vec3{0.0f});
    physics->World().SetAngularVelocity(physics->Body(kCueBallIndex), glm::vec3{0.0f});
    const FreeSpot spot = SearchFreeSpot(app, *physics, centre->Position(), ballPositions, cueBallRadius);
    centre->SetPosition(spot.position);
    // The ball itself is moved by SetCueBallPos on the peers that receive this call, not here.
    SetCueBallPosRpc(spot.position);
}

} // namespace Pellucor::Game
