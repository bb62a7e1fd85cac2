/*
 * Holds the bodies, walls, bed and sensors of a simulation and lets callers change and read them
 * between steps. The data sits in one WorldState, which the constructor sizes up front; Step hands
 * it to StepWorld, and the events and stats are read back from it. Calls on a body look up its id
 * first and do nothing, or give a fallback, when no body is found. Several setters also wake the
 * body, or raise mayOverlap because they can create an overlap without any motion.
 */
#include "engine/physics/World.h"

#include "engine/physics/WorldState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Pellucor::Physics {
namespace {

int ClampLayer(int layer)
{
    return layer < 0 ? 0 : (layer >= kLayerCount ? kLayerCount - 1 : layer);
}
// NaN fails the comparison, so it becomes 0 just as a negative value does.
float NonNegative(float value)
{
    return value > 0.0f ? value : 0.0f;
}

// Game input that is not a number is refused: one NaN would spread to every ball it touched.
bool Finite(Vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q)
{
    return std::isfinite(q.w) && Finite(Vec3{q.x, q.y, q.z});
}

void Wake(BodyState& body)
{
    body.awake = true;
    body.sleepTimer = 0.0f;
}

} // namespace

// Gives the index of the first hole whose circle holds the point, or -1. The rim counts as
// outside, so a hole of radius 0 holds nothing; where holes overlap, the lower index wins.
int WorldState::HoleUnder(Vec2 point) const
{
    if (!bed)
        return -1;
    for (std::size_t i = 0; i < bed->holes.size(); ++i) {
        const Vec2 offset = point - bed->holes[i].centre;
        if (glm::dot(offset, offset) < bed->holes[i].radius * bed->holes[i].radius)
            return static_cast<int>(i);
    }
    return -1;
}

World::World(const WorldDef& def) : state_(std::make_unique<WorldState>())
{
    WorldState& s = *state_;
    s.def = def;
    s.def.maxBodies = std::clamp(def.maxBodies, 1, 1 << 20);
    s.def.maxWalls = std::max(def.maxWalls, 0);
    s.def.maxSensors = std::max(def.maxSensors, 0);
    s.def.maxContactEvents = std::max(def.maxContactEvents, 0);
    s.def.maxTriggerEvents = std::max(def.maxTriggerEvents, 0);
    s.def.maxImpactsPerStep = std::max(def.maxImpactsPerStep, 0);
    s.def.separationPasses = std::max(def.separationPasses, 0);
    s.gravity = def.gravity;
    s.layerMasks.fill(kAllLayers);

    const auto bodies = static_cast<std::size_t>(s.def.maxBodies);
    s.bodies.resize(bodies);
    s.freeSlots.reserve(bodies);
    // Filled from the highest slot down because slots are taken from the back: the first body gets
    // slot 0, the next slot 1. DestroyBody also pushes to the back, so a freed slot is the next
    // one reused.
    for (std::size_t i = bodies; i-- > 0;)
        s.freeSlots.push_back(static_cast<std::uint32_t>(i));
    s.active.reserve(bodies);
    s.walls.reserve(static_cast<std::size_t>(s.def.maxWalls));
    s.sensors.reserve(static_cast<std::size_t>(s.def.maxSensors));
    // One entry per ordered pair of slots, so the table grows with the square of maxBodies: 16
    // bodies take 256 entries, 1000 take a million.
    s.pairImpact.assign(bodies * bodies, kNoImpactTime);
    s.wallImpact.assign(bodies, kNoImpactTime);
    s.wallImpactWith.assign(bodies, 0);
    s.candidates.reserve(static_cast<std::size_t>(s.def.maxWalls));
    s.changed.reserve(bodies);
    s.impacts.reserve(static_cast<std::size_t>(s.def.maxContactEvents));
    // Every pair of bodies and every body with every wall could touch at once.
    const std::size_t touchCapacity = static_cast<std::size_t>(s.def.maxContactEvents) + bodies;
    s.touching.reserve(touchCapacity);
    s.touchingBefore.reserve(touchCapacity);
    s.struck.reserve(touchCapacity);
    s.struckBefore.reserve(touchCapacity);
    const std::size_t overlapCapacity = static_cast<std::size_t>(s.def.maxTriggerEvents) + bodies;
    s.overlapping.reserve(overlapCapacity);
    s.overlappingBefore.reserve(overlapCapacity);
    s.contactEvents.reserve(static_cast<std::size_t>(s.def.maxContactEvents));
    s.triggerEvents.reserve(static_cast<std::size_t>(s.def.maxTriggerEvents));
}

