#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiValue.h"
#include "sandbox/PrototypeStick.h"

#include <glm/vec3.hpp>

namespace Pellucor::Game {
class MatchPhysics;
}

namespace Pellucor::Sandbox {

/// What the two early cues share, on the stick whose parent is the pivot over the cue ball: the power
/// draws the stick back and sets the force, a strike pushes the cue ball with that force for one physics
/// step, a fifth of a second later the stick waits for the ball to stop, and once it has, the pivot
/// joins the ball and the stick returns to rest. The two contact pushes act on every physics step.
class PrototypeCue : public Component
{
public:
    UiValue* forceSlider = nullptr; ///< reset to 0 with the stick
    float forceFromCueStick;        ///< N
    float constantForceFromCueStick;
    bool isStrikeCompleted = true;
    float prevSliderValue = 0.0f;
    glm::vec3 startCueStickPosition{0.0f};
    /// Metres per local unit of the pivot: the power's 5 units of draw-back.
    float localUnit = 0.1f;

    /// Where the cue lies, for the picture and the contact pushes.
    StickPlacement Placement() const;
    /// The metres the stick is drawn back from its rest.
    float DrawBack() const;
    /// Started by the strike: 0.2 s later (scaled time) the stick waits for the ball to stop.
    Routine ResetGameFlag();

protected:
    explicit PrototypeCue(float fullForce);
    Game::MatchPhysics* Physics() const;

    /// The force for a power of 0..1, and the stick drawn back 5 units at a full power (forward again as
    /// it falls).
    void PullBack(float power);
    /// The cue ball pushed along the aim with the current force for one step, the stick back at rest,
    /// and the wait for the ball begun.
    void Push();
    /// Once the cue ball moves at most `restSpeed`: the pivot over it, no strike pending and the slider
    /// at 0. Whether it was at rest.
    bool JoinRestingBall(float restSpeed);
    /// The full force again and the stick at rest.
    void ReturnToRest();

    void FixedUpdate() override;

private:
    StickContact contact_;
};

} // namespace Pellucor::Sandbox
