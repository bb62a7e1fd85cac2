#pragma once

// The older in-hand rules of the sandbox and the prototypes, as functions on values. Metres; the table
// plane is world x and z.

#include "match/table/TableLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>

namespace Pellucor::Sandbox {

/// Which rule of the older clamp placed the spot.
enum class AreaCase
{
    Inside,
    Left,
    Right,
    Down,
    Up,
    /// On an x edge and outside in z: no rule holds and no new spot comes.
    None,
};

struct AreaSpot
{
    AreaCase rule = AreaCase::None;
    std::optional<glm::vec2> spot; ///< (x, z)
};

/// The older clamp into an area: inside (edges included) the point itself; left or right of it the x edge,
/// with z limited on one side only, chosen by the sign of the point's z; below or above it within its x
/// range (strictly) the z edge.
AreaSpot ClampToArea(const Table::Area& area, float x, float z);

/// The console word of a rule ("Yes", "Left", ...), with "Floor" before it for the floor area; empty for
/// none.
const char* AreaWord(AreaCase rule, bool floor);

/// Rounds to 2 decimal places, halves to even.
double RoundTo2(double value);

/// The sandbox's clearance after a foul: blocked when a recorded ball lies, to 2 decimal places, within
/// (the cue ball's radius + the 8-ball's, to 2 decimals) + 0.03 of the spot, both taken at `y`.
bool SandboxSpotBlocked(glm::vec2 spot, float y, std::span<const glm::vec3> ballPositions, float cueRadius,
                        float eightRadius);

} // namespace Pellucor::Sandbox