World::~World() = default;
// A moved-from World has no state, and the methods use state_ without a check, so it may only be
// destroyed or assigned to.
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

// Returns a default id when no slot is free or one of the vectors is not finite. Other odd values
// are replaced instead: a mass of 0 or less becomes 1, and an inertia factor of 0 or less becomes
// 0.4, that of a solid sphere.
BodyId World::CreateBody(const BodyDef& def)
{
    WorldState& s = *state_;
    if (s.freeSlots.empty() || !Finite(def.position) || !Finite(def.velocity) || !Finite(def.angularVelocity))
        return {};
    const std::uint32_t slot = s.freeSlots.back();
    s.freeSlots.pop_back();
    BodyState& body = s.bodies[slot];
    // The generation outlives the reset below, so the id of the slot's previous body does not
    // equal the new one.
    const std::uint32_t generation = body.generation + 1;
    body = BodyState{};
    body.generation = generation;
    body.alive = true;
    body.position = def.position;
    body.rotation = glm::normalize(def.rotation);
    body.velocity = def.velocity;
    body.angularVelocity = def.angularVelocity;
    body.radius = NonNegative(def.radius);
    body.mass = def.mass > 0.0f ? def.mass : 1.0f;
    body.kinematic = def.kinematic;
    body.inverseMass = def.kinematic ? 0.0f : 1.0f / body.mass;
    body.inertiaFactor = def.inertiaFactor > 0.0f ? def.inertiaFactor : 0.4f;
    body.linearDamping = NonNegative(def.linearDamping);
    body.angularDamping = NonNegative(def.angularDamping);
    body.maxAngularSpeed = NonNegative(def.maxAngularSpeed);
    body.restitution = std::clamp(def.restitution, 0.0f, 1.0f);
    body.cloth = def.cloth;
    body.constraints = def.constraints;
    body.gravity = def.gravity;
    body.collider = def.collider;
    body.enabled = def.enabled;
    body.awake = def.awake;
    body.canSleep = def.canSleep;
    body.sleepSpeed = NonNegative(def.sleepSpeed);
    body.sleepTime = NonNegative(def.sleepTime);
    body.layer = ClampLayer(def.layer);
    body.userKey = def.userKey;
    body.teleported = true;
    s.mayOverlap = true;
    // Keeps active sorted by slot, so loops over it do not depend on the order in which slots were
    // filled, and DestroyBody can find its entry by binary search.
    s.active.insert(std::lower_bound(s.active.begin(), s.active.end(), static_cast<int>(slot)),
                    static_cast<int>(slot));
    return BodyId{slot, generation};
}

void World::DestroyBody(BodyId id)
{
    WorldState& s = *state_;
    BodyState* body = s.Find(id);
    if (!body)
        return;
    body->alive = false;
    const int slot = static_cast<int>(id.index);
    s.active.erase(std::lower_bound(s.active.begin(), s.active.end(), slot));
    s.freeSlots.push_back(id.index);
    // The slot may come back for another body: forget its contacts without reporting them.
    auto involves = [slot](std::uint64_t key) {
        // The other side is compared only when it is a body; a collider of another kind may carry
        // the same number and must keep its contacts.
        return KeySlot(key) == slot || (KeyOtherKind(key) == KeyKind::Body && KeyOther(key) == slot);
    };
    std::erase_if(s.touchingBefore, involves);
    std::erase_if(s.struckBefore, involves);
    std::erase_if(s.overlappingBefore,
                  [&](std::uint64_t key) { return static_cast<int>(key & 0xffffffffu) == slot; });
}

bool World::IsValid(BodyId id) const
{
    return state_->Find(id) != nullptr;
}
int World::BodyCount() const
{
    return static_cast<int>(state_->active.size());
}

