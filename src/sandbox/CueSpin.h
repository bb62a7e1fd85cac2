#pragma once

#include "engine/ui/UiElement.h"

#include <glm/vec2.hpp>

namespace Pellucor::GameplayTest {

class GameplayTest;

/// The sandbox's spin picker, an older form of the match's spin spot that writes the sandbox's spin
/// inputs: side spin right positive, top spin up positive. Positions come from the view in canvas units
/// relative to the picker's centre, y growing downward.
class CueSpin : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(double spotX READ SpotX NOTIFY spotChanged)
    Q_PROPERTY(double spotY READ SpotY NOTIFY spotChanged)
    Q_PROPERTY(double markerX READ MarkerX NOTIFY markerChanged)
    Q_PROPERTY(double markerY READ MarkerY NOTIFY markerChanged)
    Q_PROPERTY(double radius READ Radius NOTIFY radiusChanged)

public:
    static constexpr float redSpotScale = 0.23f;

    explicit CueSpin(GameplayTest& gameplay);

    Q_INVOKABLE void recomputeCenterAndRadius(double width, double height);
    Q_INVOKABLE void pointerDown(double x, double y);
    Q_INVOKABLE void drag(double x, double y);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void pointerUp();
    Q_INVOKABLE void toggleScreen();

    void ResetCueSpinPosition();
    glm::vec2 Offset() const;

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

private:
    void Place(double x, double y);
    GameplayTest& gameplay_;
    glm::vec2 spot_{0.0f};   ///< canvas units from the centre, y up
    glm::vec2 marker_{0.0f}; ///< canvas units from the button's centre, y up
};

} // namespace Pellucor::GameplayTest
