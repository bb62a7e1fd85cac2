#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace Pellucor {

/// A button that loads a scene by name, 1 s (scaled) after it is pressed, with no loading screen.
/// Presses during the wait are ignored.
class UISceneLoader : public Component
{
public:
    static constexpr double kDelaySeconds = 1;

    bool loadSceneInProgress = false;
    void LoadScene(const std::string& name);

private:
    Routine LoadAfterDelay(std::string name);
};

} // namespace Pellucor
