/*
 * Turns a touch on a circle into the spin of the next shot. SpinCircle keeps the spot in canvas
 * units with y up, and Offset divides it by the radius, so the spin does not depend on the
 * circle's size. CueSpinSpot moves the spot during the touch but writes the stick's torque values
 * only when the drag or touch ends.
 */
#include "match/controls/CueSpinSpot.h"

#include "engine/runtime/App.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueStickManager.h"
#include "match/hud/HudManager.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Hud {

SpinCircle::SpinCircle() : UiElement(true)
{}

void SpinCircle::recomputeCenterAndRadius(double width, double height)
{
    const double half = std::min(width, height) / 2.0;
    // A 400 by 300 view gives a half of 150 and a radius of 135; a size that is not finite or too
    // small falls back to 190.
    const float next = std::isfinite(half) && half > 1.0 ? static_cast<float>(0.9 * half) : 190.0f;
    if (next == radius)
        return;
    // The spot keeps its spin: it moves with the circle.
    const glm::vec2 a = Offset();
    // The offset had to be read with the old radius: a spot at 95 of 190 is 0.5 and moves to 67.5
    // when the radius becomes 135.
    radius = next;
    spot_ = a * radius;
    Q_EMIT radiusChanged();
    Q_EMIT spotChanged();
}

void SpinCircle::Place(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || radius <= 0.0f)
        return;
    glm::vec2 a = glm::vec2{static_cast<float>(x), static_cast<float>(-y)} / radius;
    // A touch outside the circle is pulled back to the rim in the same direction: an offset of (3,
    // 4) becomes (0.6, 0.8).
    if (glm::length(a) > 1.0f)
        a = glm::normalize(a);
    spot_ = a * radius;
    Q_EMIT spotChanged();
}

glm::vec2 SpinCircle::Offset() const
{
    return radius > 0.0f ? spot_ / radius : glm::vec2{0.0f};
}

glm::vec2 SpinCircle::Spin() const
{
    const glm::vec2 a = Offset();
    // The squared length is compared, so a spot within a thousandth of the radius counts as no
    // spin.
    if (a.x * a.x + a.y * a.y <= 1e-6f)
        return glm::vec2{0.0f};
    return glm::clamp(a, glm::vec2{-1.0f}, glm::vec2{1.0f});
}

void SpinCircle::MarkSpin()
{
    glm::vec2 a = Offset();
    if (glm::length(a) > 1.0f)
        a = glm::normalize(a);
    marker_ = a * radius * kRedSpotScale;
    Q_EMIT markerChanged();
}

void SpinCircle::Centre()
{
    spot_ = glm::vec2{0.0f};
    marker_ = glm::vec2{0.0f};
    Q_EMIT spotChanged();
    Q_EMIT markerChanged();
}

CueSpinSpot::CueSpinSpot(ShotControlsHud& hud) : hud_(hud)
{}

void CueSpinSpot::pointerDown(double x, double y)
{
    // The right to aim is taken at the start: a touch refused here stays refused even if the right
    // comes while the finger is down.
    touching_ = hud_.MayAim();
    if (touching_)
        Place(x, y);
}

void CueSpinSpot::drag(double x, double y)
{
    if (touching_ && hud_.MayAim())
        Place(x, y);
}

void CueSpinSpot::endDrag()
{
    if (!touching_ || !hud_.MayAim())
        return;
    auto* stick = Game::CueStickManager::Instance(hud_.GetApp());
    if (!stick)
        return;
    const glm::vec2 spin = Spin();
    // The sideways part goes to the Z value and the vertical part to the X value.
    stick->torqueZValue = spin.x;
    stick->torqueXValue = spin.y;
}

void CueSpinSpot::pointerUp()
{
    if (!touching_)
        return;
    // endDrag returns early once touching_ is false, so it must run first; it also delivers the
    // spin of a press that never became a drag.
    endDrag();
    touching_ = false;
    MarkSpin();
    // The click toggles the screen, so calling it while the screen is hidden would open it.
    if (auto* hud = HudManager::Instance(hud_.GetApp()); hud && hud->cueSpinScreen.Shown())
        hud->OnCueSpinClicked();
}

void CueSpinSpot::toggleScreen()
{
    auto* hud = HudManager::Instance(hud_.GetApp());
    if (!hud)
        return;
    // It opens only for a shot this phone may play; it always closes.
    if (hud->cueSpinScreen.Shown() || hud_.MayAim())
        hud->OnCueSpinClicked();
}

void CueSpinSpot::ResetCueSpinPosition()
{
    // Ending the touch here keeps a finger still on the circle from moving the spot again after
    // the reset.
    touching_ = false;
    Centre();
    if (auto* stick = Game::CueStickManager::Instance(hud_.GetApp())) {
        stick->torqueZValue = 0.0f;
        stick->torqueXValue = 0.0f;
    }
}

} // namespace Pellucor::Hud
