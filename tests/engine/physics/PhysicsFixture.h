#pragma once

#include "engine/physics/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Pellucor::Physics::Testing {

constexpr float kDt = 0.02f;
constexpr float kRadius = 0.11f;
constexpr float kG = 9.81f;

inline float Degrees(float radians)
{
    return radians * 180.0f / std::numbers::pi_v<float>;
}
inline float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
/// Unsigned angle between two plane directions, in degrees.
inline float AngleBetween(Vec2 a, Vec2 b)
{
    const float c = glm::dot(a, b) / std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    return Degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
}

/// A ball at rest on the bed (or floating, without one).
inline BodyDef Ball(Vec3 position, ClothModel cloth = ClothModel::SpinFollowsMotion)
{
    BodyDef def;
    def.position = position;
    def.radius = kRadius;
    def.cloth = cloth;
    return def;
}

/// A world with a bed of plain cloth and no holes, and no damping anywhere: closed forms hold exactly.
inline World ClothWorld(float slidingFriction = 0.4f, float rollingResistance = 0.0f)
{
    World world;
    BedDef bed;
    bed.cloth.slidingFriction = slidingFriction;
    bed.cloth.rollingResistance = rollingResistance;
    world.SetBed(bed);
    return world;
}

/// A world without gravity or bed: balls fly free.
inline World FreeWorld(float contactSkin = 1.0f)
{
    WorldDef def;
    def.gravity = Vec3{0.0f};
    def.contactSkin = contactSkin;
    return World(def);
}

} // namespace Pellucor::Physics::Testing
