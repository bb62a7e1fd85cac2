/*
 * Drives the two prototype practice tables tick by tick and checks their cue sticks, power
 * controls, guide lines, respawn and cue ball in hand against the physics world. A test calls Open
 * first, because the physics pointer and the named objects come from the scene it loads. Input
 * then goes in through the controls or straight into component methods, Run or a single Tick moves
 * time on, and results are read back from bodies and component fields. The expected numbers follow
 * from masses, forces and bar lengths, so a change of tuning there has to be carried over into
 * these tests.
 */
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/PrototypeControls.h"
#include "sandbox/PrototypeTables.h"
#include "sandbox/dummy/CueStick.h"
#include "sandbox/dummy/ForceUpdater.h"
#include "sandbox/dummy/RespawnBall.h"
#include "sandbox/ui/CueBall.h"
#include "sandbox/ui/CueStick.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Pellucor::Sandbox {
namespace {

using Game::kCueBallIndex;

// GoogleTest builds a new fixture for each test, so every test has its own App and clock and
// nothing carries over from one to the next.
struct PrototypeTable : ::testing::Test
{
    // Returns void because ASSERT_NE may stand only in a function that does. The 0.1 s of ticks
    // lets the scene come up before its MatchPhysics is looked up; Cue and CueVelocity dereference
    // that pointer, so nothing may call them before Open.
    void Open(const char* name, void (*build)(Scene&))
    {
        app.Scenes().Register(name, build);
        app.Scenes().Load(name);
        Run(0.1);
        physics = Game::MatchPhysics::Instance(app);
        ASSERT_NE(physics, nullptr);
    }
    void Run(double seconds)
    {
        // Whole frames only, so a duration is rounded up: 0.01 s still runs one full frame. Checks
        // around a deadline therefore keep a margin, such as 1.9 s and then 0.2 s more around a 2
        // s wait.
        for (double t = 0; t < seconds; t += 1.0 / 60)
            app.Tick(1.0 / 60);
    }
    // The name has to exist in the active scene, since the result is dereferenced; the message
    // puts the name into the failure.
    SceneObject& Named(const std::string& name)
    {
        SceneObject* found = app.Scenes().Active()->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Asks the physics world for the body rather than the scene object for its transform, so a
    // change made by a direct call can be checked before the next tick.
    glm::vec3 Cue() const { return physics->World().Position(physics->Body(kCueBallIndex)); }
    glm::vec3 CueVelocity() const { return physics->World().Velocity(physics->Body(kCueBallIndex)); }
    PrototypeControls& Controls() { return *Named("PrototypeControls").GetComponent<PrototypeControls>(); }

    App app;
    Game::MatchPhysics* physics = nullptr;
};

TEST_F(PrototypeTable, TheTorqueCueStrikesAlongItsAimWithTheForceOfAFullBar)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    SceneObject& pivot = Named("CueStickParent");
    pivot.SetRotation(Game::YawRotation(212.0f));
    auto& bar = Controls().power;
    bar.beginDrag(0);
    // 400 units make a full bar (19 units read 0.0475), so it fills near y = 400 and the last two
    // steps push past the bottom. The pull has to come in small steps: one jump of 420 would cross
    // the end, and a crossing step adds no fill.
    for (int y = 10; y <= 420; y += 10)
        bar.drag(y);
    EXPECT_EQ(bar.Fill(), 1.0);
    EXPECT_EQ(bar.HandleY(), 0.0);
    const auto& stick = *Named("CueStick").GetComponent<Dummy::CueStick>();
    EXPECT_FLOAT_EQ(stick.forceFromCueStick, 1500.0f);
    EXPECT_NEAR(stick.DrawBack(), 0.5f, 1e-4f) << "5 local units of a tenth of a metre";
    const glm::vec3 start = Cue();
    bar.endDrag();
    app.Tick(1.0 / 60);
    const glm::vec3 v = CueVelocity();
    // The dot product of two unit vectors; above 0.99 means within about 8 degrees of the aim.
    EXPECT_GT(glm::dot(glm::normalize(v), Game::AimOfYaw(212.0f)), 0.99f);
    // 1500 N through one 0.02 s step on a 2.5 kg ball, less a step of cloth: about 12 m/s.
    EXPECT_NEAR(glm::length(v), 12.0f, 0.5f);
    EXPECT_EQ(stick.DrawBack(), 0.0f) << "back at its rest at once";

