#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiValue.h"
#include "sandbox/dummy/ForceUpdater.h"
#include "sandbox/ui/CueBall.h"
#include "sandbox/ui/DirectCueStick.h"

#include <memory>
#include <vector>

namespace Pellucor::Sandbox {

/// The widget state of a prototype table, published for its view under "prototype.<name>": the touch
/// layer ("touch"), the pointer on the cue ball itself ("cueBall"), the power slider and strike control
/// ("slider", "strike") of the guide table, and the
/// power bar and spin-spot screen ("power", "spotScreen", "spotOpen", "spotClose", "torque") of the torque
/// table. A scene publishes only what it wires.
class PrototypeControls : public Component
{
public:
    enum class Kind
    {
        Guides, ///< the slider and strike control
        Torque, ///< the power bar and the spin-spot screen
    };
    PrototypeControls(App& app, Kind kind);
    ~PrototypeControls() override;

    UI::DirectCueStick& Touch() { return *touch_; }
    UI::CueBallPointer& BallPointer() { return ballPointer_; }
    UiValue slider{true};
    UiButton strike{true};
    Dummy::ForceUpdater power;
    UiPanel spotScreen{false};
    UiButton spotOpen{true}, spotClose{true};
    UiLabel torque{true};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Kind kind_;
    std::unique_ptr<UI::DirectCueStick> touch_;
    UI::CueBallPointer ballPointer_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Sandbox
