#pragma once

#include "engine/ui/UiElement.h"

#include <QString>

namespace Pellucor::Hud {

class ShotControlsHud;

/// The bar's state that a pull changes: the power, the handle's height (canvas units above the bottom of
/// its travel) and the fill's colour.
struct PowerBarState
{
    float fill = 0.0f;
    float handleHeight = 400.0f;
    float color[3] = {0.0f, 0.0f, 0.0f};
};

/// One drag step of the power bar, `dy` canvas units upward: 0.0025 of power a unit, down raising it; above
/// the rest height the bar empties and goes black, at the bottom (height 20) it fills and goes red; between,
/// the colour runs from yellow to red from 0.05 up and is black below.
PowerBarState PullPowerBar(PowerBarState state, float dy, float restHeight);

/// The power bar: pulling its handle down raises the power (0.0025 a canvas unit, so full power over
/// 400 units of pull), which goes to the server on every drag step; letting go at 0.05 or more strikes
/// once, below that cancels. Pointer heights come from the view in canvas units, y growing downward.
class ForceSlider : public UiElement
{
    Q_OBJECT
    /// The power, 0..1: what the fill shows.
    Q_PROPERTY(double fill READ Fill NOTIFY fillChanged)
    /// The handle's height above the bottom of its travel, canvas units: `restHeight` at rest.
    Q_PROPERTY(double handleHeight READ HandleHeight NOTIFY fillChanged)
    Q_PROPERTY(double restHeight READ RestHeight CONSTANT)
    /// The fill's colour as "#rrggbb": black below the strike threshold, then yellow to red.
    Q_PROPERTY(QString color READ Color NOTIFY fillChanged)

public:
    static constexpr float kPowerPerUnit = 0.0025f;
    /// Below this the release cancels the shot.
    static constexpr float kStrikeThreshold = 0.05f;
    /// The handle's lowest height, canvas units.
    static constexpr float kHandleFloor = 20.0f;
    /// The power sent after a strike: it carries the tip past its rest.
    static constexpr float kFollowThrough = -0.2f;

    explicit ForceSlider(ShotControlsHud& hud);

    Q_INVOKABLE void beginDrag(double y);
    Q_INVOKABLE void drag(double y);
    Q_INVOKABLE void endDrag();

    /// Fill 0, black, the handle home, and power 0 sent.
    void ResetTheForceSliderValues();
    /// The bar to its start without sending anything (the stick reset already set the power).
    void ResetView();

    double Fill() const { return fill; }
    double HandleHeight() const { return handleHeight; }
    double RestHeight() const { return imageSizeToSlideY; }
    QString Color() const;

    float fill = 0.0f;
    float imageSizeToSlideY = 400.0f; ///< canvas units: the fill image's height, the handle's rest
    float handleHeight = 400.0f;
    float updatedYPosition = 0.0f; ///< pointer height (up) at the previous drag event
    float color[3] = {0.0f, 0.0f, 0.0f};

Q_SIGNALS:
    void fillChanged();
    /// The release struck: the view may play its flourish.
    void struck();

private:
    void SetColour(float r, float g, float b);
    ShotControlsHud& hud_;
    bool dragging_ = false;
};

} // namespace Pellucor::Hud