    // The stick stays where the ball was until the ball has stopped, then joins it.
    Run(1.0);
    EXPECT_NEAR(pivot.Position().x, start.x, 1e-5f);
    bool joinedWhileRolling = false;
    // Waits for a speed of exactly zero, for at most 30 s, since this stick joins the ball at a
    // full stop and not at some low speed.
    for (double t = 0; t < 30 && glm::length(CueVelocity()) > 0.0f; t += 1.0 / 60) {
        app.Tick(1.0 / 60);
        // The flag latches, so a single early frame fails the test. Frames at 0.01 m/s or slower
        // are not judged, which keeps the very end of the roll from counting as an early join.
        joinedWhileRolling = joinedWhileRolling || (glm::length(CueVelocity()) > 0.01f &&
                                                    std::abs(pivot.Position().x - Cue().x) < 1e-4f);
    }
    // One frame more, so that the stick has had a tick in which the ball was already standing
    // still.
    app.Tick(1.0 / 60);
    EXPECT_FALSE(joinedWhileRolling);
    EXPECT_NEAR(pivot.Position().x, Cue().x, 1e-4f);
    EXPECT_NEAR(pivot.Position().z, Cue().z, 1e-4f);
    EXPECT_EQ(bar.Fill(), 0.0) << "the bar is reset with the stick";
    EXPECT_EQ(bar.HandleY(), Dummy::ForceUpdater::kTop);
}

TEST_F(PrototypeTable, TheTorqueBarCancelsBelowFivePercentAndStopsAtItsEnds)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    auto& bar = Controls().power;
    const glm::vec3 start = Cue();
    bar.beginDrag(0);
    // 19 / 400 = 0.0475, just under the five percent at which a release starts to strike.
    bar.drag(19);
    EXPECT_NEAR(bar.Fill(), 0.0475, 1e-6);
    bar.endDrag();
    Run(0.5);
    EXPECT_EQ(bar.Fill(), 0.0);
    EXPECT_EQ(Cue(), start) << "nothing was struck";

    // A step that would cross an end leaves the fill and sets the handle on that end.
    bar.beginDrag(0);
    // The handle stops at the top, but the pointer is remembered at -10, and the next step is
    // measured from there.
    bar.drag(-10);
    EXPECT_EQ(bar.HandleY(), Dummy::ForceUpdater::kTop);
    EXPECT_EQ(bar.Fill(), 0.0);
    // From -10 to 100 is a step of 110 units: 110 / 400 = 0.275. The next one, 500 units long,
    // crosses the bottom, so it moves the handle to 0 and leaves the fill at 0.275.
    bar.drag(100);
    bar.drag(600);
    EXPECT_EQ(bar.HandleY(), 0.0);
    EXPECT_NEAR(bar.Fill(), 0.275, 1e-6) << "the jump to the bottom added nothing";
    bar.drag(600);
    EXPECT_EQ(bar.HandleY(), 0.0) << "a step with no height change at the bottom stays there";
    bar.endDrag();
    Run(0.5);
    ASSERT_GT(glm::length(CueVelocity()), 0.1f) << "the pull struck";
}

TEST_F(PrototypeTable, ASidewaysWiggleAtTheStartOfAPullLeavesTheTorqueBarWhereItIs)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    auto& bar = Controls().power;
    const glm::vec3 start = Cue();
    // The press is away from 0 to show that a pull is measured from the press: 250 - 50 = 200
    // units, and 200 / 400 = 0.5.
    bar.beginDrag(50);
    // The pointer moves sideways first: the same height, twice.
    bar.drag(50);
    // A step of zero height while the handle rests on its top end must not be taken for a
    // crossing, which would throw the handle to an end.
    bar.drag(50);
    EXPECT_EQ(bar.HandleY(), Dummy::ForceUpdater::kTop) << "nothing was crossed";
    EXPECT_EQ(bar.Fill(), 0.0);
    bar.drag(250);
    EXPECT_NEAR(bar.Fill(), 0.5, 1e-6);
    EXPECT_EQ(bar.HandleY(), Dummy::ForceUpdater::kTop - 200.0f);
    bar.endDrag();
    Run(0.2);
    EXPECT_GT(glm::length(Cue() - start), 0.01f) << "the pull strikes";
}

