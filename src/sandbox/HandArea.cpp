/*
 * Decides where a carried cue ball may go, using values only and keeping no state between calls.
 * ClampToArea turns a table point into a spot plus the rule that placed it, and AreaWord turns
 * that rule into its console word. SandboxSpotBlocked is a separate test of a spot against
 * recorded ball positions, with both sides of its comparison rounded through RoundTo2.
 */
#include "sandbox/HandArea.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::Sandbox {

AreaSpot ClampToArea(const Table::Area& area, float x, float z)
{
    const glm::vec3 c = area.centre;
    const glm::vec3 e = area.extents;
    const float left = c.x - e.x, right = c.x + e.x, bottom = c.z - e.z, top = c.z + e.z;
    // One side only: a point beside the area and above z = 0 is kept from going over the top edge, and
    // one below z = 0 from going under the bottom edge.
    const float sideZ = z >= 0.0f ? std::min(top, z) : std::max(bottom, z);
    if (x >= left && x <= right && z >= bottom && z <= top)
        return {AreaCase::Inside, glm::vec2{x, z}};
    // The x tests come before the z tests, so a point past a corner counts as Left or Right. With
    // x from -1 to 1 and z from -0.5 to 0.5, (-2, 0.8) gives Left at (-1, 0.5).
    if (x < left)
        return {AreaCase::Left, glm::vec2{left, sideZ}};
    if (x > right)
        return {AreaCase::Right, glm::vec2{right, sideZ}};
    if (z < bottom && x > left && x < right)
        return {AreaCase::Down, glm::vec2{x, bottom}};
    if (z > top && x > left && x < right)
        return {AreaCase::Up, glm::vec2{x, top}};
    return {};
}

const char* AreaWord(AreaCase rule, bool floor)
{
    switch (rule) {
    case AreaCase::Inside:
        return floor ? "FloorYes" : "Yes";
    case AreaCase::Left:
        return floor ? "FloorLeft" : "Left";
    case AreaCase::Right:
        return floor ? "FloorRight" : "Right";
    case AreaCase::Down:
        return floor ? "FloorDown" : "Down";
    case AreaCase::Up:
        return floor ? "FloorUp" : "Up";
    case AreaCase::None:
        break;
    }
    return "";
}

double RoundTo2(double value)
{
    // In the default rounding mode 0.125 becomes 12.5, then 12, and returns 0.12.
    return std::nearbyint(value * 100.0) / 100.0;
}

bool SandboxSpotBlocked(glm::vec2 spot, float y, std::span<const glm::vec3> ballPositions, float cueRadius,
                        float eightRadius)
{
    // Two radii of 0.05715 sum to 0.1143, rounded to 0.11, so the limit is 0.14. A distance of
    // 0.144 rounds to 0.14 and blocks; 0.146 rounds to 0.15 and does not.
    const double limit = RoundTo2(static_cast<double>(cueRadius) + static_cast<double>(eightRadius)) + 0.03;
    const glm::vec3 at{spot.x, y, spot.y};
    for (const glm::vec3& ball : ballPositions) {
        // A ball with a non-finite coordinate is skipped, even if only its y is bad.
        if (!std::isfinite(ball.x) || !std::isfinite(ball.y) || !std::isfinite(ball.z))
            continue;
        const glm::vec3 flat{ball.x, y, ball.z};
        // The small slack keeps a distance equal to the limit blocked despite binary rounding of
        // the sum.
        if (RoundTo2(static_cast<double>(glm::length(flat - at))) <= limit + 1e-9)
            return true;
    }
    return false;
}

} // namespace Pellucor::Sandbox
