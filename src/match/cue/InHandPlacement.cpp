/*
 * Decides where a cue ball in hand may rest and how it glides there, using only the values passed
 * in and keeping no state between calls.
 */
#include "match/cue/InHandPlacement.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Game {

std::optional<glm::vec3> RequestedSpot(const Table::Area& area, float x, float z, float y,
                                       std::span<const glm::vec3> ballPositions, float objectRadius,
                                       float cueRadius)
{
    // Clamping comes first, so a drag past the edge asks for the spot on the edge and only a ball
    // can refuse it. The extents must not be negative.
    x = std::clamp(x, area.centre.x - area.extents.x, area.centre.x + area.extents.x);
    z = std::clamp(z, area.centre.z - area.extents.z, area.centre.z + area.extents.z);
    const glm::vec3 spot{x, y, z};
    const float clearance = objectRadius + cueRadius + kInHandClearance;
    for (const glm::vec3& ball : ballPositions) {
        const glm::vec3 d = ball - spot;
        // Squared lengths spare a root. With both radii 0.11 the clearance is 0.26, and a ball at
        // exactly that distance still blocks.
        if (glm::dot(d, d) <= clearance * clearance)
            return std::nullopt;
    }
    return spot;
}

double RoundTo7(double value)
{
    return std::nearbyint(value * 1e7) / 1e7;
}

FreeSpot FindFreeSpot(glm::vec3 probe, std::span<const glm::vec3> ballPositions, float objectRadius,
                      float cueRadius, int maxAttempts)
{
    FreeSpot result;
    const double reach = RoundTo7(static_cast<double>(objectRadius) + 2.0 * static_cast<double>(cueRadius));
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        result.attempts = attempt + 1;
        const glm::vec3* blocking = nullptr;
        float distance = 0.0f;
        for (const glm::vec3& ball : ballPositions) {
            if (!std::isfinite(ball.x) || !std::isfinite(ball.y) || !std::isfinite(ball.z))
                continue;
            const float d = glm::length(ball - probe);
            // Rounding both sides keeps float noise from deciding a ball that lies right on the
            // limit.
            if (RoundTo7(d) <= reach) {
                blocking = &ball;
                distance = d;
                break;
            }
        }
        if (!blocking) {
            result.position = probe;
            result.found = true;
            return result;
        }
        // With both radii 0.11, a ball 0.10 away gives an overlap of 0.12 and a step of 0.125; one
        // 0.30 away gives none and a step of 0.01. Each blocked attempt thus moves on.
        const float overlap = 2.0f * cueRadius - distance;
        probe.z += (overlap > 0.0f ? overlap : 0.005f) + 0.005f;
    }
    result.position = probe;
    return result;
}

glm::vec3 CarryStep(glm::vec3 position, glm::vec3 target, float smooth, float step, float tolerance)
{
    // The exponential makes the glide independent of the step length: two steps of 0.01 s cover
    // the same share as one of 0.02 s.
    const float t = std::clamp(1.0f - std::exp(-smooth * step), 0.0f, 1.0f);
    const glm::vec3 next = position + (target - position) * t;
    return glm::length(target - next) <= tolerance ? target : next;
}

} // namespace Pellucor::Game
