/*
 * Checks ball and wall impacts against closed-form results: momentum and restitution, the angle
 * after a cut, the distance at which balls touch, fast balls that could skip past each other, and
 * energy over many steps. Each test builds its own world, steps it by the fixed kDt and compares
 * velocities, positions or contact events with the formula. The step counts are chosen so that the
 * impact has happened before the check.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

namespace Pellucor::Physics {
namespace {

using namespace Testing;

// The name is printed when a check fails, to tell the rows of the table apart.
struct HeadOnCase
{
    const char* name;
    float massA, massB, restitution;
};

TEST(Collision, HeadOnTransferMatchesMomentumAndRestitution)
{
    const HeadOnCase cases[] = {
        {"equal balls, elastic: the cue ball stops dead", 10, 10, 1.0f},
        {"equal balls, e = 0.95: the cue ball keeps 2.5 %", 10, 10, 0.95f},
        {"light onto heavy bounces back", 1, 3, 0.9f},
        {"heavy onto light follows through", 4, 1, 0.5f},
    };
    for (const HeadOnCase& c : cases) {
        World world = FreeWorld();
        BodyDef a = Ball({0, 0, 0});
        a.mass = c.massA;
        a.restitution = c.restitution;
        a.velocity = {3.0f, 0, 0};
        BodyDef b = Ball({1.0f, 0, 0});
        b.mass = c.massB;
        b.restitution = c.restitution;
        const BodyId ia = world.CreateBody(a);
        const BodyId ib = world.CreateBody(b);
        // Twenty steps of 0.02 s give 0.4 s, and at 3 m/s even the full 1 m between centres takes
        // only 0.33 s, so the impact is over.
        for (int i = 0; i < 20; ++i)
            world.Step(kDt);
        const float m = c.massA + c.massB;
        const float e = c.restitution;
        // With masses 1 and 3 and e = 0.9, the first ball ends at 3 * (1 - 2.7) / 4 = -1.275 and
        // the second at 3 * 1.9 / 4 = 1.425. Momentum stays at 3: -1.275 + 3 * 1.425.
        EXPECT_NEAR(world.Velocity(ia).x, 3.0f * (c.massA - e * c.massB) / m, 1e-4f) << c.name;
        EXPECT_NEAR(world.Velocity(ib).x, 3.0f * (1.0f + e) * c.massA / m, 1e-4f) << c.name;
    }
}

TEST(Collision, CutBallsPartAtNinetyDegreesWhenElastic)
{
    for (float cut : {5.0f, 20.0f, 45.0f, 60.0f, 80.0f}) {
        for (float e : {1.0f, 0.95f}) {
            World world = FreeWorld();
            BodyDef cue = Ball({0, 0, 0});
            cue.velocity = {2.0f, 0, 0};
            cue.restitution = e;
            // The object ball sits so that the line of centres at contact makes `cut` with the path.
            const float c = std::cos(Radians(cut));
            const float s = std::sin(Radians(cut));
            // The moving ball's centre is at x = 1 on contact, two radii from this one. It gets
            // there after 0.5 s at 2 m/s, well inside the 0.8 s simulated.
            BodyDef object = Ball({1.0f + 2.0f * kRadius * c, 0, 2.0f * kRadius * s});
            object.restitution = e;
            const BodyId ic = world.CreateBody(cue);
            const BodyId io = world.CreateBody(object);
            for (int i = 0; i < 40; ++i)
                world.Step(kDt);
            const Vec2 vc = ToPlane(world.Velocity(ic));
            const Vec2 vo = ToPlane(world.Velocity(io));
            // The object ball leaves along the line of centres with (1 + e)/2 of the normal speed; the cue
            // ball keeps the tangential speed and (1 − e)/2 of the normal one.
            EXPECT_NEAR(AngleBetween(vo, {c, s}), 0.0f, 0.01f) << cut;
            EXPECT_NEAR(glm::length(vo), 2.0f * c * (1.0f + e) / 2.0f, 1e-4f) << cut;
            // The angle between the two paths: tangential speed over what is left of the normal
            // speed. At a cut of 45 degrees and e = 0.95 it is atan(40), about 88.6 degrees, and
            // at a cut of 5 degrees only about 74.
            const float expected = Degrees(std::atan2(s, (1.0f - e) / 2.0f * c)) + 0.0f;
            EXPECT_NEAR(AngleBetween(vc, vo), e == 1.0f ? 90.0f : expected, 0.01f) << cut << " e " << e;
        }
    }
}

TEST(Collision, BallsMeetAtTheSkinDistance)
{
    World world = FreeWorld(0.985f);
    BodyDef cue = Ball({0, 0, 0});
    cue.velocity = {5.0f, 0, 0};
    const BodyId ic = world.CreateBody(cue);
    const BodyId io = world.CreateBody(Ball({1.0f, 0, 0}));
    for (int i = 0; i < 20; ++i) {
        world.Step(kDt);
        // The events are read after every step, so that the one step with the Enter phase is not
        // missed.
        for (const ContactEvent& event : world.ContactEvents()) {
            if (event.phase != ContactPhase::Enter)
                continue;
            EXPECT_TRUE(event.Involves(ic) && event.Involves(io));
            // The target is at rest, so the approach speed is the cue ball's full 5 m/s.
            EXPECT_NEAR(event.approachSpeed, 5.0f, 1e-4f);
            // The impact point lies on the line of centres, at the skin distance from both.
            EXPECT_NEAR(event.point.x, 1.0f - 0.985f * kRadius, 1e-4f);
            // The first impact settles the test; the failure below is reached only if no step
            // reported one.
            return;
        }
    }
    FAIL() << "no impact";
}

TEST(Collision, NothingPassesThroughAtAnySpeed)
{
    // 60 m/s crosses 1.2 m, more than five diameters, in one step.
    World world = FreeWorld();
    BodyDef fast = Ball({0, 0, 0});
    fast.velocity = {60.0f, 0, 0};
    const BodyId bullet = world.CreateBody(fast);
    const BodyId target = world.CreateBody(Ball({0.5f, 0, 0}));
    WallDef wall;
    wall.a = {3.0f, -1.0f};
    wall.b = {3.0f, 1.0f};
    wall.restitution = 1.0f;
    world.CreateWall(wall);
    world.Step(kDt);
    // Equal balls leave the striker with (1 - e) / 2 of its speed, so a limit of 3 out of 60 m/s
    // holds for any restitution above 0.9.
    EXPECT_LT(world.Velocity(bullet).x, 3.0f) << "the fast ball gave its speed to the target";
    float farthest = 0.0f;
    bool cameBack = false;
    for (int i = 0; i < 4; ++i) {
        world.Step(kDt);
        farthest = std::max(farthest, world.Position(target).x);
        // Latched over all steps, because the returning target can meet the first ball again and
        // lose its speed before the loop ends.
        cameBack |= world.Velocity(target).x < -50.0f;
    }
    EXPECT_TRUE(cameBack) << "the target bounced off the wall";
    // The ball's centre must stop one radius short of the wall at x = 3; the small margin is for
    // rounding.
    EXPECT_LE(farthest, 3.0f - kRadius + 1e-4f);
}

TEST(Collision, AClusterInABoxNeverGainsEnergy)
{
    // Twelve balls thrown about inside four walls with friction, on cloth: every step may only lose energy.
    World world;
    BedDef bed;
    bed.cloth.rollingResistance = 0.02f;
    bed.cloth.spinFriction = 0.1f;
    world.SetBed(bed);
    const Vec2 corners[] = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
    for (int i = 0; i < 4; ++i) {
        WallDef wall;
        wall.a = corners[i];
        // The modulo joins the last corner back to the first and closes the box.
        wall.b = corners[(i + 1) % 4];
        wall.restitution = 0.85f;
        wall.friction = 0.2f;
        world.CreateWall(wall);
    }
    for (int i = 0; i < 12; ++i) {
        // The balls start 0.25 apart in x, from -1.5 to 1.25, so none overlap and all are inside
        // the walls. Every third one uses the two-way cloth, which mixes both models in the same
        // collisions.
        BodyDef def =
            Ball({-1.5f + 0.25f * static_cast<float>(i), kRadius, 0.3f * std::sin(static_cast<float>(i))},
                 i % 3 == 0 ? ClothModel::TwoWay : ClothModel::SpinFollowsMotion);
        // Sines and cosines of the index give scattered but repeatable velocities.
        def.velocity = {4.0f * std::cos(1.7f * static_cast<float>(i)), 0,
                        4.0f * std::sin(1.3f * static_cast<float>(i))};
        def.angularVelocity = {30.0f * std::sin(static_cast<float>(i)), 20.0f, -40.0f};
        world.CreateBody(def);
    }
    // Taken once all the balls exist, since adding a moving body raises the energy.
    double before = world.MechanicalEnergy();
    for (int i = 0; i < 500; ++i) {
        world.Step(kDt);
        const double now = world.MechanicalEnergy();
        // Compares with the previous step, not the start, so a gain cannot hide behind earlier
        // losses. The relative margin covers rounding, and the absolute one matters when the
        // energy is close to zero.
        ASSERT_LE(now, before * (1.0 + 1e-6) + 1e-9) << "step " << i;
        before = now;
    }
}

} // namespace
} // namespace Pellucor::Physics
