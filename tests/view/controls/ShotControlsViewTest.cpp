#include "view/MatchStage.h"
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
struct ShotControlsView : MatchStage
{
    ShotControlsView() : MatchStage(23) {}

    App* shooter = nullptr;
    int strikes = 0;

    void SetUp() override
    {
        MatchStage::SetUp();
        StartMatch();
        peers.Run(1.0);
        shooter = MatchPeers::Match(*alice)->IsMyTurn() ? alice : bob;
        Game::CueStickManager::Instance(peers.Server())->strikeApplied.Connect([this] { ++strikes; });
        view.Mount("ControlsStage.qml", *shooter);
        Render(view.Window(), {1280, 720});
    }

    void Mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, view.Window().mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QGuiApplication::sendEvent(&view.Window(), &event);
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
    void Shoot(const QString& name) { MatchStage::Shoot("controls", name); }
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
    const QPointF centre = view.Window().contentItem()->mapToScene({640, 360});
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
