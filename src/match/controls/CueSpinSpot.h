#pragma once

#include "engine/ui/UiElement.h"

#include <glm/vec2.hpp>

namespace Pellucor::Hud {

class ShotControlsHud;

/// A spin picker's circle: the spot kept within it, the small marker that shows the chosen spin on the
/// cue-ball button, and the spin the spot stands for. Positions come from the view in canvas units
/// relative to the picker's centre, y growing downward; what a touch is allowed to do and where the spin
/// goes is the picker's own.
class SpinCircle : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(double spotX READ SpotX NOTIFY spotChanged)
    Q_PROPERTY(double spotY READ SpotY NOTIFY spotChanged)
    Q_PROPERTY(double markerX READ MarkerX NOTIFY markerChanged)
    Q_PROPERTY(double markerY READ MarkerY NOTIFY markerChanged)
    Q_PROPERTY(double radius READ Radius NOTIFY radiusChanged)

public:
    /// The marker's travel relative to the spot's.
    static constexpr float kRedSpotScale = 0.23f;

    /// The picker's rectangle, canvas units: the radius is 0.9 of half its smaller side (190 when that
    /// is 1 or less).
    Q_INVOKABLE void recomputeCenterAndRadius(double width, double height);

    /// The spot's offset from the centre over the radius (y up); zero when the radius is not positive.
    glm::vec2 Offset() const;
    /// The spin the spot stands for, side (x) and top (y) in −1..1: none at the very centre.
    glm::vec2 Spin() const;

    double SpotX() const { return spot_.x; }
    double SpotY() const { return -spot_.y; }
    double MarkerX() const { return marker_.x; }
    double MarkerY() const { return -marker_.y; }
    double Radius() const { return radius; }

    float radius = 190.0f; ///< canvas units

Q_SIGNALS:
    void spotChanged();
    void markerChanged();
    void radiusChanged();

protected:
    SpinCircle();
    /// The spot under the finger, kept within the circle; a point that is not finite is ignored.
    void Place(double x, double y);
    /// The marker where the spot's spin puts it.
    void MarkSpin();
    /// The spot and the marker back to the centre.
    void Centre();

private:
    glm::vec2 spot_{0.0f};   ///< canvas units from the centre, y up
    glm::vec2 marker_{0.0f}; ///< canvas units from the button's centre, y up
};

/// The spin picker's spot: dragged within its circle, it sets side spin (right positive) and top spin
/// (up positive, draw down) on the stick; lifting the finger stores the spin, places the small marker
/// on the HUD's cue-ball button and closes the picker. The view's larger touch area around the picker
/// passes its events here unchanged.
class CueSpinSpot : public SpinCircle
{
    Q_OBJECT

public:
    explicit CueSpinSpot(ShotControlsHud& hud);

    Q_INVOKABLE void pointerDown(double x, double y);
    Q_INVOKABLE void drag(double x, double y);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void pointerUp();
    /// The HUD's cue-ball button: opens or closes the picker.
    Q_INVOKABLE void toggleScreen();

    /// The spot and the marker back to the centre, and no spin.
    void ResetCueSpinPosition();

private:
    ShotControlsHud& hud_;
    bool touching_ = false;
};

} // namespace Pellucor::Hud
