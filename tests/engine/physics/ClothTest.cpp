#include "engine/physics/Cloth.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

namespace Pellucor::Physics {
namespace {

using namespace Testing;

// Runs until the ball's slip has stopped (it rolls), returning the time it took.
float SlideUntilRolling(World& world, BodyId ball, float maxTime = 5.0f)
{
    RollingBall state{world.Velocity(ball), world.AngularVelocity(ball), kRadius, 0.4f, ClothModel::TwoWay};
    float time = 0.0f;
    while (time < maxTime && glm::length(Slip(state)) > 1e-4f) {
        world.Step(kDt);
        time += kDt;
        state.velocity = world.Velocity(ball);
        state.angularVelocity = world.AngularVelocity(ball);
    }
    return time;
}

TEST(Cloth, ASlidingBallEndsRollingAtFiveSevenths)
{
    for (float speed : {1.0f, 4.0f, 12.0f}) {
        World world = ClothWorld(0.4f);
        BodyDef def = Ball({0, kRadius, 0}, ClothModel::TwoWay);
        def.velocity = {speed, 0, 0};
        const BodyId ball = world.CreateBody(def);
        const float time = SlideUntilRolling(world, ball);
        EXPECT_NEAR(world.Velocity(ball).x, speed * 5.0f / 7.0f, 1e-3f * speed);
        EXPECT_NEAR(time, 2.0f * speed / (7.0f * 0.4f * kG), kDt + 1e-4f);
        // Rolling, it keeps its speed (no rolling resistance here) and its spin matches.
        for (int i = 0; i < 10; ++i)
            world.Step(kDt);
        EXPECT_NEAR(world.Velocity(ball).x, speed * 5.0f / 7.0f, 1e-3f * speed);
        EXPECT_NEAR(world.AngularVelocity(ball).z, -world.Velocity(ball).x / kRadius, 1e-2f);
    }
}

TEST(Cloth, RollingResistanceSlowsARollByMuG)
{
    World world = ClothWorld(0.4f, 0.025f);
    BodyDef def = Ball({0, kRadius, 0}, ClothModel::TwoWay);
    def.velocity = {2.0f, 0, 0};
    def.angularVelocity = {0, 0, -2.0f / kRadius};
    const BodyId ball = world.CreateBody(def);
    for (int i = 0; i < 50; ++i)
        world.Step(kDt);
    EXPECT_NEAR(world.Velocity(ball).x, 2.0f - 0.025f * kG * 1.0f, 1e-3f);
    EXPECT_NEAR(world.AngularVelocity(ball).z, -world.Velocity(ball).x / kRadius, 1e-2f) << "still rolling";
}

// The cue ball after a rolling cut: once the cloth has it rolling again it runs off at θ from its first
// path, tan θ = sin φ cos φ / (sin² φ + 2/5) for an elastic, frictionless contact at cut angle φ.
TEST(Cloth, RollingCutDeflectsTheCueBallByTheClosedForm)
{
    for (float cut : {10.0f, 30.0f, 45.0f, 60.0f}) {
        World world = ClothWorld(0.4f);
        const float speed = 1.5f;
        BodyDef cue = Ball({0, kRadius, 0}, ClothModel::TwoWay);
        cue.velocity = {speed, 0, 0};
        cue.angularVelocity = {0, 0, -speed / kRadius};
        cue.restitution = 1.0f;
        const float c = std::cos(Radians(cut));
        const float s = std::sin(Radians(cut));
        BodyDef object = Ball({1.0f + 2.0f * kRadius * c, kRadius, -2.0f * kRadius * s});
        object.restitution = 1.0f;
        const BodyId ic = world.CreateBody(cue);
        world.CreateBody(object);
        for (int i = 0; i < 150; ++i)
            world.Step(kDt);
        const float phi = Radians(cut);
        const float expected =
            Degrees(std::atan(std::sin(phi) * std::cos(phi) / (std::sin(phi) * std::sin(phi) + 0.4f)));
        EXPECT_NEAR(AngleBetween(ToPlane(world.Velocity(ic)), {1.0f, 0.0f}), expected, 0.2f) << cut;
    }
}

// On an object ball the cloth never lets spin steer or speed the ball.
TEST(Cloth, AnObjectBallsSpinNeverDrivesIt)
{
    struct Case
    {
        const char* name;
        Vec3 spin;
    };
    const Case cases[] = {
        {"spin about its line of travel", {40.0f, 0, 0}},
        {"topspin beyond its roll", {0, 0, -60.0f}},
        {"side spin about the vertical", {0, 50.0f, 0}},
    };
    for (const Case& c : cases) {
        for (ClothModel model : {ClothModel::SpinFollowsMotion, ClothModel::TwoWay}) {
            World world = ClothWorld(0.4f);
            BodyDef def = Ball({0, kRadius, 0}, model);
            def.velocity = {2.0f, 0, 0};
            def.angularVelocity = Vec3{0, 0, -2.0f / kRadius} + c.spin;
            const BodyId ball = world.CreateBody(def);
            float fastest = 0.0f;
            for (int i = 0; i < 100; ++i) {
                world.Step(kDt);
                fastest = std::max(fastest, glm::length(world.Velocity(ball)));
            }
            const float bend = AngleBetween(ToPlane(world.Velocity(ball)), {1.0f, 0.0f});
            if (model == ClothModel::SpinFollowsMotion) {
                EXPECT_LT(bend, 1e-3f) << c.name;
                EXPECT_LE(fastest, 2.0f + 1e-5f) << c.name;
                EXPECT_LT(glm::length(Slip(
                              {world.Velocity(ball), world.AngularVelocity(ball), kRadius, 0.4f, model})),
                          1e-3f)
                    << c.name << ": the spin came to match the roll";
            } else if (c.spin.y == 0.0f) {
                // The cue ball's cloth is two-way: the same spin plainly moves it.
                EXPECT_TRUE(bend > 5.0f || fastest > 2.1f) << c.name;
            }
        }
    }
}

} // namespace
} // namespace Pellucor::Physics
