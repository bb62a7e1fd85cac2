#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPublication.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Pellucor::Hud {

class AimingWheel;
class CanvasInputPositionHandler;
class CueSpinSpot;
class ForceSlider;

/// The HUD's part that holds the shot controls of this phone: the table touch layer, the aiming wheel,
/// the spin picker and the power bar. The view finds them
/// under "controls.*" and forwards pointer events; every control acts only while `MayAim` holds.
class ShotControlsHud : public Component
{
public:
    static ShotControlsHud* Instance(App& app);
    ShotControlsHud();
    ~ShotControlsHud() override;

    CanvasInputPositionHandler& TouchLayer() { return *touchLayer_; }
    AimingWheel& Wheel() { return *wheel_; }
    CueSpinSpot& Spin() { return *spin_; }
    ForceSlider& Power() { return *power_; }

    /// This phone's player is on turn, aiming: the match runs, no shot of this turn has been struck or
    /// is rolling, and no pocket call waits for its answer.
    bool MayAim() const;
    /// The power bar struck on this phone; the controls stay still until the stick is reset.
    void MarkStruck() { struck_ = true; }

    /// The drag step's scale for the stored cue sensitivity: normal keeps the given numbers, slow halves
    /// the step and fast doubles it. The HUD's settings panel stores the setting.
    float SensitivityScale() const;
    static float SensitivityScale(int flag);

    /// Starts the 1 s of real time after a release during which the cue ball still counts as held.
    void ReleaseCueBallPressedLater();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine ClearPressedAfter(double seconds);

    std::unique_ptr<CanvasInputPositionHandler> touchLayer_;
    std::unique_ptr<AimingWheel> wheel_;
    std::unique_ptr<CueSpinSpot> spin_;
    std::unique_ptr<ForceSlider> power_;
    bool struck_ = false;
    bool indicatorShown_ = false;
    RoutineId pressedRoutine_;
    std::uint64_t resetSlot_ = 0, indicatorSlot_ = 0, spinSlot_ = 0;
    /// Last, so that the state is withdrawn from the view before it goes.
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Hud