// Defines one getter per line: an id that finds a body gives the expression, any other id the
// fallback. Some fallbacks are also ordinary values, such as layer 0 or a position at the origin,
// so ask IsValid where the difference matters.
#define PELLUCOR_READ(Type, Name, expression, fallback)                                                      \
    Type World::Name(BodyId id) const                                                                        \
    {                                                                                                        \
        const BodyState* body = state_->Find(id);                                                            \
        return body ? (expression) : (fallback);                                                             \
    }
PELLUCOR_READ(Vec3, Position, body->position, Vec3{0.0f})
PELLUCOR_READ(Quat, Rotation, body->rotation, Quat(1.0f, 0.0f, 0.0f, 0.0f))
PELLUCOR_READ(Vec3, Velocity, body->velocity, Vec3{0.0f})
PELLUCOR_READ(Vec3, AngularVelocity, body->angularVelocity, Vec3{0.0f})
PELLUCOR_READ(float, Radius, body->radius, 0.0f)
PELLUCOR_READ(float, Mass, body->mass, 0.0f)
PELLUCOR_READ(std::int64_t, UserKey, body->userKey, 0)
PELLUCOR_READ(int, Layer, body->layer, 0)
PELLUCOR_READ(bool, IsAwake, body->awake, false)
PELLUCOR_READ(bool, IsKinematic, body->kinematic, false)
PELLUCOR_READ(bool, IsEnabled, body->enabled, false)
PELLUCOR_READ(int, HeldByHole, body->heldByHole, -1)
PELLUCOR_READ(bool, UsesGravity, body->gravity, false)
PELLUCOR_READ(Constraints, GetConstraints, body->constraints, kFreeBody)
#undef PELLUCOR_READ

void World::SetPosition(BodyId id, Vec3 position)
{
    // A position that is not finite leaves everything as it was. Otherwise the body also leaves
    // the hole that held it, and it is woken unless it is kinematic.
    if (BodyState* body = state_->Find(id); body && Finite(position)) {
        state_->mayOverlap = true;
        body->position = position;
        body->heldByHole = -1;
        body->teleported = true;
        if (!body->kinematic)
            Wake(*body);
    }
}

void World::SetRotation(BodyId id, Quat rotation)
{
    // A zero quaternion names no rotation and has no length to divide by, so it is ignored.
    // Turning a body does not wake it.
    if (BodyState* body = state_->Find(id); body && Finite(rotation) && glm::dot(rotation, rotation) > 0.0f)
        body->rotation = glm::normalize(rotation);
}

void World::SetVelocity(BodyId id, Vec3 velocity)
{
    if (BodyState* body = state_->Find(id); body && Finite(velocity)) {
        body->velocity = velocity;
        Wake(*body);
    }
}

void World::SetAngularVelocity(BodyId id, Vec3 angularVelocity)
{
    if (BodyState* body = state_->Find(id); body && Finite(angularVelocity)) {
        body->angularVelocity = angularVelocity;
        Wake(*body);
    }
}

void World::SetMass(BodyId id, float mass)
{
    // Zero, negative and NaN masses are ignored, so SetKinematic can divide by the stored mass. A
    // kinematic body takes the new mass but keeps an inverse mass of 0.
    if (BodyState* body = state_->Find(id); body && mass > 0.0f) {
        body->mass = mass;
        body->inverseMass = body->kinematic ? 0.0f : 1.0f / mass;
    }
}

void World::SetRadius(BodyId id, float radius)
{
    if (BodyState* body = state_->Find(id)) {
        state_->mayOverlap = true;
        body->radius = NonNegative(radius);
        body->teleported = true;
    }
}

void World::SetDamping(BodyId id, float linear, float angular)
{
    if (BodyState* body = state_->Find(id)) {
        body->linearDamping = NonNegative(linear);
        body->angularDamping = NonNegative(angular);
    }
}

void World::SetMaxAngularSpeed(BodyId id, float radiansPerSecond)
{
    if (BodyState* body = state_->Find(id))
        body->maxAngularSpeed = NonNegative(radiansPerSecond);
}

void World::SetRestitution(BodyId id, float restitution)
{
    if (BodyState* body = state_->Find(id))
        body->restitution = std::clamp(restitution, 0.0f, 1.0f);
}

