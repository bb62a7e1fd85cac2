#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Pellucor::Game {
class MatchPhysics;
}

namespace Pellucor::Dummy {

class CueStick;

/// The torque prototype's pocket catcher: every ball that drops into a pocket is stopped and parked at
/// `pottedTransform`, and a parked cue ball comes back to the table 2 s after it has come to rest there,
/// with the stick joining it.
class RespawnBall : public Component
{
public:
    Handle<SceneObject> pottedTransform, cueBallObject;
    CueStick* cueStick = nullptr;
    bool isCueBallMoving = false;
    /// Where the cue ball comes back, in its parent's space (the table's).
    glm::vec3 respawnLocalPosition{-0.4f, 0.5f, 0.0f};

    /// The catcher's contact: the ball (its index) is stopped and parked.
    void OnCatch(int ball);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Game::MatchPhysics* Physics() const;
    Routine SetFlagForResetting();
    Routine ResetCueball();
    bool resetScheduled_ = false;
    std::uint64_t slot_ = 0;
};

} // namespace Pellucor::Dummy
