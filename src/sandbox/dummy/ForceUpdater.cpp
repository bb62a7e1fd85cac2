#include "sandbox/dummy/ForceUpdater.h"

#include "sandbox/dummy/CueStick.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::Dummy {

void ForceUpdater::beginDrag(double y)
{
    if (std::isfinite(y))
        updatedYPosition = static_cast<float>(-y);
}

void ForceUpdater::drag(double y)
{
    if (!std::isfinite(y))
        return;
    const float height = static_cast<float>(-y);
    const float dy = height - updatedYPosition;
    if (handleY + dy > 0.0f && handleY + dy < kTop) {
        // Down fills: the 420 units of travel hold more than a full bar, and the fill stops at 1.
        forceFillImage = std::clamp(forceFillImage - kFillPerUnit * dy, 0.0f, 1.0f);
        handleY += dy;
    } else if (handleY + dy >= kTop) {
        handleY = kTop;
    } else if (handleY + dy <= 0.0f) {
        handleY = 0.0f;
    }
    // A step with no height change crosses nothing: a handle resting at either end stays there.
    updatedYPosition = height;
    Q_EMIT fillChanged();
    if (cueStick)
        cueStick->UpdateForceValue(forceFillImage);
}

void ForceUpdater::endDrag()
{
    updatedYPosition = 0.0f;
    if (forceFillImage < kStrikeThreshold) {
        ResetTheForceSliderValues();
        return;
    }
    if (cueStick)
        cueStick->StrikeTheBall();
}

void ForceUpdater::ResetTheForceSliderValues()
{
    forceFillImage = 0.0f;
    handleY = kTop;
    Q_EMIT fillChanged();
    if (cueStick)
        cueStick->UpdateForceValue(0.0f);
}

} // namespace Pellucor::Dummy
