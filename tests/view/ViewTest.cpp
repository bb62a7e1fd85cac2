/*
 * Opens a real ClientWindow on an App and checks what its QML shows against state published
 * through UiRoot under fixed names such as "loadingScreen". The fixture owns the App and its
 * UiRoot, while each test creates its own window, whose driver ticks that App whenever Qt's event
 * loop runs. A test therefore changes state, then pumps the loop, and only then reads the QML
 * items. Warnings are dropped before each test and collected until TearDown, where any that are
 * left fail it.
 */
#include "ViewHarness.h"

#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTween.h"
#include "view/ClientWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// What the loading logic publishes: the screen, its percent text and its bar.
struct LoadingState
{
    // Starts hidden: the first test expects the loading screen to be invisible until Show() is
    // called.
    UiPanel panel{false};
    UiLabel percent;
    UiPicture bar;
    // Must stay below the three states. Members are built in order, so the states exist when the
    // constructor publishes them, and they are destroyed in reverse, so the publications go first.
    // Index 0 is the panel, which the first test withdraws on its own.
    UiPublication publications[3];

    explicit LoadingState(UiRoot& ui)
        : publications{ui.Publish("loadingScreen", panel), ui.Publish("loadingText", percent),
                       ui.Publish("loadingBar", bar)}
    {}
};

void ExpectNothingClipped(QQuickWindow& window)
{
    // Judges the window at its current size, so callers Render() at the wanted size first.
    const QStringList clipped = ClippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

// Quits the App from inside one of its own ticks, with exit code 3, which the driver test expects
// back from the event loop.
struct FrameCounter : Component
{
    int frames = 0;
    // The default never matches, because `frames` is already 1 at the first comparison. With 30,
    // the 30th Update() quits.
    int quitAfter = -1;
    void Update() override
    {
        if (++frames == quitAfter)
            GetApp().Quit(3);
    }
};

struct ViewTest : ::testing::Test
{
    App app;
    // Initialised through `app`, so it must be declared after it. The App takes the ownership;
    // this is only a reference.
    UiRoot& ui = app.AddService(std::make_unique<UiRoot>(app));

    void SetUp() override
    {
        // Empty scenes are enough, because the window picks its view by the scene's name.
        // "Nowhere" is the name for which MissingView is expected.
        app.Scenes().Register("AuthMenu", [](Scene&) {});
        app.Scenes().Register("Nowhere", [](Scene&) {});
        // Drops what earlier code left behind, so that TearDown reports this test's warnings only.
        TakeWarnings();
    }
    // Runs after the test's locals are gone, so warnings printed while the window closes count
    // too.
    void TearDown() override { ExpectNoWarnings(); }

    /// Loads `scene` and lets the window's own driver tick until its view is up.
    void ShowScene(ClientWindow& window, const std::string& scene, const QString& viewName)
    {
        app.Scenes().Load(scene);
        // Waits for both the scene's name and its view. A failure here returns from this helper
        // only, and the calling test goes on.
        ASSERT_TRUE(PumpUntil([&] {
            return ui.ActiveScene() == QString::fromStdString(scene) && FindItem(*window.Window(), viewName);
        })) << scene
            << " active=" << ui.ActiveScene().toStdString() << " frames=" << window.Frames()
            << " visible=" << window.Window()->isVisible() << " exposed=" << window.Window()->isExposed();
    }
};

} // namespace

