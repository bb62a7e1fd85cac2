/*
 * Answers the contacts of one sandbox ball with sound, spin and the break push. Start subscribes
 * to the table's shared contact signal and keeps the contacts of its own index; OnContact plays
 * the sound and stamps the time, then splits by kind of ball. The cue ball hands part of its spin
 * to the ball it touches, while an object ball pushes its neighbour during a struck break. Bodies
 * and velocities come from MatchPhysics, the break state from the GameplayTest singleton.
 */
#include "sandbox/BallHandler.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/BallRules.h"
#include "match/balls/MatchPhysics.h"
#include "sandbox/GameplayTest.h"

#include <QString>
#include <glm/geometric.hpp>

namespace Pellucor::GameplayTest {

using Game::ContactTag;

void BallHandler::Start()
{
    if (auto* physics = Game::MatchPhysics::Instance(GetApp()))
        slot_ = physics->ballContact.Connect([this](int ball, const Physics::ContactEvent& contact) {
            if (ball != index)
                return;
            if (auto* table = Game::MatchPhysics::Instance(GetApp()))
                OnContact(*table, contact);
        });
}

void BallHandler::OnDestroy()
{
    // The connected lambda captures this component, so it must not stay connected after the
    // component is gone.
    if (auto* physics = Game::MatchPhysics::Instance(GetApp()))
        physics->ballContact.Disconnect(slot_);
}

void BallHandler::AddForceRpc(glm::vec3 force)
{
    if (auto* physics = Game::MatchPhysics::Instance(GetApp()))
        physics->World().AddImpulse(physics->Body(index), force);
}

void BallHandler::OnContact(Game::MatchPhysics& physics, const Physics::ContactEvent& contact)
{
    // Other phases are dropped, so a lasting contact neither repeats its sound nor adds its
    // impulse again.
    if (contact.phase != Physics::ContactPhase::Enter)
        return;
    App& app = GetApp();
    const ContactTag other = Game::TagOf(physics, contact.other, contact.otherKey);
    // The cue ball's own handler hears its contacts with a ball: one knock for each pair.
    if (other == ContactTag::Ball)
        GlobalAudio::PlaySoundAtPos(app, TypeAudio::SFX, "BalltoBall", Object().Position());
    else if (other == ContactTag::BoardSides)
        GlobalAudio::PlaySoundAtPos(app, TypeAudio::SFX, "BalltoSide", Object().Position());
    // Stamped for whatever was touched, also when no sound was played, and before the early
    // returns below.
    _lastCollisionTime = app.Time().fixedTime;
    // The stop rule's grace reads the table's stamps.
    if (!isCueBall)
        physics.lastCollisionTime[static_cast<std::size_t>(index)] = _lastCollisionTime;

    Physics::World& world = physics.World();
    const Physics::BodyId self = physics.Body(index);
    if (isCueBall) {
        // The match's spin transfer with a smaller share; a cushion gets no spin model here.
        if (other != ContactTag::Ball || glm::length(world.Velocity(self)) < minCollisionSpeed)
            return;
        const Physics::BodyId ball = contact.other.Body();
        // A body that is gone or kinematic is left alone, and the cue ball then keeps all its
        // spin.
        if (!world.IsValid(ball) || world.IsKinematic(ball))
            return;
        // Worked out in full before either body changes, since it reads the cue ball's present
        // spin. The cue ball's spin is then replaced, while the other ball's gain is added to the
        // spin it has.
        const Game::SpinTransfer transfer = Game::ComputeSpinTransfer(
            world.AngularVelocity(self), world.Mass(self), world.Mass(ball), ballSpinTransfer);
        world.SetAngularVelocity(self, transfer.cueAngularVelocity);
        world.SetAngularVelocity(ball, world.AngularVelocity(ball) + transfer.objectSpinGain);
        world.AddImpulse(ball, transfer.objectImpulse);
        return;
    }
    const auto* gameplay = GameplayTest::Instance(app);
    // The racked balls touch from the start: before the break is struck their contacts would push the rack
    // apart on its own.
    if (!gameplay || gameplay->CurrentGameState() != Game::GameState::isItCueballBreak ||
        !gameplay->breakStruck || (other != ContactTag::Ball && other != ContactTag::CueBall))
        return;
    const Physics::BodyId otherBody = contact.other.Body();
    GameLogger::Log(app, "HandleBreakCollision with " + Game::BallName(physics.IndexOf(otherBody)));
    const glm::vec3 v = world.Velocity(self);
    GameLogger::Log(app, QString::asprintf("break incoming (%.2f, %.2f, %.2f) dir (%.2f, %.2f, %.2f)",
                                           static_cast<double>(v.x), static_cast<double>(v.y),
                                           static_cast<double>(v.z),
                                           static_cast<double>(Game::NormalizedOrZero(v).x),
                                           static_cast<double>(Game::NormalizedOrZero(v).y),
                                           static_cast<double>(Game::NormalizedOrZero(v).z))
                             .toStdString());
    // The push is computed from this ball's velocity and mass but given to the other ball; this
    // ball gets no counter-push here. The default limits passed are 0.5 and 8 N·s, and an empty
    // result means no push.
    const auto push = Game::ComputeBreakPush(v, contact.relativeVelocity, -contact.normal, world.Mass(self),
                                             minBreakImpulse, maxBreakImpulse);
    if (!push)
        return;
    // An impulse off the ball's centre already turns it as well as moving it; the torque below
    // comes on top of that.
    world.AddImpulseAtPoint(otherBody, push->impulse, contact.point);
    world.AddAngularImpulse(otherBody, push->torque);
    GameLogger::Log(
        app, QString::asprintf("ball break (%.2f, %.2f, %.2f)", static_cast<double>(push->impulse.x),
                               static_cast<double>(push->impulse.y), static_cast<double>(push->impulse.z))
                 .toStdString());
}

} // namespace Pellucor::GameplayTest
