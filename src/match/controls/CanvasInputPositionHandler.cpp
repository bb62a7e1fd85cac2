/*
 * Turns touches on the table into aiming, tapping, zooming or carrying the cue ball. pointerDown
 * decides whether the touch picks up the ball; drag then moves the ball or turns the stick, and
 * pointerUp puts the ball down, sends a tap or just clears the state. cueBallPressed says that the
 * ball is held, while carried_ marks the touch itself, so that its end does not act on the stick.
 * The view must call beginDrag before drag, and endDrag before pointerUp clears carried_.
 */
#include "match/controls/CanvasInputPositionHandler.h"

#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallRules.h"
#include "match/balls/MatchPhysics.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"

#include <QString>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Hud {
namespace {

/// The view's y grows downward; the drag rules and the power bar count upward.
glm::vec2 ScreenUp(double x, double y)
{
    return {static_cast<float>(x), static_cast<float>(-y)};
}

bool InHand(const Game::GameManager& game)
{
    // Only in these two states can a touch pick up the cue ball; in others pointerDown leaves the
    // touch to aiming.
    const auto state = game.CurrentGameState();
    return state == Game::GameState::isItResetCueballOn || state == Game::GameState::isItCueballBreak;
}

} // namespace

CanvasInputPositionHandler::CanvasInputPositionHandler(ShotControlsHud& hud) : UiElement(false), hud_(hud)
{}

glm::vec3 CanvasInputPositionHandler::ScreenPosToWorldOnTable(const QVariantList& tablePoint)
{
    // The zero vector alone does not tell a caller that there was no point, so the pick-up, carry
    // and tap paths also test the list's size.
    if (tablePoint.size() != 3)
        return glm::vec3{0.0f};
    glm::vec3 p{0.0f};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double v = tablePoint[i].toDouble(&ok);
        // A point that is not a number is no point: the zero vector, as without a camera.
        if (!ok || !std::isfinite(v))
            return glm::vec3{0.0f};
        p[i] = static_cast<float>(v);
    }
    return p;
}

float CanvasInputPositionHandler::TapAngle(glm::vec3 tap, glm::vec3 marker)
{
    // Height is dropped, so the angle is measured purely in the table plane.
    const glm::vec3 v{tap.x - marker.x, 0.0f, tap.z - marker.z};
    const glm::vec3 right{1.0f, 0.0f, 0.0f};
    const float length = glm::length(v);
    // A tap on the marker itself has no direction, and normalising it would divide by zero.
    if (length <= 1e-5f)
        return 0.0f;
    // Rounding can push the dot product just past 1, where acos gives NaN; hence the clamp.
    const float size = glm::degrees(std::acos(std::clamp(glm::dot(v / length, right), -1.0f, 1.0f)));
    // The cross product's y is v.z here. A tap at (1, 0, -1) from the marker gives 45 degrees with
    // y negative, so -45; a tap at (0, 0, 1) gives +90. A tap straight along -x has y zero and
    // yields -180.
    return glm::cross(v, right).y > 0.0f ? size : -size;
}

void CanvasInputPositionHandler::SetCarrying(bool carrying)
{
    // The signal goes out on a real change only, so callers may clear the flag without checking it
    // first.
    if (cueBallPressed == carrying)
        return;
    cueBallPressed = carrying;
    Q_EMIT carryingChanged();
}

void CanvasInputPositionHandler::pointerDown(double, double, const QVariantList& tablePoint)
{
    App& app = hud_.GetApp();
    // The state is cleared before the aim test, so a refused touch does not inherit anything from
    // the one before.
    SetCarrying(false);
    carried_ = false;
    isDrag = false;
    if (!hud_.MayAim())
        return;
    auto* game = Game::GameManager::Instance(app);
    auto* physics = Game::MatchPhysics::Instance(app);
    auto* hand = Game::CueBallManager::Instance(app);
    auto* stick = Game::CueStickManager::Instance(app);
    mousePos = ScreenPosToWorldOnTable(tablePoint);
    if (game && physics && hand && stick && InHand(*game) && tablePoint.size() == 3) {
        // The test is in the table plane: the marker is a square about the cue ball.
        const glm::vec3 ball = physics->World().Position(physics->Body(Game::kCueBallIndex));
        // Each axis is tested on its own, so a touch 0.29 m off on both still picks the ball up
        // although it is about 0.41 m away, while 0.31 m on one axis alone does not.
        if (std::abs(mousePos.x - ball.x) <= kMarkerHalfExtent &&
            std::abs(mousePos.z - ball.z) <= kMarkerHalfExtent) {
            SetCarrying(true);
            carried_ = true;
            // The guide lines stay hidden during the carry; PutDown turns them on again.
            stick->showGuidelineFlag = false;
            hand->OnPointerDownFunctionRpc();
        }
    }
    // This runs whether or not the ball was picked up, so a touch beside the marker reports false.
    if (auto* hudManager = HudManager::Instance(app))
        hudManager->SetIsCueBallPressed(cueBallPressed);
}

void CanvasInputPositionHandler::beginDrag(double x, double y)
{
    // A carry outlives the right to aim: a ball already picked up keeps following the finger until
    // it is put down.
    if (!hud_.MayAim() && !cueBallPressed)
        return;
    if (auto* hand = Game::CueBallManager::Instance(hud_.GetApp()))
        hand->ShowHandImage(false);
    // The first drag step is measured from here; otherwise it would run from the point where the
    // last drag ended.
    previous_ = ScreenUp(x, y);
    dragVectorDirection = previous_;
}

