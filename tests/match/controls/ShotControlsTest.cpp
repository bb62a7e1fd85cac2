// The shot controls of a phone, driven as its screen drives them, on a dedicated server and two clients
// on the in-memory network: every control acts through the match's real calls.

#include "match/balls/MatchPhysics.h"
#include "match/controls/AimingWheel.h"
#include "match/controls/CanvasInputPositionHandler.h"
#include "match/controls/CueSpinSpot.h"
#include "match/controls/ForceSlider.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/StrikeMath.h"
#include "match/game/BilliardDataManager.h"
#include "match/hud/HudManager.h"
#include "match/rules/PocketCall.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

#include <functional>

namespace Pellucor::Hud {
namespace {

using Game::CueBallManager;
using Game::CueStickManager;
using Game::GameManager;
using Game::GameState;
using Testing::MatchPeers;

QVariantList Point(glm::vec3 p)
{
    return {p.x, p.y, p.z};
}

struct ShotControls : ::testing::Test
{
    MatchPeers peers{17};
    App* shooter = nullptr;
    App* other = nullptr;
    int strikes = 0; ///< on the server

    void SetUp() override
    {
        App& a = peers.AddClient("alice");
        App& b = peers.AddClient("bob");
        peers.Join(a);
        peers.Join(b);
        ASSERT_TRUE(peers.RunUntilAtTheBreak({&a, &b}, 40));
        // The stick is back behind the ball: the turn may aim.
        peers.Run(1.0);
        shooter = GameManager::Instance(a)->IsMyTurn() ? &a : &b;
        other = shooter == &a ? &b : &a;
        ASSERT_NE(ShotControlsHud::Instance(*shooter), nullptr);
        ASSERT_TRUE(ShotControlsHud::Instance(*shooter)->MayAim());
        ASSERT_FALSE(ShotControlsHud::Instance(*other)->MayAim());
        Stick(peers.Server()).strikeApplied.Connect([this] { ++strikes; });
    }

