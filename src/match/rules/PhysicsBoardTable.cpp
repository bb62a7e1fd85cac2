/*
 * Carries out the board's table operations on the physics world, looking up the single instance it
 * needs on each call. When that instance or the ball's body is missing, a call does nothing or
 * returns a default. Placing at rest and the tray calls change a ball's body flags together with
 * its membership of the in-play list, while hiding leaves that list alone. The mirror flag of the
 * tray is the one piece of state kept here.
 */
#include "match/rules/PhysicsBoardTable.h"

#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/InHandPlacement.h"
#include "match/sync/BallNetwork.h"
#include "match/sync/BallSnapshotManager.h"
#include "match/sync/BallSnapshotReceiver.h"

#include <algorithm>
#include <vector>

namespace Pellucor::Game {

void PhysicsBoardTable::Awake()
{
    auto& instances = GetApp().Singletons();
    if (!instances.Get<BoardTable>())
        instances.Set<BoardTable>(this, Life());
}

void PhysicsBoardTable::OnDestroy()
{
    // Passes itself because Awake may have left the slot to a table that was registered earlier.
    GetApp().Singletons().ClearIf<BoardTable>(this);
}

BallPose PhysicsBoardTable::Pose(int ball) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    // A missing ball gives a default pose, which callers cannot tell apart from a real one.
    if (!physics || physics->Body(ball).IsNull())
        return {};
    return {physics->World().Position(physics->Body(ball)), physics->World().Rotation(physics->Body(ball))};
}

void PhysicsBoardTable::SetShown(int ball, bool shown)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics)
        return;
    // The scene object and the physics body switch together, so a ball that is not drawn does not
    // keep an enabled body on the table.
    if (auto* object = physics->BallObject(ball))
        object->SetActive(shown);
    if (!physics->Body(ball).IsNull())
        physics->World().SetEnabled(physics->Body(ball), shown);
}

void PhysicsBoardTable::PlaceAtRest(int ball, const BallPose& pose)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics || physics->Body(ball).IsNull())
        return;
    // This and the next flags undo what the other calls may have left: HidePotted disables the
    // body, GlideToTray turns gravity off, and PutInTray also makes it kinematic.
    SetShown(ball, true);
    auto& world = physics->World();
    world.SetKinematic(physics->Body(ball), false);
    world.SetGravity(physics->Body(ball), true);
    if (auto* object = physics->BallObject(ball))
        if (auto* handler = object->GetComponent<BallCollisionHandler>()) {
            // Drops a tray glide that is still marked as under way, so its old target no longer
            // applies to a ball back in play.
            handler->isTargetSet = false;
            handler->SetEnabled(true);
        }
    physics->PlaceBall(ball, pose.position, pose.rotation);
    // Records buffered from the shot must not pull the ball off the server's resting pose.
    if (auto* object = physics->BallObject(ball); object && !physics->IsServer())
        if (auto* sync = object->GetComponent<BallNetwork>()) {
            sync->ClearClientState();
            sync->HoldAtRest();
        }
    // The list stays in ascending order without duplicates, which upper_bound relies on: placing
    // ball 4 into {1, 3, 7} gives {1, 3, 4, 7}, and placing it again changes nothing.
    auto& inPlay = physics->remainingBallsInPlay;
    if (std::find(inPlay.begin(), inPlay.end(), ball) == inPlay.end())
        inPlay.insert(std::upper_bound(inPlay.begin(), inPlay.end(), ball), ball);
}

void PhysicsBoardTable::HidePotted(int ball)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics || physics->Body(ball).IsNull())
        return;
    auto& world = physics->World();
    // The speeds are cleared before the ball is hidden, so it does not carry the shot's motion
    // when it is shown again.
    world.SetVelocity(physics->Body(ball), {});
    world.SetAngularVelocity(physics->Body(ball), {});
    // The cue ball will be needed again, so it waits at the layout's centre; ResetCueStick reads
    // its pose and would otherwise aim from where it dropped.
    if (ball == kCueBallIndex)
        physics->PlaceBall(ball, physics->Layout().centre);
    SetShown(ball, false);
}

void PhysicsBoardTable::ShowBall(int ball)
{
    SetShown(ball, true);
}

bool PhysicsBoardTable::Shown(int ball) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    const auto* object = physics ? physics->BallObject(ball) : nullptr;
    // Reads the flag that SetShown writes on the object; a missing ball counts as hidden.
    return object && object->ActiveSelf();
}

bool PhysicsBoardTable::InPlay(int ball) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    return physics && physics->InPlay(ball);
}

void PhysicsBoardTable::GlideToTray(int ball, glm::vec3 start, glm::vec3 target)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics || physics->Body(ball).IsNull())
        return;
    // The ball leaves play first, since MoveTrayBall refuses balls in play. Gravity goes off so
    // that it does not fall during the glide, which the ball's handler then carries out from the
    // start position.
    physics->RemoveFromPlay(ball);
    SetShown(ball, true);
    physics->World().SetGravity(physics->Body(ball), false);
    physics->PlaceBall(ball, start);
    if (auto* object = physics->BallObject(ball))
        if (auto* handler = object->GetComponent<BallCollisionHandler>())
            handler->StartTrayMovementForPottedBall(target);
}

void PhysicsBoardTable::PutInTray(int ball, glm::vec3 position)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics || physics->Body(ball).IsNull())
        return;
    physics->RemoveFromPlay(ball);
    SetShown(ball, true);
    physics->World().SetGravity(physics->Body(ball), false);
    physics->PlaceBall(ball, position);
    // The ball is already at its final place, so unlike in GlideToTray it is pinned as kinematic.
    // PlaceAtRest lifts this again.
    physics->World().SetKinematic(physics->Body(ball), true);
}

