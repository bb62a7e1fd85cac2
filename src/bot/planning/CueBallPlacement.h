#pragma once

#include "bot/planning/BotTable.h"
#include "bot/planning/BotTuning.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>

namespace Pellucor {
class App;
}

namespace Pellucor::Bot {

/// Where the bot puts the cue ball in hand. Both searches use the head-string area on the break and the
/// floor area otherwise (the other one when that is missing), shrunk by `tableInset` on each side, and an
/// 11 × 11 grid over it (x outer, z inner). Spots are compared in the table plane; the returned spot lies
/// at the cue ball's height.

/// The grid spot that opens the best direct pots (scored as the candidates are), plus a small bonus for
/// the middle of the area; the first in grid order among equal scores. None without a cue ball, an area,
/// a target or a spot clear of the balls.
std::optional<glm::vec3> FindBestCueBallPosition(App& app, const BotTable& table, const BotTuning& tuning);

/// The grid spot nearest the middle of the area that is clear of the balls and at least
/// `pocketAvoidanceRadius` from every pocket, else the first of up to `maxCuePlaceAttempts` random spots
/// that is, else none.
std::optional<glm::vec3> FindFreeCueBallPosition(App& app, const BotTable& table, const BotTuning& tuning);

/// Whether the spot lies within `bounds` (edges inside), at least `pocketAvoidRadius` from every pocket
/// centre and at least `minCenterDist` from every obstacle, all in the table plane.
bool IsPositionValidForCue(glm::vec2 candidate, std::span<const glm::vec2> obstacles, float minCenterDist,
                           std::span<const glm::vec3> pocketCenters, float pocketAvoidRadius,
                           const PlacementArea& bounds);

} // namespace Pellucor::Bot
