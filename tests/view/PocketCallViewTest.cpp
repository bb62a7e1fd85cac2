// The end of a match through the player's hands: a seat down to the 8-ball calls its pocket on the
// pocket buttons, aims with a tap, pulls the power bar and pots the 8 into the called pocket (a win) or
// into another one (a loss), on a dedicated server with two phones and on a practice table against the
// computer. Every step is a pointer event on the real match screen; the result screen says how it ended.
#include "MatchStage.h"
#include "ViewHarness.h"

#include "connection/ApplicationEntryPoint.h"
#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/rules/PocketCall.h"
#include "match/table/TableLayout.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector3D>

#include <glm/geometric.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

constexpr int kCalledPocket = 3; ///< the foot-right corner, where the fixture lines the 8-ball up
constexpr int kOtherPocket = 0;
constexpr int kStripesLeft[] = {9, 12};

Game::GameManager& Match(App& app)
{
    return *Game::GameManager::Instance(app);
}
Game::PocketCall& Call(App& app)
{
    return *Game::PocketCall::Instance(app);
}

/// One phone's match screen in a real window, and the pointer on it.
struct Screen
{
    App* app = nullptr;
    WindowStage stage;

    QQuickWindow& Window() const { return stage.Window(); }
    QQuickItem* Find(const QString& name) const { return FindItem(Window(), name); }

    void Mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, Window().mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QGuiApplication::sendEvent(&Window(), &event);
        PumpUntil([] { return false; }, 1);
    }
    static QPointF Centre(const QQuickItem& item)
    {
        return item.mapToScene({item.width() / 2, item.height() / 2});
    }
    /// The window point where a point of the table (metres) shows.
    QPointF OnScreen(glm::vec3 world) const
    {
        QQuickItem* table = Find("MatchTable");
        QVariant point;
        QMetaObject::invokeMethod(table, "screenPoint", Q_RETURN_ARG(QVariant, point),
                                  Q_ARG(QVariant, QVariant::fromValue(QVector3D(world.x, world.y, world.z))));
        return table->mapToScene(point.toPointF());
    }
    /// The opening flight of the camera and any camera glide have come to rest.
    bool CameraSettled() const
    {
        QQuickItem* table = Find("MatchTable");
        return table && table->property("intro").toDouble() >= 1.0 &&
               (table->property("blend").toDouble() == 0.0 || table->property("blend").toDouble() == 1.0);
    }
};

/// A match whose seat on turn the fixture brings down to the 8-ball, played to its end by pointer.
class EightBallByHand : public ::testing::Test
{
protected:
    explicit EightBallByHand(bool training) : peers(training ? 31 : 29, !training), training_(training) {}

    void SetUp() override { TakeWarnings(); }
    void TearDown() override
    {
        screens.clear();
        ExpectNoWarnings();
    }

