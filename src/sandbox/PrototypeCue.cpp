/*
 * Drives a prototype table's cue stick, which hangs from a parent pivot that carries its position
 * and yaw. PullBack turns slider power into force and draw-back, and Push strikes the cue ball and
 * puts the stick back. FixedUpdate separately applies the forces that the stick's contact with the
 * ball yields. Once the ball is slow enough, JoinRestingBall brings the pivot to it for the next
 * shot.
 */
#include "sandbox/PrototypeCue.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"

#include <glm/geometric.hpp>

namespace Pellucor::Sandbox {

using Game::kCueBallIndex;

PrototypeCue::PrototypeCue(float fullForce)
    : forceFromCueStick(fullForce), constantForceFromCueStick(fullForce)
{}

Game::MatchPhysics* PrototypeCue::Physics() const
{
    return Game::MatchPhysics::Instance(GetApp());
}

StickPlacement PrototypeCue::Placement() const
{
    StickPlacement placement;
    // With no parent, pivot and yaw keep the defaults of StickPlacement.
    if (const SceneObject* pivot = Object().Parent()) {
        placement.pivot = pivot->Position();
        placement.yaw = Game::YawOf(pivot->Rotation());
    }
    placement.localX = Object().localPosition.x;
    placement.localUnit = localUnit;
    return placement;
}

float PrototypeCue::DrawBack() const
{
    return (startCueStickPosition.x - Object().localPosition.x) * localUnit;
}

void PrototypeCue::PullBack(float power)
{
    // Scaled from the constant full force, so repeated calls do not compound: 3000 at power 0.5
    // gives 1500.
    forceFromCueStick = constantForceFromCueStick * power;
    // Moves by the change in power, so repeating a value leaves the stick still. Going from 0 to
    // 0.5 shifts x by -2.5, and then down to 0.2 shifts it by +1.5.
    Object().localPosition.x -= 5.0f * (power - prevSliderValue);
    prevSliderValue = power;
}

void PrototypeCue::Push()
{
    auto* physics = Physics();
    if (!physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    world.WakeUp(cue);
    // The stick's forward axis and its negative up axis are the same: the aim.
    world.AddForce(cue, Placement().Aim() * forceFromCueStick);
    Object().localPosition = startCueStickPosition;
    // The strike counts as completed only 0.2 seconds later, when the routine sets the flag.
    StartRoutine(ResetGameFlag());
}

Routine PrototypeCue::ResetGameFlag()
{
    co_await Seconds(0.2);
    isStrikeCompleted = true;
}

bool PrototypeCue::JoinRestingBall(float restSpeed)
{
    auto* physics = Physics();
    SceneObject* pivot = Object().Parent();
    if (!physics || !pivot)
        return false;
    const auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    // A speed equal to restSpeed counts as resting. Returning false here leaves pivot, flag and
    // slider untouched, so the call can simply be repeated.
    if (glm::length(world.Velocity(cue)) > restSpeed)
        return false;
    const glm::vec3 ball = world.Position(cue);
    // Only x and z follow the ball; the pivot keeps its own height.
    pivot->SetPosition({ball.x, pivot->Position().y, ball.z});
    isStrikeCompleted = false;
    if (forceSlider)
        forceSlider->SetValue(0.0);
    return true;
}

void PrototypeCue::ReturnToRest()
{
    // Restores the full force, not the force of the last slider power.
    forceFromCueStick = constantForceFromCueStick;
    Object().localPosition = startCueStickPosition;
}

void PrototypeCue::FixedUpdate()
{
    auto* physics = Physics();
    if (!physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const auto push = contact_.Step(Placement(), world.Position(cue), world.Radius(cue), world.Rotation(cue),
                                    forceFromCueStick);
    // The two pushes are independent, so one step can add both, either or neither.
    if (push.collision)
        world.AddForce(cue, *push.collision);
    if (push.trigger)
        world.AddForce(cue, *push.trigger);
}

} // namespace Pellucor::Sandbox
