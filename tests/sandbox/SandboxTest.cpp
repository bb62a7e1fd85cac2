/*
 * Plays the sandbox table through its power bar, touch layer, spin picker and ball-in-hand button,
 * and checks the shot cycle behind them. The fixture's constructor loads the scene and looks up
 * the game and its physics, so a test begins with a racked table waiting for the break. A pull
 * leads to a delayed strike, then to rolling balls, to isReadyForStrike and to a reset shortly
 * after; tests follow it by watching the state. Tests that need exact numbers skip the bar and
 * call UpdateForceValue before StrikeTheBall.
 */
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/audio/AudioManager.h"
#include "match/aim/Aimer.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/StrikeMath.h"
#include "sandbox/CueSpin.h"
#include "sandbox/Force.h"
#include "sandbox/GameplayTest.h"
#include "sandbox/SandboxTable.h"
#include "sandbox/ScreenArea.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Pellucor::GameplayTest {
namespace {

using Game::GameState;
using Game::kCueBallIndex;

struct SandboxApp : ::testing::Test
{
    // The scene gets 0.1 s of ticks before the lookups. A constructor cannot hold a fatal
    // assertion, so the first test checks the game pointer instead.
    SandboxApp()
    {
        app.Scenes().Register("Sandbox", [](Scene& scene) { Sandbox::AddSandbox(scene); });
        app.Scenes().Load("Sandbox");
        Run(0.1);
        game = GameplayTest::Instance(app);
        physics = Game::MatchPhysics::Instance(app);
    }

    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            app.Tick(1.0 / 60);
    }
    /// Runs until the state is `state`, at most `seconds`; false when it never came.
    bool RunUntil(GameState state, double seconds)
    {
        // Looks before each tick, so a state that already holds costs no time, and once more after
        // the last tick.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (game->CurrentGameState() == state)
                return true;
            app.Tick(1.0 / 60);
        }
        return game->CurrentGameState() == state;
    }
    glm::vec3 Cue() const { return physics->World().Position(physics->Body(kCueBallIndex)); }
    /// A full pull of the power bar from its press, and the release.
    void Pull(float units)
    {
        // 400 units fill the bar: 16 read 0.04 and cancel, 20 make 0.05 and strike, 400 are full
        // power.
        Force& bar = game->Power();
        bar.beginDrag(0.0);
        bar.drag(units);
        bar.endDrag();
    }

    App app;
    GameplayTest* game = nullptr;
    Game::MatchPhysics* physics = nullptr;
};

TEST_F(SandboxApp, TheBreakRollsToRestAndTheSamePlayerShootsAgainWithoutEverReturningToTheBreak)
{
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->CurrentGameState(), GameState::isItCueballBreak);
    // A set drops duplicates, so 15 entries left over prove that no ball was racked twice.
    std::set<int> rack(game->ballInPos.begin(), game->ballInPos.end());
    EXPECT_EQ(rack.size(), 15u) << "every ball racked once";
    EXPECT_EQ(game->ballInPos[7], Game::kEightBallIndex);
    // An exclusive or: balls 3 and 12 in the two corners pass, 3 and 5 fail because both are below
    // 7.
    EXPECT_NE(game->ballInPos[0] < 7, game->ballInPos[8] < 7) << "one ball of each group in the back corners";

    Pull(400);
    EXPECT_EQ(game->CurrentGameState(), GameState::isItCueballBreak) << "still the break for 0.8 s";
    ASSERT_TRUE(RunUntil(GameState::isItCueballBreakDone, 1.0));
    bool backToBreak = false;
    for (double t = 0; t < 40 && game->CurrentGameState() != GameState::isReadyForStrike; t += 1.0 / 60) {
        app.Tick(1.0 / 60);
        // Looked at after every tick and latched, since a return to the break that lasted one
        // frame would be gone by the end of the loop.
        backToBreak = backToBreak || game->CurrentGameState() == GameState::isItCueballBreak;
    }
    EXPECT_EQ(game->CurrentGameState(), GameState::isReadyForStrike);
    EXPECT_FALSE(backToBreak);
    EXPECT_TRUE(physics->AreAllBallsStopped());
    // The reset comes a little after the state change, so the stick and the bar are checked only
    // after this wait.
    Run(0.6);
    // The reset: the stick back at the cue ball, shown, the bar and spin at rest.
    ASSERT_NE(game->cueStick.Get(), nullptr);
    EXPECT_TRUE(game->cueStick.Get()->ActiveInHierarchy());
    EXPECT_NEAR(game->cueStickParent.Get()->Position().x, Cue().x, 1e-4f);
    EXPECT_NEAR(game->cueStickParent.Get()->Position().z, Cue().z, 1e-4f);
    EXPECT_EQ(game->Power().Fill(), 0.0);
    EXPECT_FALSE(physics->isProcessingTurnCompletion);

    // A second shot is a plain strike, not a break.
    Pull(200);
    // The first shot ended in isItCueballBreakDone; a later one must come out as isStrikeDone.
    ASSERT_TRUE(RunUntil(GameState::isStrikeDone, 1.0));
}

