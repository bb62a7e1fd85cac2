#pragma once

// The world's insides, shared by its translation units. Not part of the public surface.

#include "engine/physics/Definitions.h"
#include "engine/physics/Events.h"
#include "engine/physics/WallGrid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Pellucor::Physics {

/// "No impact in this step" in the step's caches of impact times.
constexpr float kNoImpactTime = 3.0e38f;

struct BodyState
{
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 force{0.0f};
    Vec3 torque{0.0f};
    float radius = 0.0f;
    float mass = 0.0f;
    float inverseMass = 0.0f; ///< 0 for a kinematic body
    float inertiaFactor = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float maxAngularSpeed = 0.0f;
    float restitution = 0.0f;
    float sleepSpeed = 0.0f;
    float sleepTime = 0.0f;
    float sleepTimer = 0.0f;
    float startHeight = 0.0f; ///< y at the start of the step
    Vec2 startPlane{0.0f};    ///< plane position at the start of the step
    std::int64_t userKey = 0;
    std::uint32_t generation = 0;
    int layer = 0;
    int heldByHole = -1;
    ClothModel cloth = ClothModel::SpinFollowsMotion;
    Constraints constraints = kFreeBody;
    bool alive = false;
    bool kinematic = false;
    bool gravity = true;
    bool collider = true;
    bool enabled = true;
    bool awake = true;
    bool canSleep = true;
    bool supported = false; ///< resting on the bed or a hole's floor this step
    bool moving = false;    ///< moves during this step
    bool teleported = false;

    float InverseInertia() const
    {
        const float inertia = inertiaFactor * mass * radius * radius;
        return kinematic || inertia <= 0.0f ? 0.0f : 1.0f / inertia;
    }
};

struct WallState
{
    WallDef def;
    Vec2 boundsMin{0.0f};
    Vec2 boundsMax{0.0f};
};

/// One impact solved during the step, kept for the contact events.
struct ImpactRecord
{
    std::uint64_t key = 0;
    int order = 0; ///< position in the step, to keep the first impact of a pair
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< from the key's body toward the other
    Vec3 relativeVelocity{0.0f};
    float approachSpeed = 0.0f;
    Vec3 impulse{0.0f}; ///< on the key's body
};

struct WorldState
{
    WorldDef def;
    Vec3 gravity{0.0f};
    std::array<LayerMask, kLayerCount> layerMasks{};

    std::vector<BodyState> bodies; ///< one slot per possible body; size maxBodies
    std::vector<std::uint32_t> freeSlots;
    std::vector<int> active; ///< slots of living bodies, ascending
    std::vector<WallState> walls;
    WallGrid wallGrid;
    std::optional<BedDef> bed;
    std::vector<SensorDef> sensors;

    // Per step, sized once.
    std::vector<float> pairImpact; ///< maxBodies² times of impact (absolute within the step), upper half used
    std::vector<float> wallImpact;   ///< per slot: earliest impact with a wall or the held hole's rim
    std::vector<int> wallImpactWith; ///< per slot: the wall's index, or −1 − hole index for a hole's rim
    std::vector<int> candidates;     ///< walls near one body
    std::vector<int> changed;
    std::vector<ImpactRecord> impacts;
    std::vector<std::uint64_t> touching;
    std::vector<std::uint64_t> touchingBefore;
    std::vector<std::uint64_t> struck;       ///< keys with an impact in this step, sorted
    std::vector<std::uint64_t> struckBefore; ///< the same for the step before
    std::vector<std::uint64_t> overlapping;
    std::vector<std::uint64_t> overlappingBefore;
    std::vector<ContactEvent> contactEvents;
    std::vector<TriggerEvent> triggerEvents;
    StepStats stats;
    /// Whether the next step must look for overlaps: something was moved by hand, the last step fell back
    /// from exact impacts, or overlaps are still being pushed apart. Exact impacts leave none behind.
    bool mayOverlap = true;
    int stepsSinceSeparation = 0;

    bool Collide(int layerA, int layerB) const { return (layerMasks[layerA] & LayerBit(layerB)) != 0; }
    BodyState* Find(BodyId id)
    {
        if (id.index >= bodies.size())
            return nullptr;
        BodyState& body = bodies[id.index];
        return body.alive && body.generation == id.generation ? &body : nullptr;
    }
    const BodyState* Find(BodyId id) const { return const_cast<WorldState*>(this)->Find(id); }
    BodyId IdOf(int slot) const { return BodyId{static_cast<std::uint32_t>(slot), bodies[slot].generation}; }
    /// The hole under a plane point, or −1.
    int HoleUnder(Vec2 point) const;
    float ContactDistance(const BodyState& a, const BodyState& b) const
    {
        return def.contactSkin * (a.radius + b.radius);
    }
    /// Bodies that take part in collisions.
    bool Solid(const BodyState& body) const { return body.alive && body.enabled && body.collider; }
    bool MeetsBed(const BodyState& body) const
    {
        return bed && Solid(body) && Collide(body.layer, bed->layer);
    }
};

// Contact keys order the contacts of a step: the body's slot, then the kind of the other, then its index.
enum class KeyKind : std::uint64_t
{
    Body = 0,
    Wall = 1
};
inline std::uint64_t ContactKey(int slot, KeyKind kind, int other)
{
    return (static_cast<std::uint64_t>(slot) << 40) | (static_cast<std::uint64_t>(kind) << 32) |
           static_cast<std::uint32_t>(other);
}
inline int KeySlot(std::uint64_t key)
{
    return static_cast<int>(key >> 40);
}
inline KeyKind KeyOtherKind(std::uint64_t key)
{
    return static_cast<KeyKind>((key >> 32) & 0xff);
}
inline int KeyOther(std::uint64_t key)
{
    return static_cast<int>(key & 0xffffffffu);
}

void StepWorld(WorldState& state, float dt);
void ReportContacts(WorldState& state);
void ReportTriggers(WorldState& state);

} // namespace Pellucor::Physics
