#include "foundation/device/GameSettings.h"

#include "engine/runtime/App.h"

#include <cmath>

namespace Pellucor {

void GameSettings::Setting()
{
    App& app = GetApp();
    app.vSyncCount = vSyncCount;
    app.targetFrameRate = targetFrameRate;
    // A zero or negative step would stop the physics; a bad time scale would run time backwards.
    if (std::isfinite(fixedDeltaTime) && fixedDeltaTime > 0)
        app.Time().fixedDeltaTime = fixedDeltaTime;
    else
        app.Log().Warning("GameSettings: the fixed time step must be a positive number of seconds; kept " +
                          std::to_string(app.Time().fixedDeltaTime) + ".");
    if (std::isfinite(timeScale) && timeScale >= 0)
        app.Time().timeScale = timeScale;
    else
        app.Log().Warning("GameSettings: the time scale must be 0 or more; kept " +
                          std::to_string(app.Time().timeScale) + ".");
}

} // namespace Pellucor
