#pragma once

#include "engine/physics/Definitions.h"

namespace Pellucor::Physics {

struct RayCastInput
{
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; ///< need not be unit; a zero direction hits nothing
    float maxDistance = 100.0f;       ///< m
    LayerMask layers = kAllLayers;
    bool hitSensors = false;
    BodyId ignore; ///< a body the ray passes through (the ray's own ball)
};

struct RayHit
{
    ColliderRef collider;
    std::int64_t userKey = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< unit, pointing back toward the ray
    float distance = 0.0f;
};

} // namespace Pellucor::Physics
