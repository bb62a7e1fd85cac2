/*
 * Plans pots by geometry and refines them with a few simulated shots. BuildShotCandidates pairs
 * targets with pockets, works out where the cue ball must be at contact, drops blocked lines and
 * scores what remains, then lets short rollouts shift the leading scores before the final sort.
 * The power functions take one such candidate and reuse its stored distances: one is pure
 * arithmetic, the other runs rollouts. Candidates hold a ball index and a pocket index, so they
 * belong with the table they were built from.
 */
#include "bot/planning/ShotPlanner.h"

#include "bot/planning/PathClearance.h"
#include "bot/planning/PlanMath.h"
#include "bot/planning/SimProxy.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <tuple>

namespace Pellucor::Bot {

using Plan::Angle;
using Plan::AtHeight;
using Plan::Clamp01;
using Plan::Lerp;
using Plan::Limit;
using Plan::Normalized;

namespace {

/// Candidates that would land on the same contact point (to the millimetre) for the same ball and pocket
/// are one shot.
using CandidateKey = std::tuple<char, int, int, std::int64_t, std::int64_t>;

// Ghost x values of 0.1231 and 0.1234 both round to 123 and so collide, while `kind` keeps a
// direct shot ('D') and a bank ('B') apart even at the same point.
CandidateKey KeyOf(char kind, int ball, int pocket, glm::vec3 ghost)
{
    return {kind, ball, pocket, Plan::RoundKey(ghost.x * 1000.0f), Plan::RoundKey(ghost.z * 1000.0f)};
}

std::vector<int> TargetIndices(const BotTable& table)
{
    // Without assigned targets, the balls in play stand in; the cue ball's own index is dropped
    // later, in BuildShotCandidates.
    if (!table.targets.empty())
        return table.targets;
    std::vector<int> all;
    for (const BotBall& ball : table.inPlay)
        all.push_back(ball.index);
    return all;
}

void SortByScore(std::vector<ShotCandidate>& list)
{
    // A score that is not a number (from a broken capture) sorts last instead of breaking the order.
    const auto key = [](float score) { return std::isnan(score) ? -INFINITY : score; };
    // Stable, so on the first sort equal scores keep the order they were built in: by target, then
    // pocket, with direct before bank.
    std::stable_sort(list.begin(), list.end(), [&](const ShotCandidate& a, const ShotCandidate& b) {
        return key(a.score) > key(b.score);
    });
}

glm::vec3 PocketFor(const BotTable& table, int pocket, float height)
{
    return AtHeight(table.pockets[static_cast<std::size_t>(pocket)], height);
}

// The angle in degrees between the cue ball's line to the object ball and the object ball's
// straight line to the pocket, also for bank shots; 0 is a full hit. An unknown ball or pocket
// gives 0 as well.
float CutOf(const BotTable& table, const ShotCandidate& c)
{
    const BotBall* ball = table.Ball(c.ball);
    if (!ball || c.pocket < 0 || c.pocket >= static_cast<int>(table.pockets.size()))
        return 0.0f;
    const glm::vec3 b = ball->position;
    return Angle(Normalized(b - table.CuePosition()), Normalized(PocketFor(table, c.pocket, b.y) - b));
}

/// Where the target ended against where it was sent: the planner's miss distance.
float MissOf(const BotTable& table, const ShotCandidate& c, const SimShotResult& result)
{
    return glm::length(result.finalTargetPos - PocketFor(table, c.pocket, result.finalTargetPos.y));
}

struct Rollout
{
    float step = 0.02f;
    int steps = 40;
    float time = 1.0f;
};

SimShotResult Roll(SimProxy& sim, const BotTable& table, const BotTuning& tuning, const ShotCandidate& c,
                   float power, const Rollout& settings)
{
    return sim.SimulateShot(table.Cue(), table.Ball(c.ball), c, power, settings.step, settings.steps,
                            settings.time, tuning.pocketAcceptRadius, table.maxTargetSpeed);
}

void BoostBySimulation(const BotTable& table, const BotTuning& tuning, SimProxy& sim,
                       std::vector<ShotCandidate>& list)
{
    SortByScore(list);
    // Caps a rollout at 40 steps and holds the step length within 0.01 to 0.03, whatever the
    // tuning says.
    const Rollout settings{Limit(tuning.simFixedDelta, 0.01f, 0.03f), std::min(tuning.simMaxSteps, 40),
                           0.75f * tuning.simMaxTime};
    const std::size_t count = std::min<std::size_t>(3, list.size());
    for (std::size_t k = 0; k < count; ++k) {
        ShotCandidate& c = list[k];
        const float power =
            Limit(EstimatePowerNormalized(table, tuning, c), tuning.simPowerMin, tuning.simPowerMax);
        const SimShotResult result = Roll(sim, table, tuning, c, power, settings);
        if (result.pocketed) {
            c.score *= 1.8f;
        } else {
            // A miss of 1.5 acceptance radii gives 0.5 and a factor of 0.85; from 3 radii on the
            // factor stays at 0.7.
            const float m = MissOf(table, c, result) / (3.0f * tuning.pocketAcceptRadius);
            c.score *= 0.7f + 0.3f * (1.0f - Clamp01(m));
        }
    }
}

} // namespace

std::vector<ShotCandidate> BuildShotCandidates(App& app, const BotTable& table, const BotTuning& tuning,
                                               SimProxy* sim, std::optional<int> calledPocket)
{
    std::vector<ShotCandidate> list;
    const std::vector<int> targets = TargetIndices(table);
    if (targets.empty() || table.pockets.empty())
        return list;

    const glm::vec3 cue = table.CuePosition();
    const int cueIndex = table.CueIndex();
    const float r = table.ballRadius;
    const float pathRadius = 0.9f * r;
    // The centre distance at contact, slightly short of touching.
    const float g = 2.0f * r * 0.95f;
    std::set<CandidateKey> keys;

    for (int index : targets) {
        const BotBall* ball = table.Ball(index);
        if (!ball || index == cueIndex || !Plan::IsFinite(ball->position) || !table.MayAimAt(*ball))
            continue;
        const glm::vec3 b = ball->position;
        const glm::vec2 b2{b.x, b.z};
        for (int i = 0; i < static_cast<int>(table.pockets.size()); ++i) {
            if (calledPocket && i != *calledPocket)
                continue;
            const glm::vec3 p = PocketFor(table, i, b.y);
            const float w = glm::length(p - b);
            if (w <= 0.001f)
                continue;
            const glm::vec3 toPocket = (p - b) / w;

            const glm::vec3 ghost = b - toPocket * g;
            // A ghost within 1 cm of the cue ball leaves almost no travel to plan. The cue ball is
            // ignored only on its own path, so it can block the object ball's way to the pocket.
            if (glm::length(ghost - cue) >= 0.01f &&
                IsPathClear(table, b, p, pathRadius, index, std::nullopt) &&
                IsPathClear(table, cue, ghost, pathRadius, cueIndex, index)) {
                const float cut = Angle(Normalized(b - cue), toPocket);
                const float d = glm::length(cue - ghost);
                // The weights add up to 1, the limit for a full hit at no distance. With 1 m on
                // both legs and a 30 degree cut: 0.4 / 1.9 + 0.45 / 3.4 + 0.15, about 0.49.
                float score = 0.4f / (1.0f + 0.6f * d + 0.3f * w) + 0.45f / (1.0f + 0.08f * cut) +
                              0.15f * Clamp01(1.5f - 0.2f * w);
                if (d < 0.05f)
                    score *= 0.9f;
                if (keys.insert(KeyOf('D', index, i, ghost)).second)
                    list.push_back({index, i, ghost, score, d, w});
            }

            // Bank shots, whether or not the direct one was added: the first cushion that works.
            const glm::vec2 p2{p.x, p.z};
            for (const Game::LineSegment2D& rail : table.rails) {
                const glm::vec2 u = Game::Normalized2D(rail.m_end - rail.m_start);
                // Reflecting the pocket in the cushion's line turns the bank into a straight aim
                // at the image, which gives equal angles in and out at the cushion.
                const glm::vec2 foot = rail.m_start + u * glm::dot(u, p2 - rail.m_start);
                const glm::vec2 mirrored = 2.0f * foot - p2;
                const glm::vec2 v = Game::Normalized2D(mirrored - b2);
                const auto hit = rail.CutPoint(Game::StraightRay2D(b2, v));
                if (!hit)
                    continue;
                // The cue ball must push the object ball along `v`, towards the cushion, so the
                // contact point lies behind it on that line rather than on the pocket's.
                const glm::vec3 bankGhost{b.x - g * v.x, b.y, b.z - g * v.y};
                const glm::vec3 k{hit->x, cue.y, hit->y};
                if (!IsPathClear(table, cue, bankGhost, pathRadius, cueIndex, index) ||
                    !IsPathClear(table, b, k, pathRadius, index, std::nullopt) ||
                    !IsPathClear(table, k, p, pathRadius, index, std::nullopt))
                    continue;
                const float d = glm::length(cue - bankGhost);
                const float bankCut = Angle(Normalized(b - cue), glm::vec3{v.x, 0.0f, v.y});
                // Banks top out at 0.6. The 1 m, 1 m, 30 degree shot that scores 0.49 directly
                // gets 0.6 * (0.15 + 0.45 / 2.2 + 0.4 / 4) here, about 0.27.
                const float score =
                    0.6f * (0.15f * Clamp01(1.5f - 0.2f * w) + 0.45f / (1.0f + 0.8f * d + 0.4f * w) +
                            0.4f / (1.0f + 0.1f * bankCut));
                if (keys.insert(KeyOf('B', index, i, bankGhost)).second)
                    list.push_back({index, i, bankGhost, score, d, w});
                break;
            }
        }
    }

    GameLogger::Log(app, [&] {
        return fmt::format("BilliardBot: BuildShotCandidates raw -> {} candidates.", list.size());
    });
    if (tuning.enableSimulation && sim && !list.empty())
        BoostBySimulation(table, tuning, *sim, list);
    SortByScore(list);
    GameLogger::Log(app, [&] {
        return fmt::format("BilliardBot: BuildShotCandidates finished -> {} candidates (after sim boost).",
                           list.size());
    });
    return list;
}

float EstimatePowerNormalized(const BotTable& table, const BotTuning& tuning, const ShotCandidate& c)
{
    const float dist = Clamp01((c.dCueGhost + c.dObjPocket) / tuning.tableScaleForPower);
    // Cuts up to 12 degrees count as 0 and 90 degrees as 1; 51 degrees gives 39 / 78 = 0.5.
    const float cutN = Clamp01((CutOf(table, c) - 12.0f) / 78.0f);
    // Half the distance scale and a 51 degree cut give 0.35 + 0.25 + 0.125 = 0.725 of the way from
    // minPower to maxPower.
    float power = Lerp(tuning.minPower, tuning.maxPower, Clamp01(0.35f + 0.5f * dist + 0.25f * cutN));
    if (cutN > 0.5f && dist > 0.35f)
        power = std::max(power, Lerp(tuning.minPower, tuning.maxPower, 0.55f));
    return Limit(power, tuning.minPower, tuning.maxPower);
}

std::optional<float> FindPowerForCandidate(App& app, const BotTable& table, const BotTuning& tuning,
                                           SimProxy* sim, const ShotCandidate& c)
{
    // The pocket range must be checked here, because MissOf indexes the table's pockets without a
    // test.
    if (!tuning.enableSimulation || !sim || c.pocket < 0 ||
        c.pocket >= static_cast<int>(table.pockets.size()))
        return std::nullopt;
    const float dist = Clamp01(std::max(0.0f, c.dCueGhost + c.dObjPocket) / tuning.tableScaleForPower);
    const float cut = CutOf(table, c);
    const float base =
        Lerp(tuning.simPowerMin, tuning.simPowerMax, Clamp01(0.5f * dist + 0.35f + 0.2f * cut / 180.0f));

    // The simulated power maps onto the stick's range, a little harder the thinner the cut.
    const auto execPower = [&](float simPower, float cutFactor) {
        // A simulated range of no width maps to full stick power, where InverseLerp alone would
        // give 0.
        const float fraction = tuning.simPowerMax > tuning.simPowerMin
                                   ? Plan::InverseLerp(tuning.simPowerMin, tuning.simPowerMax, simPower)
                                   : 1.0f;
        // At a 45 degree cut and a factor of 0.18 the gain is 1 + 0.18 * 0.47, about 1.08; the
        // limit keeps a hard shot from exceeding maxPower.
        return Limit((1.0f + cutFactor * std::pow(cut / 90.0f, 1.1f)) *
                         Lerp(tuning.minPower, tuning.maxPower, fraction),
                     tuning.minPower, tuning.maxPower);
    };

    static constexpr std::array<float, 3> kNear{1.0f, 0.95f, 1.05f};
    static constexpr std::array<float, 4> kFar{1.0f, 1.08f, 0.92f, 1.18f};
    const std::span<const float> multipliers =
        dist < 0.2f ? std::span<const float>(kNear) : std::span<const float>(kFar);
    const Rollout settings{Limit(1.2f * tuning.simFixedDelta, 0.01f, 0.03f), std::min(tuning.simMaxSteps, 40),
                           std::min(tuning.simMaxTime, 0.9f)};
    const std::string name = table.Ball(c.ball) ? table.Ball(c.ball)->name : std::string();

    float bestMiss = INFINITY;
    float bestPower = 0.0f;
    for (float multiplier : multipliers) {
        const float p = Limit(base * multiplier, tuning.simPowerMin, tuning.simPowerMax);
        const SimShotResult result = Roll(*sim, table, tuning, c, p, settings);
        if (result.pocketed) {
            const float found = execPower(p, 0.18f);
            GameLogger::Log(app, [&] {
                return fmt::format(
                    "Bot: FindPowerForCandidate (fast) -> pocketed simP={:.3f} execP={:.3f} for {}", p, found,
                    name);
            });
            return found;
        }
        const float miss = MissOf(table, c, result);
        // A miss that is not a number fails this test, so it can't become the best one; with no
        // usable miss `bestMiss` stays infinite and the closeness test after the loop fails.
        if (miss < bestMiss) {
            bestMiss = miss;
            bestPower = p;
        }
    }

    // With an acceptance radius of 0.06, a miss of up to 0.084 is accepted, or 0.12 once `dist`
    // exceeds 0.6.
    if (bestMiss <= (dist > 0.6f ? 2.0f : 1.4f) * tuning.pocketAcceptRadius) {
        const float found = execPower(bestPower, 0.12f);
        GameLogger::Log(app, [&] {
            return fmt::format("Bot: FindPowerForCandidate (fast) -> using closest execP={:.3f} dist={:.3f}",
                               found, bestMiss);
        });
        return found;
    }

    // The last try uses the tuning's own step, count and time without the caps above, and here
    // only a pot counts.
    if (dist > 0.75f) {
        const float p = tuning.simPowerMax;
        const SimShotResult result =
            Roll(*sim, table, tuning, c, p, {tuning.simFixedDelta, tuning.simMaxSteps, tuning.simMaxTime});
        if (result.pocketed) {
            const float found = execPower(p, 0.18f);
            GameLogger::Log(app, [&] {
                return fmt::format("Bot: FindPowerForCandidate (fast) -> final strong success execP={:.3f}",
                                   found);
            });
            return found;
        }
    }
    return std::nullopt;
}

} // namespace Pellucor::Bot
