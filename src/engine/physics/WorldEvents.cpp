/*
 * Turns the state left by a step into contact and trigger events. ReportContacts sorts the step's
 * impacts, FindTouching gathers the keys of all touching pairs, and Compare merges that list with
 * the previous step's to choose enter, stay or leave for each key. ReportTriggers does the same
 * for bodies and sensors. Both work on sorted lists of packed integer keys, so the event order
 * follows from slots and indices alone. Each ends by swapping its lists, which makes this step's
 * result the baseline of the next call, so each should run once per step, after the bodies have
 * reached their final positions.
 */
#include "engine/physics/TimeOfImpact.h"
#include "engine/physics/WorldState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// Contacts and triggers are found again at the end of every step and compared with the step before:
// new ones enter, old ones stay, missing ones leave. A pair that was already touching also enters when it
// is struck after a step without an impact: a cue ball frozen to an object ball, or a tight rack, is hit
// without first coming into contact, and a hit is what the game counts. Two bodies that are both asleep
// keep their contact without a report, as resting contacts cost nothing until something wakes them.

namespace Pellucor::Physics {
namespace {

const BodyState& At(const WorldState& s, int slot)
{
    return s.bodies[static_cast<std::size_t>(slot)];
}

// A kinematic body rests when it does not move in this step, a dynamic one when it is asleep. A
// teleported body never counts as resting, so its old contacts and overlaps are tested again
// instead of being carried over.
bool Resting(const BodyState& body)
{
    return !body.teleported && (body.kinematic ? !body.moving : !body.awake);
}

// A wall cannot move, so a wall contact rests as soon as its body does; a contact of two bodies
// needs both at rest.
bool KeyResting(const WorldState& s, std::uint64_t key)
{
    if (!Resting(At(s, KeySlot(key))))
        return false;
    return KeyOtherKind(key) != KeyKind::Body || Resting(At(s, KeyOther(key)));
}

// The reserved capacity is the hard limit: growing the vector here would allocate during a step. A
// key that does not fit is dropped and counted in the stats.
void Push(WorldState& s, std::vector<std::uint64_t>& keys, std::uint64_t key)
{
    if (keys.size() < keys.capacity())
        keys.push_back(key);
    else
        ++s.stats.droppedEvents;
}

// Fills `touching` and `struck`, both sorted and without duplicates. The impacts must already be
// sorted by key when this runs.
void FindTouching(WorldState& s)
{
    // Pairs at rest are skipped by the distance tests below, so their keys are copied from the
    // step before; without this they would seem to leave as soon as they fell asleep.
    for (std::uint64_t key : s.touchingBefore)
        if (KeyResting(s, key))
            Push(s, s.touching, key);
    const float slop = s.def.touchSlop;
    for (std::size_t ii = 0; ii < s.active.size(); ++ii) {
        const int i = s.active[ii];
        const BodyState& a = At(s, i);
        if (!s.Solid(a))
            continue;
        // `active` is ascending, so the lower slot always comes first in the key and a pair has
        // just one key.
        for (std::size_t jj = ii + 1; jj < s.active.size(); ++jj) {
            const int j = s.active[jj];
            const BodyState& b = At(s, j);
            // The cheap test along x comes first and rejects most distant pairs. Two bodies
            // without inverse mass, such as two kinematic ones, cannot push each other and make no
            // contact.
            if (std::fabs(b.position.x - a.position.x) > s.ContactDistance(a, b) + slop || !s.Solid(b) ||
                (Resting(a) && Resting(b)) || !s.Collide(a.layer, b.layer) ||
                a.inverseMass + b.inverseMass <= 0.0f)
                continue;
            const Vec3 offset = b.position - a.position;
            const float reach = s.ContactDistance(a, b) + slop;
            if (std::fabs(offset.x) <= reach && glm::dot(offset, offset) <= reach * reach)
                Push(s, s.touching, ContactKey(i, KeyKind::Body, j));
        }
        // Kinematic bodies have an inverse mass of zero and therefore get no wall contacts.
        if (Resting(a) || a.inverseMass <= 0.0f)
            continue;
        const Vec2 centre = ToPlane(a.position);
        // The candidate list is scratch space reused for each body, so it must be emptied before
        // the query.
        s.candidates.clear();
        s.wallGrid.Query(centre - Vec2{a.radius + slop}, centre + Vec2{a.radius + slop}, s.candidates);
        for (int w : s.candidates) {
            const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
            if (!s.Collide(a.layer, wall.layer))
                continue;
            // Walls are tested in the plane only; the body's height plays no part.
            const Vec2 away = centre - ClosestPointOnSegment(centre, wall.a, wall.b);
            const float reach = a.radius + wall.radius + slop;
            if (glm::dot(away, away) <= reach * reach)
                Push(s, s.touching, ContactKey(i, KeyKind::Wall, w));
        }
    }
    // An impact counts as touching even if the pair has already bounced apart by the end of the
    // step. Repeated impacts of a pair are neighbours in the sorted list, so comparing with the
    // last key is enough to keep `struck` unique.
    s.struck.clear();
    for (const ImpactRecord& impact : s.impacts) {
        Push(s, s.touching, impact.key);
        if (s.struck.empty() || s.struck.back() != impact.key)
            Push(s, s.struck, impact.key);
    }
    // A pair found both by distance and by impact is in the list twice here. Compare needs sorted
    // lists, and a duplicate would be reported as a second enter.
    std::sort(s.touching.begin(), s.touching.end());
    s.touching.erase(std::unique(s.touching.begin(), s.touching.end()), s.touching.end());
}

// The contact as it stands now, for contacts without an impact in this step.
void Describe(const WorldState& s, std::uint64_t key, ContactEvent& event)
{
    const BodyState& a = At(s, KeySlot(key));
    if (KeyOtherKind(key) == KeyKind::Body) {
        const BodyState& b = At(s, KeyOther(key));
        const Vec3 offset = b.position - a.position;
        const float distance = std::sqrt(glm::dot(offset, offset));
        // Coinciding centres give no direction, so a fixed axis stands in for the normal and
        // avoids a division by zero.
        const Vec3 n = distance > 0.0f ? offset / distance : Vec3{1.0f, 0.0f, 0.0f};
        const float sum = a.radius + b.radius;
        // Splits the distance between the centres in proportion to the radii, so the point lies
        // between the two surfaces even across a small gap. With radii 1 and 3 and a distance of
        // 4.2 it is 4.2 * 1 / 4 = 1.05 from the first centre.
        const Vec3 ra = n * (sum > 0.0f ? distance * a.radius / sum : 0.0f);
        event.point = a.position + ra;
        event.normal = n;
        // Velocity of the first body's material at the contact point minus that of the second,
        // spin included; `ra - offset` is the same point seen from the second centre.
        event.relativeVelocity = (a.velocity + glm::cross(a.angularVelocity, ra)) -
                                 (b.velocity + glm::cross(b.angularVelocity, ra - offset));
        return;
    }
    const WallDef& wall = s.walls[static_cast<std::size_t>(KeyOther(key))].def;
    const Vec2 centre = ToPlane(a.position);
    // Points from the body to the wall, the same direction rule as for two bodies.
    const Vec2 toward = ClosestPointOnSegment(centre, wall.a, wall.b) - centre;
    const float distance = std::sqrt(glm::dot(toward, toward));
    const Vec2 n2 = distance > 0.0f ? toward / distance : Vec2{1.0f, 0.0f};
    const Vec3 n{n2.x, 0.0f, n2.y};
    event.point = a.position + n * a.radius;
    event.normal = n;
    event.relativeVelocity = a.velocity + glm::cross(a.angularVelocity, n * a.radius);
}

void Emit(WorldState& s, std::uint64_t key, ContactPhase phase)
{
    if (s.contactEvents.size() >= s.contactEvents.capacity()) {
        ++s.stats.droppedEvents;
        return;
    }
    ContactEvent event;
    event.phase = phase;
    const int slot = KeySlot(key);
    event.body = s.IdOf(slot);
    event.bodyKey = At(s, slot).userKey;
    if (KeyOtherKind(key) == KeyKind::Body) {
        const int other = KeyOther(key);
        event.other =
            ColliderRef{ColliderKind::Body, static_cast<std::uint32_t>(other), At(s, other).generation};
        event.otherKey = At(s, other).userKey;
    } else {
        const int wall = KeyOther(key);
        event.other = ColliderRef{ColliderKind::Wall, static_cast<std::uint32_t>(wall), 0};
        event.otherKey = s.walls[static_cast<std::size_t>(wall)].def.userKey;
    }
    // Finds the first impact of this key; ties in the sort were broken by `order`, so it is also
    // the earliest one in the step.
    auto first = std::lower_bound(s.impacts.begin(), s.impacts.end(), key,
                                  [](const ImpactRecord& r, std::uint64_t k) { return r.key < k; });
    if (phase != ContactPhase::Leave && first != s.impacts.end() && first->key == key) {
        event.point = first->point;
        event.normal = first->normal;
        event.relativeVelocity = first->relativeVelocity;
        event.approachSpeed = first->approachSpeed;
        // Point, normal and speeds come from the first impact, but the impulse is the sum over all
        // impacts of the pair in this step.
        for (auto it = first; it != s.impacts.end() && it->key == key; ++it)
            event.impulse += it->impulse;
    } else {
        Describe(s, key, event);
    }
    s.contactEvents.push_back(event);
}

bool Overlaps(const SensorDef& sensor, const BodyState& body)
{
    // A sphere sensor keeps its radius in `halfExtents.x`. Both shapes compare strictly, so
    // surfaces that merely touch do not overlap.
    if (sensor.shape == SensorShape::Sphere) {
        const Vec3 offset = body.position - sensor.centre;
        const float reach = sensor.halfExtents.x + body.radius;
        return glm::dot(offset, offset) < reach * reach;
    }
    // Clamping gives the box point nearest to the centre. With a half extent of 1 and a ball of
    // radius 0.5 centred 1.3 out along one axis, the gap is 0.3, and 0.09 < 0.25 means overlap.
    const Vec3 nearest =
        glm::clamp(body.position, sensor.centre - sensor.halfExtents, sensor.centre + sensor.halfExtents);
    const Vec3 offset = body.position - nearest;
    return glm::dot(offset, offset) < body.radius * body.radius;
}

void EmitTrigger(WorldState& s, std::uint64_t key, TriggerPhase phase)
{
    if (s.triggerEvents.size() >= s.triggerEvents.capacity()) {
        ++s.stats.droppedEvents;
        return;
    }
    // Trigger keys hold the sensor index in the upper 32 bits and the body slot in the lower 32,
    // so events come out by sensor, then by body.
    const int sensor = static_cast<int>(key >> 32);
    const int slot = static_cast<int>(key & 0xffffffffu);
    s.triggerEvents.push_back(TriggerEvent{phase, SensorId{static_cast<std::uint32_t>(sensor), 0},
                                           s.sensors[static_cast<std::size_t>(sensor)].userKey, s.IdOf(slot),
                                           At(s, slot).userKey});
}

// Walks two sorted key lists: keys only in `now` enter, keys in both stay, keys only in `before` leave.
template <class OnKey>
void Compare(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& now, OnKey onKey)
{
    // Passes 0 for enter, 1 for stay and 2 for leave. Before {3, 5} and now {5, 8} gives 3 leaves,
    // 5 stays, 8 enters.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            onKey(before[i++], 2);
        } else if (i == before.size() || now[j] < before[i]) {
            onKey(now[j++], 0);
        } else {
            onKey(now[j], 1);
            ++i;
            ++j;
        }
    }
}

} // namespace

