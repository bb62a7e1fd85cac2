#include "view/ViewHarness.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "match/balls/MatchPhysics.h"
#include "match/balls/MatchTable.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/StrikeMath.h"
#include "match/game/BilliardDataManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/PocketCall.h"
#include "match/rules/PocketInfo.h"
#include "match/view/TablePresenter.h"
#include "view/ClientWindow.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThread>
#include <QVector3D>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// Runs something on the window's own thread while the render thread draws a frame: once the next
/// frame's state has been taken from the items, the render thread waits before it draws until the
/// action has run, as if the window's thread had got there first. Where the window draws on its own
/// thread there is no such moment, and nothing is held.
class DuringAFrame
{
public:
    enum class Outcome
    {
        Held,      ///< the action ran while the render thread waited for it
        OwnThread, ///< the window draws on its own thread
        Missed,    ///< the action ran, but not while the render thread waited
    };
    static Outcome Run(QQuickWindow& window, const std::function<void()>& action)
    {
        auto state = std::make_shared<State>();
        state->action = action;
        QObject context;
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &context,
            [state, &context] {
                if (QThread::currentThread() == context.thread()) {
                    state->ownThread = true;
                    return;
                }
                if (state->posted.exchange(true))
                    return;
                // Delivered on the window's thread as soon as the synchronisation lets it go, before it
                // can ask for another frame.
                QMetaObject::invokeMethod(
                    &context,
                    [state] {
                        state->action();
                        state->done = true;
                        state->resume.release();
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::beforeRendering, &context,
            [state, &context] {
                if (QThread::currentThread() == context.thread() || !state->posted ||
                    state->waited.exchange(true))
                    return;
                // Bounded, so that a test gone wrong cannot hang the window for ever.
                state->inTime = state->resume.tryAcquire(1, 30'000);
                state->through = true;
            },
            Qt::DirectConnection);
        window.update();
        PumpUntil([&] { return state->done || state->ownThread; });
        // The render thread may still be on its way to the wait: let it through, then let go of it.
        state->resume.release();
        PumpUntil([&] { return state->through.load(); }, 50);
        QObject::disconnect(&window, nullptr, &context, nullptr);
        if (state->ownThread)
            return Outcome::OwnThread;
        return state->done && state->inTime ? Outcome::Held : Outcome::Missed;
    }

private:
    struct State
    {
        std::function<void()> action;
        std::atomic<bool> ownThread{false};
        std::atomic<bool> posted{false};
        std::atomic<bool> waited{false};
        std::atomic<bool> through{false};
        std::atomic<bool> done{false};
        std::atomic<bool> inTime{false};
        QSemaphore resume;
    };
};

/// The table's state on an App of its own (the table in motion, its board and the presenter) and the
/// 3D table over it in the client's window.
struct MatchTableView : ::testing::Test
{
    App windowApp;
    App app;
    UiRoot* ui = nullptr;
    Game::MatchPhysics* physics = nullptr;
    std::unique_ptr<ClientWindow> window;
    std::unique_ptr<QObject> stage;
    QQuickItem* table = nullptr;

    void SetUp() override
    {
        TakeWarnings();
        ui = &app.AddService(std::make_unique<UiRoot>(app));
        app.Scenes().Register("Table", [](Scene& scene) {
            Game::AddMatchTable(scene);
            auto& board = scene.AddObject("BoardManager");
            board.AddComponent<Game::BoardManager>();
            board.AddComponent<Game::PocketCall>();
            for (int i = 0; i < 6; ++i)
                board.AddChild("Pocket" + std::to_string(i)).AddComponent<Game::PocketInfo>(i);
            board.AddComponent<Data::BilliardDataManager>();
            scene.AddObject("TablePresenter").AddComponent<Game::TablePresenter>();
        });
        app.Scenes().Load("Table");
        app.Tick(0.0);
        physics = Game::MatchPhysics::Instance(app);
        physics->fallbackInit = true;
        windowApp.Scenes().Register("AuthMenu", [](Scene&) {});
        OpenTable();
    }
    /// The client's window with the table alone in it.
    void OpenTable()
    {
        window = std::make_unique<ClientWindow>(windowApp);
        ASSERT_NE(window->Window(), nullptr);
        window->Show();
        QQmlComponent component(&window->Engine(),
                                QUrl::fromLocalFile(PELLUCOR_TEST_QML_DIR "/TableStage.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        stage.reset(component.createWithInitialProperties({{"ui", QVariant::fromValue<QObject*>(ui)}}));
        ASSERT_TRUE(stage) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(stage.get());
        // The table stands alone in the window, as the match screen does in the client: the window's own
        // splash would cover a table drawn beneath the 2D layers.
        for (QQuickItem* child : window->Window()->contentItem()->childItems())
            child->setVisible(false);
        item->setParentItem(window->Window()->contentItem());
        QObject::connect(window->Window(), &QQuickWindow::widthChanged, item,
                         [item, this] { item->setWidth(window->Window()->width()); });
        QObject::connect(window->Window(), &QQuickWindow::heightChanged, item,
                         [item, this] { item->setHeight(window->Window()->height()); });
        item->setSize(window->Window()->size());
        table = FindItem(*window->Window(), "MatchTable");
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override
    {
        stage.reset();
        window.reset();
        const QStringList warnings = TakeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
    /// Runs the table's App on virtual frames while the window draws.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            app.Tick(1.0 / 60.0);
            PumpUntil([] { return false; }, 1);
        }
    }
    QVariant Call(const char* function, const QVariant& a, const QVariant& b = {})
    {
        QVariant result;
        if (b.isValid())
            QMetaObject::invokeMethod(table, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                      Q_ARG(QVariant, b));
        else
            QMetaObject::invokeMethod(table, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
        return result;
    }
    /// The table's current 3D view.
    QQuickItem* View() const { return qobject_cast<QQuickItem*>(table->property("view").value<QObject*>()); }
    /// Sets the quality level and waits until the view made for it is the table's and the one before
    /// it is gone.
    void SwitchQuality(const char* quality)
    {
        const QPointer<QQuickItem> before = View();
        const bool change = table->property("high").toBool() != (qstrcmp(quality, "low") != 0);
        table->setProperty("quality", QString::fromLatin1(quality));
        if (!change)
            return;
        ASSERT_NE(View(), before.data()) << quality;
        EXPECT_TRUE(PumpUntil([&] { return before.isNull(); }))
            << "the view before " << quality << " was let go";
    }
    void Shot(const QString& name, QSize size)
    {
        const QImage image = Render(*window->Window(), size);
        ASSERT_FALSE(image.isNull());
        image.save(ScreenshotDir() + "/" + name + ".png");
    }
};

TEST_F(MatchTableView, TablePointAndScreenPointAreEachOthersInverseOverTheBedAndNullOffIt)
{
    Play(5);
    Render(*window->Window(), {1280, 720});
    const float y = physics->Layout().restHeight;
    for (const QVector3D world : {QVector3D(0, y, 0), QVector3D(2.5f, y, -1.2f), QVector3D(-3.2f, y, 1.6f)}) {
        const QPointF screen = Call("screenPoint", QVariant::fromValue(world)).toPointF();
        EXPECT_TRUE(QRectF(0, 0, table->width(), table->height()).contains(screen))
            << world.x() << "," << world.z();
        const QVariant back = Call("tablePoint", screen.x(), screen.y());
        ASSERT_TRUE(back.canConvert<QVector3D>()) << "a point over the bed has a table point";
        const QVector3D p = back.value<QVector3D>();
        EXPECT_NEAR(p.x(), world.x(), 0.01);
        EXPECT_NEAR(p.y(), world.y(), 1e-4);
        EXPECT_NEAR(p.z(), world.z(), 0.01);
    }
    // The window's corners lie off the bed, over the room or the rails.
    for (const QPointF corner : {QPointF(2, 2), QPointF(table->width() - 2, table->height() - 2)})
        EXPECT_TRUE(Call("tablePoint", corner.x(), corner.y()).isNull()) << corner.x() << "," << corner.y();
}

TEST_F(MatchTableView, CameraSwitchAndZoomReachTheMatchAndTheTableLooksRightAtEveryShape)
{
    Play(5);
    EXPECT_TRUE(table->property("topView").toBool());
    QMetaObject::invokeMethod(table, "switchCamera");
    Play(2);
    EXPECT_FALSE(table->property("topView").toBool());
    EXPECT_FALSE(Game::CueStickManager::Instance(app)->isOnTopCameraActive);
    Play(50);
    Shot("table-stick-1280x720", {1280, 720});
    QMetaObject::invokeMethod(table, "switchCamera");
    Play(50);
    EXPECT_TRUE(table->property("topView").toBool());

    for (const char* quality : {"high", "low"}) {
        table->setProperty("quality", QString::fromLatin1(quality));
        for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
            Shot(QStringLiteral("table-%1-%2x%3").arg(quality).arg(size.width()).arg(size.height()), size);
    }
    const double before = Game::TablePresenter::Instance(app)->Camera().zoom;
    QMetaObject::invokeMethod(table, "zoom", Q_ARG(QVariant, 0.8));
    Play(1);
    EXPECT_DOUBLE_EQ(Game::TablePresenter::Instance(app)->Camera().zoom, before * 0.8);
}

TEST_F(MatchTableView, MarksAndARunningShotDrawWithoutAWarning)
{
    Play(3);
    // The break's ball in hand, the turn markers, a called pocket.
    auto& hand = *Game::CueBallManager::Instance(app);
    hand.markerShown = true;
    hand.headStringShadingShown = true;
    if (auto* marker = hand.cueBallInHandCircle.Get()) {
        marker->SetActive(true);
        marker->SetPosition(physics->Layout().headSpot);
    }
    auto& board = *Game::BoardManager::Instance(app);
    for (int i = 0; i < 7; ++i)
        board.ballsEffect[static_cast<std::size_t>(i)] = {
            true, physics->Layout().rackSpots[static_cast<std::size_t>(i)]};
    Game::PocketCall::Instance(app)->SelectedPocket8Ball[3].Show();
    Play(3);
    Shot("table-marks-1280x720", {1280, 720});

    // The break: the cue ball runs into the rack.
    hand.markerShown = false;
    hand.headStringShadingShown = false;
    board.TurnOffEffectBall();
    const auto body = physics->Body(Game::kCueBallIndex);
    physics->World().SetVelocity(body, {11.0f, 0.0f, 0.1f});
    physics->World().WakeUp(body);
    Play(40);
    Shot("table-break-1280x720", {1280, 720});
}

TEST_F(MatchTableView, TheQualitySwitchesBackAndForthWhileTheTableRuns)
{
    Play(5);
    Render(*window->Window(), {1280, 720});
    for (const char* quality : {"low", "high", "low", "high"}) {
        SwitchQuality(quality);
        Play(30);
        const QImage image = Render(*window->Window(), {1280, 720});
        // The cloth between the cue ball and the rack is lit, not the dark room behind the table.
        const QRgb cloth = image.pixel(image.width() / 2, image.height() / 2 + 120);
        EXPECT_GT(qGreen(cloth), 60) << quality;
    }
    Shot("table-switched-1280x720", {1280, 720});
}

TEST_F(MatchTableView, TheTableCanGoWhileTheRenderThreadDrawsItAtEitherQuality)
{
    for (const char* quality : {"high", "low"}) {
        SCOPED_TRACE(quality);
        if (!window)
            OpenTable();
        Play(5);
        Render(*window->Window(), {1280, 720});
        SwitchQuality(quality);
        Play(10);
        const QPointer<QQuickItem> view = View();
        // As a scene change does: the table goes while its last frame is being drawn.
        const auto outcome = DuringAFrame::Run(*window->Window(), [this] { stage.reset(); });
        if (outcome == DuringAFrame::Outcome::OwnThread)
            GTEST_SKIP() << "the window draws on its own thread";
        ASSERT_EQ(outcome, DuringAFrame::Outcome::Held) << "the table went while the render thread waited";
        Render(*window->Window(), {1280, 720});
        EXPECT_TRUE(PumpUntil([&] { return view.isNull(); })) << "the table's view was let go";
        Render(*window->Window(), {1024, 768});
        window.reset();
    }
}

TEST_F(MatchTableView, EachOfTheSixSetsDressesTheTableInItsOwnColours)
{
    auto& data = *Data::BilliardDataManager::Instance(app);
    std::vector<QRgb> cloths;
    for (int set = 1; set <= 6; ++set) {
        data.SetupBilliard(set, set, set, 7 - set);
        Play(3);
        const QImage image = Render(*window->Window(), {1280, 720});
        image.save(ScreenshotDir() + QStringLiteral("/table-set%1-1280x720.png").arg(set));
        // The cloth between the cue ball and the rack, in the lamp's light.
        const QRgb cloth = image.pixel(image.width() / 2, image.height() / 2 + 120);
        for (std::size_t other = 0; other < cloths.size(); ++other)
            EXPECT_GT(std::abs(qRed(cloth) - qRed(cloths[other])) +
                          std::abs(qGreen(cloth) - qGreen(cloths[other])) +
                          std::abs(qBlue(cloth) - qBlue(cloths[other])),
                      24)
                << "set " << set << " looks like set " << other + 1;
        cloths.push_back(cloth);
    }
}

/// Which side of the aim line, as the screen shows it, a world point lies on: positive on the right of a
/// shooter looking along the aim, negative on the left (screen y grows downward).
double ScreenSide(MatchTableView& t, glm::vec3 from, glm::vec3 along, glm::vec3 point)
{
    const auto screen = [&](glm::vec3 p) {
        return t.Call("screenPoint", QVariant::fromValue(QVector3D(p.x, p.y, p.z))).toPointF();
    };
    const QPointF a = screen(from);
    const QPointF d = screen(along) - a;
    const QPointF q = screen(point) - a;
    const double length = std::hypot(d.x(), d.y());
    return length > 0 ? (d.x() * q.y() - d.y() * q.x()) / length : 0.0;
}

TEST_F(MatchTableView, SideSpinHitsAndComesOffTheCushionOnTheSideThePickerShowsInBothCameras)
{
    auto& stick = *Game::CueStickManager::Instance(app);
    auto& world = physics->World();
    const auto cue = physics->Body(Game::kCueBallIndex);
    const auto& layout = physics->Layout();
    // Straight at the long cushion at -z, from a little short of the table's middle.
    const glm::vec3 start = layout.centre + glm::vec3{-1.2f, 0.0f, 0.3f};
    const float yaw = 90.0f;
    const glm::vec3 aim = Game::AimOfYaw(yaw);
    ASSERT_LT(aim.z, -0.99f);
    for (const bool top : {true, false}) {
        if (table->property("topView").toBool() != top)
            QMetaObject::invokeMethod(table, "switchCamera");
        for (const float side : {0.8f, -0.8f}) {
            SCOPED_TRACE(testing::Message() << (top ? "top camera" : "stick camera") << ", side " << side);
            physics->PlaceBall(Game::kCueBallIndex, start);
            stick.cueStickParent->SetPosition(start);
            stick.cueStickParent->SetRotation(Game::YawRotation(yaw));
            stick.torqueZValue = side;
            stick.torqueXValue = 0.0f;
            // The intro and the glide between the cameras run on the window's clock.
            ASSERT_TRUE(PumpUntil(
                [&] {
                    app.Tick(1.0 / 60.0);
                    return table->property("intro").toDouble() >= 1.0 &&
                           table->property("blend").toDouble() == (top ? 0.0 : 1.0);
                },
                1500));
            Play(2);
            const glm::vec3 ahead = start + aim * 0.5f;
            // The stick shows the tip on that side, and the strike's contact point lies there.
            const auto& shown = Game::TablePresenter::Instance(app)->Stick();
            EXPECT_GT(shown.contactRight * side, 0.0);
            const glm::vec3 contact = stick.CalculateContactPoint(aim, side, 0.0f);
            EXPECT_GT(ScreenSide(*this, start, ahead, contact) * side, 1.0) << "the contact point";
            if (top && side > 0)
                Shot("table-spin-right-top-1280x720", {1280, 720});
            if (!top && side > 0)
                Shot("table-spin-right-stick-1280x720", {1280, 720});

            // The match's strike on this table: the impulse at the contact point and the spin after it.
            const float length = Game::StrikeImpulseLength(world.Mass(cue), 0.5f, stick.maxTargetSpeed);
            const glm::vec3 impulse = Game::StrikeImpulse(aim, length);
            world.WakeUp(cue);
            world.AddImpulseAtPoint(cue, impulse, contact);
            stick.ApplySpinAfterImpulse(impulse, contact, 0.0f, 0.0f);
            // Off the cushion and on its way back towards the shooter.
            bool back = false;
            for (int frame = 0; frame < 600 && !back; ++frame) {
                app.Tick(1.0 / 60.0);
                back = glm::dot(world.Velocity(cue), aim) < -0.3f;
            }
            ASSERT_TRUE(back);
            Play(20);
            const glm::vec3 after = world.Position(cue);
            EXPECT_GT(ScreenSide(*this, start, ahead, after) * side, 5.0)
                << "the ball came back on the side of the spin: " << after.x << ", " << after.z;
        }
    }
}

} // namespace

namespace {

/// The darkest of the pixels at the four corners of a square round `centre` (metres): within a ring's
/// picture these are clear, so the cloth shows there, never the square.
int DarkestCorner(const QImage& image, QQuickItem* table, glm::vec3 centre, float half, qreal ratio)
{
    int darkest = 255;
    for (const float dx : {-half, half})
        for (const float dz : {-half, half}) {
            QVariant p;
            QMetaObject::invokeMethod(
                table, "screenPoint", Q_RETURN_ARG(QVariant, p),
                Q_ARG(QVariant, QVariant(QVector3D(centre.x + dx, centre.y, centre.z + dz))));
            const QRgb c = image.pixel((table->mapToScene(p.toPointF()) * ratio).toPoint());
            darkest = std::min(darkest, std::max({qRed(c), qGreen(c), qBlue(c)}));
        }
    return darkest;
}

} // namespace

TEST_F(MatchTableView, ARingThatComesUpNeverShowsItsSquareNotEvenForItsFirstFrame)
{
    auto& board = *Game::BoardManager::Instance(app);
    const glm::vec3 spot{-1.5f, physics->Layout().restHeight, 0.8f};
    // Inside the ring's square (3.3 ball radii across, breathing up to 3.6) but outside the ring.
    const float half = 0.9f * physics->Layout().ballRadius * 3.3f / 2.0f;
    const qreal ratio = window->Window()->effectiveDevicePixelRatio();
    QQmlComponent component(&window->Engine(), QUrl::fromLocalFile(PELLUCOR_TEST_QML_DIR "/TableStage.qml"));
    // A new table each time, as at the start of a match, at each graphics level, on which a turn's
    // marker then comes up for the first time: its first frames are the ones that went wrong, and not
    // every time.
    for (int match = 0; match < 8; ++match) {
        const QString quality = match % 2 == 0 ? "high" : "low";
        SCOPED_TRACE(quality.toStdString());
        board.TurnOffEffectBall();
        stage.reset(component.createWithInitialProperties({{"ui", QVariant::fromValue<QObject*>(ui)}}));
        ASSERT_TRUE(stage) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(stage.get());
        item->setParentItem(window->Window()->contentItem());
        item->setSize(window->Window()->size());
        table = FindItem(*window->Window(), "MatchTable");
        ASSERT_NE(table, nullptr);
        table->setProperty("quality", quality);
        Play(20);
        const int cloth = DarkestCorner(window->Window()->grabWindow(), table, spot, half, ratio);
        ASSERT_GT(cloth, 40) << "the cloth is lit there";
        board.ballsEffect[0] = {true, spot};
        for (int frame = 0; frame < 3; ++frame) {
            app.Tick(1.0 / 60.0);
            const QImage image = window->Window()->grabWindow();
            const int corner = DarkestCorner(image, table, spot, half, ratio);
            if (corner < cloth / 2) {
                image.save(ScreenshotDir() + "/table-ring-square-" + quality + ".png");
                FAIL() << "frame " << frame << " of table " << match << " shows the ring on a dark square ("
                       << corner << " where the cloth is " << cloth << ")";
            }
        }
    }
}
