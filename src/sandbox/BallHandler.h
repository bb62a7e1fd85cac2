#pragma once

#include "engine/physics/Events.h"
#include "engine/runtime/Component.h"

namespace Pellucor::Game {
class MatchPhysics;
}

namespace Pellucor::GameplayTest {

/// The sandbox's component on every ball, in place of the match's two contact handlers: its contact
/// sounds and time stamp, a smaller share of the cue ball's spin for the ball it touches and no cushion
/// model, and the break push of every object ball while the break state lasts.
class BallHandler : public Component
{
public:
    explicit BallHandler(int ballIndex, bool cueBall = false) : index(ballIndex), isCueBall(cueBall) {}

    int index = 0;
    bool isCueBall = false;
    double _lastCollisionTime = -1e9; ///< game time of the last contact
    float minBreakImpulse = 0.5f;     ///< N·s
    float maxBreakImpulse = 8.0f;     ///< N·s
    float ballSpinTransfer = 0.1f;
    float minCollisionSpeed = 0.1f; ///< m/s

    /// Despite its name nothing is sent: an impulse on this ball.
    void AddForceRpc(glm::vec3 force);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnContact(Game::MatchPhysics& physics, const Physics::ContactEvent& contact);
    std::uint64_t slot_ = 0;
};

} // namespace Pellucor::GameplayTest