TEST_F(PrototypeTable, APottedCueBallIsParkedThenPutBackAndTheStickJoinsIt)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    auto& catcher = *Named("RespawnBall").GetComponent<Dummy::RespawnBall>();
    const glm::vec3 parking = Named("PottedTransform").Position();
    // OnCatch is called directly, so no shot is needed. Both balls go to the same parking spot,
    // but the cue ball alone is brought back later.
    catcher.OnCatch(3);
    catcher.OnCatch(kCueBallIndex);
    EXPECT_EQ(Cue(), parking);
    EXPECT_EQ(physics->World().Position(physics->Body(3)), parking) << "every caught ball is parked";
    EXPECT_EQ(CueVelocity(), glm::vec3{0.0f});
    // The checks bracket two waits: the flag is still false at 1.9 s, true at 2.1 s with the ball
    // still parked, and false again by 4.2 s, when the ball is back over the table.
    Run(1.9);
    EXPECT_FALSE(catcher.isCueBallMoving);
    Run(0.2);
    EXPECT_TRUE(catcher.isCueBallMoving);
    EXPECT_EQ(Cue(), parking) << "still parked for 2 s after it rested";
    Run(2.1);
    EXPECT_FALSE(catcher.isCueBallMoving);
    EXPECT_NEAR(Cue().x, -0.4f, 1e-4f);
    EXPECT_NEAR(Cue().z, 0.0f, 1e-4f);
    const SceneObject& pivot = Named("CueStickParent");
    EXPECT_NEAR(pivot.Position().x, -0.4f, 1e-4f);
    // It drops from 0.5 m onto the bed and stays there.
    Run(2.0);
    EXPECT_NEAR(Cue().y, physics->Layout().restHeight, 1e-3f);
    EXPECT_EQ(physics->World().Position(physics->Body(3)), parking) << "an object ball stays parked";
}

TEST_F(PrototypeTable, AShotThroughTheTorqueTablePotsAndTheCueBallComesBack)
{
    Open("PrototypeTorque", AddPrototypeTorque);
    const auto& layout = physics->Layout();
    // A slow roll into a corner pocket from near it, the stick joined to the ball first.
    const glm::vec3 pocket = layout.pockets[0].centre;
    // Four fifths of the way from the centre to the pocket, so a soft shot is enough.
    const glm::vec3 from = layout.centre + (pocket - layout.centre) * 0.8f;
    physics->PlaceBall(kCueBallIndex, {from.x, layout.restHeight, from.z});
    SceneObject& pivot = Named("CueStickParent");
    const glm::vec3 toPocket = pocket - from;
    // Yaw 0 aims along +x and a positive yaw turns towards -z, hence the minus sign: a pocket
    // straight towards -z gives atan2(1, 0), which is 90 degrees.
    pivot.SetRotation(Game::YawRotation(glm::degrees(std::atan2(-toPocket.z, toPocket.x))));
    pivot.SetPosition({from.x, pivot.Position().y, from.z});
    Run(0.1);
    auto& bar = Controls().power;
    bar.beginDrag(0);
    // Ends at 160 units, a fill of 160 / 400 = 0.4.
    for (int y = 10; y <= 160; y += 10)
        bar.drag(y);
    bar.endDrag();
    const glm::vec3 parking = Named("PottedTransform").Position();
    bool parked = false;
    for (double t = 0; t < 10 && !parked; t += 1.0 / 60) {
        app.Tick(1.0 / 60);
        // Exact comparison works because the catcher puts the ball on the parking position itself.
        parked = Cue() == parking;
    }
    ASSERT_TRUE(parked);
    // Longer than the roughly 4 s of parking, with time left for the drop onto the bed.
    Run(5.0);
    EXPECT_NEAR(Cue().y, layout.restHeight, 1e-3f);
    EXPECT_TRUE(layout.floorArea.Contains(Cue()));
}

