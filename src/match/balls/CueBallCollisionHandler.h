#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/physics/Events.h"
#include "match/balls/BallRules.h"

namespace Pellucor::Game {

class MatchPhysics;

/// The networked component of the cue ball: the spin it passes to object balls and its cushion model on
/// every peer; on the server the first ball hit and the freeze of anything that touches a held ball.
class CueBallCollisionHandler : public Net::NetworkBehaviour
{
public:
    /// World radius (m), taken from the table when the component starts.
    float radius = 0.21f;
    float ballSpinTransfer = 0.25f;
    float minCollisionSpeed = 0.1f; ///< m/s
    RailModel rail;
    /// A rating store that nothing reads.
    float spinValue = 450.0f;
    float initialSpinValue = 450.0f;
    /// The local HUD's flag that the cue ball is held in hand; only ever set on the server of a training
    /// host.
    bool isCueBallPressed = false;

    Net::Rpc<glm::vec3> AddForceRpc{*this,
                                    "AddForceRpc",
                                    {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
                                    [this](const Net::RpcContext&, glm::vec3 impulse) { AddForce(impulse); }};

    void OnContact(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void HandleSpinTransfer(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void HandleBallCollision(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void HandleRailCollision(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void StopSelfAndOtherIfBall(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void UpdateSpinValue(int rating) { spinValue = initialSpinValue + 10.0f * static_cast<float>(rating); }

protected:
    void Start() override;

private:
    void AddForce(glm::vec3 impulse);
};

} // namespace Pellucor::Game
