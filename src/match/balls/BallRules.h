#pragma once

// The table's own rules on top of the solver, as functions on values: the stop rule, the break push,
// the cue ball's spin transfer and cushion model, and the rack draw. Metres, seconds, kilograms, rad/s.

#include "engine/physics/Definitions.h"

#include <array>
#include <optional>

namespace Pellucor {
class Random;
}

namespace Pellucor::Game {

using Physics::Vec3;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

/// The vector divided by its length, or zero when the length is 1e-5 or less.
Vec3 NormalizedOrZero(Vec3 v);

// ---- stop rule -------------------------------------------------------------------------------------------

struct StopRule
{
    float stopThreshold = 0.02f;                   ///< m/s at or below which a ball is stopped
    float dampThreshold = 0.3f;                    ///< m/s at or below which a ball is damped
    float dampingFactor = 0.85f;                   ///< velocity factor per 0.02 s while damped
    float ignoreStopAfterCollisionSeconds = 0.08f; ///< grace after an object ball's last collision
};

enum class StopAction
{
    None,
    /// Zero both velocities and put the body to sleep.
    Stop,
    /// Scale both velocities by the factor; zero them (without sleep) when that leaves it stopped.
    Damp,
};

struct StopDecision
{
    StopAction action = StopAction::None;
    float factor = 1.0f;
    bool zeroAfterDamp = false;
};

/// What the stop rule does to a ball with velocity `velocity` over a step of `dt` seconds.
StopDecision DecideStop(const StopRule& rule, Vec3 velocity, bool inGrace, float dt);

// ---- break push ------------------------------------------------------------------------------------------

struct BreakPush
{
    Vec3 impulse{0.0f}; ///< N·s on the other ball, at the first contact point
    Vec3 torque{0.0f};  ///< N·m·s on the other ball
};

/// An object ball moving at `ownVelocity` meets another ball during the break. `relativeVelocity` and
/// `firstNormal` (the first contact's normal, pointing into this ball) are the fallbacks for a
/// ball at rest. None when there is no direction to push along.
std::optional<BreakPush> ComputeBreakPush(Vec3 ownVelocity, Vec3 relativeVelocity,
                                          std::optional<Vec3> firstNormal, float mass,
                                          float minImpulse = 0.5f, float maxImpulse = 8.0f);

// ---- cue ball contacts -----------------------------------------------------------------------------------

struct SpinTransfer
{
    Vec3 cueAngularVelocity{0.0f}; ///< the cue ball's new spin
    Vec3 objectSpinGain{0.0f};     ///< added to the object ball's angular velocity
    Vec3 objectImpulse{0.0f};      ///< added to the object ball at its centre
};

/// The cue ball hands a share of its spin to the object ball it touched, and a push from its horizontal spin.
SpinTransfer ComputeSpinTransfer(Vec3 cueAngularVelocity, float cueMass, float objectMass,
                                 float share = 0.25f);

struct RailContact
{
    Vec3 centre{0.0f};
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    float radius = 0.11f;
    float mass = 10.0f;
    Vec3 point{0.0f};   ///< the contact point
    Vec3 normal{0.0f};  ///< unit, out of the cushion into the ball
    Vec3 impulse{0.0f}; ///< the cushion's impulse on the ball during the contact
};

struct RailModel
{
    float railFriction = 0.05f;
    float spinDampingOnRail = 0.12f;
    float throwFactor = 0.006f;
    float maxOmega = 50.0f;
};

struct RailFriction
{
    bool sliding = false; ///< the contact point slid along the cushion
    Vec3 impulse{0.0f};   ///< on the ball at `point`
    Vec3 point{0.0f};
    Vec3 spinChange{0.0f}; ///< added to the spin read back after the impulse
};

/// Friction at the cushion: an impulse against the contact point's sliding, at most `friction` times the
/// normal impulse.
RailFriction ComputeRailFriction(const RailContact& contact, const RailModel& model);

struct RailSpin
{
    Vec3 angularVelocity{0.0f}; ///< set on the ball
    Vec3 throwImpulse{0.0f};    ///< then added at its centre
};

/// The spin after a cushion, from the spin read back once the friction impulse is on the body: the spin
/// loss, the cap, and the throw that the remaining spin gives off the cushion.
RailSpin FinishRailSpin(Vec3 angularRead, const RailFriction& friction, Vec3 normal, const RailModel& model);

// ---- rack ------------------------------------------------------------------------------------------------

struct RackSpots
{
    int leftCornerPos = 0;
    int rightCornerPos = 8;
    int eighBallPos = 7;
};

/// For each rack spot, the index of the ball placed on it: one ball of each group on the two back corners,
/// the 8-ball on its own spot, the rest drawn at random.
std::array<int, 15> DrawRack(Random& random, const RackSpots& spots = {});

} // namespace Pellucor::Game
