/*
 * Advances a whole physics world by one time step, working in place on a WorldState that every
 * function here shares. StepWorld at the end is the entry point, and the helpers above it rely on
 * its call order. IntegrateVelocities stores each body's start position and its moving flag, and
 * later stages read both. SolveMotion keeps a table of pair impact times and a list of wall impact
 * times, all measured from the start of the step. It takes the earliest, resolves it and refreshes
 * the entries of the bodies involved. Separation, bed contact and sleep then correct what the
 * exact motion leaves behind.
 */
#include "engine/physics/Cloth.h"
#include "engine/physics/TimeOfImpact.h"
#include "engine/physics/WorldState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// One step: velocities first (forces, gravity, cloth, damping), then straight-line motion from impact to
// impact, then the vertical rules of the bed and its holes, then overlaps pushed apart, then rotation,
// sleep and the events. Every loop runs over slots in ascending order, so equal input gives equal output.

namespace Pellucor::Physics {
namespace {

constexpr float kSupportTolerance = 1e-4f; ///< m and m/s: how close to the bed counts as lying on it
constexpr float kLinearSlop = 1e-5f;       ///< m of overlap left alone by the separation
constexpr float kLandingSpeed = 0.05f;     ///< m/s: slower falls onto the bed do not bounce
// Upper bound on the sweeps of SolveAtOnce, which ends sooner once a sweep applies no impulse.
constexpr int kSimultaneousIterations = 8;
// AdvanceWallSafe counts bounces from 0 to this value inclusive, so a body gets at most five hits,
// and the fifth takes away its velocity.
constexpr int kWallSafeBounces = 4;

// Applied to new velocities and to separation pushes alike. The share along a frozen axis is
// dropped, not handed to the other body or to another axis.
Vec3 MaskLinear(Vec3 v, Constraints c)
{
    if (c & kFreezePositionX)
        v.x = 0.0f;
    if (c & kFreezePositionY)
        v.y = 0.0f;
    if (c & kFreezePositionZ)
        v.z = 0.0f;
    return v;
}

Vec3 MaskAngular(Vec3 w, Constraints c)
{
    if (c & kFreezeRotationX)
        w.x = 0.0f;
    if (c & kFreezeRotationY)
        w.y = 0.0f;
    if (c & kFreezeRotationZ)
        w.z = 0.0f;
    return w;
}

float Length(Vec3 v)
{
    return std::sqrt(glm::dot(v, v));
}
float Length(Vec2 v)
{
    return std::sqrt(glm::dot(v, v));
}
// Plane coordinates hold world x and z, so the plane's y goes back into world z here.
Vec3 Horizontal(Vec2 v)
{
    return {v.x, 0.0f, v.y};
}

// The timer has to restart along with the flag. Otherwise a ball struck just before its sleep time
// ran out could doze off again after a single slow step.
void Wake(BodyState& body)
{
    body.awake = true;
    body.sleepTimer = 0.0f;
}

BodyState& At(WorldState& s, int slot)
{
    return s.bodies[static_cast<std::size_t>(slot)];
}
// Entry of a square table with one row per body slot. Callers pass the smaller slot first, so one
// half of the table is used. With 16 bodies, the pair (2, 5) sits at 2 * 16 + 5 = 37.
float& PairSlot(WorldState& s, int i, int j)
{
    return s.pairImpact[static_cast<std::size_t>(i) * s.bodies.size() + static_cast<std::size_t>(j)];
}

// A ball held by a hole rests on the hole's floor. With the bed at 0, a depth of 0.1 and a radius
// of 0.03, its centre rests at -0.07. A ball over a hole that does not hold it yet has no support,
// so gravity acts on it. A ball that rises faster than the tolerance is unsupported even at
// resting height.
bool IsSupported(const WorldState& s, const BodyState& body)
{
    if (!s.MeetsBed(body))
        return false;
    if (body.heldByHole >= 0) {
        const HoleDef& hole = s.bed->holes[static_cast<std::size_t>(body.heldByHole)];
        const float floor = s.bed->height - hole.depth + body.radius;
        return body.position.y <= floor + kSupportTolerance && body.velocity.y <= kSupportTolerance;
    }
    if (s.HoleUnder(ToPlane(body.position)) >= 0)
        return false;
    return body.position.y <= s.bed->height + body.radius + kSupportTolerance &&
           body.velocity.y <= kSupportTolerance;
}

void IntegrateVelocities(WorldState& s, float dt)
{
    const float g = -s.gravity.y;
    for (int slot : s.active) {
        BodyState& body = At(s, slot);
        body.moving = false;
        body.supported = false;
        // The start position must be taken before anything moves. SettleVertical uses the height
        // to tell a fall from a climb, while WallPush and KeepBehindWalls use the plane position
        // to know which side of a wall the ball came from.
        body.startHeight = body.position.y;
        body.startPlane = ToPlane(body.position);
        if (!body.enabled)
            continue;
        // A kinematic body drops its forces and keeps the velocity it was given, without gravity,
        // cloth, damping or masks.
        if (body.kinematic) {
            body.force = body.torque = Vec3{0.0f};
            body.moving = glm::dot(body.velocity, body.velocity) > 0.0f;
            continue;
        }
        // A sleeping body leaves before its force and torque are read, so both stay stored, and
        // its moving flag stays false.
        if (!body.awake)
            continue;
        body.velocity += body.force * (body.inverseMass * dt);
        body.angularVelocity += body.torque * (body.InverseInertia() * dt);
        body.force = body.torque = Vec3{0.0f};

        // Support is judged after the forces are added, so an upward force can lift a ball off the
        // bed in this same step.
        body.supported = IsSupported(s, body);
        if (body.supported) {
            if (body.velocity.y < 0.0f)
                body.velocity.y = 0.0f;
            // The cloth works on a copy that is written back afterwards. It takes the place of
            // gravity for a supported ball, since the bed carries the weight. The value g is
            // positive when gravity points down.
            RollingBall ball{body.velocity, body.angularVelocity, body.radius, body.inertiaFactor,
                             body.cloth};
            ApplyCloth(ball, s.bed->cloth, g, dt);
            body.velocity = ball.velocity;
            body.angularVelocity = ball.angularVelocity;
        } else if (body.gravity) {
            body.velocity += s.gravity * dt;
        }
        // Dividing by 1 + damping * dt keeps the factor between 0 and 1 for any damping that is
        // not negative, so a long step cannot reverse the motion. A damping of 0.5 over 0.01 s
        // gives about 0.995.
        body.velocity *= 1.0f / (1.0f + body.linearDamping * dt);
        body.angularVelocity *= 1.0f / (1.0f + body.angularDamping * dt);
        const float spin = Length(body.angularVelocity);
        if (spin > body.maxAngularSpeed)
            body.angularVelocity *= body.maxAngularSpeed / spin;
        // Masks come last so that no force, cloth effect or gravity survives on a frozen axis. The
        // moving flag below then reflects the velocity that will really be used.
        body.velocity = MaskLinear(body.velocity, body.constraints);
        body.angularVelocity = MaskAngular(body.angularVelocity, body.constraints);
        body.moving = glm::dot(body.velocity, body.velocity) > 0.0f;
    }
}

// ---- times of impact --------------------------------------------------------------------------------------

float PairTime(const WorldState& s, int i, int j, float now, float dt)
{
    const BodyState& a = s.bodies[static_cast<std::size_t>(i)];
    const BodyState& b = s.bodies[static_cast<std::size_t>(j)];
    // Two bodies at rest cannot meet, so the pair is dropped before any geometry is read.
    if (!(a.moving || b.moving))
        return kNoImpactTime;
    // Cheap rejection first: along each axis the pair cannot close more than its speeds allow.
    const float remaining = dt - now;
    const float reach = s.ContactDistance(a, b);
    const Vec3 offset = b.position - a.position;
    // Stepping by two tests x and z and leaves height to the exact test. With a reach of 0.06, a
    // gap of 1 along x, speeds of 2 and 0 and 0.01 s left, the pair can cover 0.08 at most and is
    // rejected.
    for (int axis = 0; axis < 3; axis += 2)
        if (std::fabs(offset[axis]) >
            reach + (std::fabs(a.velocity[axis]) + std::fabs(b.velocity[axis])) * remaining)
            return kNoImpactTime;
    // Two bodies with zero inverse mass are left out because ResolvePair divides by the sum of the
    // inverse masses.
    if (!s.Solid(a) || !s.Solid(b) || !s.Collide(a.layer, b.layer) || a.inverseMass + b.inverseMass <= 0.0f)
        return kNoImpactTime;
    // The impact is solved in the frame of the first body, and a negative result means no hit.
    // Adding now turns the answer into time since the start of the step, so entries computed at
    // different moments can be compared directly.
    const float t = SphereSphereImpact(offset, b.velocity - a.velocity, reach, remaining);
    return t < 0.0f ? kNoImpactTime : now + t;
}

// Earliest impact of one body with a wall, or with the rim of the hole that holds it, within the step.
void WallTime(WorldState& s, int slot, float now, float dt)
{
    BodyState& body = At(s, slot);
    // Cleared before the early return, so a body that has stopped does not keep an impact from its
    // earlier motion.
    s.wallImpact[static_cast<std::size_t>(slot)] = kNoImpactTime;
    if (!body.moving || !s.Solid(body) || body.inverseMass <= 0.0f)
        return;
    const float remaining = dt - now;
    const Vec2 centre = ToPlane(body.position);
    const Vec2 velocity = ToPlane(body.velocity);
    float best = kNoImpactTime;
    int with = 0;
    if (!s.walls.empty()) {
        // The query box covers the whole path left in this step, widened by the ball's radius, so
        // a fast ball cannot skip a thin wall between its two end points.
        const Vec2 end = centre + velocity * remaining;
        s.candidates.clear();
        s.wallGrid.Query(glm::min(centre, end) - Vec2{body.radius}, glm::max(centre, end) + Vec2{body.radius},
                         s.candidates);
        for (int w : s.candidates) {
            const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
            if (!s.Collide(body.layer, wall.layer))
                continue;
            // The ball shrinks to a point and the wall segment is thickened by both radii. The
            // strict comparison below keeps the first candidate when two walls are hit at the same
            // time.
            const float t =
                CircleSegmentImpact(centre, velocity, body.radius + wall.radius, wall.a, wall.b, remaining);
            if (t >= 0.0f && now + t < best) {
                best = now + t;
                with = w;
            }
        }
    }
    // A held ball must keep its centre inside the hole's circle. Holes are coded as -1 - index to
    // share one field with wall indices: hole 2 becomes -3, and callers get 2 back from -1 - (-3).
    if (body.heldByHole >= 0 && s.MeetsBed(body)) {
        const HoleDef& hole = s.bed->holes[static_cast<std::size_t>(body.heldByHole)];
        const float t = LeaveCircleImpact(centre, velocity, hole.centre, hole.radius, remaining);
        if (t >= 0.0f && now + t < best) {
            best = now + t;
            with = -1 - body.heldByHole;
        }
    }
    s.wallImpact[static_cast<std::size_t>(slot)] = best;
    s.wallImpactWith[static_cast<std::size_t>(slot)] = with;
}

// Has to follow each velocity change inside SolveMotion, or the stored times would describe a path
// the body no longer takes. The moving flag is updated first because PairTime and WallTime both
// read it.
void Refresh(WorldState& s, int slot, float now, float dt)
{
    BodyState& body = At(s, slot);
    body.moving =
        body.enabled && (body.awake || body.kinematic) && glm::dot(body.velocity, body.velocity) > 0.0f;
    for (int other : s.active) {
        if (other == slot)
            continue;
        const int i = std::min(slot, other);
        const int j = std::max(slot, other);
        PairSlot(s, i, j) = PairTime(s, i, j, now, dt);
    }
    WallTime(s, slot, now, dt);
}

// Stored impact times stay valid across this call, because they count from the start of the step
// and the bodies keep their velocities while they move.
void Advance(WorldState& s, float duration)
{
    if (duration <= 0.0f)
        return;
    for (int slot : s.active) {
        BodyState& body = At(s, slot);
        if (body.moving)
            body.position += body.velocity * duration;
    }
}

// ---- impacts ----------------------------------------------------------------------------------------------

void Record(WorldState& s, std::uint64_t key, Vec3 point, Vec3 normal, Vec3 relative, float approach,
            Vec3 impulse)
{
    // The reserved capacity is the limit, so recording never reallocates in the middle of a step.
    // An impact beyond it still changes the velocities; just its record is dropped and counted.
    if (s.impacts.size() >= s.impacts.capacity()) {
        ++s.stats.droppedEvents;
        return;
    }
    s.impacts.push_back(
        ImpactRecord{key, static_cast<int>(s.impacts.size()), point, normal, relative, approach, impulse});
}

// Returns whether an impulse was applied.
bool ResolvePair(WorldState& s, int i, int j, bool inelastic)
{
    BodyState& a = At(s, i);
    BodyState& b = At(s, j);
    const Vec3 offset = b.position - a.position;
    const float distance = Length(offset);
    // The normal points from the first body to the second. Coinciding centres give no direction,
    // so the x axis stands in and the division by zero is avoided.
    const Vec3 n = distance > 0.0f ? offset / distance : Vec3{1.0f, 0.0f, 0.0f};
    const float sum = a.radius + b.radius;
    // The contact point splits the distance in the ratio of the radii. Radii of 0.03 and 0.01 at a
    // distance of 0.036 put it 0.027 from the first centre. The vector rb reaches the same point
    // from the second centre.
    const Vec3 ra = n * (sum > 0.0f ? distance * a.radius / sum : 0.0f);
    const Vec3 rb = ra - offset;
    // This includes spin and goes into the record. The impulse below uses the centre velocities
    // along the normal, so a pair impact leaves both spins unchanged.
    const Vec3 relative =
        (a.velocity + glm::cross(a.angularVelocity, ra)) - (b.velocity + glm::cross(b.angularVelocity, rb));
    const float closing = glm::dot(a.velocity - b.velocity, n);
    // Bodies that already part get no impulse. SolveAtOnce relies on the false result to notice
    // that nothing is left to stop.
    if (closing <= 0.0f)
        return false;
    const float e =
        inelastic || closing < s.def.restitutionThreshold ? 0.0f : 0.5f * (a.restitution + b.restitution);
    // With two inverse masses of 1, a restitution of 0.9 and a closing speed of 2, the impulse is
    // 1.9 * 2 / 2 = 1.9. A ball arriving at 2 keeps 0.1 and the one at rest leaves at 1.9, so they
    // part at 1.8, which is 0.9 of the closing speed.
    const float impulse = (1.0f + e) * closing / (a.inverseMass + b.inverseMass);
    a.velocity = MaskLinear(a.velocity - n * (impulse * a.inverseMass), a.constraints);
    b.velocity = MaskLinear(b.velocity + n * (impulse * b.inverseMass), b.constraints);
    if (!a.kinematic)
        Wake(a);
    if (!b.kinematic)
        Wake(b);
    Record(s, ContactKey(i, KeyKind::Body, j), a.position + ra, n, relative, closing, -n * impulse);
    return true;
}

bool ResolveWall(WorldState& s, int slot, int w, bool inelastic)
{
    BodyState& body = At(s, slot);
    const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
    const Vec2 centre = ToPlane(body.position);
    const Vec2 away = centre - ClosestPointOnSegment(centre, wall.a, wall.b);
    const float distance = Length(away);
    Vec2 n2;
    if (distance > 0.0f) {
        n2 = away / distance;
    } else {
        // With the centre exactly on the wall's line there is no outward direction, so the ball is
        // sent back against its travel. Without horizontal speed there is no direction at all, and
        // nothing is done.
        const Vec2 v2 = ToPlane(body.velocity);
        const float speed = Length(v2);
        if (speed <= 0.0f)
            return false;
        n2 = -v2 / speed;
    }
    const Vec3 n = Horizontal(n2); // from the wall toward the ball
    const float closing = -glm::dot(body.velocity, n);
    if (closing <= 0.0f)
        return false;
    const float e = inelastic || closing < s.def.restitutionThreshold ? 0.0f : wall.restitution;
    // The body's inverse mass must be above zero; WallTime and SolveAtOnce filter out the others.
    // Closing at 2 with a restitution of 0.5 and an inverse mass of 5 gives 1.5 * 2 / 5 = 0.6,
    // which turns a speed of 2 toward the wall into 1 away from it.
    const float jn = (1.0f + e) * closing / body.inverseMass;
    const Vec3 r = -n * body.radius;
    const Vec3 tangent{-n2.y, 0.0f, n2.x};
    const Vec3 pointVelocity = body.velocity + glm::cross(body.angularVelocity, r);
    const float slide = glm::dot(pointVelocity, tangent);
    const float invInertia = body.InverseInertia();
    const float k = body.inverseMass + invInertia * body.radius * body.radius;
    const float limit = wall.friction * jn;
    // The value -slide / k is the impulse that would just stop the contact point from sliding, and
    // friction caps it in both directions. The tangent is horizontal, so friction changes the spin
    // about the vertical axis alone. An inelastic solve leaves friction out.
    const float jt = inelastic ? 0.0f : std::clamp(-slide / k, -limit, limit);
    const Vec3 impulse = n * jn + tangent * jt;
    body.velocity = MaskLinear(body.velocity + impulse * body.inverseMass, body.constraints);
    body.angularVelocity =
        MaskAngular(body.angularVelocity + glm::cross(r, impulse) * invInertia, body.constraints);
    Wake(body);
    // The recorded normal points from the ball to the wall, matching ResolvePair, where it points
    // from the first body to the other.
    Record(s, ContactKey(slot, KeyKind::Wall, w), body.position + r, -n, pointVelocity, closing, impulse);
    return true;
}

bool ResolveRim(WorldState& s, int slot, int holeIndex)
{
    BodyState& body = At(s, slot);
    const HoleDef& hole = s.bed->holes[static_cast<std::size_t>(holeIndex)];
    const Vec2 outward = ToPlane(body.position) - hole.centre;
    const float distance = Length(outward);
    if (distance <= 0.0f)
        return false;
    // The normal points out of the hole, so a positive closing speed means the ball is leaving it.
    // With a wall restitution of 0.3, an outward speed of 1 becomes 0.3 inward. A rim hit writes
    // no impact record.
    const Vec3 n = Horizontal(outward / distance);
    const float closing = glm::dot(body.velocity, n);
    if (closing <= 0.0f)
        return false;
    body.velocity =
        MaskLinear(body.velocity - n * ((1.0f + hole.wallRestitution) * closing), body.constraints);
    return true;
}

// When one-by-one impacts cannot finish a step, every touching pair that still closes is stopped along its
// normal, all together, a bounded number of times. Inelastic, so it cannot add energy.
void SolveAtOnce(WorldState& s)
{
    for (int iteration = 0; iteration < kSimultaneousIterations; ++iteration) {
        bool any = false;
        for (std::size_t ii = 0; ii < s.active.size(); ++ii) {
            const int i = s.active[ii];
            const BodyState& a = At(s, i);
            if (!s.Solid(a))
                continue;
            for (std::size_t jj = ii + 1; jj < s.active.size(); ++jj) {
                const int j = s.active[jj];
                const BodyState& b = At(s, j);
                if (!s.Solid(b) || !s.Collide(a.layer, b.layer) || a.inverseMass + b.inverseMass <= 0.0f)
                    continue;
                const Vec3 offset = b.position - a.position;
                // The slop widens the reach so that pairs parted by rounding alone still count as
                // touching.
                const float reach = s.ContactDistance(a, b) + s.def.touchSlop;
                // The |= operator evaluates its right side even when any is already true. A
                // short-circuiting || would skip the remaining impulses of the sweep.
                if (glm::dot(offset, offset) <= reach * reach)
                    any |= ResolvePair(s, i, j, true);
            }
            if (a.inverseMass <= 0.0f)
                continue;
            // The centre stays valid through the wall loop, because resolving an impact changes
            // velocities and not positions.
            const Vec2 centre = ToPlane(a.position);
            s.candidates.clear();
            s.wallGrid.Query(centre - Vec2{a.radius + s.def.touchSlop},
                             centre + Vec2{a.radius + s.def.touchSlop}, s.candidates);
            for (int w : s.candidates) {
                const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
                if (!s.Collide(a.layer, wall.layer))
                    continue;
                const float reach = a.radius + wall.radius + s.def.touchSlop;
                const Vec2 away = centre - ClosestPointOnSegment(centre, wall.a, wall.b);
                if (glm::dot(away, away) <= reach * reach)
                    any |= ResolveWall(s, i, w, true);
            }
        }
        if (!any)
            break;
    }
}

// The last resort of a step whose impact budget ran out twice: each body moves on alone, stopping against
// any wall it would pass, so that no ball leaves the table however the step ends.
void AdvanceWallSafe(WorldState& s, float now, float dt)
{
    for (int slot : s.active) {
        BodyState& body = At(s, slot);
        if (!body.moving)
            continue;
        // Each body runs on its own clock from here, and other balls are ignored. Overlaps that
        // result are left to Separate, which StepWorld runs in any step that needed SolveAtOnce.
        float clock = now;
        for (int bounce = 0; bounce <= kWallSafeBounces && clock < dt; ++bounce) {
            // Recomputed after each hit from the body's own clock, since the bounce has changed
            // its path.
            WallTime(s, slot, clock, dt);
            const float hit = s.wallImpact[static_cast<std::size_t>(slot)];
            const float until = hit < dt ? hit : dt;
            body.position += body.velocity * (until - clock);
            clock = until;
            if (hit >= dt)
                break;
            const int with = s.wallImpactWith[static_cast<std::size_t>(slot)];
            if (with >= 0)
                ResolveWall(s, slot, with, true);
            else
                ResolveRim(s, slot, -1 - with);
            // On the last permitted hit the ball stops where it is, since more motion could take
            // it past a wall that is no longer tested.
            if (bounce == kWallSafeBounces)
                body.velocity = Vec3{0.0f};
        }
    }
}

void SolveMotion(WorldState& s, float dt)
{
    // Fills the tables for the whole step. Later rounds recompute just the entries of bodies whose
    // velocity changed.
    for (std::size_t ii = 0; ii < s.active.size(); ++ii) {
        const int i = s.active[ii];
        for (std::size_t jj = ii + 1; jj < s.active.size(); ++jj)
            PairSlot(s, i, s.active[jj]) = PairTime(s, i, s.active[jj], 0.0f, dt);
        WallTime(s, i, 0.0f, dt);
    }

    float now = 0.0f;
    int budget = s.def.maxImpactsPerStep;
    bool exhaustedOnce = false;
    bool inelastic = false;
    for (;;) {
        float best = kNoImpactTime;
        int first = -1;
        int second = -1; // a slot, or for a wall impact −1 − (wall index or hole code)
        bool wallImpact = false;
        // Strict comparisons settle equal times by scan order: lower slots first, and for each
        // slot its wall before its pairs. Changing that order changes the outcome of simultaneous
        // hits.
        for (std::size_t ii = 0; ii < s.active.size(); ++ii) {
            const int i = s.active[ii];
            if (s.wallImpact[static_cast<std::size_t>(i)] < best) {
                best = s.wallImpact[static_cast<std::size_t>(i)];
                first = i;
                second = s.wallImpactWith[static_cast<std::size_t>(i)];
                wallImpact = true;
            }
            for (std::size_t jj = ii + 1; jj < s.active.size(); ++jj) {
                const int j = s.active[jj];
                const float t = PairSlot(s, i, j);
                if (t < best) {
                    best = t;
                    first = i;
                    second = j;
                    wallImpact = false;
                }
            }
        }
        // Nothing else happens within the step, so everything coasts to its end. An impact at
        // exactly dt is still resolved.
        if (first < 0 || best > dt) {
            Advance(s, dt - now);
            return;
        }
        if (budget <= 0) {
            if (exhaustedOnce) {
                AdvanceWallSafe(s, now, dt);
                return;
            }
            // Zero-time chains (a tight rack, a ball wedged between walls): settle them all at once, then
            // go on one by one without bounces for a further, smaller budget.
            exhaustedOnce = true;
            inelastic = true;
            s.stats.simultaneousSolves = 1;
            SolveAtOnce(s);
            // A limit of 64 leaves 17 more impacts. The added one guarantees at least a single
            // further impact even for a very small limit.
            budget = s.def.maxImpactsPerStep / 4 + 1;
            // SolveAtOnce may have changed any velocity, so every stored time is rebuilt before
            // the search goes on. No time has passed, so now stays as it is.
            for (int slot : s.active)
                Refresh(s, slot, now, dt);
            continue;
        }
        // Bodies move up to the impact before it is resolved, because the normals are taken from
        // their positions at contact.
        Advance(s, best - now);
        now = best;
        --budget;
        ++s.stats.impacts;
        if (wallImpact) {
            if (second >= 0)
                ResolveWall(s, first, second, inelastic);
            else
                ResolveRim(s, first, -1 - second);
            Refresh(s, first, now, dt);
            // A body that stops moving can end pair impacts that the other body's row still holds.
        } else {
            ResolvePair(s, first, second, inelastic);
            Refresh(s, first, now, dt);
            Refresh(s, second, now, dt);
        }
    }
}

// ---- after the motion -------------------------------------------------------------------------------------

// How far to move a ball off a wall it overlaps. Pushes go toward the side of the wall where the ball
// began the step, so no push can carry a ball through a wall: a ball found across the line (only ever by
// a push from another ball) goes all the way back at once.
Vec2 WallPush(const WallDef& wall, Vec2 centre, Vec2 start, float radius, float maxPush)
{
    // A reach slightly under the true contact distance leaves touching balls alone and keeps
    // rounding from causing pushes in every step.
    const float reach = radius + wall.radius - kLinearSlop;
    const Vec2 edge = wall.b - wall.a;
    const float lengthSquared = glm::dot(edge, edge);
    // Position along the wall, from 0 at one end to 1 at the other. A wall of zero length gets -1
    // and is handled as an end point below.
    const float along = lengthSquared > 0.0f ? glm::dot(centre - wall.a, edge) / lengthSquared : -1.0f;
    if (along >= 0.0f && along <= 1.0f) {
        const Vec2 normal = Vec2{-edge.y, edge.x} / std::sqrt(lengthSquared);
        const float side = glm::dot(start - wall.a, normal) >= 0.0f ? 1.0f : -1.0f;
        const float distance = glm::dot(centre - wall.a, normal) * side;
        if (distance >= reach)
            return Vec2{0.0f};
        const float depth = reach - distance;
        // With a reach of 0.04, a centre 0.035 out on the starting side needs a push of 0.005,
        // capped by maxPush. A centre 0.01 beyond the line needs 0.05 and gets all of it.
        return normal * (side * (distance < 0.0f ? depth : std::min(depth, maxPush)));
    }
    const Vec2 away = centre - ClosestPointOnSegment(centre, wall.a, wall.b);
    const float distanceSquared = glm::dot(away, away);
    if (distanceSquared >= reach * reach || distanceSquared <= 0.0f)
        return Vec2{0.0f};
    const float distance = std::sqrt(distanceSquared);
    return away * (std::min(reach - distance, maxPush) / distance);
}

void Separate(WorldState& s)
{
    const float maxPush = s.def.maxSeparationPerStep;
    for (int pass = 0; pass < s.def.separationPasses; ++pass) {
        bool any = false;
        for (std::size_t ii = 0; ii < s.active.size(); ++ii) {
            const int i = s.active[ii];
            BodyState& a = At(s, i);
            if (!s.Solid(a))
                continue;
            // Pairs in which neither body moved or was teleported are skipped, so a resting group
            // is not nudged again and again.
            const bool aMoved = a.moving || a.teleported;
            for (std::size_t jj = ii + 1; jj < s.active.size(); ++jj) {
                BodyState& b = At(s, s.active[jj]);
                if (!s.Solid(b) || !(aMoved || b.moving || b.teleported) || !s.Collide(a.layer, b.layer))
                    continue;
                const float massSum = a.inverseMass + b.inverseMass;
                if (massSum <= 0.0f)
                    continue;
                const Vec3 offset = b.position - a.position;
                const float target = s.ContactDistance(a, b) - kLinearSlop;
                const float distanceSquared = glm::dot(offset, offset);
                if (distanceSquared >= target * target)
                    continue;
                const float distance = std::sqrt(distanceSquared);
                const Vec3 n = distance > 0.0f ? offset / distance : Vec3{1.0f, 0.0f, 0.0f};
                // The push is shared by inverse mass. Equal balls move half each, and a body with
                // zero inverse mass stays put while the other takes the full distance.
                const float push = std::min(target - distance, maxPush);
                a.position -= MaskLinear(n * (push * a.inverseMass / massSum), a.constraints);
                b.position += MaskLinear(n * (push * b.inverseMass / massSum), b.constraints);
                any = true;
                ++s.stats.separations;
            }
            if (a.inverseMass <= 0.0f || !aMoved)
                continue;
            Vec2 centre = ToPlane(a.position);
            s.candidates.clear();
            s.wallGrid.Query(centre - Vec2{a.radius}, centre + Vec2{a.radius}, s.candidates);
            for (int w : s.candidates) {
                const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
                if (!s.Collide(a.layer, wall.layer))
                    continue;
                const Vec2 push = WallPush(wall, centre, a.startPlane, a.radius, maxPush);
                if (push == Vec2{0.0f})
                    continue;
                a.position += MaskLinear(Horizontal(push), a.constraints);
                // Refreshed after each push so that the next wall, and the hole test below, see
                // where the ball is now.
                centre = ToPlane(a.position);
                any = true;
                ++s.stats.separations;
            }
            if (a.heldByHole >= 0 && s.MeetsBed(a)) {
                const HoleDef& hole = s.bed->holes[static_cast<std::size_t>(a.heldByHole)];
                const Vec2 outward = centre - hole.centre;
                const float distance = Length(outward);
                if (distance > hole.radius) {
                    // The ball goes to slightly inside the rim, so that rounding does not leave it
                    // outside. With a hole radius of 0.05 and a distance of 0.06, it moves back by
                    // 0.01005 to 0.04995.
                    a.position -= Horizontal(outward * ((distance - hole.radius * 0.999f) / distance));
                    any = true;
                }
            }
        }
        if (!any)
            break;
    }
}

// The bed holds balls up; a hole does not. A ball that sinks far enough into a hole is held by it; one that
// comes out of a hole before that climbs back onto the bed, paying for the climb with its speed.
float Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

bool Crosses(Vec2 p, Vec2 q, Vec2 a, Vec2 b)
{
    // Two segments cross when each one's ends lie on opposite sides of the other. For (0,-1) to
    // (0,1) against (-1,0) to (1,0), both products are -4, so they cross. The strict test means
    // that merely touching a line does not count.
    const float d1 = Cross(q - p, a - p);
    const float d2 = Cross(q - p, b - p);
    const float d3 = Cross(b - a, p - a);
    const float d4 = Cross(b - a, q - a);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

// The guarantee behind every push: a ball whose pushes have carried its centre across a wall's line goes
// back to where it began the step, which the exact motion left on the right side.
void KeepBehindWalls(WorldState& s)
{
    for (int slot : s.active) {
        BodyState& body = s.bodies[static_cast<std::size_t>(slot)];
        if (!s.Solid(body) || body.inverseMass <= 0.0f || body.teleported)
            continue;
        const Vec2 start = body.startPlane;
        const Vec2 now = ToPlane(body.position);
        if (start == now)
            continue;
        s.candidates.clear();
        s.wallGrid.Query(glm::min(start, now), glm::max(start, now), s.candidates);
        for (int w : s.candidates) {
            const WallDef& wall = s.walls[static_cast<std::size_t>(w)].def;
            if (s.Collide(body.layer, wall.layer) && Crosses(start, now, wall.a, wall.b)) {
                // Height is left alone. The restored spot may by now be taken by another ball, so
                // the flag asks for a separation in the next step.
                body.position.x = start.x;
                body.position.z = start.y;
                s.mayOverlap = true;
                break;
            }
        }
    }
}

void SettleVertical(WorldState& s)
{
    if (!s.bed)
        return;
    const float g = -s.gravity.y;
    for (int slot : s.active) {
        BodyState& body = At(s, slot);
        if (body.kinematic || !body.enabled || !(body.moving || body.teleported) || !s.MeetsBed(body))
            continue;
        // The height of the centre of a ball lying on the bed, not of the bed itself.
        const float top = s.bed->height + body.radius;
        if (body.heldByHole >= 0) {
            const HoleDef& hole = s.bed->holes[static_cast<std::size_t>(body.heldByHole)];
            const float floor = s.bed->height - hole.depth + body.radius;
            if (body.position.y < floor) {
                body.position.y = floor;
                if (body.velocity.y < 0.0f)
                    body.velocity.y = 0.0f;
            }
            continue;
        }
        const int hole = s.HoleUnder(ToPlane(body.position));
        if (hole >= 0) {
            // Over a hole the bed gives no support. With top at 0.03 and a capture depth of 0.02,
            // the hole takes the ball once its centre is below 0.01. From then on it is kept above
            // the hole's floor and inside its rim.
            if (body.position.y < top - s.bed->holes[static_cast<std::size_t>(hole)].captureDepth)
                body.heldByHole = hole;
            continue;
        }
        if (body.position.y > top)
            continue;
        if (body.startHeight > top + kSupportTolerance) {
            // A fall from above onto the bed: bounce (a ball coming up out of a hole climbs instead).
            body.position.y = top;
            const float up = -body.velocity.y * s.bed->restitution;
            // At a restitution of 0.5, a fall at 2 m/s rebounds at 1. A fall at 0.08 would rebound
            // at 0.04, which is under the landing speed, so the ball stays down instead of making
            // ever smaller hops.
            body.velocity.y = up > kLandingSpeed ? up : 0.0f;
            continue;
        }
        const float climb = top - body.position.y;
        body.position.y = top;
        if (body.velocity.y < 0.0f)
            body.velocity.y = 0.0f;
        if (climb > 0.0f && g > 0.0f) {
            const float across = body.velocity.x * body.velocity.x + body.velocity.z * body.velocity.z;
            // The height gained is paid for from the squared speed as 2 * g * climb. At 1 m/s with
            // g at 9.81, a climb of 0.02 leaves 0.608, so the ball goes on at about 0.78 m/s. A
            // climb of 0.06 would cost 1.18, more than it has, so it stops.
            const float left = across - 2.0f * g * climb;
            const float scale = left > 0.0f && across > 0.0f ? std::sqrt(left / across) : 0.0f;
            body.velocity.x *= scale;
            body.velocity.z *= scale;
        }
    }
}

void TurnAndSleep(WorldState& s, float dt)
{
    for (int slot : s.active) {
        BodyState& body = At(s, slot);
        if (!body.enabled || !(body.awake || body.kinematic))
            continue;
        const Vec3 w = body.angularVelocity;
        if (glm::dot(w, w) > 0.0f) {
            // The spin becomes a quaternion with no real part, and half its product with the
            // rotation is the rate of turn. One straight step along that rate lengthens the
            // quaternion slightly, so it is normalised again.
            const Quat spin(0.0f, w.x, w.y, w.z);
            const Quat q = body.rotation;
            const Quat dq = spin * q;
            body.rotation = glm::normalize(Quat(q.w + 0.5f * dt * dq.w, q.x + 0.5f * dt * dq.x,
                                                q.y + 0.5f * dt * dq.y, q.z + 0.5f * dt * dq.z));
        }
        if (body.kinematic || !body.canSleep)
            continue;
        const float limit = body.sleepSpeed * body.sleepSpeed;
        // Spin is compared as the speed of the ball's surface, so one sleep speed serves for
        // rolling and turning. A ball spinning on the spot stays awake.
        const float surface = glm::dot(w, w) * body.radius * body.radius;
        if (glm::dot(body.velocity, body.velocity) < limit && surface < limit) {
            // Slow steps must follow one another without a break, because a single fast one sets
            // the timer back to zero. Clearing the velocities at sleep keeps leftover creep from
            // returning when the body wakes.
            body.sleepTimer += dt;
            if (body.sleepTimer >= body.sleepTime) {
                body.velocity = body.angularVelocity = Vec3{0.0f};
                body.awake = false;
            }
        } else {
            body.sleepTimer = 0.0f;
        }
    }
}

} // namespace

void StepWorld(WorldState& s, float dt)
{
    s.stats = StepStats{};
    s.impacts.clear();
    // Written as a negation so that a NaN step is turned away too. The events are cleared so that
    // those of the previous step are not delivered a second time.
    if (!(dt > 0.0f)) {
        s.contactEvents.clear();
        s.triggerEvents.clear();
        return;
    }
    IntegrateVelocities(s, dt);
    SolveMotion(s, dt);
    // Rounding after exact impacts leaves overlaps far below the slop; a slow sweep every few steps
    // catches whatever else might build up.
    if (s.mayOverlap || s.stats.simultaneousSolves > 0 || ++s.stepsSinceSeparation >= 16) {
        Separate(s);
        s.stepsSinceSeparation = 0;
        // Stays set while separation still pushes something, so the next step runs it again.
        // KeepBehindWalls must come afterwards, as it may set the flag itself and this line would
        // overwrite that.
        s.mayOverlap = s.stats.separations > 0;
        KeepBehindWalls(s);
    }
    // Runs on the final horizontal positions, since a push can carry a ball over a hole or off
    // one.
    SettleVertical(s);
    TurnAndSleep(s, dt);
    ReportContacts(s);
    ReportTriggers(s);
    // Cleared last, because separation, the wall check and the bed rules above all read the flag.
    for (int slot : s.active)
        At(s, slot).teleported = false;
}

} // namespace Pellucor::Physics
