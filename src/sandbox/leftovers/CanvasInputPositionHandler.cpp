/*
 * Carries the cue ball by passing pointer events on to the cue ball manager. A press that lands on
 * the ball sets cueBallPressed, and drags and the release act only while it is set, so the guide
 * lines hidden by a press come back with its release.
 */
#include "sandbox/leftovers/CanvasInputPositionHandler.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"

#include <cmath>

namespace Pellucor {

void CanvasInputPositionHandler::Start()
{
    App& app = GetApp();
    cueBallManager_ = Game::CueBallManager::Instance(app);
    cueStickManager_ = Game::CueStickManager::Instance(app);
}

void CanvasInputPositionHandler::OnPointerDown(glm::vec3 worldPoint)
{
    // Cleared before any early return, so a press that misses cannot continue an earlier carry.
    cueBallPressed = false;
    auto* physics = Game::MatchPhysics::Instance(GetApp());
    if (!physics || !cueBallManager_)
        return;
    const auto& world = physics->World();
    const Physics::BodyId body = physics->Body(Game::kCueBallIndex);
    const glm::vec3 ball = world.Position(body);
    // The test is a square, not a circle: with r = 0.03 a point 0.029 off in both x and z counts,
    // though it lies about 0.041 from the centre.
    const float r = world.Radius(body);
    // The point lowered to the bottom of the ball's bounds lies inside them when it is over the ball.
    if (std::abs(worldPoint.x - ball.x) > r || std::abs(worldPoint.z - ball.z) > r)
        return;
    cueBallPressed = true;
    if (cueStickManager_)
        if (auto* guides = cueStickManager_->guideLines.Get())
            guides->SetActive(false);
    cueBallManager_->OnPointerDownFunctionRpc();
}

void CanvasInputPositionHandler::OnDrag(glm::vec3 worldPoint)
{
    if (cueBallPressed && cueBallManager_)
        cueBallManager_->OnDragFunctionRpc(worldPoint.x, worldPoint.z);
}

void CanvasInputPositionHandler::OnPointerUp()
{
    if (!cueBallPressed || !cueBallManager_)
        return;
    cueBallPressed = false;
    cueBallManager_->OnPointerUpFunctionRpc();
    if (cueStickManager_)
        if (auto* guides = cueStickManager_->guideLines.Get())
            guides->SetActive(true);
}

} // namespace Pellucor
