#pragma once

#include "engine/runtime/Handle.h"
#include "engine/ui/UiElement.h"

#include <QVariantList>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pellucor {
class App;
class SceneObject;
} // namespace Pellucor

namespace Pellucor::UI {

class CueBall;

/// The early touch layer over the test table: a press that lands on the cue ball in hand carries it
/// through the ball's forwarded calls, and every drag turns the strike pivot to a yaw of as many degrees
/// as the pointer lies from the screen's lower left corner. Screen positions come from the view in canvas
/// units with y growing upward; a table point is [x, y, z] on the plane of the ball centres, or empty.
class DirectCueStick : public UiElement
{
    Q_OBJECT

public:
    explicit DirectCueStick(App& app) : UiElement(true), app_(app) {}

    CueBall* cueBall = nullptr; ///< the prototype cue ball in hand, or none
    Handle<SceneObject> cueStrikeParent;
    glm::vec3 mousePos{0.0f};
    bool cueBallPressed = false;
    glm::vec2 startPosition{0.0f}; ///< not read

    Q_INVOKABLE void press(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void release();
    Q_INVOKABLE void dragStart(double x, double y);
    Q_INVOKABLE void drag(double x, double y, const QVariantList& tablePoint);
    Q_INVOKABLE void dragEnd() {}

private:
    App& app_;
};

} // namespace Pellucor::UI