    /// Ticks every peer at 60 frames a second and lets the windows draw between.
    void Play(double seconds, int framesPerDraw = 6)
    {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            peers.Tick(1.0 / 60.0);
            if (i % framesPerDraw == 0)
                PumpUntil([] { return false; }, 1);
        }
        PumpUntil([] { return false; }, 3);
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds, int framesPerDraw = 6)
    {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && !done(); ++i) {
            peers.Tick(1.0 / 60.0);
            if (i % framesPerDraw == 0)
                PumpUntil([] { return false; }, 1);
        }
        PumpUntil([] { return false; }, 3);
        return done();
    }

    /// The authority that judges the table: the dedicated server, or the practice host.
    App& Authority() { return training_ ? *phones.front() : peers.Server(); }
    std::vector<App*> Peers()
    {
        std::vector<App*> all = phones;
        if (!training_)
            all.push_back(&peers.Server());
        return all;
    }

    void StartOnServer()
    {
        App& alice = peers.AddClient("alice");
        App& bob = peers.AddClient("bob");
        phones = {&alice, &bob};
        peers.Join(alice, "ps-alice");
        peers.Join(bob, "ps-bob");
        ASSERT_TRUE(peers.RunUntilAtTheBreak({&alice, &bob}));
    }
    void StartTraining()
    {
        App& phone = peers.AddClient("alice");
        phones = {&phone};
        auto* session = MatchPeers::Session(phone);
        session->isBotTrain = true;
        session->botTrainEnv = "1";
        ApplicationEntryPoint::Singleton(phone)->StartHostLocal("Training");
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                auto* game = Game::GameManager::Instance(phone);
                return game && game->isGameInit.Value() && game->currentPlayer && game->players.size() == 2;
            },
            30));
    }

    /// Every phone's match screen in a window of its own.
    void MountScreens()
    {
        for (App* phone : phones) {
            // The table's low level: software rendering of two windows is slow enough as it is.
            phone->Service<Prefs>()->SetInt(SettingsKeys::kQuality, 0);
            auto screen = std::make_unique<Screen>();
            screen->app = phone;
            screen->stage.Mount("MatchScreenStage.qml", *phone);
            ASSERT_TRUE(screen->stage.stage);
            Render(screen->Window(), {1280, 720});
            screens.push_back(std::move(screen));
        }
    }
    Screen& ScreenOf(App& phone)
    {
        for (auto& screen : screens)
            if (screen->app == &phone)
                return *screen;
        throw std::logic_error("no screen");
    }

    /// Plays the break and the turns after it (the computer's by itself) until a phone is on turn with
    /// the cue ball where it lies; that phone is the shooter.
    App* PlayToAPhonesOpenTurn()
    {
        Random random(3);
        for (int turn = 0; turn < 30; ++turn) {
            App& authority = Authority();
            if (Over(authority))
                return nullptr;
            App* onTurn = nullptr;
            for (App* phone : phones)
                if (Match(*phone).IsMyTurn())
                    onTurn = phone;
            const auto state = Match(authority).CurrentGameState();
            if (onTurn && state == Game::GameState::isReadyForStrike && !Rolling(authority)) {
                return onTurn;
            }
            if (onTurn) {
                const auto target = RandomTarget(authority, random);
                if (!target || !StrikeToward(*onTurn, *target, random))
                    return nullptr;
            }
            // Nobody looks at these turns: the windows draw now and then.
            if (!PlayUntil([&] { return Rolling(authority) || Over(authority); }, 15, 30))
                return nullptr;
            if (!PlayUntil([&] { return !Rolling(authority); }, 30, 30))
                return nullptr;
            Play(1.5, 30);
        }
        return nullptr;
    }

    /// Lays the table out the same on every peer: the shooter's solids all in the tray, two stripes left to
    /// the opponent, and the cue ball, the 8-ball and the foot-right corner pocket on one line. The server
    /// then runs its pocket-call check, as it does at the end of every turn.
    void DownToTheEight(App& shooter)
    {
        const auto layout = Table::MakeLayout(Table::TableSpec{});
        const glm::vec3 pocket = layout.pockets[kCalledPocket].centre;
        for (App* peer : Peers()) {
            auto& board = *Game::BoardManager::Instance(*peer);
            auto& table = *peer->Singletons().Get<Game::BoardTable>();
            auto& gm = Match(*peer);
            const float y = table.Pose(Game::kCueBallIndex).position.y;
            const glm::vec3 flat{pocket.x, y, pocket.z};
            const glm::vec3 in = glm::normalize(glm::vec3{-pocket.x, 0.0f, -pocket.z});
            eight = flat + in * 0.45f;
            cue = eight + in * 0.7f;
            board.pottedBalls.clear();
            board.potted = {};
            board.solidBallList.clear();
            board.stripeBallList.clear();
            int slot = 0;
            for (int b = 0; b < Game::kObjectBallCount; ++b) {
                if (b == Game::kEightBallIndex)
                    continue;
                if (b == kStripesLeft[0] || b == kStripesLeft[1]) {
                    board.stripeBallList.push_back(b);
                    table.PlaceAtRest(b, {{b == kStripesLeft[0] ? -0.8f : -0.3f, y, -0.35f}, {}});
                    continue;
                }
                board.potted.Add(b);
                board.pottedBalls.push_back(b);
                table.PutInTray(b, board.TraySpot(slot++));
            }
            board.pottedBallcounter = slot;
            table.PlaceAtRest(Game::kEightBallIndex, {eight, {}});
            table.PlaceAtRest(Game::kCueBallIndex, {cue, {}});
            const std::string shooterId = Match(shooter).player->Id().toStdString();
            for (Game::Player* seat : {gm.firstPlayer.get(), gm.secondPlayer.get()}) {
                const bool mine = seat->id == shooterId;
                seat->ballGroupType = mine ? "Solid" : "Stripe";
                seat->remainingBalls = mine ? std::vector<int>{Game::kEightBallIndex} : board.stripeBallList;
            }
            if (auto* hud = Hud::HudManager::Instance(*peer)) {
                hud->UpdatePlayer1BallType(gm.localFirstPlayer ? gm.localFirstPlayer->ballGroupType : "");
                hud->UpdatePlayer2BallType(gm.localSecondPlayer ? gm.localSecondPlayer->ballGroupType : "");
                hud->UpdatePlayer1BallListDisplay();
                hud->UpdatePlayer2BallListDisplay();
            }
            board.ShowTurnEffectBall();
            table.ResetCueStick();
        }
        Call(Authority()).CheckSelectPocketLastBall();
        Play(0.5);
    }

    /// The player switches tap to aim on in the match's settings, by pointer.
    void TapToAimOn(Screen& screen)
    {
        QQuickItem* settings = screen.Find("hudSettings");
        ASSERT_TRUE(settings);
        screen.Mouse(QEvent::MouseButtonPress, Screen::Centre(*settings));
        screen.Mouse(QEvent::MouseButtonRelease, Screen::Centre(*settings));
        Play(0.5);
        QQuickItem* toggle = screen.Find("setting-tapToAim");
        ASSERT_TRUE(Seen(toggle));
        if (!toggle->property("checked").toBool()) {
            screen.Mouse(QEvent::MouseButtonPress, Screen::Centre(*toggle));
            screen.Mouse(QEvent::MouseButtonRelease, Screen::Centre(*toggle));
            Play(0.2);
        }
        EXPECT_TRUE(toggle->property("checked").toBool());
        screen.Mouse(QEvent::MouseButtonPress, Screen::Centre(*settings));
        screen.Mouse(QEvent::MouseButtonRelease, Screen::Centre(*settings));
        Play(0.8);
        ASSERT_FALSE(Seen(screen.Find("settingsPanel")));
    }

    /// Every pocket button is shown, inside the window, as big as a fingertip and clear of the others; in
    /// the top view each one sits over its own pocket, with the stick camera on the plan of the table.
    void ExpectButtonsToHit(Screen& screen, bool topView)
    {
        ASSERT_TRUE(PumpFor([&] { return screen.CameraSettled(); }, 20'000));
        PumpUntil([] { return false; }, 5);
        const QRectF window(0, 0, screen.Window().width(), screen.Window().height());
        const qreal canvas = screen.Find("MatchHud")->mapRectToScene({0, 0, 100, 100}).width() / 100;
        QQuickItem* prompt = screen.Find("pocketPrompt");
        const QRectF promptBox = prompt->mapRectToScene({0, 0, prompt->width(), prompt->height()});
        std::vector<QRectF> boxes;
        for (int i = 0; i < Game::PocketCall::kPocketCount; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* button = screen.Find(
                (topView ? QStringLiteral("pocketButton-%1") : QStringLiteral("pocketMapButton-%1")).arg(i));
            ASSERT_TRUE(Seen(button));
            EXPECT_FALSE(Seen(screen.Find(
                (topView ? QStringLiteral("pocketMapButton-%1") : QStringLiteral("pocketButton-%1")).arg(i))))
                << "one button for each pocket";
            const QRectF box = button->mapRectToScene({0, 0, button->width(), button->height()});
            EXPECT_TRUE(window.contains(box)) << "inside the window";
            // A fingertip on a phone: some 70 units of the canvas.
            EXPECT_GE(box.width() / canvas, 70.0);
            for (const QRectF& other : boxes)
                EXPECT_FALSE(box.adjusted(4, 4, -4, -4).intersects(other)) << "clear of the others";
            EXPECT_FALSE(box.intersects(promptBox)) << "the prompt covers no button";
            boxes.push_back(box);
            if (topView) {
                const auto layout = Table::MakeLayout(Table::TableSpec{});
                const glm::vec3 p = layout.pockets[static_cast<std::size_t>(i)].centre;
                const QPointF pocket = screen.OnScreen({p.x, p.y, p.z});
                EXPECT_LT(QLineF(box.center(), pocket).length(), box.width() / 4) << "over its pocket";
            }
        }
    }

    void Click(Screen& screen, const QString& name)
    {
        QQuickItem* item = screen.Find(name);
        ASSERT_TRUE(Seen(item)) << name.toStdString();
        screen.Mouse(QEvent::MouseButtonPress, Screen::Centre(*item));
        screen.Mouse(QEvent::MouseButtonRelease, Screen::Centre(*item));
        Play(0.3);
    }

    /// Calls `pocket`, aims at the 8-ball with a tap and strikes with half a pull of the power bar, then
    /// waits for the result on every screen. The winner's game id.
    std::string CallAimAndStrike(Screen& screen, int pocket, bool onThePlan)
    {
        App& shooter = *screen.app;
        Click(screen, (onThePlan ? QStringLiteral("pocketMapButton-%1") : QStringLiteral("pocketButton-%1"))
                          .arg(pocket));
        for (App* peer : Peers()) {
            EXPECT_FALSE(Call(*peer).AwaitingChoice());
            EXPECT_EQ(Call(*peer).selectedPocketIndex, pocket);
            EXPECT_TRUE(Call(*peer).SelectedPocket8Ball[static_cast<std::size_t>(pocket)].Shown());
        }
        EXPECT_FALSE(Seen(screen.Find("pocketButtons"))) << "the buttons go with the choice";
        EXPECT_TRUE(PumpFor([&] { return screen.CameraSettled(); }, 20'000));
        EXPECT_FALSE(Seen(screen.Find("pocketPrompt")));
        Shoot(screen, "called");

        // The tap on the 8-ball turns the stick onto it.
        const QPointF at = screen.OnScreen(eight);
        screen.Mouse(QEvent::MouseButtonPress, at);
        screen.Mouse(QEvent::MouseButtonRelease, at);
        Play(3.0);
        QQuickItem* bar = screen.Find("powerBar");
        EXPECT_TRUE(Seen(bar)) << "the cue comes back after the choice";
        if (!Seen(bar))
            return {};
        const QPointF top = bar->mapToScene({bar->width() / 2, 40});
        const double pull = 0.45 * bar->property("travel").toDouble();
        screen.Mouse(QEvent::MouseButtonPress, top);
        for (int i = 1; i <= 10; ++i) {
            screen.Mouse(QEvent::MouseMove, top + QPointF(0, pull * i / 10));
            peers.Tick(1.0 / 60.0);
        }
        screen.Mouse(QEvent::MouseButtonRelease, top + QPointF(0, pull));
        EXPECT_TRUE(PlayUntil([&] { return Over(Authority()); }, 20)) << "the 8-ball ends the match";
        EXPECT_TRUE(PlayUntil(
            [&] {
                for (auto& s : screens)
                    if (!Seen(s->Find("resultScreen")))
                        return false;
                return true;
            },
            10));
        Play(1.0);
        const auto* winner = Match(shooter).winner;
        return winner ? winner->id : std::string();
    }

    void Shoot(Screen& screen, const QString& name, QSize size = {1280, 720})
    {
        SCOPED_TRACE(name.toStdString());
        const auto* own = Match(*screen.app).localFirstPlayer;
        const QString who = QString::fromStdString(own ? own->name : "phone");
        const QImage image = Render(screen.Window(), size);
        image.save(ScreenshotDir() + "/" +
                   SizedShotName(QStringLiteral("eight-%1-%2").arg(training_ ? "training" : "server", case_),
                                 who + "-" + name, size) +
                   ".png");
        const QStringList clipped = ClippedTexts(screen.Window());
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    }

    /// The whole of one case: to the call, the buttons in both cameras at three shapes, then the shot.
    void PlayTheEight(int pocket, bool expectWin)
    {
        case_ = expectWin ? "win" : "loss";
        if (training_)
            StartTraining();
        else
            StartOnServer();
        if (HasFailure())
            return;
        MountScreens();
        App* shooter = PlayToAPhonesOpenTurn();
        ASSERT_NE(shooter, nullptr) << "no phone came to an open turn";
        Screen& screen = ScreenOf(*shooter);
        TapToAimOn(screen);
        DownToTheEight(*shooter);
        for (App* peer : Peers())
            ASSERT_TRUE(Call(*peer).AwaitingChoice());
        ASSERT_TRUE(Seen(screen.Find("pocketPrompt")));
        for (auto& other : screens)
            if (other.get() != &screen) {
                EXPECT_TRUE(Seen(other->Find("pocketPrompt"))) << "the opponent sees the call";
                EXPECT_FALSE(Seen(other->Find("pocketButtons"))) << "but has nothing to press";
            }
        for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)}) {
            SCOPED_TRACE(size.width());
            Render(screen.Window(), size);
            ExpectButtonsToHit(screen, true);
            Shoot(screen, "call-top", size);
        }
        Render(screen.Window(), {1280, 720});
        Click(screen, "hudCamera");
        for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)}) {
            SCOPED_TRACE(size.width());
            Render(screen.Window(), size);
            ExpectButtonsToHit(screen, false);
            Shoot(screen, "call-stick", size);
        }
        Render(screen.Window(), {1280, 720});
        // The win is called over the pocket in the top view, the loss on the plan of the stick camera.
        const bool onThePlan = !expectWin;
        if (!onThePlan) {
            Click(screen, "hudCamera");
            ASSERT_TRUE(PumpFor([&] { return screen.CameraSettled(); }, 20'000));
        }

        const std::string shooterId = Match(*shooter).player->Id().toStdString();
        const std::string winner = CallAimAndStrike(screen, pocket, onThePlan);
        if (expectWin)
            EXPECT_EQ(winner, shooterId) << "the 8-ball into the called pocket wins";
        else
            EXPECT_NE(winner, shooterId) << "the 8-ball into another pocket loses";
        for (auto& s : screens) {
            QQuickItem* result = s->Find("resultScreen");
            ASSERT_TRUE(Seen(result));
            const bool shooterScreen = s->app == shooter;
            EXPECT_EQ(result->property("won").toBool(), shooterScreen == expectWin)
                << (shooterScreen ? "the shooter's" : "the opponent's") << " result";
            Shoot(*s, expectWin ? "result-win" : "result-loss");
        }
    }

    MatchPeers peers;
    std::vector<App*> phones;
    std::vector<std::unique_ptr<Screen>> screens;
    glm::vec3 eight{0.0f}, cue{0.0f};

private:
    bool training_;
    /// Names the screenshots of one case apart from the other's, which may run beside it.
    QString case_;
};

struct EightBallOnServer : EightBallByHand
{
    EightBallOnServer() : EightBallByHand(false) {}
};
struct EightBallInTraining : EightBallByHand
{
    EightBallInTraining() : EightBallByHand(true) {}
};

} // namespace

TEST_F(EightBallOnServer, TheCalledPocketWinsOnBothScreens)
{
    PlayTheEight(kCalledPocket, true);
}

TEST_F(EightBallOnServer, AnotherPocketLosesOnBothScreens)
{
    PlayTheEight(kOtherPocket, false);
}

TEST_F(EightBallInTraining, TheCalledPocketWins)
{
    PlayTheEight(kCalledPocket, true);
}

TEST_F(EightBallInTraining, AnotherPocketLoses)
{
    PlayTheEight(kOtherPocket, false);
}
