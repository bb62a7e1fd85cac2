/*
 * Answers ray and sphere queries by testing each active body, each wall and, on request, each
 * sensor directly; the wall grid is not used. The helpers return the distance along the ray,
 * negative for a miss, and RayCast offers each result to one running nearest hit. Walls are solved
 * in the plane, while bodies, sensors and the bed use all three dimensions. Nothing in the world
 * is changed, and the results reflect the body positions at the time of the call.
 */
#include "engine/physics/TimeOfImpact.h"
#include "engine/physics/World.h"
#include "engine/physics/WorldState.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::Physics {
namespace {

// Distance along a unit ray to a sphere, or a negative value; a ray that starts inside misses it.
float RaySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius)
{
    // Solves t² + 2bt + c = 0, which holds only for a unit direction. From 5 away, straight at a
    // sphere of radius 1: b = -5, c = 24, disc = 1, so t = 5 - 1 = 4.
    const Vec3 offset = origin - centre;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f)
        return -1.0f;
    const float b = glm::dot(offset, direction);
    const float disc = b * b - c;
    // A positive b means that the ray heads away from the centre; a negative discriminant means
    // that its line passes beside the sphere.
    if (b > 0.0f || disc < 0.0f)
        return -1.0f;
    return -b - std::sqrt(disc);
}

// Distance along a ray whose plane part is `d2` (not unit) to a circle in the plane.
float RayCircle(Vec2 origin, Vec2 d2, Vec2 centre, float radius)
{
    const Vec2 offset = origin - centre;
    // The plane part is shorter than the ray when the ray is tilted; keeping `a` in the formula
    // makes the result a distance along the ray in space. With a plane part of 0.6 and a circle of
    // radius 0.5 centred 3.5 ahead: a = 0.36, b = -2.1, c = 12, t = (2.1 - 0.3) / 0.36 = 5, which
    // is 3 in the plane.
    const float a = glm::dot(d2, d2);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float b = glm::dot(offset, d2);
    // A vertical ray has no plane part and can never reach the circle; leaving here also avoids
    // dividing by zero.
    if (a <= 0.0f || c <= 0.0f || b > 0.0f)
        return -1.0f;
    const float disc = b * b - a * c;
    return disc < 0.0f ? -1.0f : (-b - std::sqrt(disc)) / a;
}

// Distance along the ray to a wall (a capsule standing on the plane), and the plane normal there.
float RayWall(Vec2 origin, Vec2 d2, const WallDef& wall, Vec2& normal)
{
    float best = -1.0f;
    const Vec2 edge = wall.b - wall.a;
    const float length = std::sqrt(glm::dot(edge, edge));
    // A ray that starts in or on the wall misses it, as with spheres.
    if (glm::dot(origin - ClosestPointOnSegment(origin, wall.a, wall.b),
                 origin - ClosestPointOnSegment(origin, wall.a, wall.b)) <= wall.radius * wall.radius)
        return -1.0f;
    // The straight sides come first. A wall whose ends coincide has no direction and is left to
    // the round ends below.
    if (length > 0.0f) {
        const Vec2 along = edge / length;
        Vec2 n{-along.y, along.x};
        float offset = glm::dot(origin - wall.a, n);
        // Turns the normal to the side of the origin, so one calculation serves both faces.
        if (offset < 0.0f) {
            n = -n;
            offset = -offset;
        }
        const float closing = -glm::dot(d2, n);
        if (closing > 0.0f) {
            // Distance to the near face divided by the approach per unit of ray: an offset of 2, a
            // radius of 0.5 and a closing of 0.6 give t = 2.5. The hit counts only if its foot
            // lies between the two ends.
            const float t = (offset - wall.radius) / closing;
            const float foot = glm::dot(origin + d2 * t - wall.a, along);
            if (foot >= 0.0f && foot <= length) {
                best = t;
                normal = n;
            }
        }
    }
    if (wall.radius > 0.0f) {
        for (Vec2 end : {wall.a, wall.b}) {
            const float t = RayCircle(origin, d2, end, wall.radius);
            // A negative `best` covers both no side hit and a side crossing behind the origin, so
            // any end hit ahead replaces it.
            if (t >= 0.0f && (best < 0.0f || t < best)) {
                best = t;
                normal = glm::normalize(origin + d2 * t - end);
            }
        }
    }
    return best;
}

