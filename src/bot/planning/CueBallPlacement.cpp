/*
 * Chooses a spot for the cue ball inside the placement area. Both searches start from the same
 * inset bounds, obstacle list and 11 by 11 grid. One scores each valid spot by the direct pots
 * open from it; the other takes the valid spot nearest the centre and falls back on random draws.
 * Both give nullopt when the cue ball or an area is missing, and the point they return keeps the
 * cue ball's present height.
 */
#include "bot/planning/CueBallPlacement.h"

#include "bot/planning/PathClearance.h"
#include "bot/planning/PlanMath.h"
#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Pellucor::Bot {

using Plan::Angle;
using Plan::Clamp01;
using Plan::Normalized;

namespace {

constexpr int kGridDivisions = 10; // 11 spots a side

struct Placement
{
    PlacementArea bounds; ///< after the inset
    glm::vec2 centre{0.0f};
    float diagonal = 0.0f;
    std::vector<glm::vec2> obstacles;
    float minCenterDist = 0.0f;
};

// Each area stands in for the other when the preferred one is unset, so this is empty only when
// both are.
std::optional<PlacementArea> AreaFor(const BotTable& table)
{
    const auto& preferred = table.breakState ? table.headStringArea : table.floorArea;
    const auto& other = table.breakState ? table.floorArea : table.headStringArea;
    return preferred ? preferred : other;
}

std::optional<Placement> PlacementFor(const BotTable& table, const BotTuning& tuning)
{
    const auto area = AreaFor(table);
    if (!area)
        return std::nullopt;
    Placement placement;
    // An inset wider than half a side leaves min above max; IsPositionValidForCue then refuses
    // every spot, so both searches come up empty without a special case.
    placement.bounds.min = area->min + glm::vec2{tuning.tableInset};
    placement.bounds.max = area->max - glm::vec2{tuning.tableInset};
    placement.centre = (placement.bounds.min + placement.bounds.max) * 0.5f;
    placement.diagonal = glm::length(placement.bounds.max - placement.bounds.min);
    // Only balls on the table have a place to avoid; the cue ball is the one being placed.
    const int cueIndex = table.CueIndex();
    for (const BotBall& ball : table.inPlay)
        if (ball.index != cueIndex)
            placement.obstacles.push_back({ball.position.x, ball.position.z});
    // With the defaults this is 2 * 0.05 + 0.03 = 0.13 m between centres.
    placement.minCenterDist = 2.0f * table.cueColliderRadius + tuning.cuePlaceTolerance;
    return placement;
}

std::vector<glm::vec2> GridSpots(const PlacementArea& bounds)
{
    const glm::vec2 size = bounds.max - bounds.min;
    std::vector<glm::vec2> spots;
    spots.reserve((kGridDivisions + 1) * (kGridDivisions + 1));
    // The outer loop walks x and the inner one z, which fixes the order that settles ties later.
    // The cast keeps the division in floating point; as integers, every step below 10 would give
    // 0.
    for (int i = 0; i <= kGridDivisions; ++i)
        for (int j = 0; j <= kGridDivisions; ++j)
            spots.push_back({bounds.min.x + size.x * (static_cast<float>(i) / kGridDivisions),
                             bounds.min.y + size.y * (static_cast<float>(j) / kGridDivisions)});
    return spots;
}

// The y of a 2D spot is world z; the height comes from the cue ball, so callers check that there
// is one first.
glm::vec3 OnTable(const BotTable& table, glm::vec2 spot)
{
    return {spot.x, table.CuePosition().y, spot.y};
}

/// A direct pot that the cue ball could play from somewhere: the target's path to the pocket is open.
struct OpenPot
{
    int target = -1;
    glm::vec3 ballPosition{0.0f};
    // Cue ball centre at contact, behind the target on the line to the pocket.
    glm::vec3 ghost{0.0f};
    glm::vec3 toPocket{0.0f};
    // Distance from target to pocket, measured level at the target's height.
    float w = 0.0f;
};

} // namespace