TEST_F(PrototypeTable, TheGuidesGiveAStraightShotsLengthToTheObjectBallAndFollowTheNearerSideBall)
{
    Open("PrototypeGuides", AddPrototypeGuides);
    auto& stick = *Named("CueStick").GetComponent<UI::CueStick>();
    // The break's straight line: the apex ball full on.
    ASSERT_TRUE(stick.hit.hit);
    EXPECT_TRUE(stick.hit.ball);
    EXPECT_NEAR(std::abs(stick.ballAngle), 0.0f, 1.0f);
    EXPECT_NEAR(stick.ballReflectLength, 1.25f, 0.02f);
    EXPECT_NEAR(stick.cueBallReflectLength, 0.0f, 0.02f);
    // The two guide lengths share out maxLength: a full hit gives it all to the object ball, and a
    // thinner one would leave part of it to the cue ball.
    EXPECT_NEAR(stick.ballReflectLength + stick.cueBallReflectLength, stick.maxLength, 1e-5f);
    EXPECT_EQ(stick.CircleLine.points.size(), 361u);
    EXPECT_NEAR(stick.CircleLine.points[0].y, stick.cueBallHitPosition.y + 0.25f, 1e-5f);

    // Two balls, one on each side ray's line and none on the centre's: the nearer one decides.
    const auto& layout = physics->Layout();
    // Clears the middle by lining the object balls up at z = -1.4, so that the balls placed next
    // are the ones the rays can meet.
    for (int i = 0; i < Game::kObjectBallCount; ++i)
        physics->PlaceBall(i, {layout.centre.x + 0.3f * static_cast<float>(i), layout.restHeight, -1.4f});
    const glm::vec3 cue = Cue();
    const float r = physics->World().Radius(physics->Body(kCueBallIndex));
    // At yaw 0 the pivot's forward axis is +z: side ray A runs r to +z, B r to −z.
    physics->PlaceBall(1, {cue.x + 1.0f, cue.y, cue.z + r + 0.8f * r});
    physics->PlaceBall(2, {cue.x + 2.0f, cue.y, cue.z - r - 0.8f * r});
    Run(0.1);
    EXPECT_EQ(stick.hit.name, Game::BallName(1));
    EXPECT_NEAR(stick.BallReflectLine.from.x, cue.x + 1.0f, 1e-4f);
    // With a ball on the centre line no farther than that, the centre decides.
    physics->PlaceBall(4, {cue.x + 0.9f, cue.y, cue.z});
    Run(0.1);
    EXPECT_EQ(stick.hit.name, Game::BallName(4));
}

TEST_F(PrototypeTable, AShotThroughTheGuideTableFromTheSliderAndStrikeControl)
{
    Open("PrototypeGuides", AddPrototypeGuides);
    auto& controls = Controls();
    auto& stick = *Named("CueStick").GetComponent<UI::CueStick>();
    SceneObject& pivot = Named("CueStickParent");
    controls.slider.Move(1.0);
    EXPECT_FLOAT_EQ(stick.forceFromCueStick, 700.0f);
    EXPECT_NEAR(stick.DrawBack(), 0.5f, 1e-4f);
    const glm::vec3 start = Cue();
    controls.strike.Click();
    EXPECT_FALSE(stick.showGuidelineFlag);
    EXPECT_FALSE(stick.GuideLine.shown);
    app.Tick(1.0 / 60);
    // 700 N through one step on a 1.2 kg ball: about 12 m/s, along the aim (+x at yaw 0).
    EXPECT_NEAR(CueVelocity().x, 11.7f, 0.5f);
    Run(0.5);
    EXPECT_NEAR(pivot.Position().x, start.x, 1e-5f) << "the pivot waits for the ball to rest";
    // Here the end of the shot is the guide line's return, which comes once the ball is down to
    // 0.1 m/s, not at a full stop.
    for (double t = 0; t < 30 && !stick.showGuidelineFlag; t += 1.0 / 60)
        app.Tick(1.0 / 60);
    EXPECT_TRUE(stick.showGuidelineFlag);
    EXPECT_LE(glm::length(CueVelocity()), 0.1f);
    EXPECT_NEAR(pivot.Position().x, Cue().x, 1e-4f);
    EXPECT_EQ(controls.slider.Value(), 0.0);
    EXPECT_EQ(stick.DrawBack(), 0.0f);
    // The slider goes back to 0 after the shot, yet the force keeps its last value; the reset does
    // not write it through.
    EXPECT_FLOAT_EQ(stick.forceFromCueStick, 700.0f);
}

