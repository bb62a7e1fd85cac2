/*
 * Passes touches over the table to the cue ball in hand and turns the strike pivot with every
 * valid drag. A press on the ball sets cueBallPressed, which lets later drags move the ball and
 * the release set it down; the pivot turns whether or not a ball is carried.
 */
#include "sandbox/ui/DirectCueStick.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/MatchPhysics.h"
#include "match/controls/CanvasInputPositionHandler.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/ui/CueBall.h"

#include <cmath>

namespace Pellucor::UI {

using Hud::CanvasInputPositionHandler;

void DirectCueStick::press(double, double, const QVariantList& tablePoint)
{
    cueBallPressed = false;
    auto* physics = Game::MatchPhysics::Instance(app_);
    if (!physics || tablePoint.size() != 3)
        return;
    const auto& world = physics->World();
    const Physics::BodyId body = physics->Body(Game::kCueBallIndex);
    const glm::vec3 ball = world.Position(body);
    const float r = world.Radius(body);
    // The press lowered to the bottom of the ball's bounds: inside them when it lies over the ball.
    mousePos = CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint);
    // The height is only recorded: the test below compares x and z alone.
    mousePos.y = ball.y - r;
    const bool onBall = std::abs(mousePos.x - ball.x) <= r && std::abs(mousePos.z - ball.z) <= r;
    if (cueBall && cueBall->isCueBallInHand && onBall) {
        cueBallPressed = true;
        GameLogger::Log(app_, "Here");
        cueBall->OnPointerDownFunction();
    }
}

void DirectCueStick::dragStart(double x, double y)
{
    startPosition = {static_cast<float>(x), static_cast<float>(y)};
}

void DirectCueStick::drag(double x, double y, const QVariantList& tablePoint)
{
    // A coordinate that is not finite drops the whole drag, the ball's part included.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // The yaw is the length of the pointer's screen position, not a turn by the drag.
    if (auto* pivot = cueStrikeParent.Get())
        pivot->SetRotation(Game::YawRotation(static_cast<float>(std::hypot(x, y))));
    // An empty table point holds the ball still, though the pivot has already turned.
    if (cueBallPressed && cueBall && tablePoint.size() == 3)
        cueBall->OnDragFunction(CanvasInputPositionHandler::ScreenPosToWorldOnTable(tablePoint));
}

void DirectCueStick::release()
{
    GameLogger::Log(app_, "Now here");
    // The check is needed here because OnPointerUpFunction sets the ball down even when no carry
    // was started.
    if (cueBallPressed && cueBall) {
        cueBall->OnPointerUpFunction();
        cueBallPressed = false;
    }
}

} // namespace Pellucor::UI
