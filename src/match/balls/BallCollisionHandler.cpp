/*
 * Reacts to the contacts of one object ball and carries it to the tray once it is potted.
 * MatchPhysics calls OnContact after the world step with the event turned to this ball's side;
 * TagOf names what was touched, and the time stamp written here later gives the ball its grace in
 * the stop rule. StartTrayMovementForPottedBall merely arms the glide, and MatchPhysics then runs
 * TrayGlideStep once per fixed step until the flag drops.
 */
#include "match/balls/BallCollisionHandler.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "match/balls/MatchPhysics.h"
#include "match/table/TableLayout.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Pellucor::Game {

// A body that is not a registered ball has index -1 and so becomes None, as does a wall whose key
// is not the cushion's.
ContactTag TagOf(const MatchPhysics& physics, const Physics::ColliderRef& collider, std::int64_t key)
{
    switch (collider.kind) {
    case Physics::ColliderKind::Body: {
        const int index = physics.IndexOf(collider.Body());
        if (index == kCueBallIndex)
            return ContactTag::CueBall;
        return IsObjectBall(index) ? ContactTag::Ball : ContactTag::None;
    }
    case Physics::ColliderKind::Wall:
        return key == Table::Keys::kCushion ? ContactTag::BoardSides : ContactTag::None;
    default:
        return ContactTag::None;
    }
}

void BallCollisionHandler::OnContact(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    if (contact.phase != Physics::ContactPhase::Enter)
        return;
    const ContactTag other = TagOf(physics, contact.other, contact.otherKey);
    // Whatever the ball touched restarts its grace period, even something tagged None.
    if (physics.IsServer()) {
        physics.lastCollisionTime[static_cast<std::size_t>(index)] = GetApp().Time().fixedTime;
        HandleBreakCollision(physics, contact);
    }
    if (IsClient()) {
        if (other == ContactTag::Ball)
            GlobalAudio::PlaySoundAtPos(GetApp(), TypeAudio::SFX, "BalltoBall", Object().Position());
        else if (other == ContactTag::BoardSides)
            GlobalAudio::PlaySoundAtPos(GetApp(), TypeAudio::SFX, "BalltoSide", Object().Position());
    }
}

void BallCollisionHandler::HandleBreakCollision(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    // Only the break shot's own first 0.4 s: before it the state is the same, but a rack at rest that a
    // touch wakes would push itself apart, each ball against its neighbour's normal.
    if (physics.State() != GameState::isItCueballBreak || !physics.InStrikeWindow())
        return;
    const ContactTag other = TagOf(physics, contact.other, contact.otherKey);
    if (other != ContactTag::Ball && other != ContactTag::CueBall)
        return;
    Physics::World& world = physics.World();
    const Physics::BodyId self = physics.Body(index);
    const Physics::BodyId otherBody = contact.other.Body();
    // The fallback direction takes the normal as pointing into this ball, from the other.
    const auto push = ComputeBreakPush(world.Velocity(self), contact.relativeVelocity, -contact.normal,
                                       world.Mass(self), minBreakImpulse, maxBreakImpulse);
    if (!push)
        return;
    // Only the other ball is pushed from here; when it is an object ball too, its own handler
    // works out a push on this one.
    world.AddImpulseAtPoint(otherBody, push->impulse, contact.point);
    world.AddAngularImpulse(otherBody, push->torque);
}

void BallCollisionHandler::StartTrayMovementForPottedBall(glm::vec3 targetPoint)
{
    target = targetPoint;
    isTargetSet = true;
}

void BallCollisionHandler::TrayGlideStep(MatchPhysics& physics, float dt)
{
    Physics::World& world = physics.World();
    const Physics::BodyId body = physics.Body(index);
    const glm::vec3 position = world.Position(body);
    const float distance = glm::length(target - position);
    if (distance > 0.1f) {
        // The ball covers a share of what is left, so it slows as it nears the target: a step of
        // 0.02 s moves it by 1.8 percent, and 127 such steps bring it from 1 m to within 0.1 m.
        // The clamp keeps a very long step from overshooting.
        const float share = std::clamp(0.9f * dt, 0.0f, 1.0f);
        world.SetPosition(body, position + (target - position) * share);
        // With 1 m left and a step of 0.02 s, 400 gives 8 degrees, so the roll fades along with
        // the speed.
        const float degrees = distance * pottedRotationValue * dt;
        const glm::quat roll = glm::angleAxis(glm::radians(degrees), glm::vec3{-1.0f, 0.0f, 0.0f});
        world.SetRotation(body, glm::normalize(roll * world.Rotation(body)));
        return;
    }
    // The ball stays where it is, up to 0.1 m short of the target; clearing the flag is what ends
    // the calls from MatchPhysics.
    isTargetSet = false;
    world.SetKinematic(body, true);
    SetEnabled(false);
}

void BallCollisionHandler::AddForce(glm::vec3 impulse)
{
    if (auto* physics = MatchPhysics::Instance(GetApp()))
        physics->World().AddImpulse(physics->Body(index), impulse);
}

} // namespace Pellucor::Game