// Works in the x,z plane. Limits are inclusive: a spot on the border, or at exactly the required
// distance from a ball or pocket, passes. An empty span skips its check.
bool IsPositionValidForCue(glm::vec2 candidate, std::span<const glm::vec2> obstacles, float minCenterDist,
                           std::span<const glm::vec3> pocketCenters, float pocketAvoidRadius,
                           const PlacementArea& bounds)
{
    if (candidate.x < bounds.min.x || candidate.x > bounds.max.x || candidate.y < bounds.min.y ||
        candidate.y > bounds.max.y)
        return false;
    for (const glm::vec3& pocket : pocketCenters)
        if (glm::length(candidate - glm::vec2{pocket.x, pocket.z}) < pocketAvoidRadius)
            return false;
    for (const glm::vec2& obstacle : obstacles)
        if (glm::length(candidate - obstacle) < minCenterDist)
            return false;
    return true;
}

std::optional<glm::vec3> FindBestCueBallPosition(App& app, const BotTable& table, const BotTuning& tuning)
{
    if (!table.cueBall)
        return std::nullopt;
    const auto placement = PlacementFor(table, tuning);
    if (!placement)
        return std::nullopt;

    std::vector<int> targets = table.targets;
    const int cueIndex = table.CueIndex();
    if (targets.empty())
        for (const BotBall& ball : table.inPlay)
            if (ball.index != cueIndex)
                targets.push_back(ball.index);
    if (targets.empty())
        return std::nullopt;

    std::vector<glm::vec2> kept;
    // The empty pocket list turns the pocket check off here, so the avoidance radius has no effect
    // on this search.
    for (const glm::vec2& spot : GridSpots(placement->bounds))
        if (IsPositionValidForCue(spot, placement->obstacles, placement->minCenterDist, {},
                                  tuning.pocketAvoidanceRadius, placement->bounds))
            kept.push_back(spot);
    if (kept.empty())
        return std::nullopt;

    // The object ball's way to the pocket does not depend on the spot; the cue ball, still where it lay,
    // counts as a ball in the way.
    const float r = table.ballRadius;
    const float pathRadius = 0.9f * r;
    std::vector<OpenPot> pots;
    for (int index : targets) {
        // A listed target that is no longer in play yields nullptr and is passed over.
        const BotBall* ball = table.Ball(index);
        if (!ball || index == cueIndex || !Plan::IsFinite(ball->position) || !table.MayAimAt(*ball))
            continue;
        const glm::vec3 t = ball->position;
        for (const glm::vec3& pocket : table.pockets) {
            const glm::vec3 p = Plan::AtHeight(pocket, t.y);
            const float w = glm::length(p - t);
            // The minimum length also protects the division by w below.
            if (w <= 0.001f || !IsPathClear(table, t, p, pathRadius, index, std::nullopt))
                continue;
            const glm::vec3 toPocket = (p - t) / w;
            // With the default radius the ghost lies 2 * 0.028575 * 0.95, about 0.054 m, from the
            // target's centre, slightly less than two radii.
            pots.push_back({index, t, t - toPocket * (2.0f * r * 0.95f), toPocket, w});
        }
    }

    float bestScore = -INFINITY;
    glm::vec2 bestSpot{0.0f};
    for (const glm::vec2& spot : kept) {
        const glm::vec3 q = OnTable(table, spot);
        float total = 0.0f;
        for (const OpenPot& pot : pots) {
            if (!IsPathClear(table, q, pot.ghost, pathRadius, cueIndex, pot.target))
                continue;
            // Zero for a straight pot, growing as the cue ball has to cut the target more.
            const float cut = Angle(Normalized(pot.ballPosition - q), pot.toPocket);
            // Open pots add up, so a spot with several choices beats one with a single equal pot.
            // The numerator stays 1 up to w = 2.5 m and reaches 0 at 7.5 m. For a straight pot
            // with w = 1 and the ghost 1 m away, the term is 1 / (1 + 0.6 + 0.3), about 0.53.
            total += Clamp01(1.5f - 0.2f * pot.w) /
                     (1.0f + 0.6f * glm::length(q - pot.ghost) + 0.3f * pot.w + 0.12f * cut);
        }
        const float fromCentre = glm::length(spot - placement->centre);
        // Runs from 1 at the centre to 0.5 in a corner, which is half a diagonal away. Scaled by
        // 0.02 it mostly separates spots with near-equal pots, and with no open pot it alone picks
        // the most central spot.
        const float central =
            placement->diagonal > 0.0f ? Clamp01(1.0f - fromCentre / placement->diagonal) : 1.0f;
        const float score = total + 0.02f * central;
        // The strict comparison keeps the earlier grid spot on a tie.
        if (score > bestScore) {
            bestScore = score;
            bestSpot = spot;
        }
    }
    // The centre bonus alone is at least 0.01, so a missing pot does not end up here; the start
    // value of -INFINITY does, when no score compared greater, as with NaN.
    if (!(bestScore > 0.0f))
        return std::nullopt;
    const glm::vec3 pos = OnTable(table, bestSpot);
    GameLogger::Log(app, [&] {
        return fmt::format("BilliardBot: FindBestCueBallPosition -> bestScore={:.3f} pos={}", bestScore,
                           Plan::FormatPoint(pos));
    });
    return pos;
}