void World::SetCloth(BodyId id, ClothModel cloth)
{
    if (BodyState* body = state_->Find(id))
        body->cloth = cloth;
}

// An inverse mass of 0 keeps impulses from changing the velocity, while mass keeps its value for
// the way back: with mass 2 the inverse goes from 0.5 to 0 and later to 0.5 again. Turning
// kinematic also stops the body, so a velocity meant for it must be set afterwards.
void World::SetKinematic(BodyId id, bool kinematic)
{
    if (BodyState* body = state_->Find(id)) {
        body->kinematic = kinematic;
        body->inverseMass = kinematic ? 0.0f : 1.0f / body->mass;
        if (kinematic) {
            body->velocity = Vec3{0.0f};
            body->angularVelocity = Vec3{0.0f};
        }
        Wake(*body);
    }
}

void World::SetGravity(BodyId id, bool gravity)
{
    if (BodyState* body = state_->Find(id)) {
        body->gravity = gravity;
        Wake(*body);
    }
}

void World::SetColliderEnabled(BodyId id, bool collider)
{
    if (BodyState* body = state_->Find(id)) {
        // Switching the collider on can leave the body inside another shape at once, although
        // nothing has moved.
        state_->mayOverlap = true;
        body->collider = collider;
        body->teleported = true;
        Wake(*body);
    }
}

void World::SetEnabled(BodyId id, bool enabled)
{
    if (BodyState* body = state_->Find(id)) {
        state_->mayOverlap = true;
        body->enabled = enabled;
        body->teleported = true;
        Wake(*body);
    }
}

void World::SetConstraints(BodyId id, Constraints constraints)
{
    if (BodyState* body = state_->Find(id))
        body->constraints = constraints;
}

void World::SetLayer(BodyId id, int layer)
{
    if (BodyState* body = state_->Find(id)) {
        state_->mayOverlap = true;
        body->layer = ClampLayer(layer);
        body->teleported = true;
    }
}

void World::SetUserKey(BodyId id, std::int64_t key)
{
    if (BodyState* body = state_->Find(id))
        body->userKey = key;
}

void World::SetSleepThreshold(BodyId id, float speed, float time)
{
    if (BodyState* body = state_->Find(id)) {
        body->sleepSpeed = NonNegative(speed);
        body->sleepTime = NonNegative(time);
    }
}

// Pending force and torque are dropped with the motion, so a push added before the sleep does not
// act after the next wake.
void World::Sleep(BodyId id)
{
    if (BodyState* body = state_->Find(id)) {
        body->velocity = Vec3{0.0f};
        body->angularVelocity = Vec3{0.0f};
        body->force = Vec3{0.0f};
        body->torque = Vec3{0.0f};
        body->awake = false;
    }
}

void World::WakeUp(BodyId id)
{
    if (BodyState* body = state_->Find(id))
        Wake(*body);
}

void World::AddForce(BodyId id, Vec3 force)
{
    if (BodyState* body = state_->Find(id); body && !body->kinematic && Finite(force)) {
        // Forces add up: two calls with 3 N leave 6 N pending. The velocity does not change here,
        // unlike in AddImpulse.
        body->force += force;
        Wake(*body);
    }
}

void World::AddTorque(BodyId id, Vec3 torque)
{
    if (BodyState* body = state_->Find(id); body && !body->kinematic && Finite(torque)) {
        body->torque += torque;
        Wake(*body);
    }
}

// Changes the velocity at once: 0.5 N·s on a body of mass 0.25 adds 2 m/s.
void World::AddImpulse(BodyId id, Vec3 impulse)
{
    if (BodyState* body = state_->Find(id); body && !body->kinematic && Finite(impulse)) {
        body->velocity += impulse * body->inverseMass;
        Wake(*body);
    }
}

void World::AddImpulseAtPoint(BodyId id, Vec3 impulse, Vec3 worldPoint)
{
    if (BodyState* body = state_->Find(id);
        body && !body->kinematic && Finite(impulse) && Finite(worldPoint)) {
        body->velocity += impulse * body->inverseMass;
        // The spin follows from the lever arm crossed with the impulse. An impulse of 1 along x,
        // applied 0.03 above the centre, gives an angular impulse of -0.03 about z; one aimed
        // through the centre gives none.
        body->angularVelocity += glm::cross(worldPoint - body->position, impulse) * body->InverseInertia();
        Wake(*body);
    }
}

