/*
 * Owns the physics world of the table, with one body per registered ball, and runs the match's
 * fixed step. Step damps or stops slow balls, advances the world, hands contacts to the ball
 * handlers, reports pocketed balls, moves potted ones to the tray, copies the poses to the scene
 * objects and, on the server, announces that the balls have come to rest. The list
 * remainingBallsInPlay decides which balls the stop rules cover, while bodies and objects stay
 * reachable by index after a ball has left it.
 */
#include "match/balls/MatchPhysics.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallCollisionHandler.h"
#include "match/balls/CueBallCollisionHandler.h"
#include "match/game/GameManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace Pellucor::Game {

using Physics::BodyId;
using Physics::ContactEvent;

// BuildTable works on world_, so world_ has to be declared ahead of built_ in the class: members
// are initialised in the order of declaration.
MatchPhysics::MatchPhysics(const Table::TableSpec& numbers)
    : numbers_(numbers), layout_(Table::MakeLayout(numbers)), world_(Table::MakeWorldDef(numbers)),
      built_(Table::BuildTable(world_, numbers))
{
    // No ball has touched anything yet, so none starts in grace.
    lastCollisionTime.fill(-1e9);
}

MatchPhysics::~MatchPhysics() = default;

MatchPhysics* MatchPhysics::Instance(App& app)
{
    return app.Singletons().Get<MatchPhysics>();
}

void MatchPhysics::Awake()
{
    GetApp().Singletons().Set(this);
}

void MatchPhysics::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

void MatchPhysics::RegisterBall(int index, SceneObject& object)
{
    if (index < 0 || index >= kBallCount)
        return;
    const auto slot = static_cast<std::size_t>(index);
    // Registering an index again replaces its body; the old one would otherwise stay in the world
    // as a second ball.
    if (!bodies_[slot].IsNull())
        world_.DestroyBody(bodies_[slot]);
    const auto kind = index == kCueBallIndex ? Table::BallKind::Cue : Table::BallKind::Object;
    bodies_[slot] = world_.CreateBody(Table::MakeBallDef(numbers_, kind, object.Position(), index));
    objects_[slot] = GuardOf(&object);
    // Sorting keeps the order of the passes over the balls independent of the order of
    // registration.
    if (!InPlay(index)) {
        remainingBallsInPlay.push_back(index);
        std::sort(remainingBallsInPlay.begin(), remainingBallsInPlay.end());
    }
}

BodyId MatchPhysics::Body(int index) const
{
    return index >= 0 && index < kBallCount ? bodies_[static_cast<std::size_t>(index)] : BodyId{};
}

SceneObject* MatchPhysics::BallObject(int index) const
{
    return index >= 0 && index < kBallCount ? objects_[static_cast<std::size_t>(index)].Get() : nullptr;
}

int MatchPhysics::IndexOf(BodyId body) const
{
    if (!world_.IsValid(body))
        return -1;
    // The key alone is not enough: a body that is not the one stored in that slot gives -1 even if
    // it carries a ball's key.
    const auto key = world_.UserKey(body);
    return key >= 0 && key < kBallCount && bodies_[static_cast<std::size_t>(key)] == body
               ? static_cast<int>(key)
               : -1;
}

// The body and the scene object remain, so the tray glide can still move the ball.
void MatchPhysics::RemoveFromPlay(int index)
{
    std::erase(remainingBallsInPlay, index);
}

bool MatchPhysics::InPlay(int index) const
{
    return std::find(remainingBallsInPlay.begin(), remainingBallsInPlay.end(), index) !=
           remainingBallsInPlay.end();
}

std::array<glm::vec3, kObjectBallCount> MatchPhysics::ObjectBallPositions() const
{
    std::array<glm::vec3, kObjectBallCount> positions{};
    for (int i = 0; i < kObjectBallCount; ++i) {
        const Physics::BodyId body = Body(i);
        // Infinity keeps a ball that is out of play from seeming near to anything in a distance
        // test.
        positions[static_cast<std::size_t>(i)] = InPlay(i) && world_.IsValid(body)
                                                     ? world_.Position(body)
                                                     : glm::vec3{std::numeric_limits<float>::infinity()};
    }
    return positions;
}