std::optional<glm::vec3> FindFreeCueBallPosition(App& app, const BotTable& table, const BotTuning& tuning)
{
    if (!table.cueBall)
        return std::nullopt;
    const auto placement = PlacementFor(table, tuning);
    if (!placement)
        return std::nullopt;
    const auto valid = [&](glm::vec2 spot) {
        return IsPositionValidForCue(spot, placement->obstacles, placement->minCenterDist, table.pockets,
                                     tuning.pocketAvoidanceRadius, placement->bounds);
    };

    std::vector<glm::vec2> spots = GridSpots(placement->bounds);
    std::vector<float> distance;
    distance.reserve(spots.size());
    // Indices are sorted instead of the spots, so each distance is computed once and stays matched
    // to its spot.
    std::vector<std::size_t> order(spots.size());
    for (std::size_t k = 0; k < spots.size(); ++k) {
        distance.push_back(glm::length(spots[k] - placement->centre));
        order[k] = k;
    }
    // Stability keeps equally distant spots in grid order, making the choice repeatable for the
    // same table.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
    for (std::size_t k : order)
        if (valid(spots[k])) {
            const glm::vec3 pos = OnTable(table, spots[k]);
            GameLogger::Log(
                app, [&] { return "BilliardBot: Found safe cue pos (grid) " + Plan::FormatPoint(pos); });
            return pos;
        }

    const glm::vec2 size = placement->bounds.max - placement->bounds.min;
    // Reached only when the whole grid fails, so the random generator is left untouched otherwise.
    // Random spots can still hit gaps between grid points.
    for (int attempt = 0; attempt < tuning.maxCuePlaceAttempts; ++attempt) {
        // Separate statements fix the draw order, x before z, so a given generator state leads to
        // the same spot.
        const float u = static_cast<float>(app.Rng().NextDouble());
        const float v = static_cast<float>(app.Rng().NextDouble());
        const glm::vec2 spot{placement->bounds.min.x + u * size.x, placement->bounds.min.y + v * size.y};
        if (valid(spot)) {
            const glm::vec3 pos = OnTable(table, spot);
            GameLogger::Log(
                app, [&] { return "BilliardBot: Found safe cue pos (random) " + Plan::FormatPoint(pos); });
            return pos;
        }
    }
    GameLogger::LogWarning(
        app, "BilliardBot: FindFreeCueBallPosition -> FAILED to find safe spot (pocket avoidance)");
    return std::nullopt;
}

} // namespace Pellucor::Bot
