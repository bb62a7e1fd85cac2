#include "bot/planning/PathClearance.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Bot {
namespace {

struct Sweep
{
    glm::vec3 from{0.0f}; ///< the first probe, past the skip
    glm::vec3 to{0.0f};
    int n = 1;
    float probeRadius = 0.0f;

    glm::vec3 Probe(int i) const
    {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
        return from + (to - from) * t;
    }
};

// The overlap test of the physics queries: strictly closer than the sum of the radii.
bool Overlaps(glm::vec3 probe, float probeRadius, const BotBall& ball)
{
    const glm::vec3 offset = ball.position - probe;
    const float reach = ball.radius + probeRadius;
    return glm::dot(offset, offset) < reach * reach;
}

bool Blocks(const Sweep& sweep, const BotBall& ball)
{
    // The probes lie on the segment from..to at t = i/n. Solve for the t where the probe centre is within
    // reach of the ball (in double, widened a little), then test only the probes in and next to that range
    // with the exact overlap test, so rounding can neither add nor lose a hit.
    const glm::dvec3 d = glm::dvec3(sweep.to) - glm::dvec3(sweep.from);
    const glm::dvec3 f = glm::dvec3(sweep.from) - glm::dvec3(ball.position);
    const double reach = (static_cast<double>(ball.radius) + sweep.probeRadius) * (1.0 + 1e-4) + 1e-5;
    const double a = glm::dot(d, d);
    const double b = 2.0 * glm::dot(d, f);
    const double c = glm::dot(f, f) - reach * reach;
    int first = 0, last = sweep.n;
    if (a > 0.0) {
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant < 0.0)
            return false;
        const double root = std::sqrt(discriminant);
        const double t1 = (-b - root) / (2.0 * a);
        const double t2 = (-b + root) / (2.0 * a);
        if (t2 < 0.0 || t1 > 1.0)
            return false;
        // Limited in double before the conversion: a position that is not a number scans every probe (and
        // finds nothing) rather than converting garbage to an index.
        double lo = std::floor(t1 * sweep.n) - 1.0;
        double hi = std::ceil(t2 * sweep.n) + 1.0;
        lo = lo > 0.0 ? std::min(lo, static_cast<double>(sweep.n)) : 0.0;
        hi = hi < static_cast<double>(sweep.n) ? std::max(hi, 0.0) : static_cast<double>(sweep.n);
        first = static_cast<int>(lo);
        last = static_cast<int>(hi);
    } else if (c > 0.0) {
        return false; // all probes sit on one point, out of reach
    } else {
        last = 0;
    }
    for (int i = first; i <= last; ++i)
        if (Overlaps(sweep.Probe(i), sweep.probeRadius, ball))
            return true;
    return false;
}

} // namespace

bool IsPathClear(const BotTable& table, glm::vec3 start, glm::vec3 end, float radius,
                 std::optional<int> ignoreA, std::optional<int> ignoreB)
{
    const float length = glm::length(end - start);
    if (length <= 0.001f)
        return true;
    const float skip = std::min(0.18f * radius, 0.06f);
    Sweep sweep;
    sweep.from = start + skip * (end - start) / length;
    sweep.to = end;
    // A radius of zero or less (a broken table value) would ask for endless probes: cap the count.
    const float count = std::ceil(std::max(0.0f, length - skip) / (0.9f * radius));
    sweep.n = count >= 1.0f ? (count < 1.0e6f ? static_cast<int>(count) : 1000000) : 1;
    sweep.probeRadius = std::max(0.0f, 0.82f * radius);
    for (const BotBall& ball : table.inPlay) {
        if (ball.index == ignoreA || ball.index == ignoreB)
            continue;
        if (Blocks(sweep, ball))
            return false;
    }
    return true;
}

} // namespace Pellucor::Bot
