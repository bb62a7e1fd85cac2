#pragma once

#include "engine/ui/UiPanel.h"
#include "sandbox/PrototypeCue.h"

namespace Pellucor::Dummy {

class ForceUpdater;

/// The early cue of the torque prototype, on the stick whose parent carries it over the cue ball: the
/// power bar draws it back and sets the force, a strike pushes the cue ball with that force and a torque
/// for one physics step, and once the ball has stopped the stick joins it again.
class CueStick : public Sandbox::PrototypeCue
{
public:
    /// 1500 N at a full bar.
    CueStick() : PrototypeCue(1500.0f) {}

    float torqueXValue = 0.0f, torqueZValue = 0.0f; ///< N·m, from the scene
    UiPanel* cueStickSpotScreen = nullptr;
    ForceUpdater* forceUpdater = nullptr;

    void UpdateForceValue(float fill);
    void StrikeTheBall();
    void ResetCueStick();
    void CloseCueStickSpot();
    void OpenCloseCueStickSpot();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Pellucor::Dummy
