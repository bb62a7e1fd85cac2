#pragma once

#include "engine/ui/UiElement.h"

#include <glm/vec2.hpp>

namespace Pellucor::Hud {

class ShotControlsHud;

/// The aiming wheel: a vertical drag turns the stick by the drag step, and its ticks scroll with the
/// finger. Positions come from the view in canvas units with y growing downward.
class AimingWheel : public UiElement
{
    Q_OBJECT
    /// How far the ticks have scrolled, canvas units, downward positive; the view wraps it.
    Q_PROPERTY(double tickOffset READ TickOffset NOTIFY tickOffsetChanged)

public:
    explicit AimingWheel(ShotControlsHud& hud);

    Q_INVOKABLE void beginDrag(double x, double y);
    Q_INVOKABLE void drag(double x, double y);
    Q_INVOKABLE void endDrag();

    /// Shows the wheel again for a new shot; the ticks keep where they are.
    void ResetAimingWheel();
    double TickOffset() const { return tickOffset_; }

    glm::vec2 dragVectorDirection{0.0f}; ///< previous screen position (y up), then the step's direction
    float dragVectorMag = 0.0f;          ///< canvas units

Q_SIGNALS:
    void tickOffsetChanged();

private:
    ShotControlsHud& hud_;
    glm::vec2 previous_{0.0f};
    double tickOffset_ = 0.0;
    bool dragging_ = false;
};

} // namespace Pellucor::Hud
