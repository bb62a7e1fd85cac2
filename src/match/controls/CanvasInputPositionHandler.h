#pragma once

#include "engine/ui/UiElement.h"

#include <QVariantList>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pellucor::Hud {

class ShotControlsHud;

/// The table's touch layer on this phone: a drag turns the stick, a tap aims at the touched point (with
/// tap to aim on), a vertical drag with the stick camera zooms, and a touch that starts on the in-hand
/// marker carries the cue ball. Positions come from the view in canvas units with y growing downward;
/// a table point is [x, y, z] on the plane of the ball centres, or empty when the view has none.
class CanvasInputPositionHandler : public UiElement
{
    Q_OBJECT
    Q_PROPERTY(bool carrying READ Carrying NOTIFY carryingChanged)

public:
    /// Half the side of the in-hand marker's square in the table plane, m: a touch inside it picks the
    /// ball up. About a thumb's width in the top view.
    static constexpr float kMarkerHalfExtent = 0.3f;
    /// A drag step shorter than this (canvas units) only stops the stick.
    static constexpr float kMinimumStep = 0.5f;

    explicit CanvasInputPositionHandler(ShotControlsHud& hud);

    Q_INVOKABLE void pointerDown(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void beginDrag(double x, double y);
    Q_INVOKABLE void drag(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void endDrag(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void pointerUp(double x, double y, const QVariantList& tablePoint);
    /// The layer went away (the turn ended): a carried ball is put down on every peer.
    void Disable();

    bool Carrying() const { return cueBallPressed; }

    /// The table point the view gave, or the zero vector when it gave none.
    static glm::vec3 ScreenPosToWorldOnTable(const QVariantList& tablePoint);
    /// Degrees about up from the direction (tap − marker) to the marker's right axis (+x, the stick's
    /// aim at yaw 0); positive when that turn is counter-clockwise seen from above. The server turns
    /// the stick to −angle, which aims it at the tap.
    static float TapAngle(glm::vec3 tap, glm::vec3 marker);

    bool cueBallPressed = false;
    glm::vec3 mousePos{0.0f};
    glm::vec2 dragVectorDirection{0.0f}; ///< previous screen position (y up), then the step's direction
    float dragVectorMag = 0.0f;          ///< canvas units
    float cueStickAngle = 0.0f;          ///< degrees, the last tap sent
    bool isDrag = false;

Q_SIGNALS:
    void carryingChanged();
    /// A vertical drag with the stick camera: `up` is the step's upward travel in canvas units.
    void zoomed(double up);

private:
    void SetCarrying(bool carrying);
    void PutDown();
    ShotControlsHud& hud_;
    glm::vec2 previous_{0.0f};
    bool carried_ = false; ///< the current touch carried the ball at some point
};

} // namespace Pellucor::Hud
