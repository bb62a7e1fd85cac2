#pragma once

// A table with a full rack, and a strike made the way the match makes it: an impulse of
// mass × power × 12 m/s at the cue tip's contact point, plus a fortieth more spin, capped at 300 rad/s.

#include "match/table/TableWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace Pellucor::Table::Testing {

using Physics::BodyId;
using Physics::Vec2;
using Physics::Vec3;

constexpr float kFullPowerSpeed = 12.0f; ///< m/s
constexpr float kStep = 0.02f;

struct TableFixture
{
    explicit TableFixture(const TableSpec& tableSpec = {})
        : numbers(tableSpec), layout(MakeLayout(numbers)), world(MakeWorldDef(numbers)),
          built(BuildTable(world, numbers))
    {}

    BodyId AddBall(BallKind kind, Vec3 position, std::int64_t key)
    {
        return world.CreateBody(MakeBallDef(numbers, kind, position, key));
    }
    /// Cue ball on the head spot (key 15), object balls 0..14 on their rack spots (keys 0..14).
    void Rack()
    {
        cue = AddBall(BallKind::Cue, layout.headSpot, 15);
        for (int i = 0; i < kRackSize; ++i)
            balls[static_cast<std::size_t>(i)] =
                AddBall(BallKind::Object, layout.rackSpots[static_cast<std::size_t>(i)], i);
    }

    /// `side` and `top` in −1..1 as the spin picker gives them; `aim` in the table plane.
    void Strike(Vec2 aim, float power, float side = 0.0f, float top = 0.0f)
    {
        const Vec3 up{0.0f, 1.0f, 0.0f};
        const Vec3 direction = glm::normalize(Vec3{aim.x, 0.0f, aim.y});
        const float radius = numbers.ball.radius;
        // The shooter's right: the world is right-handed with y up.
        Vec3 across = glm::cross(direction, up);
        across = glm::dot(across, across) > 1e-10f ? glm::normalize(across) : Vec3{0.0f};
        Vec3 offset =
            across * (glm::clamp(side, -1.0f, 1.0f) * radius) + up * (glm::clamp(top, -1.0f, 1.0f) * radius);
        const float length = glm::length(offset);
        if (length > 0.99f * radius)
            offset *= 0.99f * radius / length;
        const float mass = world.Mass(cue);
        const Vec3 impulse = direction * (mass * power * kFullPowerSpeed);
        const Vec3 contact = world.Position(cue) + offset;
        world.AddImpulseAtPoint(cue, impulse, contact);
        const float inertia = 0.4f * mass * radius * radius;
        Vec3 spin = world.AngularVelocity(cue) + glm::cross(offset, impulse) / inertia * 0.025f;
        if (glm::length(spin) > 300.0f)
            spin *= 300.0f / glm::length(spin);
        world.SetAngularVelocity(cue, spin);
    }

    /// The match's break push, for the first 0.4 s after the break strike: an object ball that hits another
    /// ball gives it 0.6 × its own momentum again, 0.5 to 8 N·s, at the contact point.
    void BreakPush()
    {
        for (const Physics::ContactEvent& event : world.ContactEvents()) {
            if (event.phase != Physics::ContactPhase::Enter ||
                event.other.kind != Physics::ColliderKind::Body)
                continue;
            for (BodyId self : {event.body, event.other.Body()}) {
                if (self == cue)
                    continue;
                const BodyId other = self == event.body ? event.other.Body() : event.body;
                const Vec3 v = world.Velocity(self);
                const float speed = glm::length(v);
                if (speed < 1e-3f)
                    continue;
                const float push = glm::clamp(0.6f * world.Mass(self) * speed, 0.5f, 8.0f);
                world.AddImpulseAtPoint(other, v * (push / speed), event.point);
            }
        }
    }

    /// A full-power break from the head spot moved `offset` m along z, aimed at the apex.
    float Break(float offset)
    {
        Rack();
        world.SetPosition(cue, layout.headSpot + Vec3{0.0f, 0.0f, offset});
        const Vec3 aim = layout.rackSpots[14] - world.Position(cue);
        Strike({aim.x, aim.z}, 1.0f);
        float time = 0.0f;
        return RunToRest(30.0f, [&] {
            time += kStep;
            if (time <= 0.4f)
                BreakPush();
        });
    }

    bool AllAsleep() const
    {
        if (world.IsAwake(cue) && world.IsEnabled(cue))
            return false;
        for (BodyId ball : balls)
            if (world.IsValid(ball) && world.IsAwake(ball) && world.IsEnabled(ball))
                return false;
        return true;
    }