GameState MatchPhysics::State() const
{
    const auto* game = GameManager::Instance(GetApp());
    return game ? game->CurrentGameState() : fallbackState;
}

bool MatchPhysics::GameInit() const
{
    const auto* game = GameManager::Instance(GetApp());
    return game ? game->isGameInit.Value() : fallbackInit;
}

bool MatchPhysics::IsServer() const
{
    const auto* network = GetApp().Service<Net::NetworkManager>();
    // Without a network manager, or with one that is not listening, the game runs alone and acts
    // as its own server.
    return !network || !network->IsListening() || network->IsServer();
}

static bool IsRolling(GameState state)
{
    return state == GameState::isStrikeDone || state == GameState::isItCueballBreakDone;
}

void MatchPhysics::ApplyAutoStopAndDamping(float dt)
{
    // The rolling resistance itself is the cloth's (0.025 of g, in the table's numbers): it slows a rolling
    // ball's speed and spin together, so the roll never turns into a slide.
    const bool server = IsServer();
    const double now = GetApp().Time().fixedTime;
    for (int index : remainingBallsInPlay) {
        const BodyId body = Body(index);
        // A ball in the air is neither slow nor fast: at the top of its flight it only turns back. Stopped
        // there, it would hang until something woke it.
        if (InFlight(index)) {
            if (!world_.IsAwake(body))
                world_.WakeUp(body);
            continue;
        }
        if (!world_.IsValid(body) || !world_.IsAwake(body) || world_.IsKinematic(body))
            continue;
        // The time stamps are written on the server only, so a client never holds a ball in grace.
        const bool inGrace = server && IsObjectBall(index) &&
                             now - lastCollisionTime[static_cast<std::size_t>(index)] <
                                 static_cast<double>(stopRule.ignoreStopAfterCollisionSeconds);
        const StopDecision decision = DecideStop(stopRule, world_.Velocity(body), inGrace, dt);
        switch (decision.action) {
        case StopAction::None:
            break;
        case StopAction::Stop:
            world_.Sleep(body);
            break;
        case StopAction::Damp:
            // Zeroing leaves the body awake; the next pass finds it below the stop speed and puts
            // it to sleep.
            if (decision.zeroAfterDamp) {
                world_.SetVelocity(body, Vec3{0.0f});
                world_.SetAngularVelocity(body, Vec3{0.0f});
            } else {
                world_.SetVelocity(body, world_.Velocity(body) * decision.factor);
                world_.SetAngularVelocity(body, world_.AngularVelocity(body) * decision.factor);
            }
            break;
        }
    }
}

bool MatchPhysics::InFlight(int index) const
{
    const BodyId body = Body(index);
    // Such a body would not fall back to the bed by itself, so counting it as in flight could keep
    // AreAllBallsStopped false for good.
    if (!world_.IsValid(body) || !world_.IsEnabled(body) || world_.IsKinematic(body) ||
        !world_.UsesGravity(body) || world_.HeldByHole(body) >= 0)
        return false;
    return world_.Position(body).y > layout_.restHeight + kOnTheBedTolerance;
}

bool MatchPhysics::AreAllBallsStopped() const
{
    const float stopSq = stopRule.stopThreshold * stopRule.stopThreshold;
    for (int index : remainingBallsInPlay) {
        const BodyId body = Body(index);
        // Tested before sleep, since a ball asleep in the air has not come to rest.
        if (InFlight(index))
            return false;
        if (!world_.IsValid(body) || !world_.IsAwake(body))
            continue;
        const Vec3 v = world_.Velocity(body);
        if (glm::dot(v, v) > stopSq)
            return false;
    }
    return true;
}

void MatchPhysics::PlaceBall(int index, Physics::Vec3 position, Physics::Quat rotation)
{
    const BodyId body = Body(index);
    if (!world_.IsValid(body))
        return;
    world_.SetPosition(body, position);
    world_.SetRotation(body, rotation);
    world_.Sleep(body);
    // The scene object follows at once, so code that reads it before the next SyncObjects sees the
    // new place.
    if (auto* object = BallObject(index)) {
        object->SetPosition(world_.Position(body));
        object->SetRotation(world_.Rotation(body));
    }
}

void MatchPhysics::PlaceBall(int index, Physics::Vec3 position)
{
    PlaceBall(index, position, world_.Rotation(Body(index)));
}

