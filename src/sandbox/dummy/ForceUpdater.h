#pragma once

#include "engine/ui/UiElement.h"

namespace Pellucor::Dummy {

class CueStick;

/// The torque prototype's vertical power bar: its handle travels from 420 (the top, an empty bar) down to
/// 0, each unit down filling a 400th of the bar, so the last 20 units add nothing; letting go strikes
/// unless the fill is below 0.05. Pointer heights come from the view in canvas units, y growing downward.
class ForceUpdater : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(double fill READ Fill NOTIFY fillChanged)
    Q_PROPERTY(double handleY READ HandleY NOTIFY fillChanged)
    Q_PROPERTY(double travel READ Travel CONSTANT)

public:
    static constexpr float kTop = 420.0f;
    static constexpr float kFillPerUnit = 0.0025f;
    static constexpr float kStrikeThreshold = 0.05f;

    ForceUpdater() : UiElement(true) {}

    CueStick* cueStick = nullptr;
    float updatedYPosition = 0.0f; ///< pointer height (up) at the last drag step
    float forceFillImage = 0.0f;   ///< the fill, 0..1
    float handleY = kTop;          ///< the handle's anchored height

    Q_INVOKABLE void beginDrag(double y);
    Q_INVOKABLE void drag(double y);
    Q_INVOKABLE void endDrag();
    void ResetTheForceSliderValues();

    double Fill() const { return forceFillImage; }
    double HandleY() const { return handleY; }
    double Travel() const { return kTop; }

Q_SIGNALS:
    void fillChanged();
};

} // namespace Pellucor::Dummy