TEST_F(ViewTest, EveryViewLoadsWithItsStateAndWarnsNothing)
{
    // Declared before the window: locals are destroyed in reverse, so the window goes while the
    // state its QML reads is still alive.
    LoadingState loading(ui);
    UiList coins;
    UiPublication coinsPublished = ui.Publish("collectCoins", coins);
    ClientWindow window(app);
    ASSERT_NE(window.Window(), nullptr);
    window.Show();

    ASSERT_TRUE(PumpUntil([&] { return FindItem(*window.Window(), "Splash") != nullptr; }));
    ShowScene(window, "AuthMenu", "AuthMenuView");
    ShowScene(window, "Nowhere", "MissingView");
    EXPECT_EQ(FindItem(*window.Window(), "AuthMenuView"), nullptr) << "the old view goes";
    ShowScene(window, "AuthMenu", "AuthMenuView");

    // The loading screen follows the state the loading logic holds.
    QQuickItem* screen = FindItem(*window.Window(), "LoadingScreen");
    QQuickItem* status = FindItem(*window.Window(), "loadingStatus");
    QQuickItem* progress = FindItem(*window.Window(), "loadingProgress");
    ASSERT_TRUE(screen && status && progress);
    EXPECT_FALSE(screen->isVisible());
    loading.percent.SetText("38%");
    // 0.375 is 3/8, exact in binary, so the equality checks below cannot miss by rounding. The
    // text shows it as a whole percent, 37.5 rounded to 38.
    loading.bar.SetFillAmount(0.375);
    loading.panel.Show();
    ASSERT_TRUE(PumpUntil([&] { return screen->isVisible() && screen->opacity() == 1.0; }));
    EXPECT_EQ(status->property("text").toString(), QString("38%"));
    ASSERT_TRUE(PumpUntil([&] { return progress->property("value").toDouble() == 0.375; }));
    // The bar stands where the text says from the first frame on: a scene that takes long to build
    // freezes the window with both as they were last drawn.
    loading.percent.SetText("100%");
    loading.bar.SetFillAmount(1);
    // A single pass, so a bar still gliding from 0.375 to 1 would fail the two checks that follow.
    PumpUntil([] { return false; }, 1);
    EXPECT_EQ(progress->property("value").toDouble(), 1.0);
    EXPECT_EQ(progress->property("visualPosition").toDouble(), 1.0);
    loading.percent.SetText("Waiting for data...");
    PumpUntil([] { return false; }, 3);
    EXPECT_EQ(status->property("text").toString(), QString("Waiting for data..."));

    // Coins appear as their rows do and go with them.
    coins.Append({{"id", 1},
                  {"picture", "coin"},
                  {"fromX", 300},
                  {"fromY", 500},
                  {"toX", 640},
                  {"toY", 40},
                  {"delay", 0.0},
                  {"duration", 0.2},
                  {"easing", "OutCubic"}});
    // Three passes, about 30 ms, against a duration of 0.2: the row is normally cleared while its
    // coin is still under way.
    PumpUntil([] { return false; }, 3);
    coins.Clear();

    // State withdrawn under the view (its logic went away): the screen hides, nothing breaks.
    loading.publications[0].Withdraw();
    // The panel itself is still shown, so it is the withdrawal that hides the screen.
    ASSERT_TRUE(PumpUntil([&] { return !screen->isVisible(); }));
    // Only the name is withdrawn. The list lives on and is handed to the gallery directly as a
    // property.
    coinsPublished.Withdraw();
    PumpUntil([] { return false; }, 3);

    // The gallery of controls, with a named tween driven from here.
    UiTween tween;
    QQmlComponent gallery(&window.Engine(), QUrl::fromLocalFile(PELLUCOR_TEST_QML_DIR "/Gallery.qml"));
    ASSERT_TRUE(gallery.isReady()) << gallery.errorString().toStdString();
    std::unique_ptr<QObject> item(
        gallery.createWithInitialProperties({{"tween", QVariant::fromValue<QObject*>(&tween)},
                                             {"coins", QVariant::fromValue<QObject*>(&coins)}}));
    ASSERT_TRUE(item) << gallery.errorString().toStdString();
    auto* galleryItem = qobject_cast<QQuickItem*>(item.get());
    // Places the gallery in the window's scene. A visual parent does not own its item in Qt, so
    // `item` still has to delete it.
    galleryItem->setParentItem(window.Window()->contentItem());
    auto* target = galleryItem->findChild<QQuickItem*>("tweenTarget");
    ASSERT_NE(target, nullptr);
    tween.Restart("out");
    ASSERT_TRUE(PumpUntil([&] { return target->opacity() == 0.0; })) << "the \"out\" tween ran";
    tween.Restart("in");
    ASSERT_TRUE(PumpUntil([&] { return target->opacity() == 1.0; })) << "the \"in\" tween ran";
    Render(*window.Window(), {1280, 720}).save(ScreenshotDir() + "/controls-1280x720.png");
    ExpectNothingClipped(*window.Window());
    // The gallery was given plain pointers to `tween` and `coins`, so it goes before them. An
    // early return keeps the same order, as `item` is declared after both.
    item.reset();
}

