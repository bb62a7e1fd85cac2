#pragma once

#include "bot/planning/BotTable.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Pellucor::Bot {

/// Whether a sphere of `radius` can travel from `start` to `end` without touching a ball in play other than
/// the two ignored ones (ball indices; either may be none). Only balls block: cushions and pockets are the
/// planner's business, not the sweep's.
///
/// The sweep is sampled: it skips min(0.18 radius, 0.06) m at the start, then probes n + 1 evenly spaced
/// points up to `end`, n = ceil(rest / (0.9 radius)), each with a sphere of 0.82 radius. A ball blocks when a
/// probe overlaps it (centres closer than the two radii). The answer is that of the sampled sweep, point
/// for point, but only the probes that can reach a ball are looked at.
bool IsPathClear(const BotTable& table, glm::vec3 start, glm::vec3 end, float radius,
                 std::optional<int> ignoreA, std::optional<int> ignoreB);

} // namespace Pellucor::Bot
