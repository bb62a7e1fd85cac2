#pragma once

// The table in its horizontal plane: a plane point's x is world x and its y is world z. Angles in degrees.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Pellucor::Game {

using Vec2 = glm::vec2;

inline Vec2 To2D(glm::vec3 p)
{
    return {p.x, p.z};
}
inline glm::vec3 To3D(Vec2 p, float height)
{
    return {p.x, height, p.y};
}

/// Divided by its length when that is above 0.00001, else zero.
Vec2 Normalized2D(Vec2 v);
/// The unsigned angle between two vectors, 0..180; 0 when either has (almost) no length.
float AngleBetween(Vec2 a, Vec2 b);
float Cross2D(Vec2 a, Vec2 b);

/// A half-line from a start point along a unit direction (zero for a direction of no length).
struct StraightRay2D
{
    StraightRay2D(Vec2 start, Vec2 direction);
    Vec2 m_start{0.0f};
    Vec2 m_direction{0.0f};
    /// The point lies on the half-line (within 0.03 degrees), or the test is degenerate.
    bool IsContain(Vec2 point) const;
};

struct LineSegment2D
{
    Vec2 m_start{0.0f};
    Vec2 m_end{0.0f};
    /// The ray's direction lies within the angle the segment spans from the ray's start.
    bool IsCut(const StraightRay2D& ray) const;
    std::optional<Vec2> CutPoint(const StraightRay2D& ray) const;
    /// `v` mirrored about the segment's direction: the bounce of a direction off this cushion.
    Vec2 ReflectVector(Vec2 v) const;
};

inline bool IsCut(const StraightRay2D& ray, const LineSegment2D& segment)
{
    return segment.IsCut(ray);
}

struct Circle
{
    std::string m_name;
    Vec2 m_center{0.0f};
    float m_radius = 0.0f;

    bool IsContain(Vec2 point) const;
    /// The polar angle of the point about the centre, 0..360.
    float AngleWithPoint(Vec2 point) const;
    Vec2 GetPointWithAngle(float angle) const;
    /// Where the ray enters the circle (slightly inside its radius), or none; none too for a ray that
    /// starts inside.
    std::optional<Vec2> CutPoint(const StraightRay2D& ray) const;
};

struct OverlapRange
{
    float m_min = 0.0f;
    float m_max = 0.0f;
    bool IsContain(float angle) const { return m_min <= angle && angle <= m_max; }
    bool IsMergeable(const OverlapRange& other) const;
    void MergeFrom(const OverlapRange& other);
    bool IsFullRound() const { return m_max - m_min >= 360.0f; }
    float GetNearestLimit(float angle) const;
};

/// The circles in ascending order of their centres' distance from `point` (a stable exchange sort).
std::vector<Circle> SortCirlcesByDistanceWithPoint(const std::vector<Circle>& circles, Vec2 point);

/// A cushion box's world centre and size, and which of its faces looks at the bed.
enum class CushionFace
{
    NegativeZ,
    PositiveZ,
    PositiveX,
    NegativeX
};
/// The line on which a ball's centre lies when it touches that face, pushed out by `ballRadius`.
LineSegment2D CushionLine(glm::vec3 centre, glm::vec3 size, CushionFace face, float ballRadius);

} // namespace Pellucor::Game
