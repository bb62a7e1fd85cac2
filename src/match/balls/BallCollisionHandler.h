#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/physics/Events.h"

#include <glm/vec3.hpp>

namespace Pellucor::Game {

class MatchPhysics;

/// What the other side of a contact is, by the table's tags.
enum class ContactTag
{
    None,
    Ball, ///< an object ball
    CueBall,
    BoardSides, ///< a cushion nose or a jaw facing
};

/// The networked component of each object ball: its collision time stamps and the break push on the
/// server, its contact sounds on a client, and its glide into the tray on every peer.
class BallCollisionHandler : public Net::NetworkBehaviour
{
public:
    explicit BallCollisionHandler(int ballIndex = 0) : index(ballIndex) {}

    int index = 0;
    float minBreakImpulse = 0.5f; ///< N·s
    float maxBreakImpulse = 8.0f; ///< N·s
    /// Tray glide: where the ball is going and whether the glide runs.
    glm::vec3 target{0.0f};
    bool isTargetSet = false;
    /// Degrees of roll per metre of remaining distance per second.
    float pottedRotationValue = 400.0f;

    Net::Rpc<glm::vec3> AddForceRpc{*this,
                                    "AddForceRpc",
                                    {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
                                    [this](const Net::RpcContext&, glm::vec3 impulse) { AddForce(impulse); }};

    /// A contact of this ball, told from its side, after the step in which it happened.
    void OnContact(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void HandleBreakCollision(MatchPhysics& physics, const Physics::ContactEvent& contact);
    void StartTrayMovementForPottedBall(glm::vec3 targetPoint);
    /// One step of the glide, `dt` the fixed step in real seconds.
    void TrayGlideStep(MatchPhysics& physics, float dt);

private:
    void AddForce(glm::vec3 impulse);
};

ContactTag TagOf(const MatchPhysics& physics, const Physics::ColliderRef& collider, std::int64_t key);

} // namespace Pellucor::Game
