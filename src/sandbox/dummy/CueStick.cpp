#include "sandbox/dummy/CueStick.h"

#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "sandbox/dummy/ForceUpdater.h"

namespace Pellucor::Dummy {

void CueStick::Start()
{
    startCueStickPosition = Object().localPosition;
}

void CueStick::UpdateForceValue(float fill)
{
    // A full bar draws the stick 5 units behind its rest; a smaller fill brings it forward again.
    PullBack(fill);
}

void CueStick::StrikeTheBall()
{
    auto* physics = Physics();
    if (!physics)
        return;
    auto& world = physics->World();
    const Physics::BodyId cue = physics->Body(Game::kCueBallIndex);
    // The torque acts through the same physics step as the push.
    world.WakeUp(cue);
    world.AddTorque(cue, {torqueXValue, 0.0f, torqueZValue});
    Push();
}

void CueStick::Update()
{
    if (isStrikeCompleted)
        ResetCueStick();
}

void CueStick::ResetCueStick()
{
    if (!JoinRestingBall(0.01f))
        return;
    if (forceUpdater)
        forceUpdater->ResetTheForceSliderValues();
    ReturnToRest();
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

} // namespace Pellucor::Dummy
