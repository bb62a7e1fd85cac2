/*
 * Picks the pocket to call in three stages, each entered only while the earlier ones have left
 * `best` at -1. Direct pots are scored first, then banks off one rail, and last the distance
 * alone, which checks no path. IsPathClear, with the moving ball and the ball about to be hit
 * ignored, decides whether a shot counts as open. Nothing is stored between calls.
 */
#include "bot/planning/PocketChoice.h"

#include "bot/planning/PathClearance.h"
#include "bot/planning/PlanMath.h"
#include <cmath>
#include <string>

namespace Pellucor::Bot {

using Plan::Angle;
using Plan::Clamp01;
using Plan::Normalized;

namespace {

/// The player's only remaining ball when one is left, else the ball in play named as the 8-ball.
const BotBall* EightBall(const BotTable& table)
{
    // A single target index that `Ball` can't resolve falls through to the search by name.
    if (table.targets.size() == 1)
        if (const BotBall* only = table.Ball(table.targets.front()))
            return only;
    for (const BotBall& ball : table.inPlay)
        if (ball.name.find("8Ball") != std::string::npos)
            return &ball;
    return nullptr;
}

} // namespace

int ChoosePocket(App& /*app*/, const BotTable& table)
{
    int best = -1;
    const BotBall* eight = EightBall(table);
    if (eight && !table.pockets.empty()) {
        const glm::vec3 e = eight->position;
        const glm::vec3 cue = table.CuePosition();
        const int cueIndex = table.CueIndex();
        const float pathRadius = 0.9f * table.ballRadius;
        const float contact = 2.0f * table.ballRadius * 0.98f;
        const int pocketCount = static_cast<int>(table.pockets.size());
        const auto pocketAt = [&](int i) {
            return Plan::AtHeight(table.pockets[static_cast<std::size_t>(i)], e.y);
        };

        float bestScore = -INFINITY;
        for (int i = 0; i < pocketCount; ++i) {
            const glm::vec3 p = pocketAt(i);
            const float v = glm::length(p - e);
            if (v <= 0.001f)
                continue;
            // The cue ball's centre at contact lies behind the 8-ball on the line from the pocket,
            // at 0.98 of two radii, so slightly inside touching distance.
            const glm::vec3 ghost = e - (p - e) / v * contact;
            if (glm::length(ghost - cue) < 0.01f)
                continue;
            if (!IsPathClear(table, e, p, pathRadius, eight->index, std::nullopt) ||
                !IsPathClear(table, cue, ghost, pathRadius, cueIndex, eight->index))
                continue;
            const float cut = Angle((p - e) / v, Normalized(e - cue));
            // With 1 m on both legs and a 30 degree cut this is 1 / (1 + 1 + 0.5 + 3.6), about
            // 0.16. The numerator reaches 0 at 7.5 m, yet a score of 0 still beats the initial
            // -INFINITY, so an open direct pot keeps the bank stage from running.
            const float score =
                Clamp01(1.5f - 0.2f * v) / (1.0f + glm::length(cue - ghost) + 0.5f * v + 0.12f * cut);
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }

        if (best < 0) {
            const glm::vec2 e2{e.x, e.z};
            for (int i = 0; i < pocketCount; ++i) {
                const glm::vec3 p = pocketAt(i);
                const glm::vec2 p2{p.x, p.z};
                for (const Game::LineSegment2D& rail : table.rails) {
                    const glm::vec2 u = Game::Normalized2D(rail.m_end - rail.m_start);
                    // Mirrors the pocket in the rail's line and aims at the image: for a ball at
                    // (0, 1), a pocket at (2, 1) and a rail along y = 0, the image is (2, -1) and
                    // the ball meets the rail at (1, 0).
                    const glm::vec2 foot = rail.m_start + u * glm::dot(u, p2 - rail.m_start);
                    const glm::vec2 v = Game::Normalized2D(2.0f * foot - p2 - e2);
                    const auto hit = rail.CutPoint(Game::StraightRay2D(e2, v));
                    if (!hit)
                        continue;
                    const glm::vec3 ghost{e.x - contact * v.x, e.y, e.z - contact * v.y};
                    const glm::vec3 k{hit->x, cue.y, hit->y};
                    if (!IsPathClear(table, cue, ghost, pathRadius, cueIndex, eight->index) ||
                        !IsPathClear(table, e, k, pathRadius, eight->index, std::nullopt) ||
                        !IsPathClear(table, k, p, pathRadius, eight->index, std::nullopt))
                        continue;
                    const float bankCut = Angle(Normalized(e - cue), glm::vec3{v.x, 0.0f, v.y});
                    const float score = 0.6f / (1.0f + glm::length(cue - ghost) + 0.6f * glm::length(p - e) +
                                                0.14f * bankCut);
                    if (score > bestScore) {
                        bestScore = score;
                        best = i;
                    }
                    // The first open rail stands for this pocket, even when a later one would
                    // score higher.
                    break;
                }
            }
        }

        if (best < 0) {
            float nearest = INFINITY;
            for (int i = 0; i < pocketCount; ++i) {
                const float distance = glm::length(pocketAt(i) - e);
                if (distance < nearest) {
                    nearest = distance;
                    best = i;
                }
            }
        }
    }
    return best;
}

} // namespace Pellucor::Bot
