#pragma once

#include "bot/planning/BotTable.h"
#include "bot/planning/ShotCandidate.h"
#include "engine/physics/World.h"
#include "match/table/TableSpec.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

namespace Pellucor {
class App;
}

namespace Pellucor::Bot {

/// Tries a planned shot out before the bot plays it: two proxy balls where the real cue ball and target
/// stand, an impulse toward the contact point, fixed steps, and whether the target came within reach of a
/// pocket centre.
///
/// The proxies live in a small physics world of this object's own, on a layer that meets only itself, with
/// no table, no gravity and no other ball: a rollout is the cue ball striking the target ball and the target
/// rolling on, slowed by damping alone. The match's world is never stepped or touched, so a rollout cannot
/// disturb the real balls, and nothing has to be saved or restored around it. Main thread only.
class SimProxy
{
public:
    static constexpr int DefaultSimLayer = 31;
    static constexpr int PoolSize = 10; ///< the most idle proxies kept
    static constexpr float DefaultBallRadius = 0.028575f;

    /// A proxy ball: its body in the proxy world and the radius it was last given.
    struct PooledBall
    {
        Physics::BodyId body;
        float radius = 0.0f;
        std::string name;
    };

    /// `contactSkin`: the share of two radii at which balls meet, the table's by default.
    explicit SimProxy(App& app, float contactSkin = Table::BallSpec{}.contactSkin);
    SimProxy(const SimProxy&) = delete;
    SimProxy& operator=(const SimProxy&) = delete;

    /// Copies the pocket centres, sets up the layer and warms the pool with 4 proxies.
    void Init(std::span<const glm::vec3> pocketCenters);
    /// One rollout of `srcCue` striking `srcTarget` toward `c.ghostPos` (the cue ball's centre at contact)
    /// at `powerNormalized` (0..1): the cue proxy starts at powerNormalized^1.2 × `maxTargetSpeed` m/s.
    /// Runs min(`simMaxSteps`, ceil(`simMaxTime` / `simFixedDelta`)) steps of `simFixedDelta` s at most, and
    /// stops early once the target is within `pocketAcceptRadius` m of a pocket centre in the table plane, or
    /// from the seventeenth step on once both proxies move slower than 0.01 m/s. Without Init, without either
    /// ball or during another rollout: not pocketed, the target where it stands (the origin without one).
    SimShotResult SimulateShot(const BotBall* srcCue, const BotBall* srcTarget, const ShotCandidate& c,
                               float powerNormalized, float simFixedDelta, int simMaxSteps, float simMaxTime,
                               float pocketAcceptRadius, float maxTargetSpeed);

    /// A ball's world radius; the default radius when there is no ball.
    static float GetBallRadius(const BotBall* ball);

    void WarmPool(int count);
    /// A new active proxy; its body is null when the proxy world is full.
    PooledBall CreateNewBall(float radius, std::string name);
    /// The proxy returned last, active and with the requested radius (reset when it differs by more than
    /// 0.001 m), or a new one named "_sim_temp" when the pool is empty.
    PooledBall GetPooledBall(float radius);
    /// Deactivates the proxy, stops it and puts it at the origin; keeps it when fewer than PoolSize are
    /// idle, destroys it otherwise. A proxy that no longer exists is ignored.
    void ReturnPooledBall(const PooledBall& ball);
    /// Undoes Init: the layer meets every layer again and every idle proxy is destroyed.
    void Dispose();

    /// The layer of the proxies; a value outside 0..31 becomes 31 at Init.
    void SetSimLayer(int layer) { simLayer_ = layer; }
    int SimLayer() const { return simLayer_; }
    bool IsInitialized() const { return simLayerInitialized_; }
    const std::vector<glm::vec3>& PocketCenters() const { return pocketCentersCache_; }
    int PooledCount() const { return static_cast<int>(ballPool_.size()); }
    /// Steps the last rollout ran (0 when it ran none).
    int LastRolloutSteps() const { return lastSteps_; }
    const Physics::World& ProxyWorld() const { return world_; }

private:
    bool NearPocket(glm::vec3 p, float acceptRadius) const;

    App& app_;
    Physics::World world_;
    std::vector<glm::vec3> pocketCentersCache_;
    int simLayer_ = DefaultSimLayer;
    bool simLayerInitialized_ = false;
    std::vector<PooledBall> ballPool_; ///< a stack: last returned, first taken
    bool isSimulating_ = false;
    int lastSteps_ = 0;
};

} // namespace Pellucor::Bot
