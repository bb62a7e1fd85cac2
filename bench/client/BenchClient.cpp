// Figures of the client, in a real window at 1280x720 (under Xvfb's software rendering in CI), one
// "name value" line each:
//   fps_low         frames per second during a break at the lowest quality level
//   fps_high        the same at the highest level
//   first_frame_ms  from the start of the program to the window's first frame
//   client_rss_mb   the most resident memory of either run
// Each level runs in a fresh process of this program (`--run LEVEL`), so that memory and the first
// frame are a real start's.

#include "engine/device/Prefs.h"
#include "engine/net/MemoryNetwork.h"
#include "foundation/device/SettingsKeys.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "scenes/PeerBuilder.h"
#include "view/ClientWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

using namespace Pellucor;

namespace {

constexpr int kLowLevel = 0;
constexpr int kHighLevel = 2;

double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

/// One run: a practice match at `level`, the human breaks at full power, frames are counted for three
/// seconds of the break. Prints "fps first_frame_ms rss_mb" on one line.
int Run(int argc, char** argv, int level, const QElapsedTimer& sinceStart)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0); // count what the renderer can do, not the display's rate
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication qt(argc, argv);

    double now = 0;
    Net::MemoryNetwork network([&now] { return now; }, 1);
    int transports = 0;
    PeerSetup setup;
    setup.role = MultiplayerRole::Client;
    setup.arguments = {"pellucor", "--scene", "TrainingScene"};
    setup.seed = 7;
    setup.log = [](const LogLine&) {};
    setup.transports = [&](const Net::TransportOptions& o) {
        return network.CreateTransport("phone/" + std::to_string(++transports), o);
    };
    setup.addServices = [level](App& app) {
        app.qualityLevel = level;
        if (auto* prefs = app.Service<Prefs>())
            prefs->SetInt(SettingsKeys::kQuality, level);
    };
    auto app = BuildPeer(std::move(setup));
    // The match ticks at the rate the client itself sets, so the frames counted are the renderer's
    // with the game running as a player's does; ticking faster charged game logic the client never runs
    // to the renderer.
    app->targetFrameRate = 60;
    ClientWindow window(*app);
    window.Show();

    QQuickWindow* quick = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w))
            quick = q;
    if (!quick) {
        std::fprintf(stderr, "no window\n");
        return 3;
    }
    quick->resize(1280, 720);
    double firstFrameMs = -1;
    long frames = 0;
    QObject::connect(quick, &QQuickWindow::frameSwapped, [&] {
        if (firstFrameMs < 0)
            firstFrameMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
        ++frames;
        // Draw again at once: the figure is what the renderer can do, whether or not the game has
        // changed anything since.
        quick->update();
    });

    // The virtual clock of the in-memory network follows the real one.
    QElapsedTimer real;
    real.start();
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout,
                     [&] { now = static_cast<double>(real.nsecsElapsed()) * 1e-9; });
    clock.start(1);

    enum class Phase
    {
        WaitMatch,
        WaitBreak,
        Measure
    } phase = Phase::WaitMatch;
    long framesAtStart = 0;
    QElapsedTimer measure;
    double fps = 0;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        auto* game = Game::GameManager::Instance(*app);
        if (phase == Phase::WaitMatch) {
            if (!game || !game->isGameInit.Value() || !game->currentPlayer)
                return;
            phase = Phase::WaitBreak;
        }
        if (phase == Phase::WaitBreak) {
            const auto state = game->CurrentGameState();
            if (state == Game::GameState::isItCueballBreakDone || state == Game::GameState::isStrikeDone) {
                phase = Phase::Measure;
                framesAtStart = frames;
                measure.start();
                return;
            }
            if (game->IsMyTurn() && state == Game::GameState::isItCueballBreak) {
                auto* physics = Game::MatchPhysics::Instance(*app);
                auto* stick = Game::CueStickManager::Instance(*app);
                const glm::vec3 cue = physics->World().Position(physics->Body(Game::kCueBallIndex));
                glm::vec3 aim = physics->Layout().rackSpots[0] - cue;
                aim.y = 0;
                aim = glm::normalize(aim);
                stick->UpdateForceValueRpc(1.0f);
                stick->StrikeTheBallRpc({0, glm::degrees(std::atan2(aim.x, aim.z)), 0}, game->player->Id(), 0,
                                        0, aim);
            }
            return;
        }
        if (measure.elapsed() >= 3000) {
            fps =
                static_cast<double>(frames - framesAtStart) * 1000.0 / static_cast<double>(measure.elapsed());
            qt.exit(0);
        }
    });
    step.start(50);
    QTimer::singleShot(90'000, [&] { qt.exit(4); });
    const int code = qt.exec();
    if (code != 0) {
        std::fprintf(stderr, "the break was never measured\n");
        return code;
    }
    std::printf("%.1f %.0f %.1f\n", fps, firstFrameMs, PeakRssMb());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (argc == 3 && std::string(argv[1]) == "--run")
        return Run(argc, argv, std::stoi(argv[2]), sinceStart);
    QCoreApplication parent(argc, argv);

    struct Result
    {
        double fps = 0, firstFrameMs = 0, rssMb = 0;
    };
    const auto runLevel = [&](int level) -> std::optional<Result> {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--run"), QString::number(level)});
        if (!child.waitForFinished(120'000) || child.exitCode() != 0)
            return std::nullopt;
        Result r;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf", &r.fps, &r.firstFrameMs,
                        &r.rssMb) != 3)
            return std::nullopt;
        return r;
    };
    const auto low = runLevel(kLowLevel);
    const auto high = runLevel(kHighLevel);
    if (!low || !high) {
        std::fprintf(stderr, "a client run failed\n");
        return 1;
    }
    std::printf("fps_low %.1f\n", low->fps);
    std::printf("fps_high %.1f\n", high->fps);
    std::printf("first_frame_ms %.0f\n", std::max(low->firstFrameMs, high->firstFrameMs));
    std::printf("client_rss_mb %.1f\n", std::max(low->rssMb, high->rssMb));
    return 0;
}
