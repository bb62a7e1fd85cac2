/*
 * Turns a vertical pull on the power bar into a fill and, on release, into a strike. A press arms
 * the bar, each drag passes the new fill to the sandbox, and the release either strikes or puts
 * the bar back.
 */
#include "sandbox/Force.h"

#include "sandbox/GameplayTest.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::GameplayTest {

using Hud::ForceSlider;

Force::Force(GameplayTest& gameplay) : UiElement(true), gameplay_(gameplay)
{
    state.handleHeight = imageSizeToSlideY;
}

QString Force::Color() const
{
    // Each channel is clamped, then rounded: 0.5 gives 127.5, so 128, printed as 80.
    const auto byte = [](float c) {
        return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    return QString::asprintf("#%02x%02x%02x", byte(state.color[0]), byte(state.color[1]),
                             byte(state.color[2]));
}

void Force::beginDrag(double y)
{
    OnPointerDown();
    OnBeginDrag(y);
}

void Force::OnBeginDrag(double y)
{
    if (!std::isfinite(y))
        return;
    gameplay_.ShowHandImage(false);
    updatedYPosition = static_cast<float>(-y);
}

void Force::drag(double y)
{
    // A non-finite height would be stored and spoil the later steps too.
    if (!dragStarted || !std::isfinite(y))
        return;
    // Heights are flipped to grow upward: from y 100 to y 120 the step is -20.
    const float height = static_cast<float>(-y);
    state = Hud::PullPowerBar(state, height - updatedYPosition, imageSizeToSlideY);
    updatedYPosition = height;
    Q_EMIT fillChanged();
    gameplay_.UpdateForceValue(state.fill);
}

void Force::endDrag()
{
    updatedYPosition = 0.0f;
    // A pull of 20 units is 0.05 in any rounding: the threshold takes a hair of slack.
    if (state.fill + 1e-6f < ForceSlider::kStrikeThreshold) {
        ResetTheForceSliderValues();
        return;
    }
    // The strike comes first because it reads v_forceValue, which the next call overwrites.
    gameplay_.StrikeTheBall(gameplay_.torqueZValue, gameplay_.torqueXValue);
    gameplay_.UpdateForceValue(ForceSlider::kFollowThrough);
}

void Force::ResetTheForceSliderValues()
{
    dragStarted = false;
    state = Hud::PowerBarState{.handleHeight = imageSizeToSlideY};
    Q_EMIT fillChanged();
    gameplay_.UpdateForceValue(state.fill);
}

} // namespace Pellucor::GameplayTest