void MatchPhysics::SetRemainingBallsKinematic(bool kinematic)
{
    for (int index : remainingBallsInPlay)
        world_.SetKinematic(Body(index), kinematic);
}

void MatchPhysics::FixedUpdate()
{
    Step(GetApp().Time().fixedDeltaTime);
}

void MatchPhysics::Step(float dt)
{
    const GameState state = State();
    // After a counted strike the number of steps decides, not the state: the stop rules wait until
    // the counter has reached kStepsToRolling, even if the state already says rolling. A negative
    // counter leaves the choice to the state.
    const bool shotRolling = stepsSinceStrike_ >= 0 ? stepsSinceStrike_ >= kStepsToRolling : IsRolling(state);
    const bool rulesRun = GameInit() && !isProcessingTurnCompletion && shotRolling;
    if (stepsSinceStrike_ >= 0 && stepsSinceStrike_ < kStepsToRolling)
        ++stepsSinceStrike_;
    if (rulesRun)
        ApplyAutoStopAndDamping(dt);
    world_.Step(dt);
    // Contacts go out before triggers, so a hit on a ball is reported ahead of a pocketing in the
    // same step.
    DispatchContacts();
    for (const Physics::TriggerEvent& trigger : world_.TriggerEvents()) {
        if (trigger.phase != Physics::TriggerPhase::Enter)
            continue;
        const auto pocket = Table::Keys::PocketOf(trigger.sensorKey);
        const int ball = IndexOf(trigger.body);
        if (pocket && ball >= 0)
            ballEnteredPocket(ball, *pocket);
    }
    // Goes over all object balls rather than those in play, because a potted ball may have left
    // that list. It runs before SyncObjects, so the glide shows in the same step.
    for (int index = 0; index < kObjectBallCount; ++index)
        if (auto* object = BallObject(index))
            if (auto* handler = object->GetComponent<BallCollisionHandler>(); handler && handler->isTargetSet)
                handler->TrayGlideStep(*this, dt);
    SyncObjects();
    if (rulesRun && IsRolling(state) && IsServer() && AreAllBallsStopped()) {
        // What counts as stopped is made to stop here, as the next pass would on a client: otherwise a
        // ball at the stop speed creeps on under the cloth alone while the completion reads the table.
        for (int index : remainingBallsInPlay)
            if (world_.IsValid(Body(index)) && world_.IsAwake(Body(index)) &&
                !world_.IsKinematic(Body(index)))
                world_.Sleep(Body(index));
        SyncObjects();
        // Set before the signal, so a listener that clears the flag is not overruled. While it
        // stays set, rulesRun is false and the signal does not fire again.
        isProcessingTurnCompletion = true;
        allBallsStopped(state);
    }
}

void MatchPhysics::DispatchContacts()
{
    for (const ContactEvent& event : world_.ContactEvents()) {
        // A contact between two balls is told twice, once from each side: when the cue ball meets
        // ball 3, the cue ball's handler sees ball 3 and ball 3's handler sees the cue ball. A
        // side without a registered ball has index -1 and is skipped. Impulses that the handlers
        // add here move the balls from the next step on.
        for (BodyId self : {event.body, event.other.Body()}) {
            const int index = IndexOf(self);
            SceneObject* object = BallObject(index);
            if (!object)
                continue;
            const ContactEvent seen = event.SeenFrom(self);
            ballContact(index, seen);
            if (index == kCueBallIndex) {
                if (auto* cue = object->GetComponent<CueBallCollisionHandler>())
                    cue->OnContact(*this, seen);
            } else if (auto* ball = object->GetComponent<BallCollisionHandler>()) {
                ball->OnContact(*this, seen);
            }
        }
    }
}

// The world is the source and the objects are copies: a ball moved only through its scene object
// is put back here, which is why PlaceBall writes both.
void MatchPhysics::SyncObjects()
{
    for (int index = 0; index < kBallCount; ++index) {
        const BodyId body = Body(index);
        if (auto* object = BallObject(index); object && world_.IsValid(body)) {
            object->SetPosition(world_.Position(body));
            object->SetRotation(world_.Rotation(body));
        }
    }
}

} // namespace Pellucor::Game
