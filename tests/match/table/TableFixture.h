#pragma once

// A table with a full rack, and a strike made the way the match makes it: an impulse of
// mass × power × 12 m/s at the cue tip's contact point, plus a fortieth more spin, capped at 300 rad/s.

#include "match/table/TableWorld.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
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
        : spec(tableSpec), layout(MakeLayout(spec)), world(MakeWorldDef(spec)), built(BuildTable(world, spec))
    {}

    BodyId AddBall(BallKind kind, Vec3 position, std::int64_t key)
    {
        return world.CreateBody(MakeBallDef(spec, kind, position, key));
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
        const float radius = spec.ball.radius;
        Vec3 across = glm::cross(up, direction);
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

    TableSpec spec;
    TableLayout layout;
    Physics::World world;
    BuiltTable built;
    BodyId cue;
    std::array<BodyId, kRackSize> balls{};
    std::vector<int> potted; ///< user keys, in the order they dropped
};

} // namespace Pellucor::Table::Testing