TrayPlaces PhysicsBoardTable::Tray() const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics)
        return {};
    const auto& layout = physics->Layout();
    TrayPlaces tray{layout.trayStart, layout.trayEnd, layout.ballRadius, trayMirrored_};
    // Mirroring negates x in this copy and leaves the layout as it is: a tray from x = 0.5 to 0.9
    // becomes one from -0.5 to -0.9.
    if (trayMirrored_) {
        tray.start.x = -tray.start.x;
        tray.end.x = -tray.end.x;
    }
    return tray;
}

void PhysicsBoardTable::MoveTrayBall(int ball, float x)
{
    auto* physics = MatchPhysics::Instance(GetApp());
    // A ball in play is refused, so shifting the tray cannot move a ball on the table.
    if (!physics || physics->Body(ball).IsNull() || physics->InPlay(ball))
        return;
    glm::vec3 p = physics->World().Position(physics->Body(ball));
    p.x = x;
    physics->World().SetPosition(physics->Body(ball), p);
    // A ball still gliding would otherwise head for its old slot, so the x of its target moves
    // along; the other coordinates stay.
    if (auto* object = physics->BallObject(ball))
        if (auto* handler = object->GetComponent<BallCollisionHandler>(); handler && handler->isTargetSet)
            handler->target.x = x;
}

glm::vec3 PhysicsBoardTable::RackSpot(int ball) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    // Guards the index into rackSpots: a number that is not an object ball, such as the cue
    // ball's, gets a zero vector.
    if (!physics || !IsObjectBall(ball))
        return {};
    return physics->Layout().rackSpots[static_cast<std::size_t>(ball)];
}

std::optional<glm::vec3> PhysicsBoardTable::FreeSpotNear(int ball, glm::vec3 preferred) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics)
        return std::nullopt;
    std::vector<glm::vec3> others;
    // The ball itself is left out, or its present position could block the very spot it wants.
    for (int other : physics->remainingBallsInPlay)
        if (other != ball)
            others.push_back(Pose(other).position);
    const float r = physics->Layout().ballRadius;
    const auto spot = FindFreeSpot(preferred, others, r, r);
    if (!spot.found)
        return std::nullopt;
    return spot.position;
}

void PhysicsBoardTable::SetRemainingBallsKinematic(bool kinematic)
{
    if (auto* physics = MatchPhysics::Instance(GetApp()))
        physics->SetRemainingBallsKinematic(kinematic);
}

void PhysicsBoardTable::ResetCueBallOnFreeSpot()
{
    if (auto* cueBall = CueBallManager::Instance(GetApp()))
        cueBall->ResetCueBall();
}

void PhysicsBoardTable::ResetCueStick()
{
    auto& app = GetApp();
    // Uses the cue ball's position at this moment, so the cue ball must be moved before the stick
    // is reset.
    if (auto* stick = CueStickManager::Instance(app))
        stick->ResetCueStick(Pose(kCueBallIndex).position);
}

void PhysicsBoardTable::ShowHandImage(bool show)
{
    if (auto* cueBall = CueBallManager::Instance(GetApp()))
        cueBall->ShowHandImage(show);
}

bool PhysicsBoardTable::TopCameraActive() const
{
    const auto* stick = CueStickManager::Instance(GetApp());
    // True without a stick manager, so a caller that wants the top view, such as PocketCall, does
    // not ask for a transition.
    return !stick || stick->isOnTopCameraActive;
}

void PhysicsBoardTable::EnableCue(bool enable)
{
    if (auto* stick = CueStickManager::Instance(GetApp()))
        stick->EnableCue(enable);
}

void PhysicsBoardTable::CameraTransition()
{
    if (auto* stick = CueStickManager::Instance(GetApp()))
        stick->CameraTransition();
}

void PhysicsBoardTable::SetStrictCorrection(bool strict)
{
    // The flag is inverted on the way: strict correction means author correction is off.
    BallSnapshotReceiver::Of(GetApp()).SetAuthorCorrect(!strict);
}

void PhysicsBoardTable::UnregisterFromSync(int ball)
{
    App& app = GetApp();
    auto* physics = MatchPhysics::Instance(app);
    auto* object = physics ? physics->BallObject(ball) : nullptr;
    auto* sync = object ? object->GetComponent<BallNetwork>() : nullptr;
    if (!sync)
        return;
    // The server and the clients keep separate registers of synced balls. The physics pointer is
    // not null here, because sync was reached through it.
    if (physics->IsServer()) {
        if (auto* manager = BallSnapshotManager::Instance(app))
            manager->UnregisterBall(sync);
    } else {
        BallSnapshotReceiver::Of(app).UnregisterClientBall(*sync);
    }
}

std::uint64_t PhysicsBoardTable::NetworkIdOf(int ball) const
{
    const auto* physics = MatchPhysics::Instance(GetApp());
    const auto* object = physics ? physics->BallObject(ball) : nullptr;
    const auto* networked = object ? object->GetComponent<Net::NetworkObject>() : nullptr;
    // Zero stands for no network object, and BallOfNetworkId depends on that.
    return networked ? networked->NetworkObjectId() : 0;
}

int PhysicsBoardTable::BallOfNetworkId(std::uint64_t id) const
{
    // Without the test for 0, an id of 0 would match the first ball that has no network object.
    // The cue ball is not searched, so its id gives -1.
    for (int ball = 0; id != 0 && ball < kObjectBallCount; ++ball)
        if (NetworkIdOf(ball) == id)
            return ball;
    return -1;
}

} // namespace Pellucor::Game
