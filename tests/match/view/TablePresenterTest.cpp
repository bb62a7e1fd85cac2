/*
 * Checks what the table's presenter publishes for the picture against the physics world, the cue
 * stick manager and the board it is drawn from. Each test builds a fixture of its own, changes
 * something in the match, runs a frame by hand and reads the views back by their path in the
 * UiRoot. Ball positions and turn markers are read after a tick, while camera switches and zooms
 * are expected to show at once. No window is opened, so the numbers are compared directly and not
 * through pixels.
 */
#include "match/view/TablePresenter.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "match/balls/MatchPhysics.h"
#include "match/balls/MatchTable.h"
#include "match/cue/CueStickManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/PocketCall.h"
#include "match/rules/PocketInfo.h"
#include "match/table/TableLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Pellucor::Game {
namespace {

// Shorter than the 1/50 s physics step, so a frame runs one step at most and some frames run none.
constexpr double kFrame = 1.0 / 60.0;

/// A table in motion with its board and the presenter, published through a UiRoot as on a phone.
struct PresentedTable
{
    // The UiRoot is in place before the scene loads, so the presenter has somewhere to publish
    // from its first frame. The tick of zero length lets the loaded scene run a frame without
    // moving the clock on, and the physics instance is fetched only after that.
    PresentedTable()
    {
        root = &app.AddService(std::make_unique<UiRoot>(app));
        app.Scenes().Register("Table", [](Scene& scene) {
            AddMatchTable(scene);
            // The board's pieces the picture reads, without the HUD.
            auto& board = scene.AddObject("BoardManager");
            board.AddComponent<BoardManager>();
            board.AddComponent<PocketCall>();
            for (int i = 0; i < Table::kPocketCount; ++i)
                board.AddChild("Pocket" + std::to_string(i)).AddComponent<PocketInfo>(i);
            scene.AddObject("TablePresenter").AddComponent<TablePresenter>();
        });
        app.Scenes().Load("Table");
        app.Tick(0.0);
        physics = MatchPhysics::Instance(app);
        physics->fallbackInit = true;
    }
    const BallView& Published(int ball)
    {
        auto* view = root->FindAs<BallView>("table.balls." + std::to_string(ball));
        EXPECT_NE(view, nullptr) << "ball " << ball << " is not published";
        return *view;
    }
    template <class T>
    T& PublishedAs(const char* name)
    {
        auto* view = root->FindAs<T>(name);
        EXPECT_NE(view, nullptr) << name << " is not published";
        return *view;
    }
    Physics::World& World() { return physics->World(); }

