/*
 * Rolls a planned shot out with two pooled balls in a private physics world and reports whether
 * the target came near a pocket. Init has to run first: it settles the collision layer, caches the
 * pocket centres and fills the pool, and until then SimulateShot returns a miss. A rollout borrows
 * two proxies, overwrites their state from the real balls, gives one impulse and steps the world.
 * A scope guard then hands the proxies back and clears the flag that blocks nested rollouts.
 */
#include "bot/planning/SimProxy.h"

#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <exception>
#include <optional>

namespace Pellucor::Bot {
namespace {

// The shared ball material of the proxies: ball against ball only, since nothing else is in their world.
constexpr float kProxyRestitution = 0.95f;

Physics::WorldDef ProxyWorldDef(float contactSkin)
{
    Physics::WorldDef def;
    def.gravity = glm::vec3{0.0f};
    def.contactSkin = contactSkin;
    // Two proxies in a rollout, up to PoolSize idle ones, and a margin for the temporary ones.
    def.maxBodies = 32;
    // This class adds no walls or sensors to the world, so their capacities stay at one.
    def.maxWalls = 1;
    def.maxSensors = 1;
    def.maxContactEvents = 64;
    def.maxTriggerEvents = 1;
    return def;
}

int StepCount(int simMaxSteps, float simMaxTime, float simFixedDelta)
{
    // ceil of the float quotient, as the tuning gives it: 1.0 / 0.03 is 34 steps. A step of no length or
    // a time that is not a number runs nothing rather than forever.
    const float quotient = simMaxTime / simFixedDelta;
    // The comparisons are negated so that NaN fails them too. A zero step length has already been
    // divided by at this point, but the infinite or NaN quotient never gets past this line.
    if (!(simFixedDelta > 0.0f) || !(quotient > 0.0f) || simMaxSteps <= 0)
        return 0;
    // The limit is compared as a float before the cast, because converting a float too large for
    // int is undefined. An infinite quotient therefore yields simMaxSteps.
    const float steps = std::ceil(quotient);
    return steps >= static_cast<float>(simMaxSteps) ? simMaxSteps : static_cast<int>(steps);
}

} // namespace

SimProxy::SimProxy(App& app, float contactSkin) : app_(app), world_(ProxyWorldDef(contactSkin))
{}

void SimProxy::Init(std::span<const glm::vec3> pocketCenters)
{
    pocketCentersCache_.assign(pocketCenters.begin(), pocketCenters.end());
    // The layer has to lie in 0..kLayerCount-1 before the loop below uses it in the collision
    // table.
    if (simLayer_ < 0 || simLayer_ >= Physics::kLayerCount)
        simLayer_ = DefaultSimLayer;
    for (int layer = 0; layer < Physics::kLayerCount; ++layer)
        world_.SetLayerCollision(simLayer_, layer, layer == simLayer_);
    simLayerInitialized_ = true;
    // The pool is filled only after the layer is settled, because CreateNewBall copies simLayer_
    // into each body.
    WarmPool(4);
    GameLogger::Log(app_, fmt::format("SimProxy initialized with {} pockets", pocketCentersCache_.size()));
}

float SimProxy::GetBallRadius(const BotBall* ball)
{
    return ball ? ball->radius : DefaultBallRadius;
}

SimProxy::PooledBall SimProxy::CreateNewBall(float radius, std::string name)
{
    Physics::BodyDef def;
    def.radius = radius;
    // Mass and damping are only starting values here; SimulateShot replaces them with those of the
    // real balls in each rollout.
    def.mass = 0.17f;
    def.linearDamping = 0.012f;
    def.angularDamping = 0.04f;
    def.restitution = kProxyRestitution;
    def.gravity = false;
    // A rollout decides when the proxies have stopped; the world must not put one to sleep first.
    def.canSleep = false;
    def.layer = simLayer_;
    return PooledBall{world_.CreateBody(def), radius, std::move(name)};
}

void SimProxy::WarmPool(int count)
{
    for (int i = 0; i < count; ++i) {
        PooledBall ball = CreateNewBall(DefaultBallRadius, "_pooled");
        // A null body means the world is full, so the loop stops. A shorter pool does no harm, as
        // GetPooledBall creates a ball when none is idle.
        if (ball.body.IsNull())
            return;
        // Idle proxies stay disabled so that they take no part in the steps of a rollout.
        world_.SetEnabled(ball.body, false);
        ballPool_.push_back(std::move(ball));
    }
}

SimProxy::PooledBall SimProxy::GetPooledBall(float radius)
{
    if (ballPool_.empty())
        return CreateNewBall(radius, "_sim_temp");
    // The entry leaves the pool here, so the caller holds the proxy until it passes it to
    // ReturnPooledBall.
    PooledBall ball = std::move(ballPool_.back());
    ballPool_.pop_back();
    world_.SetEnabled(ball.body, true);
    // A body sized 0.028575 serves a request for 0.029 unchanged (0.000425 off), while 0.030
    // (0.001425 off) resizes it. ball.radius keeps the size the body really has, so small
    // differences cannot add up over reuses.
    if (std::abs(ball.radius - radius) > 0.001f) {
        world_.SetRadius(ball.body, radius);
        ball.radius = radius;
    }
    return ball;
}

void SimProxy::ReturnPooledBall(const PooledBall& ball)
{
    if (!world_.IsValid(ball.body))
        return;
    world_.SetEnabled(ball.body, false);
    world_.SetVelocity(ball.body, glm::vec3{0.0f});
    world_.SetAngularVelocity(ball.body, glm::vec3{0.0f});
    world_.SetPosition(ball.body, glm::vec3{0.0f});
    world_.SetRotation(ball.body, Physics::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    // The mass and damping last copied into it stay.
    if (ballPool_.size() < static_cast<std::size_t>(PoolSize))
        ballPool_.push_back(ball);
    else
        world_.DestroyBody(ball.body);
}

void SimProxy::Dispose()
{
    if (simLayerInitialized_) {
        for (int layer = 0; layer < Physics::kLayerCount; ++layer)
            world_.SetLayerCollision(simLayer_, layer, true);
        // With the flag down SimulateShot refuses to run until the next Init. The cached pocket
        // centres stay until that Init replaces them.
        simLayerInitialized_ = false;
    }
    for (const PooledBall& ball : ballPool_)
        world_.DestroyBody(ball.body);
    ballPool_.clear();
    GameLogger::Log(app_, "SimProxy disposed.");
}

bool SimProxy::NearPocket(glm::vec3 t, float acceptRadius) const
{
    for (const glm::vec3& p : pocketCentersCache_) {
        const float dx = t.x - p.x, dz = t.z - p.z;
        // Height is ignored, and squares are compared to spare the root. With a radius of 0.06, an
        // offset of (0.03, 0.05) gives 0.0034 against 0.0036 and counts as near.
        if (dx * dx + dz * dz <= acceptRadius * acceptRadius)
            return true;
    }
    return false;
}

SimShotResult SimProxy::SimulateShot(const BotBall* srcCue, const BotBall* srcTarget, const ShotCandidate& c,
                                     float powerNormalized, float simFixedDelta, int simMaxSteps,
                                     float simMaxTime, float pocketAcceptRadius, float maxTargetSpeed)
{
    // The answer for each exit that has no rollout to report, including the one after an
    // exception.
    const SimShotResult start{false, srcTarget ? srcTarget->position : glm::vec3{0.0f}};
    if (!simLayerInitialized_ || !srcCue || !srcTarget)
        return start;
    if (isSimulating_) {
        GameLogger::LogWarning(app_, "SimProxy: Recursive simulation call blocked");
        return start;
    }
    isSimulating_ = true;
    lastSteps_ = 0;

    // Whatever happens below, both proxies go back to the pool and the guard is lifted.
    std::optional<PooledBall> cue, target;
    // Declared after cue and target, so it is destroyed before them and its references are still
    // valid in the destructor. The optionals let it return just the proxies that were obtained
    // before an early exit.
    struct CleanUp
    {
        SimProxy& self;
        std::optional<PooledBall>& cue;
        std::optional<PooledBall>& target;
        ~CleanUp()
        {
            if (cue)
                self.ReturnPooledBall(*cue);
            if (target)
                self.ReturnPooledBall(*target);
            self.isSimulating_ = false;
        }
    } cleanUp{*this, cue, target};

    try {
        cue = GetPooledBall(GetBallRadius(srcCue));
        target = GetPooledBall(GetBallRadius(srcTarget));
        if (cue->body.IsNull() || target->body.IsNull()) {
            GameLogger::LogError(app_, "SimProxy error: the proxy world holds no more balls\n");
            return start;
        }
        const Physics::BodyId cueBody = cue->body, targetBody = target->body;
        world_.SetPosition(cueBody, srcCue->position);
        world_.SetPosition(targetBody, srcTarget->position);
        world_.SetMass(cueBody, srcCue->mass);
        world_.SetDamping(cueBody, srcCue->linearDamping, srcCue->angularDamping);
        world_.SetMass(targetBody, srcTarget->mass);
        world_.SetDamping(targetBody, srcTarget->linearDamping, srcTarget->angularDamping);
        // Both proxies start at rest, so the impulse below is the only source of motion.
        for (Physics::BodyId body : {cueBody, targetBody}) {
            world_.SetVelocity(body, glm::vec3{0.0f});
            world_.SetAngularVelocity(body, glm::vec3{0.0f});
        }

        const glm::vec3 cuePosition = world_.Position(cueBody);
        glm::vec3 d{c.ghostPos.x - cuePosition.x, 0.0f, c.ghostPos.z - cuePosition.z};
        // A contact point closer than 0.01 m in the plane gives no direction: the proxy's forward axis (a
        // pooled proxy carries the identity rotation).
        d = glm::dot(d, d) < 0.0001f ? glm::vec3{0.0f, 0.0f, 1.0f} : glm::normalize(d);
        // The exponent softens low powers: 0.5 gives about 0.435, so a top speed of 10 m/s yields
        // about 4.35 m/s.
        const float speed = std::pow(powerNormalized, 1.2f) * maxTargetSpeed;
        // Multiplying by the mass makes the resulting speed independent of it, which is why the
        // mass has to be set before this line.
        world_.AddImpulse(cueBody, d * (speed * world_.Mass(cueBody)));

        const int steps = StepCount(simMaxSteps, simMaxTime, simFixedDelta);
        for (int k = 0; k < steps; ++k) {
            world_.Step(simFixedDelta);
            lastSteps_ = k + 1;
            const glm::vec3 t = world_.Position(targetBody);
            // The pocket is tested before the rest condition, so a target that stops within reach
            // of a pocket still counts as pocketed.
            if (NearPocket(t, pocketAcceptRadius))
                return {true, t};
            // Both balls have to be slow: the target stands still until the cue ball reaches it,
            // so its speed alone would end the rollout before contact.
            if (k >= 16 && glm::length(world_.Velocity(cueBody)) < 0.01f &&
                glm::length(world_.Velocity(targetBody)) < 0.01f)
                return {false, t};
        }
        // The step budget ran out, or was zero, in which case this is the position the target was
        // placed at.
        return {false, world_.Position(targetBody)};
    } catch (const std::exception& error) {
        GameLogger::LogError(app_, fmt::format("SimProxy error: {}\n", error.what()));
        return start;
    }
}

} // namespace Pellucor::Bot
