/*
 * Drives one ball from the server's records. They enter through PushSnapshot, which buffers them,
 * feeds the shared clock estimate and settles pending predictions. After that the path splits on
 * allowClientPhysics: when it is off, Update draws the ball from the buffer slightly in the past;
 * when it is on, ApplyAuthoritativeSnapshot corrects the simulated body by a snap, a blend or a
 * nudge. A dedicated server only registers the ball with the sender, and a host does neither.
 * Balls held at rest or off the bed ignore records.
 */
#include "match/sync/BallNetwork.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/sync/BallSnapshotManager.h"
#include "match/sync/BallSnapshotReceiver.h"

#include <algorithm>

namespace Pellucor::Game {

Physics::World* BallNetwork::PhysicsWorld() const
{
    auto* physics = MatchPhysics::Instance(GetApp());
    return physics ? &physics->World() : nullptr;
}

Physics::BodyId BallNetwork::Body() const
{
    auto* physics = MatchPhysics::Instance(GetApp());
    if (!physics)
        return {};
    // The ball does not know its own index, so it is found by comparing scene objects; the result
    // is an invalid id when no slot holds this object.
    for (int i = 0; i < kBallCount; ++i)
        if (physics->BallObject(i) == &Object())
            return physics->Body(i);
    return {};
}

bool BallNetwork::OffTheBed() const
{
    if (!Object().ActiveSelf())
        return true;
    auto* physics = MatchPhysics::Instance(GetApp());
    // Without table physics there is no play state to ask, so an active ball counts as lying on
    // the bed.
    if (!physics)
        return false;
    for (int i = 0; i < kBallCount; ++i)
        if (physics->BallObject(i) == &Object())
            return !physics->InPlay(i);
    return false;
}

void BallNetwork::Start()
{
    // SetAuthorCorrect and ClearClientState go back to the teleport and smooth copies, so the live
    // thresholds can be scaled without losing the configured values.
    _posTeleportThreshold = posTeleportThreshold;
    _posSmoothThreshold = posSmoothThreshold;
    _smoothDuration = smoothDuration;
    // The scene's buffer length; at least one record, so a ball always has somewhere to be.
    snapshotBuffer = SnapshotBuffer(static_cast<std::size_t>(std::max(1, maxSnapshots)));
}

void BallNetwork::OnNetworkSpawn()
{
    if (IsHost())
        return;
    if (IsServer()) {
        if (auto* manager = BallSnapshotManager::Instance(GetApp()))
            manager->RegisterBall(this);
        return;
    }
    ClearClientState();
    // The body is kinematic exactly when local physics is not allowed, so that simulation and the
    // record-driven Place calls do not both move it.
    if (auto* world = PhysicsWorld(); world && world->IsValid(Body()))
        world->SetKinematic(Body(), !allowClientPhysics);
    BallSnapshotReceiver::Of(GetApp()).RegisterClientBall(*this);
}

void BallNetwork::OnNetworkDespawn()
{
    if (IsHost())
        return;
    if (IsServer()) {
        if (auto* manager = BallSnapshotManager::Instance(GetApp()))
            manager->UnregisterBall(this);
        return;
    }
    BallSnapshotReceiver::Of(GetApp()).UnregisterClientBall(*this);
}

// Forgets buffered records, predictions and a running blend, and makes the thresholds strict
// again. The time offset lives in the receiver that the client's balls share, so clearing one ball
// resets the estimate for them all. The rest hold is not touched here.
void BallNetwork::ClearClientState()
{
    snapshotBuffer.Clear();
    pendingPredictions.clear();
    hasPrediction = false;
    visualVelocity = glm::vec3(0.0f);
    StopRoutine(smoothing_);
    posTeleportThreshold = _posTeleportThreshold;
    posSmoothThreshold = _posSmoothThreshold;
    BallSnapshotReceiver::Of(GetApp()).ResetTimeOffset();
    if (auto* world = PhysicsWorld(); world && world->IsValid(Body())) {
        world->SetVelocity(Body(), glm::vec3(0.0f));
        world->SetAngularVelocity(Body(), glm::vec3(0.0f));
    }
}

void BallNetwork::AllowClientPhysics(bool allow)
{
    allowClientPhysics = allow;
    if (auto* world = PhysicsWorld(); world && world->IsValid(Body()))
        world->SetKinematic(Body(), !allow);
}

void BallNetwork::SetAuthorCorrect(bool relax)
{
    // Relaxed from the strike on: this shot's records are news again.
    if (relax)
        heldAtRest_ = false;
    // Scaled from the stored copies, so calling this twice does not compound: 0.8 m becomes 4 m
    // and 0.15 m becomes 0.75 m. The velocity threshold stays as it is, so a large velocity error
    // still snaps while relaxed.
    posTeleportThreshold = relax ? 5.0f * _posTeleportThreshold : _posTeleportThreshold;
    posSmoothThreshold = relax ? 5.0f * _posSmoothThreshold : _posSmoothThreshold;
}

glm::vec3 BallNetwork::GetRigidbodyVelocity() const
{
    auto* world = PhysicsWorld();
    return world && world->IsValid(Body()) ? world->Velocity(Body()) : glm::vec3(0.0f);
}

// Moves the scene object and the body together; later corrections start from one or the other,
// depending on whether the body is kinematic.
void BallNetwork::Place(const glm::vec3& position, const glm::quat& rotation)
{
    Object().SetPosition(position);
    Object().SetRotation(rotation);
    if (auto* world = PhysicsWorld(); world && world->IsValid(Body())) {
        world->SetPosition(Body(), position);
        world->SetRotation(Body(), rotation);
    }
}

void BallNetwork::PushSnapshot(const BallSnapshot& record)
{
    // A record of a ball that has dropped here (the state a returning client is sent, a late batch)
    // would pull it out of its pocket or its glide, or wake a cue ball that a match-ending shot potted.
    if (heldAtRest_ || OffTheBed())
        return;
    snapshotBuffer.Push(record);
    auto& receiver = BallSnapshotReceiver::Of(GetApp());
    // Local time minus the record's server time is one sample of the clock offset. Records dropped
    // above never get here, so they do not influence the estimate.
    receiver.UpdateTimeOffsetEstimate(static_cast<float>(GetApp().Time().time) - record.Timestamp);
    if (!pendingPredictions.empty())
        ReconcilePredictionsWithSnapshot(record);
    if (!IsServer() && allowClientPhysics)
        ApplyAuthoritativeSnapshot(record.Position, record.Rotation, record.Velocity);
}

void BallNetwork::ApplyAuthoritativeSnapshot(const glm::vec3& position, const glm::quat& rotation,
                                             const glm::vec3& velocity)
{
    auto* world = PhysicsWorld();
    const Physics::BodyId body = Body();
    if (!world || !world->IsValid(body))
        return;
    const bool kinematic = world->IsKinematic(body);
    // A kinematic ball is measured where it is drawn, a simulated one where its body is.
    const glm::vec3 current = kinematic ? Object().Position() : world->Position(body);
    const float d = glm::length(current - position);
    const float e = glm::length(world->Velocity(body) - velocity);
    switch (ChooseCorrection(d, e, {posTeleportThreshold, posSmoothThreshold, velSnapThreshold})) {
    case Correction::Snap:
        StopRoutine(smoothing_);
        Place(position, rotation);
        if (!kinematic) {
            world->SetVelocity(body, velocity);
            world->SetAngularVelocity(body, glm::vec3(0.0f));
        }
        return;
    case Correction::Blend:
        // An earlier blend has to stop first, or two routines would write the pose on the same
        // steps. The new one starts from wherever the ball is now.
        StopRoutine(smoothing_);
        smoothing_ = StartRoutine(SmoothCorrectionCoroutine(position, rotation, velocity));
        return;
    case Correction::Nudge:
        if (!kinematic) {
            // Small errors are worked off over many records: the velocity goes to the mean of
            // both, the position closes 2% of the gap. A body 0.10 m off moves 2 mm per record.
            world->SetVelocity(body, (world->Velocity(body) + velocity) * 0.5f);
            world->SetPosition(body, current + (position - current) * 0.02f);
        } else {
            Place(current + (position - current) * 0.08f, glm::slerp(Object().Rotation(), rotation, 0.08f));
            visualVelocity = (visualVelocity + velocity) * 0.5f;
        }
        return;
    }
}

// The target is taken by value because the routine outlives the call that started it, and
// references to the record could dangle after the first wait.
Routine BallNetwork::SmoothCorrectionCoroutine(glm::vec3 position, glm::quat rotation, glm::vec3 velocity)
{
    auto* world = PhysicsWorld();
    const Physics::BodyId body = Body();
    const bool kinematic = !world || !world->IsValid(body) || world->IsKinematic(body);
    const glm::vec3 startPosition = kinematic ? Object().Position() : world->Position(body);
    const glm::quat startRotation = kinematic ? Object().Rotation() : world->Rotation(body);
    float elapsed = 0;
    // Progress is counted in fixed steps; a 0.12 s blend takes about six steps of 0.02 s. A
    // duration of zero skips the loop, and with it the division, and goes straight to the target.
    while (elapsed < smoothDuration) {
        co_await NextFixedStep();
        elapsed += GetApp().Time().fixedDeltaTime;
        const float t = std::clamp(elapsed / smoothDuration, 0.0f, 1.0f);
        Place(startPosition + (position - startPosition) * t, glm::slerp(startRotation, rotation, t));
    }
    Place(position, rotation);
    // The flag is also true when there was no world, so the pointer is not followed when null.
    if (!kinematic && world->IsValid(body)) {
        world->SetVelocity(body, velocity);
        world->SetAngularVelocity(body, glm::vec3(0.0f));
    }
    // Clears the handle so that BlendRunning reports false once the blend has ended.
    smoothing_ = {};
}

void BallNetwork::Update()
{
    if (IsServer())
        return;
    // Its glide moves it; records buffered before it dropped would hold it at the pocket.
    if (OffTheBed())
        return;
    const float dt = GetApp().Time().unscaledDeltaTime;
    // Before the first record there is nothing to sample, so a predicted ball coasts on its
    // predicted velocity.
    if (snapshotBuffer.Empty()) {
        if (hasPrediction && !allowClientPhysics)
            Place(Object().Position() + visualVelocity * dt, Object().Rotation());
        return;
    }
    const auto& receiver = BallSnapshotReceiver::Of(GetApp());
    // The offset turns local time into estimated server time, and the delay steps back from there
    // so that a newer record is usually at hand. With local time 10.00, offset 2.00 and delay 0.08
    // the ball is drawn as of 7.92.
    const float renderTime =
        static_cast<float>(GetApp().Time().time) - receiver.timeOffset - interpolationDelay;
    const auto sample = snapshotBuffer.At(renderTime, maxPredictionExtrapolate);
    if (!sample)
        return;
    using Kind = SnapshotBuffer::Sample::Kind;
    // A prediction holds its velocity while the sample lies past the newest record; once two
    // records enclose the render time, they take over and the prediction ends.
    if (sample->kind == Kind::BeforeFirst) {
        visualVelocity = sample->velocity;
    } else if (sample->kind == Kind::Between) {
        visualVelocity = sample->velocity;
        hasPrediction = false;
    } else if (!hasPrediction) {
        visualVelocity = sample->velocity;
    }
    if (allowClientPhysics)
        return;
    // Scales the per-frame share to the frame time: factor 0.2 closes 20% of the gap at 60 frames
    // per second and 40% at 30. The clamp keeps a long frame from overshooting the sample.
    const float f = std::clamp(smoothingFactor * dt * 60.0f, 0.0f, 1.0f);
    Place(Object().Position() + (sample->position - Object().Position()) * f,
          glm::slerp(Object().Rotation(), sample->rotation, f));
}

// Treats the magnitude as an impulse along the normalised direction: 0.34 on a mass of 0.17 adds 2
// m/s. A direction of almost no length adds nothing, yet the prediction is still numbered and
// queued. The change goes on top of the newest record's velocity, or the body's when the buffer is
// empty.
int BallNetwork::ApplyLocalPrediction(const glm::vec3& direction, float magnitude, float mass)
{
    const float length = glm::length(direction);
    const glm::vec3 change =
        length < 0.00001f ? glm::vec3(0.0f) : direction / length * magnitude / std::max(mass, 0.0001f);
    const glm::vec3 base =
        snapshotBuffer.Empty() ? GetRigidbodyVelocity() : snapshotBuffer.Records().back().Velocity;
    visualVelocity = base + change;
    hasPrediction = true;
    ++localPredictionCounter;
    pendingPredictions.push_back(
        {localPredictionCounter, static_cast<float>(GetApp().Time().time), visualVelocity});
    return localPredictionCounter;
}

// The first record to arrive settles every pending prediction: entries are not matched by id or
// time, each is compared with this record and then the list is emptied. A close one blends the
// velocities, otherwise the server's state wins.
void BallNetwork::ReconcilePredictionsWithSnapshot(const BallSnapshot& record)
{
    for (const auto& entry : pendingPredictions) {
        const bool close = glm::length(Object().Position() - record.Position) <= posSnapThreshold &&
                           glm::length(entry.AppliedVelocity - record.Velocity) <= velSnapThreshold;
        if (close) {
            visualVelocity = (visualVelocity + record.Velocity) * 0.5f;
        } else if (allowClientPhysics) {
            ApplyAuthoritativeSnapshot(record.Position, record.Rotation, record.Velocity);
        } else {
            Place(record.Position, record.Rotation);
            visualVelocity = record.Velocity;
        }
    }
    pendingPredictions.clear();
    hasPrediction = false;
}

} // namespace Pellucor::Game
