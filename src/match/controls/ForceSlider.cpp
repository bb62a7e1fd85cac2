/*
 * Turns a finger's pull on the power bar into shot power and, on release, into at most one strike.
 * beginDrag must open a drag; each later event is reduced to a height difference, run through the
 * pure step PullPowerBar, copied back into the fields the view reads and sent to the cue stick.
 * endDrag either cancels the pull or hides the bar, marks the HUD as struck and sends the strike.
 * MayAim is asked again during the pull and at release, because the turn can end with the finger
 * still down.
 */
#include "match/controls/ForceSlider.h"

#include "engine/runtime/App.h"
#include "match/aim/Aimer.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::Hud {

PowerBarState PullPowerBar(PowerBarState state, float dy, float restHeight)
{
    const float h = state.handleHeight;
    const auto colour = [&state](float r, float g, float b) {
        state.color[0] = r;
        state.color[1] = g;
        state.color[2] = b;
    };
    bool changed = false;
    if (dy > 0.0f && h + dy < restHeight) {
        state.fill = std::clamp(state.fill - ForceSlider::kPowerPerUnit * dy, 0.0f, 1.0f);
        state.handleHeight = h + dy;
        changed = true;
    } else if (dy > 0.0f) {
        state.fill = 0.0f;
        colour(0, 0, 0);
        state.handleHeight = restHeight;
    } else if (h + dy > 0.0f) {
        // A pull of 40 from rest (dy = -40) gives fill 0.1 and height 360. At the floor the handle
        // stays at 20 while the fill can still grow: 380 units down is 0.95, and the rest comes
        // from pulling further.
        state.fill = std::clamp(state.fill - ForceSlider::kPowerPerUnit * dy, 0.0f, 1.0f);
        state.handleHeight = std::max(h + dy, ForceSlider::kHandleFloor);
        changed = true;
    } else {
        state.fill = 1.0f;
        colour(1, 0, 0);
        state.handleHeight = ForceSlider::kHandleFloor;
    }
    if (changed) {
        // The slack is the same as in endDrag's test, so the colour appears exactly where a
        // release starts to count. Fill 0.5 gives (1, 0.5, 0).
        if (state.fill + 1e-6f >= ForceSlider::kStrikeThreshold)
            colour(1, 1 - state.fill, 0);
        else
            colour(0, 0, 0);
    }
    return state;
}

ForceSlider::ForceSlider(ShotControlsHud& hud) : UiElement(false), hud_(hud)
{}

void ForceSlider::SetColour(float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

QString ForceSlider::Color() const
{
    const auto byte = [](float c) {
        return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    return QString::asprintf("#%02x%02x%02x", byte(color[0]), byte(color[1]), byte(color[2]));
}

void ForceSlider::beginDrag(double y)
{
    dragging_ = hud_.MayAim() && std::isfinite(y);
    if (!dragging_)
        return;
    if (auto* hand = Game::CueBallManager::Instance(hud_.GetApp()))
        hand->ShowHandImage(false);
    // Negated so that up is positive: a finger going from y 100 to 140 gives -100, then -140, a dy
    // of -40.
    updatedYPosition = static_cast<float>(-y);
}

void ForceSlider::drag(double y)
{
    if (!dragging_ || !std::isfinite(y) || !hud_.MayAim())
        return;
    const float height = static_cast<float>(-y);
    PowerBarState state{.fill = fill, .handleHeight = handleHeight, .color = {color[0], color[1], color[2]}};
    state = PullPowerBar(state, height - updatedYPosition, imageSizeToSlideY);
    fill = state.fill;
    handleHeight = state.handleHeight;
    SetColour(state.color[0], state.color[1], state.color[2]);
    updatedYPosition = height;
    Q_EMIT fillChanged();
    if (auto* stick = Game::CueStickManager::Instance(hud_.GetApp()))
        stick->UpdateForceValueRpc(fill);
}

void ForceSlider::endDrag()
{
    updatedYPosition = 0.0f;
    if (!dragging_)
        return;
    dragging_ = false;
    App& app = hud_.GetApp();
    if (!hud_.MayAim())
        return;
    // A pull of 20 units is 0.05 in any rounding: the threshold takes a hair of slack.
    if (fill + 1e-6f < kStrikeThreshold) {
        ResetTheForceSliderValues();
        return;
    }
    auto* stick = Game::CueStickManager::Instance(app);
    auto* game = Game::GameManager::Instance(app);
    const auto* local = game ? game->player.Get() : nullptr;
    if (!stick || !local)
        return;
    Hide();
    if (auto* hud = HudManager::Instance(app))
        hud->EnableCueBallIndicator(false);
    // Set before the strike goes out: MayAim is false from here, so another drag cannot strike
    // until the stick resets.
    hud_.MarkStruck();
    const auto* aimer = Game::Aimer::Instance(app);
    const glm::vec3 aim = aimer ? aimer->m_aimDirection : stick->StickAim();
    stick->StrikeTheBallRpc(stick->StickRotation(), local->Id(), stick->torqueZValue, stick->torqueXValue,
                            aim);
    // Sent after the strike, which has no power argument of its own: the pull reached the stick
    // through the drag steps.
    stick->UpdateForceValueRpc(kFollowThrough);
    // The HUD ends the pull-to-shoot hint when the strike is applied here.
    Q_EMIT struck();
}

void ForceSlider::ResetView()
{
    dragging_ = false;
    fill = 0.0f;
    SetColour(0, 0, 0);
    handleHeight = imageSizeToSlideY;
    updatedYPosition = 0.0f;
    Q_EMIT fillChanged();
}

void ForceSlider::ResetTheForceSliderValues()
{
    ResetView();
    if (auto* stick = Game::CueStickManager::Instance(hud_.GetApp()))
        stick->UpdateForceValueRpc(0.0f);
}

} // namespace Pellucor::Hud