    /// Steps until every ball sleeps or `maxSeconds` pass; returns the seconds it took. Potted balls are
    /// taken off the table as the game does. `onStep` runs after each step.
    template <class OnStep>
    float RunToRest(float maxSeconds, OnStep onStep)
    {
        float time = 0.0f;
        while (time < maxSeconds) {
            world.Step(kStep);
            time += kStep;
            for (const Physics::TriggerEvent& event : world.TriggerEvents()) {
                if (event.phase != Physics::TriggerPhase::Enter)
                    continue;
                potted.push_back(static_cast<int>(event.bodyKey));
                world.SetEnabled(event.body, false);
            }
            onStep();
            if (AllAsleep())
                return time;
        }
        return time;
    }
    float RunToRest(float maxSeconds = 30.0f)
    {
        return RunToRest(maxSeconds, [] {});
    }

    bool Potted(int key) const
    {
        for (int k : potted)
            if (k == key)
                return true;
        return false;
    }

    TableSpec numbers;
    TableLayout layout;
    Physics::World world;
    BuiltTable built;
    BodyId cue;
    std::array<BodyId, kRackSize> balls{};
    std::vector<int> potted; ///< user keys, in the order they dropped
};

/// Unsigned angle between two plane directions, in degrees.
inline float PlaneAngle(Vec2 a, Vec2 b)
{
    const float c = glm::dot(a, b) / std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    return std::acos(glm::clamp(c, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

struct AimError
{
    float worstDegrees = 0.0f;
    bool allRan = true; ///< every object ball ran the metre over which its line is measured
};

// Worst angle between the object ball's run and the line the aim line draws (from the ghost ball's centre
// through the object ball) over centre-ball cuts of 0 to 45°. With `spinPush`, the match's contact rule
// is applied as well: a quarter of the cue ball's spin passed on, and a push of 0.02 × its horizontal spin.
inline AimError WorstAimError(bool spinPush)
{
    AimError result;
    for (float cut = 0.0f; cut <= 45.0f; cut += 5.0f) {
        for (float power : {0.25f, 0.5f, 0.75f, 1.0f}) {
            TableFixture t;
            const Vec3 object{0.5f, t.layout.restHeight, 0.0f};
            const Vec2 line{1.0f, 0.0f}; // toward the foot rail
            // The aim line's ghost ball: two of its radii (0.995 of a ball) less its 1.0092 % margin.
            const float ghostDistance = 2.0f * 0.995f * t.numbers.ball.radius * (1.0f - 0.010092f);
            const Vec3 ghost = object - Vec3{line.x, 0.0f, line.y} * ghostDistance;
            const float a = (180.0f - cut) * std::numbers::pi_v<float> / 180.0f;
            const Vec3 cueStart = ghost + Vec3{std::cos(a), 0.0f, std::sin(a)} * 1.2f;
            t.cue = t.AddBall(BallKind::Cue, cueStart, 15);
            t.balls[0] = t.AddBall(BallKind::Object, object, 0);
            const Vec3 aim = ghost - cueStart;
            t.Strike({aim.x, aim.z}, power);
            bool done = false;
            t.RunToRest(10.0f, [&] {
                for (const Physics::ContactEvent& e : t.world.ContactEvents()) {
                    if (!spinPush || e.phase != Physics::ContactPhase::Enter || !e.Involves(t.cue) ||
                        e.other.kind != Physics::ColliderKind::Body)
                        continue;
                    const Vec3 w = t.world.AngularVelocity(t.cue);
                    t.world.SetAngularVelocity(t.cue, w * 0.75f);
                    t.world.SetAngularVelocity(t.balls[0], t.world.AngularVelocity(t.balls[0]) + w * 0.25f);
                    const Vec3 flat{w.x * 0.75f, 0.0f, w.z * 0.75f};
                    if (glm::length(flat) > 0.1f)
                        t.world.AddImpulse(t.balls[0], glm::normalize(glm::cross(flat, Vec3{0, 1, 0})) *
                                                           0.02f * glm::length(flat));
                }
                const Vec3 p = t.world.Position(t.balls[0]);
                if (!done && glm::distance(p, object) > 1.0f) {
                    done = true;
                    result.worstDegrees =
                        std::max(result.worstDegrees, PlaneAngle({p.x - object.x, p.z - object.z}, line));
                }
            });
            result.allRan &= done;
        }
    }
    return result;
}

} // namespace Pellucor::Table::Testing