// Slab test of a ray against a box; the ray must start outside.
float RayBox(Vec3 origin, Vec3 direction, Vec3 lo, Vec3 hi, Vec3& normal)
{
    // `enter` is the latest entry into a slab and `leave` the earliest exit; the ray is in the box
    // only between them.
    float enter = -1e30f;
    float leave = 1e30f;
    int axis = -1;
    float side = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (origin[i] < lo[i] || origin[i] > hi[i])
            inside = false;
        // Nearly parallel to this slab: dividing would blow up, and the ray stays either between
        // the two faces or outside them for its whole length.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i])
                return -1.0f;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / direction[i];
        float t1 = (hi[i] - origin[i]) / direction[i];
        // The sign of the outward normal: entering through the low face gives -1, through the high
        // face +1. For a slab from 1 to 3 and a ray from 5 going down, the times are 4 and 2; they
        // are swapped, and the normal points up the axis.
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
    }
    // The slabs must share an interval, and it must begin at or after the origin; a box behind the
    // ray has a negative entry.
    if (inside || axis < 0 || enter > leave || enter < 0.0f)
        return -1.0f;
    normal = Vec3{0.0f};
    normal[axis] = side;
    return enter;
}

} // namespace

std::optional<RayHit> World::RayCast(const RayCastInput& input) const
{
    const WorldState& s = *state_;
    const float length = std::sqrt(glm::dot(input.direction, input.direction));
    // The direction may have any length, but one too short to normalise gives no hit. The negated
    // comparison also turns away a NaN distance.
    if (length <= 1e-5f || !(input.maxDistance > 0.0f))
        return std::nullopt;
    const Vec3 d = input.direction / length;
    const Vec2 o2 = ToPlane(input.origin);
    const Vec2 d2 = ToPlane(d);
    std::optional<RayHit> best;
    // Keeps the nearest hit within range. Equal distances keep the earlier offer, so ties go to
    // bodies, then walls, the bed and sensors, and within a kind to the lower index.
    auto offer = [&](float t, ColliderRef ref, std::int64_t key, Vec3 normal) {
        if (t < 0.0f || t > input.maxDistance || (best && t >= best->distance))
            return;
        best = RayHit{ref, key, input.origin + d * t, normal, t};
    };
    for (int slot : s.active) {
        const BodyState& body = s.bodies[static_cast<std::size_t>(slot)];
        if (!s.Solid(body) || (input.layers & LayerBit(body.layer)) == 0 || s.IdOf(slot) == input.ignore)
            continue;
        const float t = RaySphere(input.origin, d, body.position, body.radius);
        if (t >= 0.0f)
            offer(t, ColliderRef{ColliderKind::Body, static_cast<std::uint32_t>(slot), body.generation},
                  body.userKey, glm::normalize(input.origin + d * t - body.position));
    }
    for (std::size_t w = 0; w < s.walls.size(); ++w) {
        const WallDef& wall = s.walls[w].def;
        if ((input.layers & LayerBit(wall.layer)) == 0)
            continue;
        // The ray is flattened to the plane, so its height does not matter for walls, and their
        // normals are horizontal.
        Vec2 n2{0.0f};
        const float t = RayWall(o2, d2, wall, n2);
        if (t >= 0.0f)
            offer(t, ColliderRef{ColliderKind::Wall, static_cast<std::uint32_t>(w), 0}, wall.userKey,
                  Vec3{n2.x, 0.0f, n2.y});
    }
    // Only a ray coming down from above the bed can hit it. From height 2 to a bed at 0.5 with d.y
    // = -0.6, t = -1.5 / -0.6 = 2.5. Where that point lies over a hole, the ray goes on.
    if (s.bed && (input.layers & LayerBit(s.bed->layer)) != 0 && d.y < 0.0f &&
        input.origin.y > s.bed->height) {
        const float t = (s.bed->height - input.origin.y) / d.y;
        if (s.HoleUnder(ToPlane(input.origin + d * t)) < 0)
            offer(t, ColliderRef{ColliderKind::Bed, 0, 0}, s.bed->userKey, Vec3{0.0f, 1.0f, 0.0f});
    }
    // Sensors compete with solid colliders for the nearest hit, so a sensor in front hides a body
    // behind it.
    if (input.hitSensors) {
        for (std::size_t k = 0; k < s.sensors.size(); ++k) {
            const SensorDef& sensor = s.sensors[k];
            if ((input.layers & LayerBit(sensor.layer)) == 0)
                continue;
            const ColliderRef ref{ColliderKind::Sensor, static_cast<std::uint32_t>(k), 0};
            if (sensor.shape == SensorShape::Sphere) {
                const float t = RaySphere(input.origin, d, sensor.centre, sensor.halfExtents.x);
                if (t >= 0.0f)
                    offer(t, ref, sensor.userKey, glm::normalize(input.origin + d * t - sensor.centre));
            } else {
                Vec3 normal{0.0f};
                const float t = RayBox(input.origin, d, sensor.centre - sensor.halfExtents,
                                       sensor.centre + sensor.halfExtents, normal);
                if (t >= 0.0f)
                    offer(t, ref, sensor.userKey, normal);
            }
        }
    }
    return best;
}

