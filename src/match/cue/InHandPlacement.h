#pragma once

// Where a cue ball in hand may go, as functions on values. Metres; the table plane is world x and z.

#include "match/table/TableLayout.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>

namespace Pellucor::Game {

/// The extra gap kept between a placed cue ball and any object ball.
constexpr float kInHandClearance = 0.04f;

/// The spot a drag to (x, z) asks for: clamped into `area` at height `y`, or none when a recorded ball lies
/// within `objectRadius + cueRadius + 0.04` of it.
std::optional<glm::vec3> RequestedSpot(const Table::Area& area, float x, float z, float y,
                                       std::span<const glm::vec3> ballPositions, float objectRadius,
                                       float cueRadius);

/// Rounds to 7 decimal places, halves to even.
double RoundTo7(double value);

struct FreeSpot
{
    glm::vec3 position{0.0f};
    bool found = false; ///< false: 500 attempts found nothing and this is the probe's last position
    int attempts = 0;
};

/// The free spot for a cue ball after a scratch: from `probe`, walk along +z past every ball that lies
/// within `objectRadius + 2 × cueRadius` of it.
FreeSpot FindFreeSpot(glm::vec3 probe, std::span<const glm::vec3> ballPositions, float objectRadius,
                      float cueRadius, int maxAttempts = 500);

/// One step of the carried ball's glide: a share 1 − e^(−smooth × step) of the way, snapping onto the target
/// within `tolerance`.
glm::vec3 CarryStep(glm::vec3 position, glm::vec3 target, float smooth, float step, float tolerance);

} // namespace Pellucor::Game