void World::AddAngularImpulse(BodyId id, Vec3 angularImpulse)
{
    if (BodyState* body = state_->Find(id); body && !body->kinematic && Finite(angularImpulse)) {
        body->angularVelocity += angularImpulse * body->InverseInertia();
        Wake(*body);
    }
}

// CreateWalls returns one id per def, even for a wall it turns away, so front() exists. Each call
// rebuilds the whole grid, which makes a single CreateWalls call cheaper for many walls.
WallId World::CreateWall(const WallDef& def)
{
    return CreateWalls(std::span<const WallDef>(&def, 1)).front();
}

std::vector<WallId> World::CreateWalls(std::span<const WallDef> defs)
{
    WorldState& s = *state_;
    std::vector<WallId> ids;
    ids.reserve(defs.size());
    for (const WallDef& def : defs) {
        // Past the limit a default id fills the place, so each id still lines up with its def.
        if (s.walls.size() >= static_cast<std::size_t>(s.def.maxWalls)) {
            ids.push_back(WallId{});
            continue;
        }
        WallState wall;
        wall.def = def;
        wall.def.radius = NonNegative(def.radius);
        wall.def.restitution = std::clamp(def.restitution, 0.0f, 1.0f);
        wall.def.friction = NonNegative(def.friction);
        wall.def.layer = ClampLayer(def.layer);
        // The box includes the wall's thickness: from (0, 0) to (2, 0) with radius 0.1 it spans
        // (-0.1, -0.1) to (2.1, 0.1).
        wall.boundsMin = glm::min(def.a, def.b) - Vec2{wall.def.radius};
        wall.boundsMax = glm::max(def.a, def.b) + Vec2{wall.def.radius};
        s.walls.push_back(wall);
        ids.push_back(WallId{static_cast<std::uint32_t>(s.walls.size() - 1), 0});
    }
    std::vector<Vec2> lo, hi;
    lo.reserve(s.walls.size());
    hi.reserve(s.walls.size());
    // The grid is rebuilt from old and new walls in their stored order, so the numbers its queries
    // return are indices into walls.
    for (const WallState& w : s.walls) {
        lo.push_back(w.boundsMin);
        hi.push_back(w.boundsMax);
    }
    s.wallGrid.Build(lo, hi);
    return ids;
}

// Walls are added only up to the reserved count, so adding one does not move the others and the
// pointer stays good. An index out of range gives null.
const WallDef* World::Wall(WallId id) const
{
    return id.index < state_->walls.size() ? &state_->walls[id.index].def : nullptr;
}

void World::SetBed(const BedDef& def)
{
    BedDef bed = def;
    bed.layer = ClampLayer(def.layer);
    bed.restitution = std::clamp(def.restitution, 0.0f, 1.0f);
    for (HoleDef& hole : bed.holes) {
        hole.radius = NonNegative(hole.radius);
        hole.depth = NonNegative(hole.depth);
        hole.captureDepth = NonNegative(hole.captureDepth);
        hole.wallRestitution = std::clamp(hole.wallRestitution, 0.0f, 1.0f);
    }
    state_->bed = std::move(bed);
    // heldByHole is an index into the old list of holes and means nothing in the new one, so every
    // body is let go.
    for (int slot : state_->active)
        state_->bodies[static_cast<std::size_t>(slot)].heldByHole = -1;
}

const BedDef* World::Bed() const
{
    return state_->bed ? &*state_->bed : nullptr;
}

SensorId World::CreateSensor(const SensorDef& def)
{
    WorldState& s = *state_;
    if (s.sensors.size() >= static_cast<std::size_t>(s.def.maxSensors))
        return {};
    SensorDef sensor = def;
    sensor.layer = ClampLayer(def.layer);
    sensor.halfExtents = glm::max(def.halfExtents, Vec3{0.0f});
    s.sensors.push_back(sensor);
    return SensorId{static_cast<std::uint32_t>(s.sensors.size() - 1), 0};
}

