#pragma once

#include "engine/runtime/Component.h"

#include <glm/vec3.hpp>

namespace Pellucor::Game {
class CueBallManager;
class CueStickManager;
} // namespace Pellucor::Game

namespace Pellucor {

/// A leftover, on nothing now: the first, smaller form of the match's table touch layer, which only carries
/// the cue ball in hand. A press on the ball hides the guide lines and starts the carry, drags move the
/// ball and the release shows the guides again, all through the cue ball in hand's own pointer calls.
/// Table points are metres on the plane of the ball centres.
class CanvasInputPositionHandler : public Component
{
public:
    void OnPointerDown(glm::vec3 worldPoint);
    void OnDrag(glm::vec3 worldPoint);
    void OnPointerUp();

    bool cueBallPressed = false;

protected:
    void Start() override;

private:
    Game::CueBallManager* cueBallManager_ = nullptr;
    Game::CueStickManager* cueStickManager_ = nullptr;
};

} // namespace Pellucor
