#pragma once

#include "engine/runtime/Component.h"

namespace Pellucor {

/// Applies the scene's frame and time settings to its App when it starts.
class GameSettings : public Component
{
public:
    float timeScale = 1;
    int targetFrameRate = 30;
    int vSyncCount = 0;
    /// Seconds of the fixed physics step.
    float fixedDeltaTime = 0.02f;

    /// Applies, in this order, the vertical sync count, the target frame rate, the fixed step and the
    /// time scale. A step that is not a positive number, or a time scale that is not a number of 0 or
    /// more, is refused with a warning and the App keeps its own.
    void Setting();

protected:
    void Start() override { Setting(); }
};

} // namespace Pellucor
