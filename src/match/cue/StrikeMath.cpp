/*
 * Turns aim, power, spin and drag input into contact points, impulses, spin and stick yaws,
 * without any state of its own. A strike runs from AimOnBed and PowerInRange, which tame the
 * input, through ContactOffset and StrikeImpulse to SpinAfterImpulse. The yaw functions share one
 * sense of rotation, so YawOf and AimOfYaw undo each other.
 */
#include "match/cue/StrikeMath.h"

#include "match/balls/BallRules.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::Game {

glm::vec3 ShooterRight(glm::vec3 aim)
{
    // For an aim of (1, 0, 0) this gives (0, 0, 1).
    return NormalizedOrZero(glm::cross(aim, kUp));
}

glm::vec2 ContactAcross(float torqueZ, float torqueX, float radius)
{
    // The separate clamps still allow a square whose corners lie outside the ball. With a radius
    // of 0.03 and both inputs at 1 the length is 0.0424, so both parts shrink to 0.021 and the
    // direction stays.
    glm::vec2 across{std::clamp(torqueZ, -1.0f, 1.0f) * radius, std::clamp(torqueX, -1.0f, 1.0f) * radius};
    const float length = glm::length(across);
    if (length > 0.99f * radius)
        across *= 0.99f * radius / length;
    return across;
}

glm::vec3 ContactOffset(glm::vec3 aim, float torqueZ, float torqueX, float radius)
{
    const glm::vec3 right = ShooterRight(aim);
    // Without a side direction (an aim straight up) only the height is left, still within 0.99 R.
    const glm::vec2 across = ContactAcross(right == glm::vec3{0.0f} ? 0.0f : torqueZ, torqueX, radius);
    return right * across.x + kUp * across.y;
}

glm::vec3 AimOnBed(glm::vec3 aim)
{
    // The height is dropped below, so it needs no check.
    if (!std::isfinite(aim.x) || !std::isfinite(aim.z))
        return glm::vec3{0.0f};
    glm::vec3 flat{aim.x, 0.0f, aim.z};
    // Only an absurd length is scaled down first, so that it does not overflow on its way to unit length;
    // a cue's own aim goes on bit for bit.
    const float largest = std::max(std::abs(aim.x), std::abs(aim.z));
    // The length squares its parts, and 1e20 squared no longer fits a float. After the division
    // the larger part is 1 or -1.
    if (largest > 1e18f)
        flat /= largest;
    return glm::length(flat) > 1e-5f ? flat : glm::vec3{0.0f};
}

glm::vec3 StickRotationInRange(glm::vec3 degrees)
{
    const auto wrap = [](float angle) {
        if (!std::isfinite(angle))
            return 0.0f;
        // Within a turn either way an angle goes on as it came.
        return std::abs(angle) <= 360.0f ? angle : std::fmod(angle, 360.0f);
    };
    return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

float PowerInRange(float power)
{
    // Infinity counts as 0 too, not as full power. The clamp alone would let a NaN through, since
    // its comparisons are all false.
    if (!std::isfinite(power))
        return 0.0f;
    return std::clamp(power, kFollowThroughPower, kFullPower);
}

float StrikeImpulseLength(float mass, float power, float maxTargetSpeed)
{
    const float length = mass * power * maxTargetSpeed;
    // A negative power gives no impulse. Mass and speed must not be negative, or the upper bound
    // falls below the lower one.
    return std::clamp(length, 0.0f, mass * maxTargetSpeed * 1.2f);
}

glm::vec3 StrikeImpulse(glm::vec3 aim, float length)
{
    return NormalizedOrZero(aim) * length;
}

glm::vec3 SpinAfterImpulse(glm::vec3 current, glm::vec3 impulse, glm::vec3 offset, float mass, float radius,
                           float maxOmega)
{
    const float inertia = 0.4f * mass * radius * radius;
    if (inertia <= 0.0f)
        return current;
    // A hit above the centre with an aim along +x gives a turn about -z, which is forward roll.
    const glm::vec3 delta = glm::cross(offset, impulse) / inertia;
    glm::vec3 omega = current + 0.025f * delta;
    const float speed = glm::length(omega);
    if (speed > maxOmega)
        omega *= maxOmega / speed;
    return omega;
}

float WrapDegrees(float degrees)
{
    // The floor brings negatives up: -90 becomes 270. A tiny negative rounds to 360 itself, so
    // callers must accept both ends.
    const float wrapped = degrees - 360.0f * std::floor(degrees / 360.0f);
    return std::clamp(wrapped, 0.0f, 360.0f);
}

float YawOf(const glm::quat& rotation)
{
    // A positive turn about up carries +x towards -z, hence the minus sign: a yaw of 90 aims along
    // (0, 0, -1).
    const glm::vec3 aim = rotation * glm::vec3{1.0f, 0.0f, 0.0f};
    return WrapDegrees(glm::degrees(std::atan2(-aim.z, aim.x)));
}

glm::quat YawRotation(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), kUp);
}

glm::vec3 AimOfYaw(float degrees)
{
    const float a = glm::radians(degrees);
    return {std::cos(a), 0.0f, -std::sin(a)};
}

float TargetYawForStep(float currentYaw, float step)
{
    return WrapDegrees(currentYaw + step);
}

TapTurn TargetYawForTap(float currentYaw, float angle)
{
    TapTurn turn;
    turn.targetYaw = WrapDegrees(-angle);
    // From yaw 10 to target 350 the wrapped difference is 340, which becomes -20 and a magnitude
    // of 20.
    float delta = WrapDegrees(turn.targetYaw - currentYaw);
    if (delta > 180.0f)
        delta -= 360.0f;
    turn.magnitude = std::abs(delta);
    return turn;
}

std::optional<float> DragStep(const DragInput& drag)
{
    const float d = drag.distance / 5.0f;
    // Equal parts count as a vertical drag.
    if (std::abs(drag.dx) > std::abs(drag.dy)) {
        // Seen from the top camera, the same sideways drag turns the stick the opposite way on the
        // other side of the ball. For the stick camera the side does not matter.
        const bool beyond = drag.touchZ > drag.ballZ;
        if (drag.dx > 0.0f)
            return beyond ? d : (drag.topCamera ? -d : d);
        return beyond ? -d : (drag.topCamera ? d : -d);
    }
    if (!drag.topCamera && !drag.aimingWheel)
        return std::nullopt;
    const bool right = drag.touchX > drag.ballX;
    if (drag.dy > 0.0f)
        return right ? -d : d;
    return right ? d : -d;
}

float TurnFraction(float speed, float magnitude, float fixedStep)
{
    // At speed 2, a turn of 90 degrees and one of 10 both give 0.4.
    return speed * std::min(magnitude, 10.0f) * fixedStep;
}

TurnStepResult TurnStep(const glm::quat& current, const glm::quat& target, float fraction)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot is dropped.
    const float dot = std::abs(glm::dot(current, target));
    // Above 0.999999 the angle counts as zero, which makes the stick snap from about 0.16 degrees
    // on.
    const float angle = dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    if (angle <= 0.001f)
        return {target, true};
    return {glm::slerp(current, target, fraction), false};
}

} // namespace Pellucor::Game
