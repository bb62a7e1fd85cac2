/*
 * Computes the table's rules from plain values and returns what to apply, so changing the world is
 * left to the callers. A cushion hit takes two calls in a fixed order: ComputeRailFriction, then,
 * once its impulse is on the body and the spin has been read again, FinishRailSpin. The rack draw
 * depends on the state of the random generator passed in.
 */
#include "match/balls/BallRules.h"

#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Pellucor::Game {

Vec3 NormalizedOrZero(Vec3 v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3{0.0f};
}

StopDecision DecideStop(const StopRule& rule, Vec3 velocity, bool inGrace, float dt)
{
    if (inGrace)
        return {};
    const float speedSq = glm::dot(velocity, velocity);
    const float stopSq = rule.stopThreshold * rule.stopThreshold;
    const float dampSq = rule.dampThreshold * rule.dampThreshold;
    if (speedSq <= stopSq)
        return {StopAction::Stop, 0.0f, true};
    if (speedSq > dampSq)
        return {};
    // The factor is given per 0.02 s, so a different step damps by the same amount per second.
    const float factor = std::pow(std::clamp(rule.dampingFactor, 0.0f, 1.0f), dt / 0.02f);
    // With the default rule and a step of 0.02 s, 0.023 m/s would drop to 0.0196, below the 0.02
    // limit, so the ball is zeroed at once.
    return {StopAction::Damp, factor, speedSq * factor * factor <= stopSq};
}

std::optional<BreakPush> ComputeBreakPush(Vec3 ownVelocity, Vec3 relativeVelocity,
                                          std::optional<Vec3> firstNormal, float mass, float minImpulse,
                                          float maxImpulse)
{
    Vec3 v = ownVelocity;
    if (glm::dot(v, v) <= 1e-6f)
        v = relativeVelocity;
    if (glm::dot(v, v) <= 1e-6f) {
        if (!firstNormal)
            return std::nullopt;
        v = -*firstNormal;
    }
    const Vec3 dir = NormalizedOrZero(v);
    if (dir == Vec3{0.0f})
        return std::nullopt;
    // For a 10 kg ball and the default limits, 2 m/s gives 12 N·s, cut to 8, and 0.05 m/s gives
    // 0.3, raised to 0.5; the direction is kept.
    Vec3 push = v * mass * 0.6f;
    const float length = glm::length(push);
    if (length > maxImpulse)
        push *= maxImpulse / length;
    else if (length < minImpulse && length > 0.0f)
        push *= minImpulse / length;
    BreakPush result;
    result.impulse = push;
    result.torque = NormalizedOrZero(glm::cross(dir, kUp)) * (0.06f * glm::length(push));
    return result;
}

SpinTransfer ComputeSpinTransfer(Vec3 cueAngularVelocity, float cueMass, float objectMass, float share)
{
    SpinTransfer result;
    result.cueAngularVelocity = cueAngularVelocity * (1.0f - share);
    result.objectSpinGain = cueAngularVelocity * share * (cueMass > 0.0f ? objectMass / cueMass : 0.0f);
    // The push uses the spin left after the transfer, without its vertical part: 20 rad/s of
    // horizontal spin at a share of 0.25 leaves 15 and gives 0.3 N·s, pointing the way a ball with
    // that spin would roll.
    Vec3 w = result.cueAngularVelocity;
    w.y = 0.0f;
    const float spin = glm::length(w);
    if (spin > 0.1f)
        result.objectImpulse = NormalizedOrZero(glm::cross(w, kUp)) * (0.02f * spin);
    return result;
}

RailFriction ComputeRailFriction(const RailContact& contact, const RailModel& model)
{
    RailFriction out;
    const float radius = contact.radius;
    const Vec3 n = contact.normal;
    Vec3 r = contact.point - contact.centre;
    if (glm::dot(r, r) < 1e-8f)
        r = kUp * radius;
    r = glm::normalize(r) * radius;
    out.point = contact.centre + r;
    const Vec3 u =
        (contact.velocity - n * glm::dot(n, contact.velocity)) + glm::cross(contact.angularVelocity, r);
    const float jn = contact.impulse != Vec3{0.0f} ? std::max(0.0f, glm::dot(n, contact.impulse)) : 1e-4f;
    const float slide = glm::length(u);
    if (slide <= 1e-6f)
        return out;
    out.sliding = true;
    const Vec3 t = u / slide;
    const float inverseInertia = 1.0f / (0.4f * contact.mass * radius * radius);
    const Vec3 rt = glm::cross(r, t);
    const float k = 1.0f / contact.mass + inverseInertia * glm::dot(rt, rt);
    // This impulse would just stop the sliding, since k is the speed gained at the contact point
    // per N·s. With 10 kg and 0.11 m, k is 0.1 + 0.25 = 0.35, so 1 m/s needs 2.86 N·s; a normal
    // impulse of 20 and friction of 0.05 allow only 1.
    float jt = k > 0.0f ? -slide / k : 0.0f;
    const float limit = model.railFriction * std::abs(jn);
    jt = std::clamp(jt, -limit, limit);
    out.impulse = t * jt;
    out.spinChange = inverseInertia * glm::cross(r, t * jt);
    return out;
}

RailSpin FinishRailSpin(Vec3 angularRead, const RailFriction& friction, Vec3 normal, const RailModel& model)
{
    RailSpin out;
    Vec3 omega =
        friction.sliding ? angularRead + friction.spinChange : angularRead * (1.0f - model.spinDampingOnRail);
    omega *= 1.0f - model.spinDampingOnRail;
    const float speed = glm::length(omega);
    if (speed > model.maxOmega)
        omega *= model.maxOmega / speed;
    out.angularVelocity = omega;
    // Spin about the normal gives no throw and must not count in the length below. With the
    // default model the cap holds the throw to 0.3 N·s.
    const Vec3 w = omega - normal * glm::dot(normal, omega);
    if (glm::dot(w, w) > 0.01f)
        out.throwImpulse = NormalizedOrZero(glm::cross(w, normal)) * (glm::length(w) * model.throwFactor);
    return out;
}

std::array<int, 15> DrawRack(Random& random, const RackSpots& spots)
{
    std::vector<int> ballNumbers;
    for (int i = 0; i < 15; ++i)
        ballNumbers.push_back(i);
    std::array<int, 15> ballInPos{};
    ballInPos.fill(-1);
    const int range = random.Range(0, 2);
    const int range1 = range == 1 ? random.Range(8, 15) : random.Range(0, 7);
    const int range2 = range == 1 ? random.Range(0, 7) : random.Range(8, 15);
    // Takes the ball by value, because the loop below passes an element of the very list it erases
    // from. The ball must still be in that list, which holds since the corner draws leave out 7
    // and come from different groups.
    const auto place = [&](int spot, int ball) {
        ballInPos[static_cast<std::size_t>(spot)] = ball;
        ballNumbers.erase(std::find(ballNumbers.begin(), ballNumbers.end(), ball));
    };
    place(spots.leftCornerPos, range1);
    place(spots.rightCornerPos, range2);
    place(spots.eighBallPos, 7);
    for (int spot = 0; spot < 15 && !ballNumbers.empty(); ++spot) {
        if (spot == spots.leftCornerPos || spot == spots.rightCornerPos || spot == spots.eighBallPos)
            continue;
        // The upper bound is exclusive, as its use as an index needs. 12 balls are left for 12
        // spots, as long as the three fixed spots differ.
        const int k = random.Range(0, static_cast<int>(ballNumbers.size()));
        place(spot, ballNumbers[static_cast<std::size_t>(k)]);
    }
    return ballInPos;
}

} // namespace Pellucor::Game
