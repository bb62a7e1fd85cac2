/*
 * Drives whole worlds through fixed steps of 0.02 s and checks what callers can observe: contact
 * and trigger events, layer filtering, queries, body state, bounded work, allocations and
 * determinism. Each test builds a small scene from the fixture's helpers, steps it, then reads
 * events or state back. Events are read after the step that produced them. The global allocation
 * functions are replaced for the whole program, but they count just while one test has the flag
 * raised.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

// Counts every allocation of the test program while `gCounting` is set, to prove that a step allocates
// nothing.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

// The standard array and nothrow forms forward here by default, so container growth is counted
// too. Relaxed order is enough because the total is all that matters, not its order against other
// memory.
void* operator new(std::size_t size)
{
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, while operator new must give a
    // non-null pointer even for size zero.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
// The sized form is replaced as well, so that memory from malloc goes back through free whichever
// form a delete expression picks.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace Pellucor::Physics {
namespace {

using namespace Testing;

WallDef WallFrom(Vec2 a, Vec2 b, std::int64_t key = 0)
{
    WallDef wall;
    wall.a = a;
    wall.b = b;
    wall.userKey = key;
    return wall;
}

template <class Pred>
int CountEvents(const World& world, Pred pred)
{
    int count = 0;
    for (const ContactEvent& event : world.ContactEvents())
        count += pred(event) ? 1 : 0;
    return count;
}

TEST(WorldEvents, AWallContactEntersThenLeavesWithItsData)
{
    World world = ClothWorld();
    // The wall runs along z at x = 1. The ball's surface has 1.0 − 0.11 = 0.89 to cover at 2 m/s,
    // about 0.45 s before any slowing, and it drifts less than half a metre in z by then, well
    // within the wall's length. The 100 steps cover 2 s, which leaves time for the contact to end.
    world.CreateWall(WallFrom({1.0f, -2.0f}, {1.0f, 2.0f}, 77));
    BodyDef def = Ball({0, kRadius, 0});
    def.velocity = {2.0f, 0, 1.0f};
    def.userKey = 5;
    const BodyId ball = world.CreateBody(def);
    std::vector<ContactPhase> phases;
    for (int i = 0; i < 100; ++i) {
        world.Step(kDt);
        for (const ContactEvent& event : world.ContactEvents()) {
            ASSERT_EQ(event.body, ball);
            ASSERT_EQ(event.other.kind, ColliderKind::Wall);
            EXPECT_EQ(event.bodyKey, 5);
            EXPECT_EQ(event.otherKey, 77);
            if (event.phase == ContactPhase::Enter) {
                // The normal points from the event's body towards the other collider, while the
                // impulse is the one the body received. That is why the two have opposite signs
                // here.
                EXPECT_NEAR(event.normal.x, 1.0f, 1e-5f);
                EXPECT_NEAR(event.point.x, 1.0f, 1e-4f);
                EXPECT_GT(event.approachSpeed, 1.0f);
                EXPECT_LT(event.impulse.x, 0.0f) << "the wall pushed the ball back";
            }
            phases.push_back(event.phase);
        }
    }
    ASSERT_GE(phases.size(), 2u);
    EXPECT_EQ(phases.front(), ContactPhase::Enter);
    EXPECT_EQ(phases.back(), ContactPhase::Leave);
}

TEST(WorldEvents, ABallStruckWhileTouchingAnotherEntersAgain)
{
    // A cue ball frozen to an object ball: the strike is a hit even though the two never came together.
    World world = ClothWorld();
    const BodyId cue = world.CreateBody(Ball({0, kRadius, 0}, ClothModel::TwoWay));
    // The centres are exactly two radii apart, so the balls touch without overlapping.
    const BodyId object = world.CreateBody(Ball({2.0f * kRadius, kRadius, 0}));
    for (int i = 0; i < 20; ++i)
        world.Step(kDt);
    // Sleep is a precondition: it shows that the pair had settled, so the Enter expected below
    // comes from the strike, and that the impulse has to wake the cue ball.
    ASSERT_FALSE(world.IsAwake(cue));
    world.AddImpulse(cue, {20.0f, 0, 0});
    world.Step(kDt);
    const auto enters = [&](const ContactEvent& e) {
        return e.phase == ContactPhase::Enter && e.Involves(object);
    };
    EXPECT_EQ(CountEvents(world, enters), 1);
    // SeenFrom turns the event round so that the object ball is its body. The push on it is then
    // along +x, and the normal, pointing back at the cue ball, is along −x.
    const ContactEvent seen = world.ContactEvents()[0].SeenFrom(object);
    EXPECT_EQ(seen.body, object);
    EXPECT_GT(seen.impulse.x, 0.0f);
    EXPECT_LT(seen.normal.x, 0.0f);
}

TEST(WorldEvents, ASensorReportsWhoPassesThroughIt)
{
    World world = FreeWorld();
    SensorDef sensor;
    sensor.centre = {2.0f, 0, 0};
    // The box spans x from 1.5 to 2.5. At 5 m/s the ball moves 0.1 per step, so it spends about
    // ten steps inside, and the second event must already be a Stay. The 50 steps carry it 5 m,
    // well out the far side.
    sensor.halfExtents = {0.5f, 0.5f, 0.5f};
    sensor.userKey = -100;
    const SensorId id = world.CreateSensor(sensor);
    BodyDef def = Ball({0, 0, 0});
    def.velocity = {5.0f, 0, 0};
    def.userKey = 3;
    const BodyId ball = world.CreateBody(def);
    // This ball flies alongside at z = 0.3, inside the box's half width of 0.5, so the layer rule
    // alone keeps it from triggering. The two balls are more than 0.22 apart and do not touch.
    BodyDef ghost = Ball({0, 0, 0.3f});
    ghost.velocity = {5.0f, 0, 0};
    ghost.layer = 31;
    world.CreateBody(ghost);
    world.SetLayerCollision(31, 0, false);
    std::vector<TriggerPhase> phases;
    for (int i = 0; i < 50; ++i) {
        world.Step(kDt);
        for (const TriggerEvent& event : world.TriggerEvents()) {
            EXPECT_EQ(event.sensor, id);
            EXPECT_EQ(event.sensorKey, -100);
            EXPECT_EQ(event.body, ball) << "the layer-31 ball does not meet a layer-0 sensor";
            EXPECT_EQ(event.bodyKey, 3);
            phases.push_back(event.phase);
        }
    }
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TriggerPhase::Enter);
    EXPECT_EQ(phases[1], TriggerPhase::Stay);
    EXPECT_EQ(phases.back(), TriggerPhase::Leave);
}

TEST(WorldLayers, ALayerThatMeetsOnlyItselfPassesThroughTheRest)
{
    World world = FreeWorld();
    world.CreateWall(WallFrom({3.0f, -1.0f}, {3.0f, 1.0f}));
    // Setting the pair (31, layer) must work both ways round, as the query for (0, 31) at the end
    // confirms.
    for (int layer = 0; layer < kLayerCount; ++layer)
        world.SetLayerCollision(31, layer, layer == 31);
    BodyDef proxy = Ball({0, 0, 0});
    proxy.layer = 31;
    proxy.velocity = {4.0f, 0, 0};
    const BodyId a = world.CreateBody(proxy);
    const BodyId table = world.CreateBody(Ball({1.0f, 0, 0}));
    proxy.position = {5.0f, 0, 0};
    proxy.velocity = {0, 0, 0};
    const BodyId b = world.CreateBody(proxy);
    // In 1.5 s the first proxy could fly 6 m. It has to pass the ball at 1 and the wall at 3, and
    // reaches the second proxy at x = 5 − 0.22 = 4.78 after about 1.2 s.
    for (int i = 0; i < 75; ++i)
        world.Step(kDt);
    // Exact comparison is right here: with no gravity and no contact, nothing may change the
    // position by even one bit.
    EXPECT_EQ(world.Position(table).x, 1.0f) << "the table ball was not touched";
    EXPECT_GT(world.Velocity(b).x, 3.0f) << "the proxies met each other, through the wall";
    EXPECT_LT(world.Velocity(a).x, 1.0f);
    EXPECT_FALSE(world.LayersCollide(0, 31));
    EXPECT_TRUE(world.LayersCollide(31, 31));
}

TEST(WorldQueries, RayCastFindsTheNearestColliderButNotItsOwnBall)
{
    World world = ClothWorld();
    BedDef bed;
    bed.holes.push_back(HoleDef{.centre = {3.0f, 0.0f}, .radius = 0.3f});
    world.SetBed(bed);
    world.CreateWall(WallFrom({4.0f, -1.0f}, {4.0f, 1.0f}, 9));
    const BodyId cue = world.CreateBody(Ball({0, kRadius, 0}));
    const BodyId near = world.CreateBody(Ball({1.0f, kRadius, 0}));
    world.CreateBody(Ball({2.0f, kRadius, 0}));

    auto hit = world.RayCast({.origin = {0, kRadius, 0}, .direction = {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Body(), near) << "the ray starts inside the cue ball and passes it";
    EXPECT_NEAR(hit->distance, 1.0f - kRadius, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);

    // At z = 0.5 the ray clears the row of balls, whose radius is 0.11, and goes on to the wall.
    hit = world.RayCast({.origin = {0, kRadius, 0.5f}, .direction = {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.kind, ColliderKind::Wall);
    EXPECT_EQ(hit->userKey, 9);
    EXPECT_NEAR(hit->point.x, 4.0f, 1e-5f);

    hit = world.RayCast({.origin = {3.0f, 1.0f, 0}, .direction = {0, -1, 0}});
    EXPECT_FALSE(hit) << "straight down into the hole";
    hit = world.RayCast({.origin = {0.5f, 1.0f, 0.5f}, .direction = {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.kind, ColliderKind::Bed);
    // The balls and the wall stay on their default layer, so a mask with layer 5 alone finds
    // nothing. A zero direction is likewise a miss, not an error.
    EXPECT_FALSE(world.RayCast({.origin = {0, kRadius, 0}, .direction = {1, 0, 0}, .layers = LayerBit(5)}));
    EXPECT_FALSE(world.RayCast({.origin = {0, kRadius, 0}, .direction = {0, 0, 0}}));
    (void)cue;

    std::array<ColliderRef, 2> found{};
    // Both balls are 0.5 from the centre, inside 0.45 + 0.11 = 0.56, while the cue ball is 1.5
    // away. The next query is centred on the bed's surface yet counts one collider, the wall at
    // 0.2, so the bed is not reported by overlaps.
    EXPECT_EQ(world.OverlapSphere({1.5f, kRadius, 0}, 0.45f, found), 2);
    EXPECT_EQ(world.OverlapSphere({3.8f, 0.0f, 0}, 0.25f, found), 1);
    EXPECT_EQ(found[0].kind, ColliderKind::Wall);
    EXPECT_EQ(world.OverlapSphere({1.5f, kRadius, 0}, 0.45f, found, LayerBit(3)), 0);
}

TEST(WorldBodies, SleepKinematicConstraintsAndDisabledColliders)
{
    World world = ClothWorld(0.4f, 0.025f);
    BodyDef rolling = Ball({0, kRadius, 0});
    rolling.velocity = {0.5f, 0, 0};
    const BodyId ball = world.CreateBody(rolling);
    // The loop stops as soon as the ball sleeps, so 200 steps, or 4 s, is a limit and not the
    // expected time. Falling asleep must leave a velocity of exactly zero, not a small remainder.
    for (int i = 0; i < 200 && world.IsAwake(ball); ++i)
        world.Step(kDt);
    EXPECT_FALSE(world.IsAwake(ball)) << "friction and rolling resistance bring it to sleep";
    EXPECT_EQ(world.Velocity(ball), Vec3{0.0f});

    BodyDef wall = Ball({world.Position(ball).x + 1.0f, kRadius, 0});
    wall.kinematic = true;
    const BodyId post = world.CreateBody(wall);
    // Setting a velocity must also wake the sleeping ball. The gap to the post is 1.0 − 0.22 =
    // 0.78, about 13 steps at 3 m/s, so 30 steps leave room for the bounce.
    world.SetVelocity(ball, {3.0f, 0, 0});
    for (int i = 0; i < 30; ++i)
        world.Step(kDt);
    EXPECT_LT(world.Velocity(ball).x, 0.0f) << "it bounced off the kinematic ball";
    EXPECT_EQ(world.Velocity(post), Vec3{0.0f});

    world.SetColliderEnabled(ball, false);
    world.SetPosition(ball, world.Position(post) - Vec3{0.5f, 0, 0});
    world.SetVelocity(ball, {3.0f, 0, 0});
    for (int i = 0; i < 30; ++i)
        world.Step(kDt);
    EXPECT_GT(world.Position(ball).x, world.Position(post).x + 0.3f)
        << "without its collider it passes through";

    // The velocity is set after the constraint and still has an x part, so the step itself must
    // hold x, to the bit, while z stays free.
    world.SetConstraints(ball, kFreezePositionX);
    world.SetVelocity(ball, {3.0f, 0, 2.0f});
    const float x = world.Position(ball).x;
    world.Step(kDt);
    EXPECT_EQ(world.Position(ball).x, x);
    EXPECT_GT(world.Position(ball).z, 0.0f);

    const BodyId gone = world.CreateBody(Ball({9, kRadius, 9}));
    world.DestroyBody(gone);
    const BodyId reused = world.CreateBody(Ball({8, kRadius, 8}));
    // The new body takes the destroyed one's slot, so both ids share an index and telling them
    // apart needs more than that. The write through the old id must then be dropped, or it would
    // move the new body.
    EXPECT_EQ(reused.index, gone.index);
    world.SetPosition(gone, {0, 0, 0});
    EXPECT_FALSE(world.IsValid(gone));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    world.SetVelocity(reused, {nan, 0, 0});
    // The impulse is finite and just the point is bad, yet the whole call must have no effect,
    // including the linear part. A NaN that got in would fail the comparisons below, as it equals
    // nothing.
    world.AddImpulseAtPoint(reused, {1, 0, 0}, {0, nan, 0});
    world.Step(kDt);
    EXPECT_EQ(world.Velocity(reused), Vec3{0.0f}) << "input that is not a number is refused";
    EXPECT_EQ(world.Position(reused), (Vec3{8, kRadius, 8}))
        << "a stale id does not reach the slot's new body";
}

// Pathological scenes finish every step within the impact budget and untangle over a few steps.
TEST(WorldBoundedWork, OverlapsWedgesAndClustersResolveInBoundedWork)
{
    WorldDef def;
    def.maxImpactsPerStep = 256;
    World world(def);
    BedDef bed;
    world.SetBed(bed);
    // A V of two walls meeting at the origin, narrower than a ball where they meet.
    world.CreateWall(WallFrom({0, 0}, {-3.0f, 0.4f}));
    world.CreateWall(WallFrom({0, 0}, {-3.0f, -0.4f}));
    std::vector<BodyId> balls;
    // Twenty balls created on top of one another inside the V, and one driven hard into its point.
    for (int i = 0; i < 20; ++i)
        balls.push_back(world.CreateBody(Ball({-2.0f + 0.001f * static_cast<float>(i), kRadius, 0})));
    // At x = −0.8 the walls are about 0.106 from the centre, less than the radius of 0.11, so this
    // ball starts already wedged against both sides.
    BodyDef wedge = Ball({-0.8f, kRadius, 0});
    wedge.velocity = {40.0f, 0, 3.0f};
    const BodyId driven = world.CreateBody(wedge);
    for (int i = 0; i < 300; ++i) {
        // The force is applied again before each step and keeps pressing the ball into the point,
        // so the scene stays hard for all 6 s.
        world.AddForce(driven, {2000.0f, 0, 0});
        world.Step(kDt);
        const StepStats& stats = world.LastStepStats();
        // The bound allows a quarter of the budget and one more on top: 256 + 64 + 1 = 321
        // impacts.
        ASSERT_LE(stats.impacts, def.maxImpactsPerStep + def.maxImpactsPerStep / 4 + 1) << "step " << i;
    }
    // The V is open at x = −3: balls may leave it there, but never through its sides.
    for (BodyId ball : balls) {
        const Vec3 p = world.Position(ball);
        // A side's height at x is −x · 0.4 / 3, so at x = −1 a centre may lie up to about 0.133
        // from the axis, plus 1 mm of slack.
        if (p.x > -3.0f)
            EXPECT_LE(std::fabs(p.z), -p.x * 0.4f / 3.0f + 1e-3f) << "every ball stays inside the V";
        for (BodyId other : balls)
            if (other != ball)
                EXPECT_GT(glm::distance(p, world.Position(other)), 2.0f * kRadius - 2e-3f) << "untangled";
    }
    const Vec3 tip = world.Position(driven);
    EXPECT_LT(tip.x, 0.0f);
    EXPECT_LE(std::fabs(tip.z), -tip.x * 0.4f / 3.0f + 1e-3f) << "the driven ball is held by the walls";
}

TEST(WorldBoundedWork, AStepAllocatesNothing)
{
    World world = ClothWorld();
    world.CreateWall(WallFrom({-2, -1}, {2, -1}));
    world.CreateWall(WallFrom({2, -1}, {2, 1}));
    world.CreateWall(WallFrom({2, 1}, {-2, 1}));
    world.CreateWall(WallFrom({-2, 1}, {-2, -1}));
    world.CreateSensor(SensorDef{.centre = {0, 0, 0}, .halfExtents = {0.5f, 0.5f, 0.5f}});
    for (int i = 0; i < 16; ++i) {
        // Neighbours in a run of five are √(0.2² + 0.1²) ≈ 0.224 apart, just over the diameter of
        // 0.22, so the balls start close but without overlap.
        BodyDef def = Ball({-1.5f + 0.2f * static_cast<float>(i), kRadius, 0.1f * static_cast<float>(i % 5)});
        def.velocity = {5.0f * std::cos(static_cast<float>(i)), 0, 5.0f * std::sin(static_cast<float>(i))};
        world.CreateBody(def);
    }
    // One step runs before counting starts, so storage set up by the first step is not charged to
    // the steady state.
    world.Step(kDt);
    gAllocations = 0;
    gCounting = true;
    int contacts = 0;
    for (int i = 0; i < 300; ++i) {
        world.Step(kDt);
        contacts += static_cast<int>(world.ContactEvents().size());
        (void)world.RayCast({.origin = {0, kRadius, 0}, .direction = {1, 0, 0}});
    }
    // Counting stops before the expectations, since the test library may allocate. The loop above
    // also covers reading events and casting a ray.
    gCounting = false;
    EXPECT_GT(contacts, 0) << "the scene was busy";
    EXPECT_EQ(gAllocations.load(), 0);
}

TEST(WorldDeterminism, EqualWorldsStayEqualBitForBit)
{
    auto make = [] {
        World world = ClothWorld(0.4f, 0.02f);
        world.CreateWall(WallFrom({2, -2}, {2, 2}));
        for (int i = 0; i < 10; ++i) {
            // The first ball is struck with spin into a slanting row, so contacts, friction and
            // both cloth models feed the compared state.
            BodyDef def = Ball({0.3f * static_cast<float>(i) - 1.0f, kRadius, 0.05f * static_cast<float>(i)},
                               i == 0 ? ClothModel::TwoWay : ClothModel::SpinFollowsMotion);
            def.velocity = {i == 0 ? 6.0f : 0.0f, 0, 0};
            def.angularVelocity = {i == 0 ? 20.0f : 0.0f, 10.0f, 0};
            world.CreateBody(def);
        }
        return world;
    };
    World a = make();
    World b = make();
    for (int i = 0; i < 200; ++i) {
        a.Step(kDt);
        b.Step(kDt);
        // Comparing after each step names the first one that differs; a single check at the end
        // would not.
        ASSERT_EQ(a.StateHash(), b.StateHash()) << "step " << i;
    }
    // A moved world must carry over everything the next step depends on, so it is stepped once
    // more beside its untouched twin.
    World moved = std::move(a);
    moved.Step(kDt);
    b.Step(kDt);
    EXPECT_EQ(moved.StateHash(), b.StateHash());
}

} // namespace
} // namespace Pellucor::Physics
