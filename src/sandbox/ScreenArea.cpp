/*
 * Turns pointer events on the table into one of three actions: carrying the cue ball, turning the
 * stick, or aiming at a tapped point. `pointerDown` decides whether the touch carries, the drag
 * calls act on that choice, and `pointerUp` either drops the ball or, if no drag took place,
 * treats the touch as a tap. `cueBallPressed`, `isDrag` and `previous_` hold the gesture between
 * calls.
 */
#include "sandbox/ScreenArea.h"

#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"
#include "match/controls/CanvasInputPositionHandler.h"
#include "sandbox/GameplayTest.h"

#include <QString>
#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::GameplayTest {
namespace {

using Hud::CanvasInputPositionHandler;

/// The view's y grows downward; the drag rule counts upward.
glm::vec2 ScreenUp(double x, double y)
{
    return {static_cast<float>(x), static_cast<float>(-y)};
}

std::string Point(glm::vec2 p)
{
    return QString::asprintf("(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y))
        .toStdString();
}

} // namespace

ScreenArea::ScreenArea(GameplayTest& gameplay) : UiElement(true), gameplay_(gameplay)
{}

void ScreenArea::SetCarrying(bool carrying)
{
    if (cueBallPressed == carrying)
        return;
    cueBallPressed = carrying;
    Q_EMIT carryingChanged();
}

void ScreenArea::pointerDown(double, double, const QVariantList& tablePoint)
{
    // Every touch starts afresh, so a carry or drag left over from the previous one cannot affect
    // it.
    SetCarrying(false);
    isDrag = false;
    mousePos = CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint);
    if (gameplay_.InHandState() && tablePoint.size() == 3) {
        // The match's marker: a square about the cue ball in the table plane.
        const glm::vec3 ball = gameplay_.CueBallPosition();
        if (std::abs(mousePos.x - ball.x) <= CanvasInputPositionHandler::kMarkerHalfExtent &&
            std::abs(mousePos.z - ball.z) <= CanvasInputPositionHandler::kMarkerHalfExtent) {
            SetCarrying(true);
            // The guide is hidden while the ball is carried; `pointerUp` turns it on again.
            gameplay_.showGuidelineFlag = false;
            gameplay_.OnPointerDownFunction();
        }
    }
    gameplay_.isCueBallPressed = cueBallPressed;
}

void ScreenArea::beginDrag(double x, double y)
{
    // A non-finite position stored in `previous_` would spoil the next step's difference too, so
    // it is dropped before anything changes.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    gameplay_.ShowHandImage(false);
    previous_ = ScreenUp(x, y);
    dragVectorDirection = previous_;
    GameLogger::Log(gameplay_.GetApp(), "Begin " + Point(previous_));
}

void ScreenArea::drag(double x, double y, const QVariantList& tablePoint)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    App& app = gameplay_.GetApp();
    const glm::vec2 s = ScreenUp(x, y);
    GameLogger::Log(app, "Drag " + Point(previous_));
    GameLogger::Log(app, Point(s));
    const glm::vec2 delta = s - previous_;
    dragVectorMag = glm::length(delta);
    // From (100, 200) to (103, 204) in view units, the upward difference is (3, -4), its length 5
    // and the direction (0.6, -0.8); the stick receives (0.6, 0.8). The threshold keeps a pointer
    // that has not moved from dividing by zero.
    dragVectorDirection = dragVectorMag > 1e-5f ? delta / dragVectorMag : glm::vec2{0.0f};
    const glm::vec3 w = CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint);
    if (cueBallPressed) {
        if (tablePoint.size() == 3)
            gameplay_.OnDragFunction(w);
    } else if (dragVectorMag >= CanvasInputPositionHandler::kMinimumStep) {
        // As the match's layer gives it: the vertical part growing downward, so that the stick follows the
        // finger round the ball in the top view.
        gameplay_.RotateCueStick({dragVectorDirection.x, -dragVectorDirection.y}, dragVectorMag, w);
    } else {
        // A step below the minimum still reports the touched point, but with no turn.
        gameplay_.RotateCueStick(glm::vec2{0.0f}, 0.0f, w);
    }
    isDrag = true;
    // Moves on after small steps as well, so they do not add up to a larger one.
    previous_ = s;
}

void ScreenArea::endDrag(double, double, const QVariantList& tablePoint)
{
    // A zero step at the final point ends the drag without turning the stick further.
    gameplay_.RotateCueStick(glm::vec2{0.0f}, 0.0f,
                             CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint));
}

void ScreenArea::pointerUp(double, double, const QVariantList& tablePoint)
{
    App& app = gameplay_.GetApp();
    if (cueBallPressed) {
        gameplay_.showGuidelineFlag = true;
        gameplay_.OnPointerUpFunction();
        // Cleared only after the release has been handled; because this branch excludes the next,
        // dropping the ball never counts as a tap.
        SetCarrying(false);
    } else if (!isDrag && tablePoint.size() == 3) {
        // A touch without a drag always aims: the sandbox has no setting for it.
        const glm::vec3 tap = CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint);
        GameLogger::Log(app, QString::asprintf("Tap Position: (%.2f, %.2f, %.2f)", static_cast<double>(tap.x),
                                               static_cast<double>(tap.y), static_cast<double>(tap.z))
                                 .toStdString());
        cueStickAngle = CanvasInputPositionHandler::TapAngle(tap, gameplay_.CueBallPosition());
        gameplay_.TapAndRotateCueStick(cueStickAngle);
        GameLogger::Log(
            app,
            QString::asprintf("Tap to aim angle: %.2f", static_cast<double>(cueStickAngle)).toStdString());
    }
    // Reset after the tap test above, which needs to know whether this touch dragged.
    isDrag = false;
    gameplay_.ClearPressedLater(1.0);
}

} // namespace Pellucor::GameplayTest