    static CueStickManager& Stick(App& app) { return *CueStickManager::Instance(app); }
    static CueBallManager& Hand(App& app) { return *CueBallManager::Instance(app); }
    static ShotControlsHud& Controls(App& app) { return *ShotControlsHud::Instance(app); }
    static Data::BilliardDataManager& Settings(App& app) { return *Data::BilliardDataManager::Instance(app); }
    App& Server() { return peers.Server(); }
    glm::vec3 Cue(App& app)
    {
        auto& table = *Game::MatchPhysics::Instance(app);
        return table.World().Position(table.Body(Game::kCueBallIndex));
    }
    void SetState(GameState state)
    {
        GameManager::Instance(Server())->CurrentGameStateRpc(static_cast<std::int32_t>(state));
        peers.Run(0.3);
    }
    /// A drag by (dx, dy) canvas units (y down) at `point` on the table; `during` runs before the finger
    /// lifts (the end of the drag stops the stick where it has got to).
    void Drag(App& phone, float dx, float dy, glm::vec3 point, const std::function<void()>& during = {})
    {
        auto& layer = Controls(phone).TouchLayer();
        layer.pointerDown(500, 300, Point(point));
        layer.beginDrag(500, 300);
        layer.drag(500 + dx, 300 + dy, Point(point));
        peers.Run(0.1);
        if (during)
            during();
        layer.endDrag(500 + dx, 300 + dy, Point(point));
        layer.pointerUp(500 + dx, 300 + dy, Point(point));
        peers.Run(0.3);
    }
    /// A pull of the power bar from 100 to 100 + `pull` canvas units down, and its release.
    void Pull(App& phone, float pull, bool release = true)
    {
        auto& bar = Controls(phone).Power();
        bar.beginDrag(100);
        bar.drag(100 + pull);
        if (release)
            bar.endDrag();
        peers.Run(0.3);
    }
};

TEST_F(ShotControls, ADragTurnsTheStickByTheDragStepOnlyOnThePhoneOnTurn)
{
    SetState(GameState::isReadyForStrike);
    const glm::vec3 beyond = Cue(*shooter) + glm::vec3{0.0f, 0.0f, 1.0f};
    const glm::vec3 near = Cue(*shooter) - glm::vec3{0.0f, 0.0f, 1.0f};
    const glm::vec3 right = Cue(*shooter) + glm::vec3{1.0f, 0.0f, 0.0f};
    const glm::vec3 left = Cue(*shooter) - glm::vec3{1.0f, 0.0f, 0.0f};
    struct Case
    {
        const char* name;
        int sensitivity;
        float dx, dy;
        glm::vec3 point;
        float expectedStep;
    };
    // The top view shows +x to the right and -z up; the yaw grows counter-clockwise: the stick turns the
    // way the finger goes around the ball.
    const Case cases[] = {
        {"10 units right below the ball (beyond, +z), normal", 1, 10, 0, beyond, 2.0f},
        {"10 units right above the ball, top camera", 1, 10, 0, near, -2.0f},
        {"10 units up right of the ball", 1, 0, -10, right, 2.0f},
        {"10 units up left of the ball", 1, 0, -10, left, -2.0f},
        {"10 units down right of the ball", 1, 0, 10, right, -2.0f},
        {"slow halves the step", 0, 10, 0, beyond, 1.0f},
        {"fast doubles it", 2, 10, 0, beyond, 4.0f},
        {"0.4 units only stops the stick", 1, 0.4f, 0, beyond, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(*shooter).CueSensitivity = c.sensitivity;
        const float before = Stick(Server()).CurrentYaw();
        Drag(*shooter, c.dx, c.dy, c.point, [&] {
            EXPECT_NEAR(Stick(Server()).targetYaw, Game::WrapDegrees(before + c.expectedStep), 1e-3f);
        });
    }
    // The drag agrees with the match's own rule.
    EXPECT_EQ(Game::DragStep({.dx = 1, .distance = 10, .touchZ = 1, .ballZ = 0}), 2.0f);

    // With the stick camera a vertical drag zooms the view and turns nothing.
    Stick(*shooter).CameraTransition();
    double zoomedUp = 0;
    QObject::connect(&Controls(*shooter).TouchLayer(), &CanvasInputPositionHandler::zoomed,
                     [&](double up) { zoomedUp += up; });
    const float still = Stick(Server()).targetYaw;
    Drag(*shooter, 0, -20, right);
    EXPECT_FLOAT_EQ(Stick(Server()).targetYaw, still);
    EXPECT_DOUBLE_EQ(zoomedUp, 20.0);
    Stick(*shooter).CameraTransition();

    // The opponent's phone turns nothing.
    Settings(*shooter).CueSensitivity = 1;
    const float yaw = Stick(Server()).targetYaw;
    Drag(*other, 40, 0, Cue(*other) + glm::vec3{0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(Stick(Server()).targetYaw, yaw);
}

TEST_F(ShotControls, ATapAimsOnlyWithTheSettingOnAndWithoutADrag)
{
    SetState(GameState::isReadyForStrike);
    const glm::vec3 ball = Cue(*shooter);
    const glm::vec3 tap = ball + glm::vec3{1.0f, 0.0f, -1.0f}; // yaw 45
    auto& layer = Controls(*shooter).TouchLayer();
    const float before = Stick(Server()).targetYaw;

    layer.pointerDown(700, 200, Point(tap));
    layer.pointerUp(700, 200, Point(tap));
    peers.Run(0.3);
    EXPECT_FLOAT_EQ(Stick(Server()).targetYaw, before) << "tap to aim is off";

    Settings(*shooter).TapToAimFlag = 1;
    layer.pointerDown(700, 200, Point(tap));
    layer.beginDrag(700, 200);
    layer.drag(700.2, 200, Point(tap));
    layer.endDrag(700.2, 200, Point(tap));
    layer.pointerUp(700.2, 200, Point(tap));
    peers.Run(0.3);
    EXPECT_NEAR(Stick(Server()).targetYaw, before, 1e-3f) << "a drag came first";

    layer.pointerDown(700, 200, Point(tap));
    layer.pointerUp(700, 200, Point(tap));
    peers.Run(2.0);
    EXPECT_NEAR(Stick(Server()).targetYaw, 45.0f, 1e-3f);
    for (App* app : {&Server(), shooter, other})
        EXPECT_NEAR(Stick(*app).CurrentYaw(), 45.0f, 0.05f);
    EXPECT_NEAR(CanvasInputPositionHandler::TapAngle(ball + glm::vec3{0, 0, 1}, ball), 90.0f, 1e-4f);
}

TEST_F(ShotControls, ThePullSetsThePowerAndTheReleaseStrikesOnce)
{
    auto& bar = Controls(*shooter).Power();
    EXPECT_TRUE(bar.Shown()) << "the phone on turn has the power bar";
    EXPECT_FALSE(Controls(*other).Power().Shown());
    // 200 units down from rest: half power, on the server and on every tip.
    Pull(*shooter, 200.0f, false);
    EXPECT_FLOAT_EQ(bar.fill, 0.5f);
    EXPECT_FLOAT_EQ(bar.handleHeight, 200.0f);
    EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, 0.5f);
    EXPECT_FLOAT_EQ(Stick(*other).prevSliderValue, 0.5f);
    // Beyond the bottom: full power, red, the handle on its floor; back above the rest: nothing, black.
    bar.drag(100 + 500);
    EXPECT_FLOAT_EQ(bar.fill, 1.0f);
    EXPECT_EQ(bar.Color(), QString("#ff0000"));
    EXPECT_FLOAT_EQ(bar.handleHeight, ForceSlider::kHandleFloor);
    bar.drag(-400);
    EXPECT_FLOAT_EQ(bar.fill, 0.0f);
    EXPECT_EQ(bar.Color(), QString("#000000"));
    EXPECT_FLOAT_EQ(bar.handleHeight, bar.imageSizeToSlideY);
    bar.endDrag();
    peers.Run(0.3);
    EXPECT_EQ(strikes, 0);

    // Released at 0.04: a cancel, and the power goes back to 0 everywhere.
    Pull(*shooter, 16.0f);
    EXPECT_EQ(strikes, 0);
    EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, 0.0f);
    EXPECT_FLOAT_EQ(bar.fill, 0.0f);

    // Released at 0.05: one strike, then the follow-through power.
    Pull(*shooter, 20.0f);
    EXPECT_EQ(strikes, 1);
    EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, ForceSlider::kFollowThrough);
    EXPECT_FALSE(bar.Shown());
    // A second pull in the same turn does nothing.
    Pull(*shooter, 300.0f);
    EXPECT_EQ(strikes, 1);
    EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, ForceSlider::kFollowThrough);
}

TEST_F(ShotControls, TheSpinSpotStaysInItsCircleAndWritesTheSpin)
{
    auto& spin = Controls(*shooter).Spin();
    auto& hud = *HudManager::Instance(*shooter);
    spin.recomputeCenterAndRadius(300, 420);
    EXPECT_FLOAT_EQ(spin.radius, 135.0f);
    const float r = spin.radius;
    struct Case
    {
        const char* name;
        float x, y; ///< from the centre, y down
        float side, top;
    };
    const Case cases[] = {
        {"half right, half up", 0.5f * r, -0.5f * r, 0.5f, 0.5f},
        {"outside the circle stops on the rim", 3.0f * r, 0.0f, 1.0f, 0.0f},
        {"draw, down", 0.0f, 0.8f * r, 0.0f, -0.8f},
        {"within 0.001 of the centre is no spin", 0.0005f * r, 0.0005f * r, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin.toggleScreen();
        ASSERT_TRUE(hud.cueSpinScreen.Shown());
        spin.pointerDown(c.x * 0.5f, c.y * 0.5f);
        spin.drag(c.x, c.y);
        spin.pointerUp();
        EXPECT_NEAR(Stick(*shooter).torqueZValue, c.side, 1e-4f);
        EXPECT_NEAR(Stick(*shooter).torqueXValue, c.top, 1e-4f);
        EXPECT_LE(std::hypot(spin.SpotX(), spin.SpotY()), r + 1e-3);
        EXPECT_NEAR(spin.MarkerX(), spin.SpotX() * CueSpinSpot::kRedSpotScale, 1e-3);
        EXPECT_NEAR(spin.MarkerY(), spin.SpotY() * CueSpinSpot::kRedSpotScale, 1e-3);
        EXPECT_FALSE(hud.cueSpinScreen.Shown()) << "lifting the finger closes the picker";
    }
    // The opponent's picker does not open and writes nothing.
    auto& theirs = Controls(*other).Spin();
    theirs.toggleScreen();
    EXPECT_FALSE(HudManager::Instance(*other)->cueSpinScreen.Shown());
    theirs.pointerDown(r, 0);
    theirs.pointerUp();
    EXPECT_FLOAT_EQ(Stick(*other).torqueZValue, 0.0f);
}

TEST_F(ShotControls, ATouchOnTheMarkerCarriesTheCueBallOnEveryPeer)
{
    auto& layer = Controls(*shooter).TouchLayer();
    const glm::vec3 ball = Cue(*shooter);
    // Off the marker: the ball stays, even when the finger passes over it.
    layer.pointerDown(300, 300, Point(ball + glm::vec3{0.0f, 0.0f, 0.6f}));
    layer.beginDrag(300, 300);
    layer.drag(310, 300, Point(ball));
    layer.pointerUp(310, 300, Point(ball));
    peers.Run(0.3);
    for (App* app : {&Server(), shooter, other})
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);

    layer.pointerDown(300, 300, Point(ball + glm::vec3{0.1f, 0.0f, 0.1f}));
    peers.Run(0.3);
    EXPECT_TRUE(layer.Carrying());
    EXPECT_TRUE(HudManager::Instance(*shooter)->IsCueBallPressed());
    for (App* app : {&Server(), shooter, other})
        EXPECT_TRUE(Hand(*app).isMouseButtonPressed);
    const glm::vec3 to = ball + glm::vec3{-0.3f, 0.0f, 0.5f};
    layer.beginDrag(300, 300);
    layer.drag(300, 340, Point(to));
    peers.Run(0.3);
    for (App* app : {&Server(), shooter, other}) {
        EXPECT_NEAR(Hand(*app).targetCuePos.x, to.x, 1e-4f);
        EXPECT_NEAR(Hand(*app).targetCuePos.z, to.z, 1e-4f);
    }
    layer.endDrag(300, 340, Point(to));
    layer.pointerUp(300, 340, Point(to));
    peers.Run(0.5);
    EXPECT_FALSE(layer.Carrying());
    for (App* app : {&Server(), shooter, other}) {
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
        EXPECT_NEAR(Cue(*app).x, to.x, 1e-3f);
        EXPECT_NEAR(Cue(*app).z, to.z, 1e-3f);
    }
    // The HUD's pressed flag lasts 1 s of real time after the release.
    EXPECT_TRUE(HudManager::Instance(*shooter)->IsCueBallPressed());
    peers.Run(0.6);
    EXPECT_FALSE(HudManager::Instance(*shooter)->IsCueBallPressed());

    // A carry that loses its turn is put down on every peer.
    layer.pointerDown(300, 300, Point(to));
    peers.Run(0.3);
    ASSERT_TRUE(Hand(Server()).isMouseButtonPressed);
    GameManager::Instance(Server())->SwitchPlayerTurn();
    peers.Run(0.5);
    EXPECT_FALSE(layer.Carrying());
    for (App* app : {&Server(), shooter, other})
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
}

TEST_F(ShotControls, NothingActsDuringAShotOrWhileAPocketCallWaits)
{
    const auto tryEverything = [&](App& phone) {
        const float yaw = Stick(Server()).targetYaw;
        const float power = Stick(Server()).v_forceValue;
        Drag(phone, 30, 0, Cue(phone) + glm::vec3{0.0f, 0.0f, 1.0f});
        Controls(phone).Wheel().beginDrag(100, 300);
        Controls(phone).Wheel().drag(100, 360);
        Controls(phone).Wheel().endDrag();
        Pull(phone, 300.0f, false);
        peers.Run(0.3);
        EXPECT_FLOAT_EQ(Stick(Server()).targetYaw, yaw);
        EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, power);
        Controls(phone).Power().endDrag();
        peers.Run(0.3);
    };