    App app;
    // Borrowed: the App owns the UiRoot as a service, so this pointer must not outlive `app`.
    UiRoot* root = nullptr;
    MatchPhysics* physics = nullptr;
};

TEST(TablePresenter, ABallMovedInTheWorldShowsThereAfterAFrameAndAHiddenBallIsNotShown)
{
    PresentedTable t;
    for (int ball = 0; ball < kBallCount; ++ball)
        EXPECT_TRUE(t.Published(ball).shown) << "ball " << ball;

    const glm::vec3 spot{1.2f, t.physics->Layout().restHeight, -0.7f};
    t.physics->PlaceBall(3, spot);
    t.app.Tick(kFrame);
    const BallView& moved = t.Published(3);
    EXPECT_NEAR(moved.x, spot.x, 1e-6);
    EXPECT_NEAR(moved.y, spot.y, 1e-6);
    EXPECT_NEAR(moved.z, spot.z, 1e-6);
    // The jump from the rack to the spot must not be read as motion covered within one frame.
    EXPECT_NEAR(moved.speed, 0.0, 1e-9) << "a placed ball did not travel";

    int changes = 0;
    // Connected before the ball is hidden, so the count covers exactly the two frames that follow:
    // one notice for the change, none for the frame that repeats it.
    QObject::connect(&t.Published(9), &BallView::changed, [&] { ++changes; });
    t.physics->BallObject(9)->SetActive(false);
    t.app.Tick(kFrame);
    EXPECT_FALSE(t.Published(9).shown);
    EXPECT_EQ(changes, 1);
    t.app.Tick(kFrame);
    EXPECT_EQ(changes, 1) << "nothing new, no notice";

    // Shown again elsewhere: it appears there at once, not on its way from where it was hidden.
    const glm::vec3 elsewhere{-2.0f, spot.y, 1.0f};
    t.physics->PlaceBall(9, elsewhere);
    t.physics->BallObject(9)->SetActive(true);
    t.app.Tick(kFrame);
    EXPECT_TRUE(t.Published(9).shown);
    // The tight tolerance is the point here: any blend with the place where the ball was hidden
    // would miss it by far.
    EXPECT_NEAR(t.Published(9).x, elsewhere.x, 1e-6);
    EXPECT_NEAR(t.Published(9).z, elsewhere.z, 1e-6);
}

TEST(TablePresenter, ARollingBallIsDrawnBetweenItsLastTwoStepsAtTheShareOfTheStepThatHasPassed)
{
    PresentedTable t;
    const auto body = t.physics->Body(kCueBallIndex);
    t.World().SetVelocity(body, {3.0f, 0.0f, 1.0f});
    t.World().WakeUp(body);

    // Both ends start at the same place, so until the first step has run the expected position is
    // the start, whatever the share.
    glm::vec3 previous = t.World().Position(body);
    glm::vec3 current = previous;
    double lastStep = t.app.Time().fixedTime;
    int between = 0;
    // Frames of 1/60 s against steps of 1/50 s: every share of a step comes up.
    for (int frame = 0; frame < 40; ++frame) {
        t.app.Tick(kFrame);
        const Clock& clock = t.app.Time();
        if (clock.fixedTime != lastStep) {
            // The test keeps only two positions. Two steps in one frame would leave `previous` a
            // step too old and make the expected blend wrong.
            ASSERT_NEAR(clock.fixedTime - lastStep, clock.fixedDeltaTime, 1e-9) << "one step per frame";
            previous = current;
            current = t.World().Position(body);
            lastStep = clock.fixedTime;
        }
        const BallView& view = t.Published(kCueBallIndex);
        // With the last step at 0.02 s and the frame at 0.0333 s, the share is 0.0133 / 0.02,
        // about 0.67. The picture therefore trails the world: share 0 shows the previous step, and
        // the current one is only approached.
        const double share = (clock.time - clock.fixedTime) / clock.fixedDeltaTime;
        ASSERT_GE(share, 0.0);
        ASSERT_LT(share, 1.0);
        EXPECT_NEAR(view.x, previous.x + (current.x - previous.x) * share, 1e-5) << "frame " << frame;
        EXPECT_NEAR(view.z, previous.z + (current.z - previous.z) * share, 1e-5) << "frame " << frame;
        EXPECT_GE(view.x, std::min(previous.x, current.x) - 1e-6);
        EXPECT_LE(view.x, std::max(previous.x, current.x) + 1e-6);
        // Leaves out frames that have barely entered a step and those before the first step, where
        // both ends coincide. The speed floor of 1 is well under the launch speed of about 3.16.
        if (share > 0.1 && current.x != previous.x) {
            ++between;
            EXPECT_GT(view.speed, 1.0) << "a rolling ball reads as moving";
        }
        // The nested calls give the length of all four components. A turn blended component by
        // component comes out shorter than 1 unless it is normalised again.
        const double norm = std::hypot(std::hypot(view.qw, view.qx), std::hypot(view.qy, view.qz));
        EXPECT_NEAR(norm, 1.0, 1e-5);
    }
    EXPECT_GT(between, 10) << "most frames fall inside a step";
}

TEST(TablePresenter, CameraSwitchesAndZoomStaysWithinItsLimits)
{
    PresentedTable t;
    auto& camera = t.PublishedAs<CameraView>("table.camera");
    EXPECT_TRUE(camera.topView);
    camera.SwitchCamera();
    EXPECT_FALSE(camera.topView);
    EXPECT_FALSE(CueStickManager::Instance(t.app)->isOnTopCameraActive) << "the match holds the switch";
    camera.SwitchCamera();
    EXPECT_TRUE(camera.topView);

    // The rows depend on their order, as each factor multiplies the zoom left by the row before.
    // From 1, 0.8 gives 0.8; times 100 would be 80 and stops at `maxZoom`; the refused factors
    // leave it there; the last row then drops it to `minZoom`.
    const struct
    {
        const char* name;
        double factor;
        double zoom;
    } cases[] = {
        {"closer", 0.8, 0.8},
        {"far beyond the limit", 100.0, camera.maxZoom},
        {"zero refused", 0.0, camera.maxZoom},
        {"negative refused", -2.0, camera.maxZoom},
        {"not a number refused", std::numeric_limits<double>::quiet_NaN(), camera.maxZoom},
        {"infinity refused", std::numeric_limits<double>::infinity(), camera.maxZoom},
        {"close beyond the limit", 1e-6, camera.minZoom},
    };
    for (const auto& c : cases) {
        camera.Zoom(c.factor);
        EXPECT_DOUBLE_EQ(camera.zoom, c.zoom) << c.name;
    }
}

TEST(TablePresenter, TheShapeIsThePhysicsTablesAndTheMarkersFollowTheBoard)
{
    PresentedTable t;
    const auto& setup = t.PublishedAs<TableSetView>("table.setup");
    const Table::TableLayout& layout = t.physics->Layout();
    EXPECT_DOUBLE_EQ(setup.length, t.physics->Numbers().length);
    ASSERT_EQ(setup.pockets.size(), Table::kPocketCount);
    ASSERT_EQ(setup.noses.size(), 6);
    ASSERT_EQ(setup.facings.size(), 2 * Table::kPocketCount);
    for (int i = 0; i < Table::kPocketCount; ++i) {
        // Pocket i owns facings 2i and 2i + 1, the even one from `jawA` and the odd one from
        // `jawB`: pocket 3 has 6 and 7. Jaw tips are flat points, so their y is compared with the
        // table's z.
        const auto& pocket = layout.pockets[static_cast<std::size_t>(i)];
        EXPECT_NEAR(setup.pockets[i].toMap()["x"].toDouble(), pocket.centre.x, 1e-6);
        EXPECT_NEAR(setup.pockets[i].toMap()["z"].toDouble(), pocket.centre.z, 1e-6);
        // Each facing leaves its own pocket's jaw tip.
        for (int k = 0; k < 2; ++k) {
            const QVariantMap facing = setup.facings[2 * i + k].toMap();
            EXPECT_EQ(facing["pocket"].toInt(), i);
            const auto tip = k == 0 ? pocket.jawA : pocket.jawB;
            EXPECT_NEAR(facing["ax"].toDouble(), tip.x, 1e-6) << "pocket " << i;
            EXPECT_NEAR(facing["az"].toDouble(), tip.y, 1e-6) << "pocket " << i;
        }
    }
    EXPECT_EQ(setup.quality, QStringLiteral("high")) << "the engine's level without a stored one";

    auto& markers = t.PublishedAs<MarkersView>("table.markers");
    auto* board = BoardManager::Instance(t.app);
    // Slots 0 and 4 are filled with a gap between them. The published list is packed, so slot 4 is
    // expected at index 1, still in slot order.
    board->ballsEffect[0] = {true, {1.0f, 0.11f, 0.5f}};
    board->ballsEffect[4] = {true, {-2.0f, 0.11f, -1.0f}};
    t.app.Tick(kFrame);
    ASSERT_EQ(markers.turnMarkers.size(), 2) << "only the shown markers";
    EXPECT_DOUBLE_EQ(markers.turnMarkers[1].toMap()["x"].toDouble(), -2.0);
    EXPECT_DOUBLE_EQ(markers.turnMarkers[1].toMap()["z"].toDouble(), -1.0);
    board->TurnOffEffectBall();
    t.app.Tick(kFrame);
    EXPECT_TRUE(markers.turnMarkers.isEmpty());
}

} // namespace
} // namespace Pellucor::Game
