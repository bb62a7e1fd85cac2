#include "sandbox/dummy/CueStick.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/dummy/ForceUpdater.h"

#include <glm/geometric.hpp>

namespace Pellucor::Dummy {

using Game::kCueBallIndex;

Game::MatchPhysics* CueStick::Physics() const
{
    return Game::MatchPhysics::Instance(GetApp());
}

void CueStick::Start()
{
    startCueStickPosition = Object().localPosition;
}

Sandbox::StickPlacement CueStick::Placement() const
{
    Sandbox::StickPlacement placement;
    if (const SceneObject* pivot = Object().Parent()) {
        placement.pivot = pivot->Position();
        placement.yaw = Game::YawOf(pivot->Rotation());
    }
    placement.localX = Object().localPosition.x;
    placement.localUnit = localUnit;
    return placement;
}

float CueStick::DrawBack() const
{
    return (startCueStickPosition.x - Object().localPosition.x) * localUnit;
}

void CueStick::UpdateForceValue(float fill)
{
    forceFromCueStick = constantForceFromCueStick * fill;
    // A full bar draws the stick 5 units behind its rest; a smaller fill brings it forward again.
    Object().localPosition.x -= 5.0f * (fill - prevSliderValue);
    prevSliderValue = fill;
}

void CueStick::StrikeTheBall()
{
    auto* physics = Physics();
    if (!physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    world.WakeUp(cue);
    // Both act through one physics step.
    world.AddForce(cue, Placement().Aim() * forceFromCueStick);
    world.AddTorque(cue, {torqueXValue, 0.0f, torqueZValue});
    Object().localPosition = startCueStickPosition;
    StartRoutine(SetStrikeCompleted());
}

Routine CueStick::SetStrikeCompleted()
{
    co_await Seconds(0.2);
    isStrikeCompleted = true;
}

void CueStick::Update()
{
    if (isStrikeCompleted)
        ResetCueStick();
}

void CueStick::ResetCueStick()
{
    auto* physics = Physics();
    SceneObject* pivot = Object().Parent();
    if (!physics || !pivot)
        return;
    const auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    if (glm::length(world.Velocity(cue)) > 0.01f)
        return;
    const glm::vec3 ball = world.Position(cue);
    pivot->SetPosition({ball.x, pivot->Position().y, ball.z});
    isStrikeCompleted = false;
    if (forceSlider)
        forceSlider->SetValue(0.0);
    if (forceUpdater)
        forceUpdater->ResetTheForceSliderValues();
    forceFromCueStick = constantForceFromCueStick;
    Object().localPosition = startCueStickPosition;
}

void CueStick::CloseCueStickSpot()
{
    if (cueStickSpotScreen)
        cueStickSpotScreen->Hide();
}

void CueStick::OpenCloseCueStickSpot()
{
    if (cueStickSpotScreen)
        cueStickSpotScreen->Show();
}

void CueStick::FixedUpdate()
{
    auto* physics = Physics();
    if (!physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(kCueBallIndex);
    const auto push = contact_.Step(Placement(), world.Position(cue), world.Radius(cue), world.Rotation(cue),
                                    forceFromCueStick);
    if (push.collision)
        world.AddForce(cue, *push.collision);
    if (push.trigger)
        world.AddForce(cue, *push.trigger);
}

} // namespace Pellucor::Dummy
