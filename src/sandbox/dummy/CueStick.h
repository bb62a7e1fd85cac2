#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiValue.h"
#include "sandbox/PrototypeStick.h"

#include <glm/vec3.hpp>

namespace Pellucor::Game {
class MatchPhysics;
}

namespace Pellucor::Dummy {

class ForceUpdater;

/// The early cue of the torque prototype, on the stick whose parent carries it over the cue ball: the
/// power bar draws it back and sets the force, a strike pushes the cue ball with that force and a torque
/// for one physics step, and once the ball has stopped the stick joins it again.
class CueStick : public Component
{
public:
    UiValue* forceSlider = nullptr;            ///< reset to 0 with the stick
    float forceFromCueStick = 1500.0f;         ///< N
    float constantForceFromCueStick = 1500.0f; ///< N at a full bar
    bool isStrikeCompleted = true;
    float prevSliderValue = 0.0f;
    glm::vec3 startCueStickPosition{0.0f};
    float torqueXValue = 0.0f, torqueZValue = 0.0f; ///< N·m, from the scene
    UiPanel* cueStickSpotScreen = nullptr;
    ForceUpdater* forceUpdater = nullptr;
    /// Metres per local unit of the parent: the bar's 5 units of draw-back.
    float localUnit = 0.1f;

    void UpdateForceValue(float fill);
    void StrikeTheBall();
    void ResetCueStick();
    void CloseCueStickSpot();
    void OpenCloseCueStickSpot();

    Sandbox::StickPlacement Placement() const;
    float DrawBack() const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Game::MatchPhysics* Physics() const;
    Routine SetStrikeCompleted();
    Sandbox::StickContact contact_;
};

} // namespace Pellucor::Dummy
