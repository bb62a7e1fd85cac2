#pragma once

#include "engine/physics/Definitions.h"
#include "engine/physics/Events.h"
#include "engine/physics/Queries.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Pellucor::Physics {

struct WorldState;

/// Spheres on a horizontal bed, against walls and in holes, with exact times of impact inside each step.
///
/// Within a step every body moves in a straight line; the step finds the earliest impact, moves everything
/// to it, solves it and looks again, so no ball passes through another at any speed. Forces, gravity,
/// damping and the cloth act on the velocities at the start of each step. Equal input gives equal output
/// on every build: nothing depends on addresses, hashing or unordered iteration.
///
/// Ids stay valid until the body is destroyed; a stale or null id is ignored by setters and reads as zero,
/// and so is a position, velocity, force or impulse that is not a finite number.
/// Event spans stay valid until the next Step. Walls, the bed and sensors last as long as the world.
class World
{
public:
    explicit World(const WorldDef& def = {});
    ~World();
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;

    // ---- bodies ------------------------------------------------------------------------------------------
    /// Returns a null id when the world already holds `maxBodies`.
    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    int BodyCount() const;

    Vec3 Position(BodyId id) const;
    Quat Rotation(BodyId id) const;
    Vec3 Velocity(BodyId id) const;
    Vec3 AngularVelocity(BodyId id) const;
    float Radius(BodyId id) const;
    float Mass(BodyId id) const;
    std::int64_t UserKey(BodyId id) const;
    int Layer(BodyId id) const;
    bool IsAwake(BodyId id) const;
    bool IsKinematic(BodyId id) const;
    bool IsEnabled(BodyId id) const;
    /// Whether the body is held by a hole of the bed (it has dropped into a pocket); the hole's index or -1.
    int HeldByHole(BodyId id) const;
    /// Whether gravity pulls the body (`SetGravity`).
    bool UsesGravity(BodyId id) const;

    /// Moves the body at once (no sweep). Wakes it and forgets any hole that held it.
    void SetPosition(BodyId id, Vec3 position);
    void SetRotation(BodyId id, Quat rotation);
    void SetVelocity(BodyId id, Vec3 velocity);
    void SetAngularVelocity(BodyId id, Vec3 angularVelocity);
    void SetMass(BodyId id, float mass);
    void SetRadius(BodyId id, float radius);
    void SetDamping(BodyId id, float linear, float angular);
    void SetMaxAngularSpeed(BodyId id, float radiansPerSecond);
    void SetRestitution(BodyId id, float restitution);
    void SetCloth(BodyId id, ClothModel cloth);
    void SetKinematic(BodyId id, bool kinematic);
    void SetGravity(BodyId id, bool gravity);
    void SetColliderEnabled(BodyId id, bool collider);
    void SetEnabled(BodyId id, bool enabled);
    void SetConstraints(BodyId id, Constraints constraints);
    Constraints GetConstraints(BodyId id) const;
    void SetLayer(BodyId id, int layer);
    void SetUserKey(BodyId id, std::int64_t key);
    void SetSleepThreshold(BodyId id, float speed, float time);
    /// Stops the body where it is: zero velocities, asleep until something wakes it.
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    /// A force (N) acting at the centre through the next step.
    void AddForce(BodyId id, Vec3 force);
    /// A torque (N·m) acting through the next step.
    void AddTorque(BodyId id, Vec3 torque);
    /// An instant change of momentum (N·s) at the centre.
    void AddImpulse(BodyId id, Vec3 impulse);
    /// An impulse (N·s) at a world point: it changes the spin by (point - centre) × impulse / inertia.
    void AddImpulseAtPoint(BodyId id, Vec3 impulse, Vec3 worldPoint);
    /// An instant change of angular momentum (N·m·s).
    void AddAngularImpulse(BodyId id, Vec3 angularImpulse);

    // ---- static geometry ---------------------------------------------------------------------------------
    /// Returns a null id when the world already holds `maxWalls`.
    WallId CreateWall(const WallDef& def);
    /// Creates many walls at once (cheaper than one by one); ids in the order given, null ones past
    /// `maxWalls`.
    std::vector<WallId> CreateWalls(std::span<const WallDef> defs);
    const WallDef* Wall(WallId id) const;
    /// Replaces the bed; a world without one has nothing to roll on.
    void SetBed(const BedDef& def);
    const BedDef* Bed() const;
    SensorId CreateSensor(const SensorDef& def);
    const SensorDef* Sensor(SensorId id) const;

    // ---- world -------------------------------------------------------------------------------------------
    void SetGravity(Vec3 gravity);
    Vec3 Gravity() const;
    /// Whether shapes on the two layers meet (also queries and sensors). Symmetric; all meet at first.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    /// Changes the cloth of the bed (for a game rule that applies its own resistance, for example).
    void SetCloth(const ClothDef& cloth);

    /// Advances the world by `dt` seconds. Allocates nothing.
    void Step(float dt);
    std::span<const ContactEvent> ContactEvents() const;
    std::span<const TriggerEvent> TriggerEvents() const;
    const StepStats& LastStepStats() const;

    // ---- queries -----------------------------------------------------------------------------------------
    /// The nearest collider along the ray. A ray that starts inside a ball does not hit that ball.
    std::optional<RayHit> RayCast(const RayCastInput& input) const;
    /// Colliders (bodies and walls, and sensors when asked) that overlap the sphere; writes as many as fit
    /// into `out` in a fixed order and returns how many there are in all.
    int OverlapSphere(Vec3 centre, float radius, std::span<ColliderRef> out, LayerMask layers = kAllLayers,
                      bool includeSensors = false) const;

    /// Kinetic plus potential energy of all enabled dynamic bodies (J), with the bed as zero height.
    double MechanicalEnergy() const;
    /// A hash of every body's state, bit for bit: equal worlds hash equal on every build.
    std::uint64_t StateHash() const;

private:
    std::unique_ptr<WorldState> state_;
};

} // namespace Pellucor::Physics