void ReportContacts(WorldState& s)
{
    s.contactEvents.clear();
    s.touching.clear();
    // Sorted before FindTouching, which relies on equal keys being adjacent, and before Emit,
    // which searches this list by bisection.
    std::sort(s.impacts.begin(), s.impacts.end(), [](const ImpactRecord& a, const ImpactRecord& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    FindTouching(s);
    auto sortedHas = [](const std::vector<std::uint64_t>& keys, std::uint64_t key) {
        return std::binary_search(keys.begin(), keys.end(), key);
    };
    Compare(s.touchingBefore, s.touching, [&](std::uint64_t key, int change) {
        if (change == 0)
            Emit(s, key, ContactPhase::Enter);
        else if (change == 2)
            Emit(s, key, ContactPhase::Leave);
        else if (sortedHas(s.struck, key) && !sortedHas(s.struckBefore, key))
            Emit(s, key, ContactPhase::Enter);
        else if (!KeyResting(s, key))
            Emit(s, key, ContactPhase::Stay);
    });
    // Swapping exchanges the buffers without copying keys; the old lists are cleared on the next
    // call.
    std::swap(s.touching, s.touchingBefore);
    std::swap(s.struck, s.struckBefore);
}

void ReportTriggers(WorldState& s)
{
    s.triggerEvents.clear();
    s.overlapping.clear();
    // A body at rest overlaps what it overlapped; only moving ones are tested again.
    for (std::uint64_t key : s.overlappingBefore)
        if (Resting(At(s, static_cast<int>(key & 0xffffffffu))))
            Push(s, s.overlapping, key);
    // The highest top of all sensors lets bodies entirely above them skip the inner loop. Without
    // sensors the start value stays, and every body is skipped.
    float highestTop = -3.0e38f;
    for (const SensorDef& sensor : s.sensors)
        highestTop = std::max(highestTop,
                              sensor.centre.y + (sensor.shape == SensorShape::Sphere ? sensor.halfExtents.x
                                                                                     : sensor.halfExtents.y));
    for (int slot : s.active) {
        const BodyState& body = At(s, slot);
        if (Resting(body) || !s.Solid(body) || body.position.y - body.radius >= highestTop)
            continue;
        for (std::size_t k = 0; k < s.sensors.size(); ++k) {
            const SensorDef& sensor = s.sensors[k];
            if (s.Collide(sensor.layer, body.layer) && Overlaps(sensor, body))
                Push(s, s.overlapping,
                     (static_cast<std::uint64_t>(k) << 32) | static_cast<std::uint32_t>(slot));
        }
    }
    // No duplicates can arise here: carried keys belong to resting bodies and tested keys to the
    // others.
    std::sort(s.overlapping.begin(), s.overlapping.end());
    Compare(s.overlappingBefore, s.overlapping, [&s](std::uint64_t key, int change) {
        // Only the stay of a resting body is silent; enter and leave are reported even when the
        // body is at rest.
        if (change == 1 && Resting(At(s, static_cast<int>(key & 0xffffffffu))))
            return;
        EmitTrigger(s, key,
                    change == 0   ? TriggerPhase::Enter
                    : change == 1 ? TriggerPhase::Stay
                                  : TriggerPhase::Leave);
    });
    std::swap(s.overlapping, s.overlappingBefore);
}

} // namespace Pellucor::Physics
