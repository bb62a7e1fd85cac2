#pragma once

// Definitions of a physics world: ids, layers, materials and the structs that create bodies and static
// shapes. Units are metres, kilograms, seconds and radians; up is +y and the table lies in the x-z plane.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <compare>
#include <cstdint>
#include <vector>

namespace Pellucor::Physics {

using Vec3 = glm::vec3;
/// A point or direction of the horizontal plane: `x` is world x and `y` is world z.
using Vec2 = glm::vec2;
using Quat = glm::quat;

inline Vec2 ToPlane(Vec3 v)
{
    return {v.x, v.z};
}
inline Vec3 FromPlane(Vec2 p, float height)
{
    return {p.x, height, p.y};
}

constexpr int kLayerCount = 32;
/// One bit per layer.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer)
{
    return 1u << static_cast<unsigned>(layer);
}

/// A handle to something in a World. The generation tells a reused slot from the one it replaced, so a
/// stale id is refused instead of reaching another object.
template <class Tag>
struct Id
{
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;
    bool IsNull() const { return index == kNone; }
    friend auto operator<=>(const Id&, const Id&) = default;
};
using BodyId = Id<struct BodyTag>;
using WallId = Id<struct WallTag>;
using SensorId = Id<struct SensorTag>;

enum class ColliderKind : std::uint8_t
{
    None,
    Body,
    Wall,
    Bed,
    Sensor
};

/// Whatever a contact or a query met.
struct ColliderRef
{
    ColliderKind kind = ColliderKind::None;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    BodyId Body() const { return kind == ColliderKind::Body ? BodyId{index, generation} : BodyId{}; }
    WallId Wall() const { return kind == ColliderKind::Wall ? WallId{index, generation} : WallId{}; }
    SensorId Sensor() const
    {
        return kind == ColliderKind::Sensor ? SensorId{index, generation} : SensorId{};
    }
    friend bool operator==(const ColliderRef&, const ColliderRef&) = default;
};

/// How the cloth under a ball couples its spin and its motion.
enum class ClothModel : std::uint8_t
{
    /// Full sliding friction at the contact point: spin drives the ball and the ball drives its spin.
    /// Draw, follow and the cue ball's bend after a cut need it.
    TwoWay,
    /// The cloth brakes a ball that slides ahead of its roll and bleeds any spin that does not match the
    /// motion, but spin never speeds the ball up or turns it. An object ball keeps the line it was sent on.
    SpinFollowsMotion,
};

/// Axes a body may not move along or turn about (world axes).
enum Constraint : std::uint8_t
{
    kFreeBody = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezeAll = 0x3f,
};
using Constraints = std::uint8_t;

/// A sphere body: every ball, and the bot's proxy balls.
struct BodyDef
{
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};        ///< m/s
    Vec3 angularVelocity{0.0f}; ///< rad/s
    float radius = 0.11f;       ///< m
    float mass = 10.0f;         ///< kg
    /// Moment of inertia as a share of mass × radius²: 0.4 for a solid sphere.
    float inertiaFactor = 0.4f;
    float linearDamping = 0.0f;      ///< 1/s; each step scales velocity by 1 / (1 + damping × dt)
    float angularDamping = 0.0f;     ///< 1/s; the same for angular velocity
    float maxAngularSpeed = 1000.0f; ///< rad/s; longer angular velocities are cut to this at each step
    /// Restitution against other balls; a contact uses the mean of the two. Walls bring their own.
    float restitution = 0.95f;
    ClothModel cloth = ClothModel::SpinFollowsMotion;
    Constraints constraints = kFreeBody;
    bool kinematic = false; ///< moved only by the script; meets dynamic bodies as an immovable one
    bool gravity = true;
    bool collider = true; ///< false: moves, but meets nothing and no query finds it
    bool enabled = true;  ///< false: neither moves nor meets anything
    bool awake = true;
    bool canSleep = true;
    /// The body falls asleep once its linear speed and its surface speed (|ω| × radius) have stayed
    /// below `sleepSpeed` for `sleepTime`.
    float sleepSpeed = 0.005f; ///< m/s
    float sleepTime = 0.1f;    ///< s
    int layer = 0;             ///< 0..31
    std::int64_t userKey = 0;  ///< the game's own number for the body; the world never reads it
};

/// A static wall standing on the plane, infinitely tall: a segment of the horizontal plane from `a` to
/// `b`, thickened by `radius` (a capsule in plan). A segment of zero length is a round post. Cushion
/// noses, pocket jaws and pocket liners are walls.
struct WallDef
{
    Vec2 a{0.0f};
    Vec2 b{0.0f};
    float radius = 0.0f;       ///< m
    float restitution = 0.85f; ///< the wall alone sets the bounce of a contact with it
    /// Coulomb friction along the wall at the contact point; it trades speed along the wall for spin about
    /// the vertical axis, so side spin changes the rebound.
    float friction = 0.0f;
    int layer = 0;
    std::int64_t userKey = 0;
};

/// The sliding cloth under the balls.
struct ClothDef
{
    float slidingFriction = 0.4f;   ///< Coulomb coefficient at the contact point
    float rollingResistance = 0.0f; ///< deceleration of a rolling ball as a share of g
    /// Friction against spin about the vertical axis; the angular deceleration is
    /// spinFriction × g / (inertiaFactor × radius).
    float spinFriction = 0.0f;
};

/// A round hole in the bed (a pocket's drop).
struct HoleDef
{
    Vec2 centre{0.0f};
    float radius = 0.2f; ///< m; a ball whose centre is over the hole has no support
    float depth = 0.4f;  ///< m from the bed surface down to the hole's floor
    /// How far a ball must sink below its resting height before the hole holds it. A ball that crosses
    /// the hole faster than it can sink this far rides over and comes back up on the far side.
    float captureDepth = 0.03f;
    /// Bounce of a held ball against the inside of the hole.
    float wallRestitution = 0.2f;
};

/// The horizontal bed the balls roll on, with its holes.
struct BedDef
{
    float height = 0.0f; ///< world y of the surface
    ClothDef cloth;
    float restitution = 0.5f; ///< vertical bounce of a ball landing on the bed
    std::vector<HoleDef> holes;
    int layer = 0;
    std::int64_t userKey = 0;
};

enum class SensorShape : std::uint8_t
{
    Sphere,
    Box
};

/// A trigger volume: it meets nothing but reports the bodies that overlap it.
struct SensorDef
{
    SensorShape shape = SensorShape::Box;
    Vec3 centre{0.0f};
    Vec3 halfExtents{0.1f}; ///< m; for a sphere, x is the radius
    int layer = 0;
    std::int64_t userKey = 0;
};

/// Capacities are reserved when the world is made: a step never allocates.
struct WorldDef
{
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Two balls meet at this share of the sum of their radii (the distance the aim line draws).
    float contactSkin = 1.0f;
    int maxBodies = 64;
    int maxWalls = 256;
    int maxSensors = 32;
    int maxContactEvents = 1024;
    int maxTriggerEvents = 256;
    /// Impacts solved one by one in a step before the rest of it is solved all at once. Bounds the work
    /// of a tight rack or a ball wedged between two walls.
    int maxImpactsPerStep = 2048;
    /// Passes that push overlapping shapes apart after each step.
    int separationPasses = 4;
    float maxSeparationPerStep = 0.02f; ///< m per body and pass
    /// Shapes this close (m) count as touching for contact events.
    float touchSlop = 0.001f;
    /// Closing speeds (m/s) below this meet without a bounce, so resting balls do not chatter.
    float restitutionThreshold = 0.001f;
};

} // namespace Pellucor::Physics
