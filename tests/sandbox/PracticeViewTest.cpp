/*
 * Drives the practice scenes in a real Qt Quick window, first for how they look and then for how
 * the guide prototype's cue ball answers the pointer. Both tests load a scene into an App with a
 * UiRoot, mount PracticeStage.qml on it and name the scene to the stage. The tests tick the app
 * themselves and run the event loop between ticks, so game time moves only as far as they push it.
 * Warnings are taken before the app is made and checked once app and window are gone, so teardown
 * is covered too.
 */
#include "../view/ViewHarness.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "match/balls/MatchPhysics.h"
#include "sandbox/PrototypeControls.h"
#include "sandbox/PrototypeTables.h"
#include "sandbox/SandboxTable.h"
#include "sandbox/ui/CueBall.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector3D>
#include <gtest/gtest.h>

namespace Pellucor::Testing {
namespace {

// One practice scene: the name it is registered and mounted under, the function that fills it, and
// the object names of two controls that must appear.
struct Case
{
    const char* scene;
    void (*build)(Scene&);
    const char* controls[2];
};

// Gives AddSandbox the plain void(Scene&) shape that Case::build points to.
void Sandbox(Scene& scene)
{
    Pellucor::Sandbox::AddSandbox(scene);
}

/// Each practice scene in a real window at the canvas size and at 4:3: its controls are there, no text is
/// cut, and not one QML warning comes. Screenshots land beside the test.
TEST(PracticeView, EachSceneShowsItsTableAndControlsWithoutAWarning)
{
    const Case cases[] = {
        {"Sandbox", Sandbox, {"powerBar", "ballInHandButton"}},
        {"PrototypeGuides", Pellucor::Sandbox::AddPrototypeGuides, {"powerSlider", "strikeButton"}},
        {"PrototypeTorque", Pellucor::Sandbox::AddPrototypeTorque, {"torqueBar", "spinButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TakeWarnings();
        {
            App app;
            app.AddService(std::make_unique<UiRoot>(app));
            app.Scenes().Register(c.scene, c.build);
            app.Scenes().Load(c.scene);
            for (int i = 0; i < 30; ++i)
                app.Tick(1.0 / 60);
            // Declared after the app, so it is destroyed first even when an assertion leaves the
            // block early.
            WindowStage view;
            view.Mount("PracticeStage.qml", app);
            ASSERT_TRUE(view.stage);
            view.stage->setProperty("scene", QString::fromUtf8(c.scene));
            // Only the first control is waited for; once it exists, the other is expected to be
            // there without more waiting.
            ASSERT_TRUE(PumpUntil([&] { return FindItem(view.Window(), c.controls[0]) != nullptr; }));
            for (const char* name : c.controls)
                EXPECT_NE(FindItem(view.Window(), name), nullptr) << name;
            // Long enough for the table's camera to settle over the table.
            for (int i = 0; i < 25; ++i) {
                app.Tick(1.0 / 60);
                // The condition never holds, so this simply runs the event loop for its whole
                // small budget.
                PumpUntil([] { return false; }, 1);
            }
            for (QSize size : {QSize{1280, 720}, QSize{960, 720}}) {
                for (int i = 0; i < 5; ++i) {
                    app.Tick(1.0 / 60);
                    PumpUntil([] { return false; }, 1);
                }
                const QImage image = Render(view.Window(), size);
                EXPECT_FALSE(image.isNull());
                // One file for each scene and size, such as Sandbox-1280x720.png.
                image.save(ScreenshotDir() + "/" + c.scene +
                           QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height()));
                // Looked for after the render, so the texts are judged as laid out at this size.
                const QStringList clipped = ClippedTexts(view.Window());
                EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
            }
            view.stage.reset();
        }
        ExpectNoWarnings();
    }
}

// Sends the event straight to the window and returns once it has been handled, so callers can
// check the result on the next line. As Qt has it, a move names no button of its own but still
// reports the left one as held, and a release reports none held.
void Mouse(QQuickWindow& window, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, window.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &event);
}

/// The guide prototype's cue ball in a real window: the pointer reaches the ball itself (its ray, its
/// marker, its log lines) and the touch layer forwards the same press, drag and release.
TEST(PracticeView, ThePrototypeCueBallHearsThePointerItselfAndThroughTheTouchLayer)
{
    TakeWarnings();
    {
        App app;
        app.AddService(std::make_unique<UiRoot>(app));
        app.Scenes().Register("PrototypeGuides", Pellucor::Sandbox::AddPrototypeGuides);
        app.Scenes().Load("PrototypeGuides");
        app.Tick(1.0 / 60);
        WindowStage view;
        view.Mount("PracticeStage.qml", app);
        ASSERT_TRUE(view.stage);
        view.stage->setProperty("scene", QStringLiteral("PrototypeGuides"));
        ASSERT_FALSE(Render(view.Window(), {1280, 720}).isNull());
        QQuickItem* table = nullptr;
        // Screen points are worked out through this item, so the test waits for its intro to reach
        // 1 before it aims at anything.
        ASSERT_TRUE(PumpUntil(
            [&] {
                app.Tick(1.0 / 60);
                table = FindItem(view.Window(), "prototypeTable");
                return table && table->property("intro").toDouble() >= 1.0;
            },
            1500));
        auto& physics = *Game::MatchPhysics::Instance(app);
        auto& hand = *physics.BallObject(Game::kCueBallIndex)->GetComponent<UI::CueBall>();
        const auto cueBall = [&] { return physics.World().Position(physics.Body(Game::kCueBallIndex)); };
        // World position to window position: the QML item's screenPoint gives a point in the item,
        // which is then mapped to the scene, where the mouse events are aimed.
        const auto onScreen = [&](glm::vec3 p) {
            QVariant point;
            QMetaObject::invokeMethod(table, "screenPoint", Q_RETURN_ARG(QVariant, point),
                                      Q_ARG(QVariant, QVariant::fromValue(QVector3D(p.x, p.y, p.z))));
            return table->mapToScene(point.toPointF());
        };
        app.Log().SetCapture(true);

        // A press beside the ball: its own ray misses it, and nothing is carried.
        const glm::vec3 start = cueBall();
        const QPointF beside = onScreen(start + glm::vec3{0.0f, 0.0f, 0.5f});
        Mouse(view.Window(), QEvent::MouseButtonPress, beside);
        Mouse(view.Window(), QEvent::MouseButtonRelease, beside);
        EXPECT_TRUE(app.Log().Contains("OnPointerDown called."));
        // The two log lines differ before the word "called", so neither search can match the
        // other. Here the press is heard but goes no further.
        EXPECT_FALSE(app.Log().Contains("OnPointerDownFunction called."));
        EXPECT_FALSE(hand.markerShown);

        // A press on the ball: the ball's own press and the touch layer's forwarded one.
        app.Log().ClearCaptured();
        const QPointF on = onScreen(start);
        Mouse(view.Window(), QEvent::MouseButtonPress, on);
        EXPECT_EQ(app.Log().Count("OnPointerDown called."), 1);
        EXPECT_TRUE(app.Log().Contains("Here"));
        EXPECT_TRUE(app.Log().Contains("OnPointerDownFunction called."));
        EXPECT_TRUE(hand.isMouseButtonPressed);
        EXPECT_TRUE(hand.markerShown) << "the marker on press";
        // Dragged to a clear spot towards the table's middle: both drags are heard, and the ball follows.
        const glm::vec3 spot = physics.Layout().centre + glm::vec3{-1.0f, 0.0f, 0.4f};
        const QPointF to = onScreen(spot);
        // Ten equal steps along a straight line on the screen, the last landing exactly on the
        // target, with a tick after each.
        for (int i = 1; i <= 10; ++i) {
            Mouse(view.Window(), QEvent::MouseMove, on + (to - on) * (i / 10.0));
            app.Tick(1.0 / 60);
        }
        EXPECT_TRUE(app.Log().Contains("OnDrag called."));
        EXPECT_TRUE(app.Log().Contains("OnDragFunction called."));
        // The spot has gone to a screen point and back to the table, hence the looser tolerance.
        EXPECT_NEAR(cueBall().x, spot.x, 0.02f);
        EXPECT_NEAR(cueBall().z, spot.z, 0.02f);
        Mouse(view.Window(), QEvent::MouseButtonRelease, to);
        EXPECT_TRUE(app.Log().Contains(" Game Object up!"));
        EXPECT_TRUE(app.Log().Contains(" Game Object upFunction!"));
        EXPECT_FALSE(hand.isMouseButtonPressed);
        EXPECT_FALSE(hand.markerShown);
        // Read before any tick, while the ball is still at the height where it was let go.
        EXPECT_NEAR(cueBall().y, 0.3f, 1e-4f) << "set down at 0.3 m";

        // A spot half a radius from another ball is refused; one a little over a radius away is taken,
        // partly into it.
        const float r = physics.World().Radius(physics.Body(Game::kCueBallIndex));
        // A second and a half for the ball to settle from that height, so that the next press is
        // aimed at where it really lies.
        for (int i = 0; i < 90; ++i)
            app.Tick(1.0 / 60);
        const glm::vec3 here = cueBall();
        // Same z as the cue ball and 0.6 away in x, so the drag starts well clear of it.
        const glm::vec3 other{here.x + 0.6f, physics.Layout().restHeight, here.z};
        physics.PlaceBall(3, other);
        app.Tick(1.0 / 60);
        const QPointF from = onScreen(here);
        Mouse(view.Window(), QEvent::MouseButtonPress, from);
        ASSERT_TRUE(hand.isMouseButtonPressed);
        const QPointF blocked = onScreen(other + glm::vec3{0.0f, 0.0f, 0.5f * r});
        for (int i = 1; i <= 10; ++i)
            Mouse(view.Window(), QEvent::MouseMove, from + (blocked - from) * (i / 10.0));
        EXPECT_FALSE(hand.noObstaclesFlag);
        // The last move, to 0.5 r, was refused, so the ball stays where an earlier move of this
        // drag left it, more than r away.
        EXPECT_GT(glm::length(glm::vec2{cueBall().x - other.x, cueBall().z - other.z}), r);
        // At 1.3 r the centres are closer than the 2 r at which equal balls touch, yet the spot is
        // taken. It is the same drag, so a refusal does not end the carrying.
        const QPointF clear = onScreen(other + glm::vec3{0.0f, 0.0f, 1.3f * r});
        Mouse(view.Window(), QEvent::MouseMove, clear);
        EXPECT_TRUE(hand.noObstaclesFlag);
        EXPECT_NEAR(cueBall().z, other.z + 1.3f * r, 0.02f);
        Mouse(view.Window(), QEvent::MouseButtonRelease, clear);
        view.stage.reset();
    }
    ExpectNoWarnings();
}

} // namespace
} // namespace Pellucor::Testing
