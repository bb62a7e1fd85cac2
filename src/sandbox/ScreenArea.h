#pragma once

#include "engine/ui/UiElement.h"

#include <QVariantList>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pellucor::GameplayTest {

class GameplayTest;

/// The sandbox's table touch layer, an older form of the match's: a drag turns the stick whatever the
/// view, a touch without a drag always aims at the touched point, and a touch that starts on the in-hand
/// marker carries the cue ball. Positions come from the view in canvas units, y growing downward; a
/// table point is [x, y, z] on the plane of the ball centres, or empty.
class ScreenArea : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(bool carrying READ Carrying NOTIFY carryingChanged)

public:
    explicit ScreenArea(GameplayTest& gameplay);

    Q_INVOKABLE void pointerDown(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void beginDrag(double x, double y);
    Q_INVOKABLE void drag(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void endDrag(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void pointerUp(double x, double y, const QVariantList& tablePoint);

    bool Carrying() const { return cueBallPressed; }

    bool cueBallPressed = false;
    glm::vec3 mousePos{0.0f};
    glm::vec2 dragVectorDirection{0.0f}; ///< previous screen position (y up), then the step's direction
    float dragVectorMag = 0.0f;          ///< canvas units
    float cueStickAngle = 0.0f;          ///< degrees, the last tap
    bool isDrag = false;

Q_SIGNALS:
    void carryingChanged();

private:
    void SetCarrying(bool carrying);
    GameplayTest& gameplay_;
    glm::vec2 previous_{0.0f};
};

} // namespace Pellucor::GameplayTest
