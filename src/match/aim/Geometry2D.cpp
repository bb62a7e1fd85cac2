/*
 * Supplies the plane geometry behind aiming: rays cut against cushion lines and ball circles,
 * bounces, angle ranges and sorting by distance. The cue ball is treated as a point, so
 * CushionLine moves each cushion out by a ball radius and callers pass circles of two radii; a cut
 * is then the cue ball's centre at contact. Both cut tests rely on AngleBetween, whose result of 0
 * for vectors of almost no length decides their degenerate cases.
 */
#include "match/aim/Geometry2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Pellucor::Game {

Vec2 Normalized2D(Vec2 v)
{
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Vec2{0.0f};
}

float AngleBetween(Vec2 a, Vec2 b)
{
    const double denominator =
        std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
    if (denominator < 1e-15)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

float Cross2D(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

StraightRay2D::StraightRay2D(Vec2 start, Vec2 direction)
    : m_start(start), m_direction(Normalized2D(direction))
{}

bool StraightRay2D::IsContain(Vec2 point) const
{
    const Vec2 toPoint = point - m_start;
    if (toPoint == Vec2{0.0f} || m_direction == Vec2{0.0f})
        return true;
    // The tolerance is an angle, so the sideways slack grows with distance: about 0.0005 at
    // distance 1. A point behind the start gives 180 degrees and fails.
    return AngleBetween(m_direction, toPoint) < 0.03f;
}

bool LineSegment2D::IsCut(const StraightRay2D& ray) const
{
    const Vec2 a = m_start - ray.m_start;
    const Vec2 b = m_end - ray.m_start;
    const bool degenerate = a == Vec2{0.0f} || b == Vec2{0.0f};
    const float span = degenerate ? 0.001f : AngleBetween(a, b) + 0.001f;
    // The two angles add up to the span only when the ray points between the ends. With ends at 30
    // and -40 degrees, a ray at 0 gives 70 against 70 and cuts, while a ray at 50 gives 20 + 90
    // and misses. The extra 0.001 absorbs rounding.
    return AngleBetween(ray.m_direction, a) + AngleBetween(ray.m_direction, b) <= span;
}

std::optional<Vec2> LineSegment2D::CutPoint(const StraightRay2D& ray) const
{
    if (!IsCut(ray))
        return std::nullopt;
    const Vec2 along = m_end - m_start;
    const float denominator = Cross2D(ray.m_direction, along);
    if (denominator == 0.0f)
        return std::nullopt;
    // Crossing with `along` removes the unknown position on the segment and leaves the distance
    // along the ray. From (0, 0) towards (1, 0), the segment (2, -1) to (2, 1) gives 4 / 2 = 2.
    const float t = Cross2D(m_start - ray.m_start, along) / denominator;
    return ray.m_start + ray.m_direction * t;
}

Vec2 LineSegment2D::ReflectVector(Vec2 v) const
{
    const Vec2 a = m_end - m_start;
    const float aa = glm::dot(a, a);
    const Vec2 projection = aa < FLT_MIN ? Vec2{0.0f} : a * (glm::dot(v, a) / aa);
    // The part along the segment is kept and the part across it is flipped: (1, 1) off a segment
    // along x becomes (1, -1). A segment of no length sends the vector straight back.
    return 2.0f * projection - v;
}

bool Circle::IsContain(Vec2 point) const
{
    return glm::length(point - m_center) <= m_radius;
}

float Circle::AngleWithPoint(Vec2 point) const
{
    const float angle = AngleBetween({1.0f, 0.0f}, point - m_center);
    // AngleBetween is unsigned, so the lower half is mirrored: a point straight below the centre
    // measures 90 and becomes 270.
    return point.y < m_center.y ? 360.0f - angle : angle;
}

Vec2 Circle::GetPointWithAngle(float angle) const
{
    const float a = angle * 0.017453292f;
    return m_center + Vec2{std::cos(a), std::sin(a)} * m_radius;
}

std::optional<Vec2> Circle::CutPoint(const StraightRay2D& ray) const
{
    const Vec2 d = Normalized2D(ray.m_direction);
    const Vec2 foot = ray.m_start + d * glm::dot(d, m_center - ray.m_start);
    const float h = glm::length(foot - m_center);
    // Balls meet slightly inside two radii, at the distance the solver uses for ball-to-ball contact.
    float effective = m_radius - 0.010092f * m_radius;
    if (effective <= 0.0f)
        effective = 0.1f * m_radius;
    if (h > effective)
        return std::nullopt;
    // Half the chord is stepped back from the foot to reach the near side. For a ray along x from
    // the origin, centre (5, 0.6) and radius 1, h is 0.6 and the entry lies at x of about 4.21.
    const Vec2 entry = foot - d * std::sqrt(std::max(0.0f, effective * effective - h * h));
    if (!ray.IsContain(entry))
        return std::nullopt;
    return entry;
}

bool OverlapRange::IsMergeable(const OverlapRange& other) const
{
    return IsContain(other.m_min) || IsContain(other.m_max) || other.IsContain(m_min) ||
           other.IsContain(m_max);
}

void OverlapRange::MergeFrom(const OverlapRange& other)
{
    // Any gap between the ranges is swallowed: 0..10 with 50..60 becomes 0..60. Check IsMergeable
    // first.
    m_min = std::min(m_min, other.m_min);
    m_max = std::max(m_max, other.m_max);
}

float OverlapRange::GetNearestLimit(float angle) const
{
    return std::abs(angle - m_min) < std::abs(angle - m_max) ? m_min : m_max;
}

std::vector<Circle> SortCirlcesByDistanceWithPoint(const std::vector<Circle>& circles, Vec2 point)
{
    std::vector<Circle> sorted = circles;
    std::vector<float> distance;
    distance.reserve(sorted.size());
    for (const Circle& c : sorted)
        distance.push_back(glm::length(c.m_center - point));
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size(); ++j)
            if (distance[i] > distance[j]) {
                // Both arrays are swapped together so that an index keeps naming the same circle
                // and its distance.
                std::swap(distance[i], distance[j]);
                std::swap(sorted[i], sorted[j]);
            }
    return sorted;
}

LineSegment2D CushionLine(glm::vec3 p, glm::vec3 s, CushionFace face, float r)
{
    switch (face) {
    case CushionFace::NegativeZ:
        // A box at z 2 with depth 0.5 and a ball radius of 0.1 puts the line at 2 - 0.25 - 0.1 =
        // 1.65. It is as long as the box.
        return {{p.x - s.x / 2, p.z - s.z / 2 - r}, {p.x + s.x / 2, p.z - s.z / 2 - r}};
    case CushionFace::PositiveZ:
        return {{p.x - s.x / 2, p.z + s.z / 2 + r}, {p.x + s.x / 2, p.z + s.z / 2 + r}};
    case CushionFace::PositiveX:
        return {{p.x + s.x / 2 + r, p.z - s.z / 2}, {p.x + s.x / 2 + r, p.z + s.z / 2}};
    case CushionFace::NegativeX:
        return {{p.x - s.x / 2 - r, p.z - s.z / 2}, {p.x - s.x / 2 - r, p.z + s.z / 2}};
    }
    return {};
}

} // namespace Pellucor::Game
