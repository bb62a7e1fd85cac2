#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/physics/World.h"
#include "match/sync/BallSnapshot.h"

#include <vector>

namespace Pellucor::Game {

/// Keeps one ball on a client together with the dedicated server's: buffers the server's records,
/// draws a record-driven (kinematic) ball behind the estimated server time, and corrects a ball
/// that local physics drives toward each record. On the server it registers the ball for sending.
class BallNetwork : public Net::NetworkBehaviour
{
public:
    float interpolationDelay = 0.08f;
    int maxSnapshots = 8;
    float smoothingFactor = 0.2f;
    float maxPredictionExtrapolate = 0.25f;
    float posSnapThreshold = 0.5f;
    float velSnapThreshold = 1.2f;
    float posTeleportThreshold = 0.8f;
    float posSmoothThreshold = 0.15f;
    float smoothDuration = 0.12f;
    bool allowClientPhysics = false;

    struct PredictionEntry
    {
        int PredictionId = 0;
        float AppliedLocalTime = 0;
        glm::vec3 AppliedVelocity{0.0f};
    };

    void AllowClientPhysics(bool allow);
    /// Relaxed: the snap and blend thresholds five times their configured values; strict: as configured.
    void SetAuthorCorrect(bool relax);
    glm::vec3 GetRigidbodyVelocity() const;
    void PushSnapshot(const BallSnapshot& record);
    void ApplyAuthoritativeSnapshot(const glm::vec3& position, const glm::quat& rotation,
                                    const glm::vec3& velocity);
    int ApplyLocalPrediction(const glm::vec3& direction, float magnitude, float mass);
    void ClearClientState();
    /// The ball lies on the server's resting pose: records of the shot that ended, which may still be on
    /// their way (late or reordered), no longer move it. The next strike, or a fresh state, lifts it.
    void HoldAtRest() { heldAtRest_ = true; }
    void ReleaseRestHold() { heldAtRest_ = false; }
    bool HeldAtRest() const { return heldAtRest_; }

    const SnapshotBuffer& Buffer() const { return snapshotBuffer; }
    bool BlendRunning() const { return static_cast<bool>(smoothing_); }
    /// The ball's body in the table's physics world; an invalid id when it has none.
    Physics::BodyId Body() const;
    glm::vec3 visualVelocity{0.0f};
    bool hasPrediction = false;

protected:
    void Start() override;
    void Update() override;
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;

private:
    void ReconcilePredictionsWithSnapshot(const BallSnapshot& record);
    void Place(const glm::vec3& position, const glm::quat& rotation);
    Routine SmoothCorrectionCoroutine(glm::vec3 position, glm::quat rotation, glm::vec3 velocity);
    Physics::World* PhysicsWorld() const;
    /// Hidden in a pocket, gliding to the tray or lying in it on this peer: such a ball follows the
    /// resting table alone.
    bool OffTheBed() const;

    float _posTeleportThreshold = 0.8f;
    float _posSmoothThreshold = 0.15f;
    float _smoothDuration = 0.12f;
    SnapshotBuffer snapshotBuffer;
    std::vector<PredictionEntry> pendingPredictions;
    int localPredictionCounter = 0;
    RoutineId smoothing_;
    bool heldAtRest_ = false;
};

} // namespace Pellucor::Game