const SensorDef* World::Sensor(SensorId id) const
{
    return id.index < state_->sensors.size() ? &state_->sensors[id.index] : nullptr;
}

// Wakes every body, since one at rest under the old gravity need not stay at rest under the new
// one.
void World::SetGravity(Vec3 gravity)
{
    state_->gravity = gravity;
    for (int slot : state_->active)
        Wake(state_->bodies[static_cast<std::size_t>(slot)]);
}

Vec3 World::Gravity() const
{
    return state_->gravity;
}

// Changes both masks, so the answer does not depend on which layer is named first. For layers 2
// and 5, mask 2 changes its bit for 5 and mask 5 its bit for 2; naming one layer twice switches
// collisions within it.
void World::SetLayerCollision(int layerA, int layerB, bool collide)
{
    const int a = ClampLayer(layerA);
    const int b = ClampLayer(layerB);
    if (collide) {
        state_->layerMasks[a] |= LayerBit(b);
        state_->layerMasks[b] |= LayerBit(a);
    } else {
        state_->layerMasks[a] &= ~LayerBit(b);
        state_->layerMasks[b] &= ~LayerBit(a);
    }
}

bool World::LayersCollide(int layerA, int layerB) const
{
    return state_->Collide(ClampLayer(layerA), ClampLayer(layerB));
}

// Reaches only the present bed: without one the cloth is dropped, and a later SetBed brings its
// own.
void World::SetCloth(const ClothDef& cloth)
{
    if (state_->bed)
        state_->bed->cloth = cloth;
}

void World::Step(float dt)
{
    StepWorld(*state_, dt);
}

std::span<const ContactEvent> World::ContactEvents() const
{
    return state_->contactEvents;
}
std::span<const TriggerEvent> World::TriggerEvents() const
{
    return state_->triggerEvents;
}
const StepStats& World::LastStepStats() const
{
    return state_->stats;
}

// Sums the energy of motion, spin and height over enabled bodies that are not kinematic. Only the
// vertical part of gravity counts, with height taken from the bed, or from 0 without one. Mass 2
// at speed 3 without spin, 0.5 above the bed under gravity -10, gives 9 + 10 = 19.
double World::MechanicalEnergy() const
{
    const WorldState& s = *state_;
    const double g = -static_cast<double>(s.gravity.y);
    const double floor = s.bed ? s.bed->height : 0.0;
    double energy = 0.0;
    for (int slot : s.active) {
        const BodyState& body = s.bodies[static_cast<std::size_t>(slot)];
        if (!body.enabled || body.kinematic)
            continue;
        const double m = body.mass;
        const double inertia = body.inertiaFactor * m * body.radius * body.radius;
        energy += 0.5 * m * glm::dot(body.velocity, body.velocity);
        energy += 0.5 * inertia * glm::dot(body.angularVelocity, body.angularVelocity);
        if (body.gravity)
            energy += m * g * (static_cast<double>(body.position.y) - floor);
    }
    return energy;
}

std::uint64_t World::StateHash() const
{
    // FNV-1a over the bit patterns, slot by slot.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    auto mixFloat = [&mix](float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        mix(&bits, sizeof bits);
    };
    for (int slot : state_->active) {
        const BodyState& body = state_->bodies[static_cast<std::size_t>(slot)];
        mix(&slot, sizeof slot);
        for (int i = 0; i < 3; ++i) {
            mixFloat(body.position[i]);
            mixFloat(body.velocity[i]);
            mixFloat(body.angularVelocity[i]);
        }
        mixFloat(body.rotation.w);
        mixFloat(body.rotation.x);
        mixFloat(body.rotation.y);
        mixFloat(body.rotation.z);
        // An awake, enabled body gives 3, and 7 while a hole holds it; which hole it is does not
        // enter the hash.
        const std::uint8_t flags = static_cast<std::uint8_t>((body.awake ? 1 : 0) | (body.enabled ? 2 : 0) |
                                                             (body.heldByHole >= 0 ? 4 : 0));
        mix(&flags, sizeof flags);
    }
    return hash;
}

} // namespace Pellucor::Physics
