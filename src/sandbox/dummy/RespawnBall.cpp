/*
 * Parks every ball caught by a pocket and brings the cue ball back after it has rested. The pocket
 * signal leads to OnCatch, which parks the ball and, for the cue ball, starts a timed routine that
 * raises isCueBallMoving. Update then waits for the ball to be nearly still and starts
 * ResetCueball, which puts it on the table and clears both flags for the next round.
 */
#include "sandbox/dummy/RespawnBall.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "sandbox/dummy/CueStick.h"

#include <glm/geometric.hpp>

namespace Pellucor::Dummy {

using Game::kCueBallIndex;

Game::MatchPhysics* RespawnBall::Physics() const
{
    return Game::MatchPhysics::Instance(GetApp());
}

void RespawnBall::Start()
{
    // The pockets' catch stands for a contact with the catcher beneath them.
    if (auto* physics = Physics())
        slot_ = physics->ballEnteredPocket.Connect([this](int ball, int) { OnCatch(ball); });
}

void RespawnBall::OnDestroy()
{
    // The connected lambda captures this, so the connection must end with the component.
    if (auto* physics = Physics())
        physics->ballEnteredPocket.Disconnect(slot_);
}

void RespawnBall::OnCatch(int ball)
{
    auto* physics = Physics();
    // With no parking object the catch is dropped whole: the collider stays on and no return is
    // started.
    const SceneObject* parking = pottedTransform.Get();
    if (!physics || !parking || ball < 0 || ball > kCueBallIndex)
        return;
    auto& world = physics->World();
    const Physics::BodyId body = physics->Body(ball);
    // Parked balls share one spot: with their colliders off they rest there without meeting each other.
    world.SetColliderEnabled(body, false);
    physics->PlaceBall(ball, parking->Position());
    if (ball == kCueBallIndex)
        StartRoutine(SetFlagForResetting());
}

Routine RespawnBall::SetFlagForResetting()
{
    co_await Seconds(2.0);
    isCueBallMoving = true;
}

void RespawnBall::Update()
{
    auto* physics = Physics();
    // isCueBallMoving stays true until ResetCueball ends, so resetScheduled_ is what stops Update
    // from starting the routine again during its 2 s wait.
    if (!isCueBallMoving || resetScheduled_ || !physics)
        return;
    if (glm::length(physics->World().Velocity(physics->Body(kCueBallIndex))) > 0.01f)
        return;
    resetScheduled_ = true;
    StartRoutine(ResetCueball());
}

Routine RespawnBall::ResetCueball()
{
    co_await Seconds(2.0);
    if (auto* physics = Physics()) {
        const SceneObject* ball = cueBallObject.Get();
        const SceneObject* parent = ball ? ball->Parent() : nullptr;
        // The parent's scale is not applied. An unturned parent at (1, 0, 0) with the offset
        // (-0.4, 0.5, 0) gives (0.6, 0.5, 0).
        const glm::vec3 spot =
            parent ? parent->Position() + parent->Rotation() * respawnLocalPosition : respawnLocalPosition;
        auto& world = physics->World();
        const Physics::BodyId body = physics->Body(kCueBallIndex);
        // Undoes the switch-off in OnCatch; without it the ball would come back with no contacts.
        world.SetColliderEnabled(body, true);
        world.SetPosition(body, spot);
        world.SetVelocity(body, glm::vec3{0.0f});
        world.SetAngularVelocity(body, glm::vec3{0.0f});
        world.WakeUp(body);
    }
    if (cueStick)
        cueStick->ResetCueStick();
    isCueBallMoving = false;
    resetScheduled_ = false;
}

} // namespace Pellucor::Dummy
