/*
 * Answers the cue ball's contacts after the world step. A new touch first changes the spin, on
 * clients as well as the server, by handing some to an object ball or by running the cushion
 * model, both with the formulas of BallRules; a client also plays the sound. What follows is for
 * the server: freezing what a held ball touches, or else reporting hits on object balls and
 * nudging apart balls that stay in contact. Start must find the cue ball's body registered, since
 * the cushion model uses the radius read there.
 */
#include "match/balls/CueBallCollisionHandler.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/MatchPhysics.h"

#include <glm/geometric.hpp>

namespace Pellucor::Game {

using Physics::ContactPhase;

void CueBallCollisionHandler::Start()
{
    if (auto* physics = MatchPhysics::Instance(GetApp()))
        radius = physics->World().Radius(physics->Body(kCueBallIndex));
}

void CueBallCollisionHandler::OnContact(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    const ContactTag other = TagOf(physics, contact.other, contact.otherKey);
    const bool touchesHeldBall = other == ContactTag::Ball || other == ContactTag::BoardSides;
    if (contact.phase == ContactPhase::Enter) {
        HandleSpinTransfer(physics, contact);
        if (IsClient()) {
            if (other == ContactTag::Ball)
                GlobalAudio::PlaySoundAtPos(GetApp(), TypeAudio::SFX, "BalltoBall", Object().Position());
            else if (other == ContactTag::BoardSides)
                GlobalAudio::PlaySoundAtPos(GetApp(), TypeAudio::SFX, "BalltoSide", Object().Position());
        }
    }
    if (!physics.IsServer())
        return;
    // A held ball ends here in each contact phase, so resting it against an object ball is not
    // reported as a hit and gives no nudge.
    if (isCueBallPressed && touchesHeldBall) {
        StopSelfAndOtherIfBall(physics, contact);
        return;
    }
    if (other != ContactTag::Ball)
        return;
    Physics::World& world = physics.World();
    const Physics::BodyId self = physics.Body(kCueBallIndex);
    const int ballIndex = physics.IndexOf(contact.other.Body());
    // Raised at each new touch, not only the first of a shot; touches while the finished turn is
    // being processed are left out.
    if (contact.phase == ContactPhase::Enter && !physics.isProcessingTurnCompletion) {
        physics.cueBallHitBall(ballIndex);
    } else if (contact.phase == ContactPhase::Stay) {
        // A small push apart while the two stay pressed together, one frame's worth.
        const float nudge = GetApp().Time().unscaledDeltaTime;
        // The push follows the cue ball's own motion: at rest the direction is zero and neither
        // ball is pushed. A frame of 0.02 s gives 0.02 N·s, or 2 mm/s for a 10 kg ball.
        const glm::vec3 direction = NormalizedOrZero(world.Velocity(self));
        world.AddImpulse(self, -direction * nudge);
        world.AddImpulse(contact.other.Body(), direction * nudge);
    }
}

void CueBallCollisionHandler::HandleSpinTransfer(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    const Physics::World& world = physics.World();
    // The step has already resolved the collision, so this is the speed after it: a cue ball that
    // stops dead against an object ball passes on no spin.
    if (glm::length(world.Velocity(physics.Body(kCueBallIndex))) < minCollisionSpeed)
        return;
    const ContactTag other = TagOf(physics, contact.other, contact.otherKey);
    if (other == ContactTag::Ball)
        HandleBallCollision(physics, contact);
    else if (other == ContactTag::BoardSides)
        HandleRailCollision(physics, contact);
}

void CueBallCollisionHandler::HandleBallCollision(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    Physics::World& world = physics.World();
    const Physics::BodyId self = physics.Body(kCueBallIndex);
    const Physics::BodyId ball = contact.other.Body();
    if (!world.IsValid(ball) || world.IsKinematic(ball))
        return;
    const SpinTransfer transfer = ComputeSpinTransfer(world.AngularVelocity(self), world.Mass(self),
                                                      world.Mass(ball), ballSpinTransfer);
    // The cue ball's spin is replaced, while the object ball keeps its own and gains the share on
    // top.
    world.SetAngularVelocity(self, transfer.cueAngularVelocity);
    world.SetAngularVelocity(ball, world.AngularVelocity(ball) + transfer.objectSpinGain);
    world.AddImpulse(ball, transfer.objectImpulse);
}

void CueBallCollisionHandler::HandleRailCollision(MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    Physics::World& world = physics.World();
    const Physics::BodyId self = physics.Body(kCueBallIndex);
    RailContact rail{.centre = world.Position(self),
                     .velocity = world.Velocity(self),
                     .angularVelocity = world.AngularVelocity(self),
                     .radius = radius,
                     .mass = world.Mass(self),
                     .point = contact.point,
                     // The cushion's normal, out of the cushion into the ball.
                     .normal = NormalizedOrZero(-contact.normal),
                     .impulse = contact.impulse};
    // The local rail hides the member of that name, which holds the model, hence the explicit
    // this.
    RailModel model = this->rail;
    const RailFriction friction = ComputeRailFriction(rail, model);
    if (friction.sliding)
        world.AddImpulseAtPoint(self, friction.impulse, friction.point);
    // The spin is read from the body again, because the friction impulse was added after rail took
    // its values. The throw comes last, on top of the velocity that impulse left.
    const RailSpin spin = FinishRailSpin(world.AngularVelocity(self), friction, rail.normal, model);
    world.SetAngularVelocity(self, spin.angularVelocity);
    world.AddImpulse(self, spin.throwImpulse);
}

void CueBallCollisionHandler::StopSelfAndOtherIfBall(MatchPhysics& physics,
                                                     const Physics::ContactEvent& contact)
{
    GameLogger::Log(GetApp(), "Collision while cue ball in hand - stopping both.");
    Physics::World& world = physics.World();
    world.Sleep(physics.Body(kCueBallIndex));
    // A cushion is not a body, so in that case only the cue ball is put to sleep.
    if (contact.other.kind == Physics::ColliderKind::Body)
        world.Sleep(contact.other.Body());
}

void CueBallCollisionHandler::AddForce(glm::vec3 impulse)
{
    if (auto* physics = MatchPhysics::Instance(GetApp()))
        physics->World().AddImpulse(physics->Body(kCueBallIndex), impulse);
}

} // namespace Pellucor::Game
