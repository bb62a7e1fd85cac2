#include "engine/physics/TimeOfImpact.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::Physics {
namespace {

// The smaller root of a t² + 2 b t + c = 0 for closing shapes (b < 0) outside contact (c > 0), written as
// c / (−b + √disc) so that it stays exact when a is tiny.
float ApproachRoot(float a, float b, float c)
{
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return kNoImpact;
    const float denominator = -b + std::sqrt(disc);
    return denominator > 0.0f ? c / denominator : kNoImpact;
}

float Within(float t, float maxTime)
{
    return t >= 0.0f && t <= maxTime ? t : kNoImpact;
}

float Earliest(float first, float second)
{
    if (first < 0.0f)
        return second;
    if (second < 0.0f)
        return first;
    return first < second ? first : second;
}

template <class V>
float PointImpact(V offset, V velocity, float distance, float maxTime)
{
    const float b = glm::dot(offset, velocity);
    const float lengthSquared = glm::dot(offset, offset);
    if (b >= 0.0f || b * b <= kMinClosingSpeed * kMinClosingSpeed * lengthSquared)
        return kNoImpact;
    const float c = lengthSquared - distance * distance;
    if (c <= 0.0f)
        return 0.0f;
    return Within(ApproachRoot(glm::dot(velocity, velocity), b, c), maxTime);
}

} // namespace

float SphereSphereImpact(Vec3 offset, Vec3 relativeVelocity, float contactDistance, float maxTime)
{
    return PointImpact(offset, relativeVelocity, contactDistance, maxTime);
}

float CircleSegmentImpact(Vec2 centre, Vec2 velocity, float radius, Vec2 a, Vec2 b, float maxTime)
{
    // The first touch is either on the segment's side or on one of its ends. A side hit counts only if the
    // foot lies within the segment then; an end hit is always a touch, and if the side was touched first
    // the side's time is the earlier one.
    float best = PointImpact(a - centre, -velocity, radius, maxTime);
    const Vec2 edge = b - a;
    const float length = std::sqrt(glm::dot(edge, edge));
    if (length <= 0.0f)
        return best;
    best = Earliest(best, PointImpact(b - centre, -velocity, radius, maxTime));

    const Vec2 along = edge / length;
    const Vec2 normal{-along.y, along.x};
    const float signedDistance = glm::dot(centre - a, normal);
    const float side = signedDistance >= 0.0f ? 1.0f : -1.0f;
    const float distance = signedDistance * side;
    const float closing = -glm::dot(velocity, normal) * side;
    if (closing <= kMinClosingSpeed)
        return best;
    const float t = distance <= radius ? 0.0f : (distance - radius) / closing;
    if (t > maxTime)
        return best;
    const float foot = glm::dot(centre + velocity * t - a, along);
    if (foot < 0.0f || foot > length)
        return best;
    return Earliest(best, t);
}

float LeaveCircleImpact(Vec2 point, Vec2 velocity, Vec2 ringCentre, float ringRadius, float maxTime)
{
    const Vec2 offset = point - ringCentre;
    const float a = glm::dot(velocity, velocity);
    const float b = glm::dot(offset, velocity);
    const float lengthSquared = glm::dot(offset, offset);
    if (a <= 0.0f)
        return kNoImpact;
    const float c = lengthSquared - ringRadius * ringRadius;
    if (c >= 0.0f)
        return b > kMinClosingSpeed * std::sqrt(lengthSquared) ? 0.0f : kNoImpact;
    // The larger root: the point is inside, so it leaves after the time of the (past) entry.
    const float t = (-b + std::sqrt(b * b - a * c)) / a;
    return Within(t, maxTime);
}

Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 edge = b - a;
    const float lengthSquared = glm::dot(edge, edge);
    if (lengthSquared <= 0.0f)
        return a;
    float t = glm::dot(p - a, edge) / lengthSquared;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + edge * t;
}

} // namespace Pellucor::Physics
