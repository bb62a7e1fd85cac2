#pragma once

// The strike and the stick as functions on values. Metres, seconds, kilograms, rad/s; angles in degrees.
// A yaw turns the stick about the world's up axis; at yaw 0 the stick aims along +x, towards the rack.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Pellucor::Game {

/// The shooter's right for an aim in the table plane: aim × up, unit, or zero for an aim without a
/// horizontal part. The world is right-handed with y up, so up × aim would be the shooter's left.
glm::vec3 ShooterRight(glm::vec3 aim);

/// Where the cue tip meets the ball, across the aim as the shooter sees it (x: right of centre, y: above
/// it), in metres: `torqueZ` side spin (positive: right), `torqueX` top spin (positive) or draw, each
/// clamped to −1..1 and scaled by the radius, and the whole kept within 0.99 of the radius.
glm::vec2 ContactAcross(float torqueZ, float torqueX, float radius);

/// The same contact as an offset from the cue ball's centre in the world, for an aim in the table plane.
glm::vec3 ContactOffset(glm::vec3 aim, float torqueZ, float torqueX, float radius);

/// The aim a strike may take: its part along the bed (of any length; the strike makes it unit), or zero
/// when it has none of more than 1e-5 (an aim straight up or down, or no aim at all).
glm::vec3 AimOnBed(glm::vec3 aim);

/// A stick rotation as the strike passes it on: each Euler angle brought within a turn either way
/// (−360..360 degrees).
glm::vec3 StickRotationInRange(glm::vec3 degrees);

/// The powers a cue can send: full power, and the follow-through after a release that carries the tip
/// past its rest.
inline constexpr float kFullPower = 1.0f;
inline constexpr float kFollowThroughPower = -0.2f;

/// A power as the server takes it: within kFollowThroughPower..kFullPower, and a cue's own value bit for
/// bit. A value that is not a number at all counts as none (0).
float PowerInRange(float power);

/// Impulse length (N·s) for a power: mass × power × full-power speed, within 0..1.2 × mass × that speed.
float StrikeImpulseLength(float mass, float power, float maxTargetSpeed = 12.0f);
/// The aim normalised (zero when 1e-5 long or less) times the length.
glm::vec3 StrikeImpulse(glm::vec3 aim, float length);

/// The spin after the strike's impulse: a 40th of the off-centre hit's angular impulse again, on top of
/// `current`, capped at `maxOmega`. `offset` is the contact point less the ball's centre.
glm::vec3 SpinAfterImpulse(glm::vec3 current, glm::vec3 impulse, glm::vec3 offset, float mass, float radius,
                           float maxOmega = 300.0f);

/// Wraps into 0..360.
float WrapDegrees(float degrees);
/// The yaw of a rotation about up (0..360), and the rotation of a yaw.
float YawOf(const glm::quat& rotation);
glm::quat YawRotation(float degrees);
/// The unit aim of a yaw in the table plane.
glm::vec3 AimOfYaw(float degrees);

/// A relative step: the new target yaw from the stick's current yaw.
float TargetYawForStep(float currentYaw, float step);
struct TapTurn
{
    float targetYaw = 0.0f;
    float magnitude = 0.0f; ///< the shortest turn, 0..180
};
/// An absolute tap angle: the stick turns to −angle.
TapTurn TargetYawForTap(float currentYaw, float angle);

struct DragInput
{
    float dx = 0.0f, dy = 0.0f; ///< drag direction in screen space
    float distance = 0.0f;      ///< screen pixels
    float touchX = 0.0f, touchZ = 0.0f;
    float ballX = 0.0f, ballZ = 0.0f;
    bool topCamera = true;
    bool aimingWheel = false;
};
/// The yaw step of a drag (5 pixels a degree), or none for a vertical drag that the stick camera takes as
/// a zoom.
std::optional<float> DragStep(const DragInput& drag);

/// The share of the remaining angle that the turning routine closes in one frame (magnitude capped at 10).
float TurnFraction(float speed, float magnitude, float fixedStep = 0.02f);

struct TurnStepResult
{
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool arrived = false; ///< the target itself: the turn is over
};
/// One frame of the turning routine: within 0.001 degrees the stick snaps onto the target, otherwise it
/// closes `fraction` of the remaining angle.
TurnStepResult TurnStep(const glm::quat& current, const glm::quat& target, float fraction);

} // namespace Pellucor::Game