    // A pocket call waiting for its answer.
    auto& call = *Game::PocketCall::Instance(*shooter);
    call.selectPocket8Ball = true;
    call.choosedPocket8Ball = false;
    EXPECT_FALSE(Controls(*shooter).MayAim());
    {
        SCOPED_TRACE("pocket call");
        tryEverything(*shooter);
    }
    EXPECT_EQ(strikes, 0);
    call.selectPocket8Ball = false;

    // The wheel turns the stick once the call is over: a roll downward turns it counter-clockwise.
    const float yaw = Stick(Server()).targetYaw;
    Controls(*shooter).Wheel().beginDrag(100, 300);
    Controls(*shooter).Wheel().drag(100, 310);
    Controls(*shooter).Wheel().endDrag();
    peers.Run(0.3);
    EXPECT_NEAR(Stick(Server()).targetYaw, Game::WrapDegrees(yaw + 2.0f), 1e-3f);
    EXPECT_DOUBLE_EQ(Controls(*shooter).Wheel().TickOffset(), 10.0);

    // A shot rolling.
    Pull(*shooter, 400.0f);
    ASSERT_EQ(strikes, 1);
    {
        SCOPED_TRACE("rolling");
        tryEverything(*shooter);
    }
    EXPECT_EQ(strikes, 1);
}

} // namespace
} // namespace Pellucor::Hud