void CanvasInputPositionHandler::drag(double x, double y, const QVariantList& tablePoint)
{
    App& app = hud_.GetApp();
    if (!hud_.MayAim() && !cueBallPressed)
        return;
    const glm::vec2 s = ScreenUp(x, y);
    GameLogger::Log(app, [s] {
        return QString::asprintf("drag (%.1f, %.1f)", static_cast<double>(s.x), static_cast<double>(s.y))
            .toStdString();
    });
    const glm::vec2 delta = s - previous_;
    dragVectorMag = glm::length(delta);
    // A finger moving 3 units right and 4 up gives a length of 5 and the direction (0.6, 0.8). A
    // step of almost no length gets a zero direction instead of a division by zero.
    dragVectorDirection = dragVectorMag > 1e-5f ? delta / dragVectorMag : glm::vec2{0.0f};
    const glm::vec3 w = ScreenPosToWorldOnTable(tablePoint);
    auto* stick = Game::CueStickManager::Instance(app);
    if (cueBallPressed) {
        // Without a table point the ball stays where it is, rather than jumping to the zero
        // vector.
        if (auto* hand = Game::CueBallManager::Instance(app); hand && tablePoint.size() == 3)
            hand->OnDragFunctionRpc(w.x, w.z);
    } else if (stick && dragVectorMag >= kMinimumStep) {
        // The stick's yaw grows counter-clockwise seen from above, and the top view shows +x to the right
        // and -z up; the drag rule turns the stick with the finger around the ball when it is given the
        // vertical part growing downward.
        const glm::vec2 rule{dragVectorDirection.x, -dragVectorDirection.y};
        stick->RotateCueStick(rule, dragVectorMag * hud_.SensitivityScale(), w);
        // The zoom comes on top of the turn, when the step is at least as much vertical as
        // horizontal. For the step (3, 4) the camera gets the direction 0.8 and the signal carries
        // the travel 4.
        if (!stick->isOnTopCameraActive &&
            std::abs(dragVectorDirection.x) <= std::abs(dragVectorDirection.y)) {
            stick->ZoomViewCamera(dragVectorDirection.y);
            Q_EMIT zoomed(delta.y);
        }
    } else if (stick) {
        stick->RotateCueStick(glm::vec2{0.0f}, 0.0f, w);
    }
    // A step too short to turn the stick also counts as a drag, so the touch no longer ends as a
    // tap.
    isDrag = true;
    // Short steps are not saved up: two of 0.3 units are two stops, not one turn of 0.6.
    previous_ = s;
}

void CanvasInputPositionHandler::endDrag(double, double, const QVariantList& tablePoint)
{
    // The end of a carry leaves the stick alone; the end of an aiming drag stops it where it is.
    if (carried_ || !hud_.MayAim())
        return;
    if (auto* stick = Game::CueStickManager::Instance(hud_.GetApp()))
        stick->RotateCueStick(glm::vec2{0.0f}, 0.0f, ScreenPosToWorldOnTable(tablePoint));
}

// Both ways a carry ends, pointerUp and Disable, come through here, so the pointer-down call sent
// at pick-up gets its pointer-up and the guide lines return.
void CanvasInputPositionHandler::PutDown()
{
    App& app = hud_.GetApp();
    if (auto* stick = Game::CueStickManager::Instance(app))
        stick->showGuidelineFlag = true;
    if (auto* hand = Game::CueBallManager::Instance(app))
        hand->OnPointerUpFunctionRpc();
    SetCarrying(false);
}

void CanvasInputPositionHandler::pointerUp(double, double, const QVariantList& tablePoint)
{
    App& app = hud_.GetApp();
    // The right to aim is not asked here, so a held ball is put down even if that right was lost
    // during the touch.
    if (cueBallPressed) {
        PutDown();
    } else if (!carried_ && !isDrag && hud_.MayAim() && tablePoint.size() == 3) {
        auto* stick = Game::CueStickManager::Instance(app);
        auto* physics = Game::MatchPhysics::Instance(app);
        if (stick && stick->GetTapToAimFlag() == 1 && physics) {
            const glm::vec3 tap = ScreenPosToWorldOnTable(tablePoint);
            // The marker sits on the cue ball.
            const glm::vec3 marker = physics->World().Position(physics->Body(Game::kCueBallIndex));
            cueStickAngle = TapAngle(tap, marker);
            stick->TapAndRotateCueStickRpc(cueStickAngle);
            GameLogger::Log(app,
                            QString::asprintf("Tap Position: (%.2f, %.2f, %.2f)", static_cast<double>(tap.x),
                                              static_cast<double>(tap.y), static_cast<double>(tap.z))
                                .toStdString());
        }
    }
    // These are cleared only now because the tap test above reads both.
    isDrag = false;
    carried_ = false;
    hud_.ReleaseCueBallPressedLater();
}

void CanvasInputPositionHandler::Disable()
{
    // Without a held ball nothing is sent, so calling this twice is harmless to the peers.
    if (cueBallPressed) {
        PutDown();
        hud_.ReleaseCueBallPressedLater();
    }
    isDrag = false;
    carried_ = false;
}

} // namespace Pellucor::Hud
