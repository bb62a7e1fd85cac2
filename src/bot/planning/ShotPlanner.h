#pragma once

#include "bot/planning/BotTable.h"
#include "bot/planning/BotTuning.h"
#include "bot/planning/ShotCandidate.h"

#include <optional>
#include <vector>

namespace Pellucor {
class App;
}

namespace Pellucor::Bot {

class SimProxy;

/// Direct pots and one-cushion bank pots for every ball the current player may aim at, each with a
/// geometric score, every path checked with IsPathClear. With simulation on and a simulator, the best three
/// are tried out once each: a pot scores 1.8 times, a miss between 0.7 and 1 times by how near the target
/// ended to the pocket. Sorted by score, highest first; empty when nothing can be planned.
/// `calledPocket`: once the 8-ball's pocket is called, only that pocket is planned for.
std::vector<ShotCandidate> BuildShotCandidates(App& app, const BotTable& table, const BotTuning& tuning,
                                               SimProxy* sim, std::optional<int> calledPocket);

/// A power for the candidate from its length and cut, without simulation: within minPower..maxPower.
float EstimatePowerNormalized(const BotTable& table, const BotTuning& tuning, const ShotCandidate& c);

/// A power for the candidate found by up to five rollouts: the first that pots, else the nearest miss when
/// it came close enough, else (for a table-length shot) one rollout at full simulated power. None without
/// simulation, a simulator, or a power that works.
std::optional<float> FindPowerForCandidate(App& app, const BotTable& table, const BotTuning& tuning,
                                           SimProxy* sim, const ShotCandidate& c);

} // namespace Pellucor::Bot
