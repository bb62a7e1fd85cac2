#pragma once

// The planner's small maths, with the conventions every formula of the computer opponent uses: angles in
// degrees, unsigned, and 0 when either vector has no length; a vector 0.00001 long or less normalises to
// zero; interpolation clamps its fraction to 0..1.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace Pellucor::Bot::Plan {

inline float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
/// `v` limited to lo..hi; lo wins when a template sets the two the wrong way round.
inline float Limit(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v)
{
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

inline glm::vec3 Normalized(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3{0.0f};
}

inline float Angle(glm::vec3 a, glm::vec3 b)
{
    const double denominator =
        std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
    if (denominator < 1e-15)
        return 0.0f;
    double cosine = static_cast<double>(glm::dot(a, b)) / denominator;
    cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

/// The same point at another height: the planner works in the plane of the ball centres.
inline glm::vec3 AtHeight(glm::vec3 p, float height)
{
    return {p.x, height, p.z};
}

/// A ball whose position is not a number (a broken capture) is no target: its scores would poison the sort.
inline bool IsFinite(glm::vec3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// Rounds halves to even, as the candidate keys do.
inline std::int64_t RoundKey(float v)
{
    const double rounded = std::nearbyint(static_cast<double>(v));
    return std::abs(rounded) < 9.0e18 ? static_cast<std::int64_t>(rounded) : 0;
}

/// "(x, y, z)" with two decimals, the form the log lines give a point in.
std::string FormatPoint(glm::vec3 p);

} // namespace Pellucor::Bot::Plan