TEST_F(PrototypeTable, TheCueBallInHandClearsOneRadiusFromItsOwnEventsAndTwoFromTheTouchLayer)
{
    Open("PrototypeGuides", AddPrototypeGuides);
    auto& hand = *physics->BallObject(kCueBallIndex)->GetComponent<UI::CueBall>();
    const auto& layout = physics->Layout();
    const float r = physics->World().Radius(physics->Body(kCueBallIndex));
    const glm::vec3 ball3{layout.centre.x, layout.restHeight, layout.centre.z};
    physics->PlaceBall(3, ball3);
    Run(0.05);

    // A press whose ray misses the cue ball starts nothing; one straight down onto it does.
    const glm::vec3 cue = Cue();
    hand.OnPointerDown(cue + glm::vec3{0.5f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    EXPECT_FALSE(hand.isMouseButtonPressed);
    hand.OnPointerDown(cue + glm::vec3{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hand.isMouseButtonPressed);
    EXPECT_TRUE(physics->World().IsKinematic(physics->Body(0))) << "every body is held while carried";

    // Its own drag: blocked at exactly one radius from a ball's centre, clear a little farther.
    hand.OnDrag(ball3 + glm::vec3{r, 0.0f, 0.0f});
    EXPECT_FALSE(hand.noObstaclesFlag);
    hand.OnDrag(ball3 + glm::vec3{1.1f * r, 0.0f, 0.0f});
    EXPECT_TRUE(hand.noObstaclesFlag) << "set partly into the other ball";
    EXPECT_NEAR(Cue().x, ball3.x + 1.1f * r, 1e-5f);
    EXPECT_NEAR(Cue().y, hand.cueBallYPos + 1.0f, 1e-5f) << "a metre above its rest";

    // The touch layer's drag measures from 0.3 m and blocks within two radii.
    hand.OnDragFunction(ball3 + glm::vec3{0.0f, 0.0f, 0.5f * r});
    EXPECT_FALSE(hand.noObstaclesFlag);
    hand.OnDragFunction(ball3 + glm::vec3{0.0f, 0.0f, 1.2f * r});
    EXPECT_TRUE(hand.noObstaclesFlag) << "0.3 m up, the two radii reach only a little past one";

    hand.OnPointerUp();
    EXPECT_FALSE(hand.isMouseButtonPressed);
    EXPECT_NEAR(Cue().y, 0.3f, 1e-5f);
    // Set down at once but still held: kinematic at 0.9 s, dynamic by 1.1 s.
    Run(0.9);
    EXPECT_TRUE(physics->World().IsKinematic(physics->Body(kCueBallIndex)));
    Run(0.2);
    EXPECT_FALSE(physics->World().IsKinematic(physics->Body(kCueBallIndex))) << "dynamic a second later";

    // A forwarded release with no carry sets the ball down all the same.
    physics->PlaceBall(kCueBallIndex, {cue.x, 0.8f, cue.z});
    hand.OnPointerUpFunction();
    EXPECT_NEAR(Cue().y, 0.3f, 1e-5f);
}

TEST_F(PrototypeTable, TheTouchLayerCarriesOnlyFromTheBallAndEveryDragTurnsThePivotToTheScreenDistance)
{
    Open("PrototypeGuides", AddPrototypeGuides);
    auto& touch = Controls().Touch();
    SceneObject& pivot = Named("CueStickParent");
    const glm::vec3 cue = Cue();
    const QVariantList off{cue.x + 1.0, cue.y, cue.z};
    touch.press(300, 300, off);
    EXPECT_FALSE(touch.cueBallPressed);
    touch.dragStart(300, 300);
    // The yaw is the length of the point itself, sqrt(30² + 40²) = 50, not its distance from the
    // drag's start at (300, 300), and it replaces the old yaw instead of adding to it.
    touch.drag(30, 40, {cue.x + 1.0, cue.y, cue.z + 1.0});
    EXPECT_NEAR(Game::YawOf(pivot.Rotation()), 50.0f, 1e-3f) << "the length of (30, 40)";
    EXPECT_EQ(Cue(), cue) << "a press off the ball moves nothing";
    touch.release();

    // 0.05 m from the centre still counts as a press on the ball; the 1 m of the first press did
    // not.
    touch.press(300, 300, {cue.x + 0.05, cue.y, cue.z});
    ASSERT_TRUE(touch.cueBallPressed);
    const glm::vec3 spot = physics->Layout().centre + glm::vec3{-1.0f, 0.0f, 0.5f};
    // No dragStart comes before this drag: the press alone is enough to carry the ball.
    touch.drag(300, 400, {spot.x, spot.y, spot.z});
    EXPECT_NEAR(Cue().x, spot.x, 1e-5f);
    EXPECT_NEAR(Cue().z, spot.z, 1e-5f);
    touch.release();
    EXPECT_FALSE(touch.cueBallPressed);
    EXPECT_NEAR(Cue().y, 0.3f, 1e-5f);
}

} // namespace
} // namespace Pellucor::Sandbox