TEST_F(ViewTest, ScreensFitEveryWindowFrom4By3To21By9)
{
    LoadingState loading(ui);
    ClientWindow window(app);
    ASSERT_NE(window.Window(), nullptr);
    window.Show();
    ShowScene(window, "AuthMenu", "AuthMenuView");
    QQuickItem* screen = FindItem(*window.Window(), "LoadingScreen");
    ASSERT_NE(screen, nullptr);

    const QSize sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}};
    for (const QSize size : sizes) {
        const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
        SCOPED_TRACE(suffix.toStdString());

        // Each round ends with the loading screen up, which would otherwise cover the next size's
        // menu.
        loading.panel.Hide();
        ASSERT_TRUE(PumpUntil([&] { return !screen->isVisible(); }));
        // Long enough for the title's entrance to finish.
        PumpUntil([] { return false; }, 60);
        QImage menu = Render(*window.Window(), size);
        // The grab is in device pixels: at a ratio of 2, a 1280x720 window gives a 2560x1440
        // image.
        EXPECT_EQ(menu.size(), size * window.Window()->devicePixelRatio());
        EXPECT_TRUE(menu.save(ScreenshotDir() + "/authmenu" + suffix));
        ExpectNothingClipped(*window.Window());

        loading.percent.SetText("Waiting for data...");
        loading.bar.SetFillAmount(1);
        loading.panel.Show();
        ASSERT_TRUE(PumpUntil([&] { return screen->opacity() == 1.0; }));
        EXPECT_TRUE(Render(*window.Window(), size).save(ScreenshotDir() + "/loading" + suffix));
        ExpectNothingClipped(*window.Window());

        loading.percent.SetText("38%");
        loading.bar.SetFillAmount(0.375);
        PumpUntil([] { return false; }, 20);
        EXPECT_TRUE(Render(*window.Window(), size).save(ScreenshotDir() + "/loading-38" + suffix));
    }
}

TEST_F(ViewTest, TheDriverTicksAtTheFrameRateWithRealTimeAndEndsTheLoopWhenTheAppQuits)
{
    app.Scenes().Register("Counted", [](Scene& scene) {
        scene.AddObject("Counter").AddComponent<FrameCounter>().quitAfter = 30;
    });
    app.Scenes().Load("Counted");
    app.targetFrameRate = 60;
    QElapsedTimer wall;
    // Started before the window exists, so the wall time is an upper bound for the time the App is
    // told has passed.
    wall.start();
    ClientWindow window(app);
    ASSERT_NE(window.Window(), nullptr);
    window.Show();
    // A guard in case the App never asks to quit: then exec() returns 99 and the test fails.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    const int exitCode = QGuiApplication::exec();
    const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;

    EXPECT_EQ(exitCode, 3) << "the App's exit code ends the event loop";
    const auto frames = static_cast<double>(window.Frames());
    const double ticked = app.Time().realTime;
    EXPECT_GE(frames, 30);
    // Never faster than the frame rate: frame n waits for its deadline, n periods after the start.
    EXPECT_GE(ticked, frames / 60.0 - 1e-3);
    // The same limit by the outside clock, with one frame extra for the tick at time zero: half a
    // second allows at most 31 frames.
    EXPECT_LE(frames, wallSeconds * 60.0 + 1.0);
    // The time handed to the App is the real time that passed, not a nominal frame length.
    EXPECT_LE(ticked, wallSeconds);

    const std::int64_t afterQuit = window.Frames();
    // About 100 ms, room for some six ticks at 60 a second if the driver were still running.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(window.Frames(), afterQuit) << "no ticks after the App has quit";
}

TEST_F(ViewTest, ClosingTheWindowAsksTheAppToQuit)
{
    ClientWindow window(app);
    window.Show();
    ASSERT_NE(window.Window(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return window.Window()->isExposed(); }));
    EXPECT_FALSE(app.QuitRequested());
    window.Window()->close();
    EXPECT_TRUE(PumpUntil([&] { return app.QuitRequested(); }));
}

TEST_F(ViewTest, StateLookedUpByAViewStaysWithTheLogicWhenTheScriptEngineCollects)
{
    ClientWindow window(app);
    ASSERT_NE(window.Window(), nullptr);
    auto label = std::make_unique<UiLabel>(); // no parent: what the script engine would take over
    QPointer<UiLabel> watched = label.get();
    label->SetText("38%");
    UiPublication published = ui.Publish("percent", *label);
    QQmlComponent component(&window.Engine());
    // Reading `ui.revision` makes the binding depend on it, so the text is worked out again when
    // it changes; the call to lookup() alone would not be tracked.
    component.setData("import QtQml\n"
                      "QtObject { required property var ui\n"
                      "  property string text: { const s = (ui.revision, ui.lookup(\"percent\")); return s ? "
                      "s.text : \"\"; } }",
                      QUrl());
    std::unique_ptr<QObject> reader(
        component.createWithInitialProperties({{"ui", QVariant::fromValue<QObject*>(&ui)}}));
    ASSERT_TRUE(reader) << component.errorString().toStdString();
    EXPECT_EQ(reader->property("text").toString(), QString("38%"));
    // With the reader gone, no QML object holds on to the label, so the collection that follows is
    // free to act on it.
    reader.reset();
    window.Engine().collectGarbage();
    // The engine may delete through deleteLater(), which needs an event loop to take effect.
    // Sending those events here makes such a deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched.isNull()) << "the engine deleted an object it does not own";
}
