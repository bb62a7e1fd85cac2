#include "match/controls/AimingWheel.h"

#include "engine/runtime/App.h"
#include "match/balls/BallRules.h"
#include "match/balls/MatchPhysics.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueStickManager.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::Hud {

AimingWheel::AimingWheel(ShotControlsHud& hud) : UiElement(false), hud_(hud)
{}

void AimingWheel::beginDrag(double x, double y)
{
    dragging_ = hud_.MayAim();
    previous_ = {static_cast<float>(x), static_cast<float>(-y)};
    dragVectorDirection = previous_;
}

void AimingWheel::drag(double x, double y)
{
    App& app = hud_.GetApp();
    auto* stick = Game::CueStickManager::Instance(app);
    if (!dragging_ || !stick || !hud_.MayAim())
        return;
    const glm::vec2 s{static_cast<float>(x), static_cast<float>(-y)};
    const glm::vec2 delta = s - previous_;
    dragVectorMag = glm::length(delta);
    dragVectorDirection = dragVectorMag > 1e-5f ? delta / dragVectorMag : glm::vec2{0.0f};
    stick->isAimingWheelActive = true;
    // The wheel turns the stick the same way wherever the cue ball lies: its touch point is taken on
    // the ball's +x side, so a roll downward always turns the aim counter-clockwise seen from above.
    glm::vec3 point{1.0f, 0.0f, 0.0f};
    if (const auto* physics = Game::MatchPhysics::Instance(app))
        point += physics->World().Position(physics->Body(Game::kCueBallIndex));
    stick->RotateCueStick(dragVectorDirection, dragVectorMag * hud_.SensitivityScale(), point);
    if (std::abs(delta.x) <= std::abs(delta.y)) {
        tickOffset_ -= static_cast<double>(delta.y);
        Q_EMIT tickOffsetChanged();
    }
    previous_ = s;
}

void AimingWheel::endDrag()
{
    dragging_ = false;
    if (auto* stick = Game::CueStickManager::Instance(hud_.GetApp()))
        stick->isAimingWheelActive = false;
}

void AimingWheel::ResetAimingWheel()
{
    dragging_ = false;
}

} // namespace Pellucor::Hud