TEST_F(SandboxApp, TheRackStaysAtRestUntilTheBreakIsStruckAndOnlyThenGetsTheBreakPush)
{
    // Capture has to be on before the ticks whose log lines are searched below.
    app.Log().SetCapture(true);
    std::array<glm::vec3, Game::kBallCount> racked{};
    for (int i = 0; i < Game::kBallCount; ++i)
        racked[static_cast<std::size_t>(i)] = physics->World().Position(physics->Body(i));
    Run(2.0);
    // Compared exactly: the racked balls may not even settle by a rounding error before the break.
    for (int i = 0; i < Game::kBallCount; ++i)
        EXPECT_EQ(physics->World().Position(physics->Body(i)), racked[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(app.Log().Contains("HandleBreakCollision"));
    Pull(400);
    Run(1.0);
    EXPECT_TRUE(app.Log().Contains("HandleBreakCollision"));
}

TEST_F(SandboxApp, AFullPowerStrikeIsTheMatchsImpulseAndItsSpinStaysWithinForty)
{
    const float mass = physics->World().Mass(physics->Body(kCueBallIndex));
    // Both spin values at their full 1 together make a vector of length 1.41, the hardest case for
    // the limit of 40 checked at the end.
    game->torqueZValue = 1.0f;
    game->torqueXValue = 1.0f;
    game->UpdateForceValue(1.0f);
    // Struck directly and read back without a tick, so cloth friction has taken nothing off the
    // speed yet.
    game->StrikeTheBall(game->torqueZValue, game->torqueXValue);
    const auto& world = physics->World();
    const glm::vec3 v = world.Velocity(physics->Body(kCueBallIndex));
    EXPECT_NEAR(glm::length(v) * mass, mass * 12.0f, 1e-3f) << "12 m/s times the mass, below the 1.2 cap";
    const glm::vec3 aim = Game::Aimer::Instance(app)->m_aimDirection;
    EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.999f);
    EXPECT_LE(glm::length(world.AngularVelocity(physics->Body(kCueBallIndex))), 40.0f + 1e-3f);
}

TEST_F(SandboxApp, ThePowerBarTakesAPullOnlyAfterAPressAndCancelsBelowFivePercent)
{
    Force& bar = game->Power();
    bar.drag(100);
    EXPECT_EQ(bar.Fill(), 0.0) << "no press, no pull";

    bar.beginDrag(0);
    // 16 / 400 = 0.04, under the threshold of 0.05.
    bar.drag(16);
    EXPECT_NEAR(bar.Fill(), 0.04, 1e-6);
    bar.endDrag();
    EXPECT_EQ(bar.Fill(), 0.0) << "a release at 0.04 cancels";
    EXPECT_FALSE(bar.dragStarted) << "the cancel's reset clears the press";
    EXPECT_EQ(game->CurrentGameState(), GameState::isItCueballBreak);
    // Longer than the 0.8 s delay between a release and its strike, so a strike still pending
    // would show up here.
    Run(1.0);
    EXPECT_EQ(game->CurrentGameState(), GameState::isItCueballBreak) << "nothing was struck";

    // 20 / 400 = 0.05 exactly: the threshold itself already strikes.
    Pull(20);
    EXPECT_NEAR(game->v_forceValue, Hud::ForceSlider::kFollowThrough, 1e-6);
    ASSERT_TRUE(RunUntil(GameState::isItCueballBreakDone, 1.0)) << "0.05 strikes";
    // The bar stays and keeps its press: a new pull counts without one until the next reset.
    bar.drag(80);
    EXPECT_GT(bar.Fill(), 0.05);
}

TEST_F(SandboxApp, ADragOnTheCueBallAtTheBreakKeepsItBehindTheHeadString)
{
    ScreenArea& touch = game->TouchLayer();
    const glm::vec3 start = Cue();
    // The world point is the ball's own centre, so the press picks the ball up; a press elsewhere
    // on the table aims the stick instead.
    touch.pointerDown(0, 0, {start.x, start.y, start.z});
    ASSERT_TRUE(touch.Carrying());
    EXPECT_TRUE(game->isMouseButtonPressed);
    const Table::Area& area = physics->Layout().headStringArea;
    // Far to the left of the area and above z = 0: its left edge, z limited by its top edge only.
    touch.beginDrag(0, 0);
    touch.drag(-40, 0, {area.centre.x - area.extents.x - 5.0f, start.y, 0.4f});
    EXPECT_NEAR(Cue().x, area.centre.x - area.extents.x, 1e-5f);
    EXPECT_NEAR(Cue().z, std::min(area.centre.z + area.extents.z, 0.4f), 1e-5f);
    EXPECT_NEAR(Cue().y, game->cueBallYPos + game->addedCueYPos, 1e-5f) << "carried above the bed";
    // The end of the drag and the release carry no world point; the ball is set down where the
    // last drag left it.
    touch.endDrag(-40, 0, {});
    touch.pointerUp(-40, 0, {});
    EXPECT_FALSE(game->isMouseButtonPressed);
    EXPECT_NEAR(Cue().y, game->cueBallYPos, 1e-5f) << "set down where it is";
    EXPECT_NEAR(game->cueStickParent.Get()->Position().x, Cue().x, 1e-5f);
}

TEST_F(SandboxApp, ADragRoundTheBallTurnsTheStickTheSameWayOnBothAxes)
{
    // Clockwise on the screen (its y growing downward, the table's z too) all four ways round: the stick
    // follows the finger, as in the match's top view.
    struct Step
    {
        const char* name;
        glm::vec2 direction;
        glm::vec3 offset;
    };
    const Step steps[] = {
        {"above, to the right", {1, 0}, {0, 0, -1}},
        {"right of it, down", {0, 1}, {1, 0, 0}},
        {"below, to the left", {-1, 0}, {0, 0, 1}},
        {"left of it, up", {0, -1}, {-1, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const float before = game->CurrentYaw();
        game->RotateCueStick(s.direction, 10.0f, Cue() + s.offset);
        // 10 pixels at 5 a degree make 2 degrees. They are subtracted because a positive yaw turns
        // from +x towards -z, which is anticlockwise in this view. The target is checked, as the
        // stick itself takes time to get there.
        EXPECT_NEAR(game->targetYaw, Game::WrapDegrees(before - 2.0f), 1e-4f) << "5 pixels a degree";
        // Lets the stick arrive, so that the next step starts from a settled yaw.
        Run(1.0);
    }
}

TEST_F(SandboxApp, ATapAlwaysAimsAndThePressedFlagClearsASecondOfScaledTimeLater)
{
    const glm::vec3 ball = Cue();
    // One metre along +x and one along -z, a yaw of 45 degrees, clearly away from the ball and
    // from the opening aim.
    const glm::vec3 tap{ball.x + 1.0f, ball.y, ball.z - 1.0f};
    ScreenArea& touch = game->TouchLayer();
    touch.pointerDown(0, 0, {tap.x, tap.y, tap.z});
    touch.pointerUp(0, 0, {tap.x, tap.y, tap.z});
    Run(2.0);
    const glm::vec3 aim = Game::Aimer::Instance(app)->m_aimDirection;
    EXPECT_GT(glm::dot(aim, glm::normalize(tap - ball)), 0.999f) << "the stick aims at the tap";

    // A press on the cue ball sets the flag; a second after the release it is clear, but never while the
    // game is paused.
    touch.pointerDown(0, 0, {ball.x, ball.y, ball.z});
    EXPECT_TRUE(game->isCueBallPressed);
    touch.pointerUp(0, 0, {ball.x, ball.y, ball.z});
    // Paused right after the release with no tick between, so none of the second has passed yet.
    // The 3 s of ticks that follow must not count towards it, and the 1.1 s after the pause must
    // be enough.
    app.Time().timeScale = 0.0f;
    Run(3.0);
    EXPECT_TRUE(game->isCueBallPressed);
    app.Time().timeScale = 1.0f;
    Run(1.1);
    EXPECT_FALSE(game->isCueBallPressed);
}

TEST_F(SandboxApp, BallInHandAfterAFoulFindsTheMatchsFreeSpotAndKeepsItsClearance)
{
    Pull(400);
    ASSERT_TRUE(RunUntil(GameState::isReadyForStrike, 40.0));
    Run(0.6);
    ASSERT_TRUE(game->ballInHand.Interactable());
    // A ball resting on the centre: the probe walks along +z past it.
    physics->PlaceBall(3, physics->Layout().centre);
    game->ballInHand.Click();
    EXPECT_EQ(game->CurrentGameState(), GameState::isItResetCueballOn);
    const float r = game->cueBallRadius;
    const glm::vec3 three = physics->World().Position(physics->Body(3));
    // The clearance is three radii from centre to centre, one more than two touching balls need. x
    // stays at the centre's because the search moves along z alone.
    EXPECT_GT(glm::length(Cue() - three), r + 2 * r - 1e-4f);
    EXPECT_NEAR(Cue().x, physics->Layout().centre.x, 1e-5f);

    // Carried onto the ball at the centre, it stays where it is; beside it, it goes.
    ScreenArea& touch = game->TouchLayer();
    const glm::vec3 before = Cue();
    touch.pointerDown(0, 0, {before.x, before.y, before.z});
    touch.beginDrag(0, 0);
    // 0.1 m from the middle of ball 3 is inside the clearance, so this move is refused as a whole
    // and the cue ball does not slide up to the nearest free place.
    touch.drag(5, 0, {three.x + 0.1f, three.y, three.z});
    EXPECT_FALSE(game->noObstaclesFlag);
    EXPECT_NEAR(Cue().x, before.x, 1e-5f);
    touch.drag(10, 0, {three.x + 1.5f, three.y, three.z});
    EXPECT_TRUE(game->noObstaclesFlag);
    EXPECT_NEAR(Cue().x, three.x + 1.5f, 1e-5f);
    touch.pointerUp(10, 0, {});
    EXPECT_EQ(game->CurrentGameState(), GameState::isItResetCueballOn) << "in hand until the next strike";
}

TEST_F(SandboxApp, APottedCueBallComesBackOnAFreeSpotOfTheBedNotInThePocket)
{
    // A slow roll straight into the far corner pocket from near it.
    const auto& layout = physics->Layout();
    const glm::vec3 pocket = layout.pockets[0].centre;
    const glm::vec3 from = layout.centre + (pocket - layout.centre) * 0.8f;
    physics->PlaceBall(kCueBallIndex, {from.x, layout.restHeight, from.z});
    // PlaceBall moves the ball and not the stick, so the stick's parent is brought along by hand
    // before the strike.
    game->cueStickParent.Get()->SetPosition({from.x, game->cueStickParent.Get()->Position().y, from.z});
    glm::vec3 toPocket = pocket - from;
    toPocket.y = 0.0f;
    // The sign of z is turned because a positive yaw goes towards -z: a direction of (1, 0, 1)
    // gives -45 degrees.
    const float yaw = glm::degrees(std::atan2(-toPocket.z, toPocket.x));
    game->cueStickParent.Get()->SetRotation(Game::YawRotation(yaw));
    Run(0.1);
    game->UpdateForceValue(0.4f);
    // No spin, so that nothing bends the roll away from the pocket.
    game->StrikeTheBall(0.0f, 0.0f);
    bool potted = false;
    for (double t = 0; t < 40 && game->CurrentGameState() != GameState::isReadyForStrike; t += 1.0 / 60) {
        app.Tick(1.0 / 60);
        // Latched during the roll, because by the time the loop ends the ball may already be back
        // in play and a check there would miss the pot.
        potted = potted || !physics->InPlay(kCueBallIndex);
    }
    ASSERT_TRUE(potted) << "the shot did not pot the cue ball";
    Run(0.6);
    ASSERT_TRUE(physics->InPlay(kCueBallIndex));
    EXPECT_TRUE(physics->BallObject(kCueBallIndex)->ActiveInHierarchy());
    const glm::vec3 cue = Cue();
    EXPECT_NEAR(cue.y, layout.restHeight, 1e-4f) << "on the bed";
    EXPECT_TRUE(layout.floorArea.Contains(cue));
    // Centres more than two radii apart, so the returned ball neither touches nor overlaps another
    // one.
    for (int i : physics->remainingBallsInPlay)
        if (i != kCueBallIndex)
            EXPECT_GT(glm::length(physics->World().Position(physics->Body(i)) - cue),
                      2 * game->cueBallRadius);
    // It stays: nothing pulls it back down.
    Run(2.0);
    EXPECT_NEAR(Cue().y, layout.restHeight, 1e-3f);
    EXPECT_TRUE(physics->InPlay(kCueBallIndex));
}

TEST(SandboxSounds, ACueBallMeetingABallKnocksOnce)
{
    App app;
    // Goes in before the scene loads, so that the clips and sounds of that scene reach the
    // recorder. The cast relies on Install handing back the very backend it was given.
    auto& backend = static_cast<RecordingAudioBackend&>(AudioBackend::Install(
        app, std::make_unique<RecordingAudioBackend>([&app] { return app.Time().realTime; })));
    app.Scenes().Register("Sandbox", [&backend](Scene& scene) {
        // Added ahead of the table, so that a player with both sounds is there when the table is
        // built.
        auto& player = scene.AddObject("AudioManager").AddComponent<AudioManager>();
        const auto clip = [&backend](const std::string& name) {
            // 2205 samples at 22050 per second are 0.1 s of constant level; the clip's name is
            // what CountPlayed looks for.
            return AudioClip::Create(backend, name, Pcm{22050, 1, std::vector<std::int16_t>(2205, 900)});
        };
        player.sfx = {AudioItem{"BalltoBall", 1.0f, 0.0f, false, {clip("knock")}, {}},
                      AudioItem{"BalltoSide", 1.0f, 0.0f, false, {clip("cushion")}, {}}};
        Sandbox::AddSandbox(scene);
    });
    app.Scenes().Load("Sandbox");
    const auto run = [&app](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            app.Tick(1.0 / 60);
    };
    run(0.5);
    auto* physics = Game::MatchPhysics::Instance(app);
    ASSERT_NE(physics, nullptr);
    // One ball alone in the middle of the bed and the cue ball rolling straight into it, the rack far off.
    const glm::vec3 centre = physics->Layout().centre;
    const int lone = 3;
    physics->PlaceBall(lone, centre);
    // 0.3 m between the centres at 1 m/s means contact in under 0.3 s, well inside the half second
    // run below.
    physics->PlaceBall(kCueBallIndex, centre - glm::vec3{0.3f, 0.0f, 0.0f});
    // Counted just before the shot, so that earlier knocks drop out of the difference.
    const int knocksBefore = backend.CountPlayed("knock");
    // The ball has been at rest and may be asleep, so it is woken before it gets its velocity.
    physics->World().WakeUp(physics->Body(kCueBallIndex));
    physics->World().SetVelocity(physics->Body(kCueBallIndex), {1.0f, 0.0f, 0.0f});
    run(0.5);
    EXPECT_EQ(backend.CountPlayed("knock") - knocksBefore, 1) << "one contact, one knock";
}

TEST_F(SandboxApp, TheSpinPickerWritesTheSandboxsSpinAndToggles)
{
    CueSpin& spin = game->Spin();
    // Sets the radius, which the press below is given as a fraction of, so it has to come first.
    spin.recomputeCenterAndRadius(420, 420);
    game->OnCueSpinClicked();
    ASSERT_TRUE(game->cueSpinScreen.Shown());
    // Half a radius right and half a radius up, as the screen's y grows downward. Both spin values
    // come out as +0.5, so the vertical one has its sign turned.
    spin.pointerDown(0.5 * spin.radius, -0.5 * spin.radius);
    spin.pointerUp();
    EXPECT_NEAR(game->torqueZValue, 0.5f, 1e-5f);
    EXPECT_NEAR(game->torqueXValue, 0.5f, 1e-5f);
    EXPECT_NEAR(spin.MarkerX(), 0.5 * spin.radius * CueSpin::redSpotScale, 1e-4);
    // The release closes the picker by itself, without a second click.
    EXPECT_FALSE(game->cueSpinScreen.Shown());
    game->ResetCueStick();
    EXPECT_EQ(game->torqueZValue, 0.0f);
    EXPECT_EQ(game->torqueXValue, 0.0f);
}

} // namespace
} // namespace Pellucor::GameplayTest
