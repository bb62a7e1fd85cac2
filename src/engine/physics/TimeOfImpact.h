#pragma once

// Times of impact of shapes that move in straight lines, the solver's one primitive. Each function gives
// the earliest time in [0, maxTime] at which the shapes touch while closing, or kNoImpact. Shapes that
// already overlap and still close meet at time 0; shapes that do not close never meet.

#include "engine/physics/Definitions.h"

namespace Pellucor::Physics {

constexpr float kNoImpact = -1.0f;
/// Closing speeds below this (m/s) count as resting: rounding after a solved impact must not bring the
/// same pair back at once.
constexpr float kMinClosingSpeed = 1e-6f;

/// Two spheres whose centres differ by `offset` (B − A) and whose velocities differ by `relativeVelocity`
/// (vB − vA) meet at centre distance `contactDistance`.
float SphereSphereImpact(Vec3 offset, Vec3 relativeVelocity, float contactDistance, float maxTime);

/// A circle of radius `radius` centred at `centre` moving with `velocity` in the plane meets the segment
/// from `a` to `b` (a capsule of radius 0; add the wall's radius to `radius`).
float CircleSegmentImpact(Vec2 centre, Vec2 velocity, float radius, Vec2 a, Vec2 b, float maxTime);

/// A point inside a circle of `ringRadius` about `ringCentre` reaches its rim while moving outward.
float LeaveCircleImpact(Vec2 point, Vec2 velocity, Vec2 ringCentre, float ringRadius, float maxTime);

/// The point of the segment from `a` to `b` nearest to `p`.
Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b);

} // namespace Pellucor::Physics