int World::OverlapSphere(Vec3 centre, float radius, std::span<ColliderRef> out, LayerMask layers,
                         bool includeSensors) const
{
    const WorldState& s = *state_;
    int count = 0;
    // Counting goes on after `out` is full, so a result above its size tells the caller that
    // entries were left out; an empty span just counts.
    auto add = [&](ColliderRef ref) {
        if (static_cast<std::size_t>(count) < out.size())
            out[static_cast<std::size_t>(count)] = ref;
        ++count;
    };
    // Results come as bodies by ascending slot, then walls and sensors by index. The bed is never
    // reported.
    for (int slot : s.active) {
        const BodyState& body = s.bodies[static_cast<std::size_t>(slot)];
        if (!s.Solid(body) || (layers & LayerBit(body.layer)) == 0)
            continue;
        const Vec3 offset = body.position - centre;
        const float reach = body.radius + radius;
        if (glm::dot(offset, offset) < reach * reach)
            add(ColliderRef{ColliderKind::Body, static_cast<std::uint32_t>(slot), body.generation});
    }
    const Vec2 c2 = ToPlane(centre);
    for (std::size_t w = 0; w < s.walls.size(); ++w) {
        const WallDef& wall = s.walls[w].def;
        if ((layers & LayerBit(wall.layer)) == 0)
            continue;
        // Walls are compared in the plane only, so the sphere's height has no effect on them. Here
        // too, mere touching is not an overlap.
        const Vec2 away = c2 - ClosestPointOnSegment(c2, wall.a, wall.b);
        const float reach = wall.radius + radius;
        if (glm::dot(away, away) < reach * reach)
            add(ColliderRef{ColliderKind::Wall, static_cast<std::uint32_t>(w), 0});
    }
    if (includeSensors) {
        for (std::size_t k = 0; k < s.sensors.size(); ++k) {
            const SensorDef& sensor = s.sensors[k];
            if ((layers & LayerBit(sensor.layer)) == 0)
                continue;
            bool hit;
            if (sensor.shape == SensorShape::Sphere) {
                const Vec3 offset = centre - sensor.centre;
                const float reach = sensor.halfExtents.x + radius;
                hit = glm::dot(offset, offset) < reach * reach;
            } else {
                // The nearest point of the box to the centre decides; a centre inside the box is
                // its own nearest point, at distance zero.
                const Vec3 nearest = glm::clamp(centre, sensor.centre - sensor.halfExtents,
                                                sensor.centre + sensor.halfExtents);
                hit = glm::dot(centre - nearest, centre - nearest) < radius * radius;
            }
            if (hit)
                add(ColliderRef{ColliderKind::Sensor, static_cast<std::uint32_t>(k), 0});
        }
    }
    return count;
}

} // namespace Pellucor::Physics
