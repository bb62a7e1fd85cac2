#include "view/ViewHarness.h"

#include "engine/device/Prefs.h"
#include "engine/ui/UiRoot.h"
#include "foundation/device/SettingsKeys.h"
#include "match/controls/CueSpinSpot.h"
#include "match/controls/ForceSlider.h"
#include "match/controls/ShotControlsHud.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/StrikeMath.h"
#include "match/game/BilliardDataManager.h"
#include "match/hud/HudManager.h"
#include "support/MatchPeers.h"
#include "view/ClientWindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A running match on virtual time, and the shot controls of the phone on turn in a real window,
/// pressed with real pointer events.
struct ShotControlsView : ::testing::Test
{
    App windowApp;
    UiRoot& windowUi = windowApp.AddService(std::make_unique<UiRoot>(windowApp));
    MatchPeers peers{23};
    App* shooter = nullptr;
    std::unique_ptr<ClientWindow> window;
    std::unique_ptr<QObject> stage;
    int strikes = 0;

    void SetUp() override
    {
        TakeWarnings();
        App& a = peers.AddClient("alice");
        App& b = peers.AddClient("bob");
        peers.Join(a);
        peers.Join(b);
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                for (App* app : {&peers.Server(), &a, &b}) {
                    auto* gm = MatchPeers::Match(*app);
                    if (!gm || !gm->currentPlayer || !gm->isGameInit.Value())
                        return false;
                }
                return true;
            },
            30));
        peers.Run(1.0);
        shooter = MatchPeers::Match(a)->IsMyTurn() ? &a : &b;
        Game::CueStickManager::Instance(peers.Server())->strikeApplied.Connect([this] { ++strikes; });

        windowApp.Scenes().Register("AuthMenu", [](Scene&) {});
        window = std::make_unique<ClientWindow>(windowApp);
        ASSERT_NE(window->Window(), nullptr);
        window->Show();
        QQmlComponent component(&window->Engine(),
                                QUrl::fromLocalFile(PELLUCOR_TEST_QML_DIR "/ControlsStage.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        stage.reset(component.createWithInitialProperties(
            {{"ui", QVariant::fromValue<QObject*>(shooter->Service<UiRoot>())}}));
        ASSERT_TRUE(stage) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(stage.get());
        item->setParentItem(window->Window()->contentItem());
        item->setSize(window->Window()->size());
        Render(*window->Window(), {1280, 720});
    }
    void TearDown() override
    {
        stage.reset();
        const QStringList warnings = TakeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    void Play(double seconds)
    {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            peers.Tick(1.0 / 60.0);
            if (i % 6 == 0)
                PumpUntil([] { return false; }, 1);
        }
        PumpUntil([] { return false; }, 3);
    }
    QQuickItem* Find(const char* name) { return FindItem(*window->Window(), name); }
    void Mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, window->Window()->mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        QGuiApplication::sendEvent(window->Window(), &event);
        PumpUntil([] { return false; }, 1);
    }
    /// Presses at `from`, moves in `steps` to `to` and lets go, with the match running between.
    void Drag(QPointF from, QPointF to, int steps = 10)
    {
        Mouse(QEvent::MouseButtonPress, from);
        for (int i = 1; i <= steps; ++i) {
            Mouse(QEvent::MouseMove, from + (to - from) * (static_cast<double>(i) / steps));
            peers.Tick(1.0 / 60.0);
        }
        Mouse(QEvent::MouseButtonRelease, to);
        Play(0.3);
    }
    QPointF Centre(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}); }
    void Shoot(const QString& name)
    {
        const QImage image = Render(*window->Window(), {1280, 720});
        EXPECT_TRUE(image.save(ScreenshotDir() + "/controls-" + name + ".png"));
        const QStringList clipped = ClippedTexts(*window->Window());
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    }
};

} // namespace

TEST_F(ShotControlsView, TheControlsLoadWithoutTheTablesFunctionsAndAPullStrikesOnce)
{
    Play(0.5);
    QQuickItem* bar = Find("powerBar");
    QQuickItem* button = Find("cueBallButton");
    ASSERT_TRUE(bar && button);
    ASSERT_TRUE(bar->isVisible()) << "the phone on turn has the power bar";
    Shoot("aiming");

    // The spin: the button opens the picker, a touch right of the centre sets side spin and closes it.
    Mouse(QEvent::MouseButtonPress, Centre(button));
    Mouse(QEvent::MouseButtonRelease, Centre(button));
    Play(0.3);
    auto& hud = *Hud::HudManager::Instance(*shooter);
    ASSERT_TRUE(hud.cueSpinScreen.Shown());
    Shoot("spin");
    auto& spin = Hud::ShotControlsHud::Instance(*shooter)->Spin();
    const QPointF centre = window->Window()->contentItem()->mapToScene({640, 360});
    Drag(centre, centre + QPointF(0.5 * spin.radius, 0), 4);
    EXPECT_NEAR(Game::CueStickManager::Instance(*shooter)->torqueZValue, 0.5f, 0.02f);
    EXPECT_FALSE(hud.cueSpinScreen.Shown());

    // The aiming wheel, switched on: rolling it down turns the stick counter-clockwise.
    if (auto* data = Data::BilliardDataManager::Instance(*shooter))
        data->AimingWheelFlag = 1;
    shooter->Service<Prefs>()->SetInt(SettingsKeys::kAimingWheel, 1);
    hud.EnableAimingWheel(true);
    Play(0.3);
    QQuickItem* wheel = Find("aimingWheel");
    ASSERT_TRUE(wheel && wheel->isVisible());
    const float yaw = Game::CueStickManager::Instance(peers.Server())->targetYaw;
    Drag(Centre(wheel), Centre(wheel) + QPointF(0, 40), 4);
    float turned = Game::WrapDegrees(Game::CueStickManager::Instance(peers.Server())->targetYaw - yaw);
    if (turned > 180.0f)
        turned -= 360.0f;
    EXPECT_GT(turned, 1.0f);
    EXPECT_LT(turned, 8.5f);
    Shoot("wheel");

    // A pull of half the bar and the release: one strike.
    const QPointF top = bar->mapToScene({bar->width() / 2, 40});
    Drag(top, top + QPointF(0, 200));
    EXPECT_EQ(strikes, 1);
    EXPECT_FALSE(Hud::ShotControlsHud::Instance(*shooter)->Power().Shown());
    EXPECT_TRUE(PumpUntil([&] { return !bar->isVisible(); })) << "the bar goes with the strike";
    Shoot("rolling");
}
