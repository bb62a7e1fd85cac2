#pragma once

#include "engine/physics/Definitions.h"

namespace Pellucor::Physics {

enum class ContactPhase : std::uint8_t
{
    Enter,
    Stay,
    Leave
};

/// A contact between a body and another collider, reported after the step in which it began, went on or
/// ended. Between two bodies, `body` is the one created first. Valid until the next step.
struct ContactEvent
{
    ContactPhase phase = ContactPhase::Enter;
    BodyId body;
    ColliderRef other;
    std::int64_t bodyKey = 0;
    std::int64_t otherKey = 0;
    Vec3 point{0.0f};  ///< world point of contact
    Vec3 normal{0.0f}; ///< unit, from `body` toward `other`
    /// Velocity of `body` minus that of `other` at the contact point (m/s): at the first impact of the
    /// step, or at the end of the step when there was none.
    Vec3 relativeVelocity{0.0f};
    /// Closing speed along the normal at the step's first impact (m/s, 0 or more; 0 without an impact).
    float approachSpeed = 0.0f;
    /// Total impulse `body` received from this contact during the step (N·s); `other` got the opposite.
    Vec3 impulse{0.0f};

    bool Involves(BodyId id) const { return body == id || other.Body() == id; }
    /// The same contact told from `id`'s side: `id` becomes `body`.
    ContactEvent SeenFrom(BodyId id) const
    {
        if (body == id || other.kind != ColliderKind::Body)
            return *this;
        ContactEvent flipped = *this;
        flipped.body = other.Body();
        flipped.other = ColliderRef{ColliderKind::Body, body.index, body.generation};
        flipped.bodyKey = otherKey;
        flipped.otherKey = bodyKey;
        flipped.normal = -normal;
        flipped.relativeVelocity = -relativeVelocity;
        flipped.impulse = -impulse;
        return flipped;
    }
};

enum class TriggerPhase : std::uint8_t
{
    Enter,
    Stay,
    Leave
};

/// A body overlapping a sensor, reported after the step. Valid until the next step.
struct TriggerEvent
{
    TriggerPhase phase = TriggerPhase::Enter;
    SensorId sensor;
    std::int64_t sensorKey = 0;
    BodyId body;
    std::int64_t bodyKey = 0;
};

/// What one step cost; bounded work shows here.
struct StepStats
{
    int impacts = 0;            ///< impacts solved one by one
    int simultaneousSolves = 0; ///< 1 when the impact budget ran out and the rest was solved at once
    int separations = 0;        ///< overlaps pushed apart
    int droppedEvents = 0;      ///< events that did not fit the reserved buffers
};

} // namespace Pellucor::Physics
