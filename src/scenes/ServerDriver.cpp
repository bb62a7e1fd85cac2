#include "scenes/ServerDriver.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Pellucor {
namespace {
int signalPipe[2] = {-1, -1};
void OnPosixSignal(int)
{
    const char byte = 1;
    // Only an async-signal-safe write here; the event loop does the rest.
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}
constexpr qint64 kDrainNs = 1'000'000'000;
} // namespace

ServerDriver::ServerDriver(App& app) : app_(app)
{
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action
        {};
        action.sa_handler = OnPosixSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    if (signalPipe[0] >= 0) {
        signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(signals_.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
    }
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Frame(); });
}

ServerDriver::~ServerDriver() = default;

void ServerDriver::OnSignal()
{
    char buffer[16];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (app_.QuitRequested())
        return;
    // Clients are told that the session ended before the process goes.
    auto* entry = ApplicationEntryPoint::Singleton(app_);
    if (auto* connection = entry ? entry->GetConnectionManager() : nullptr)
        connection->RequestShutdown();
    app_.Quit(0);
}

int ServerDriver::Exec()
{
    clock_.start();
    lastNs_ = clock_.nsecsElapsed();
    const int fps = app_.targetFrameRate > 0 ? app_.targetFrameRate : 60;
    timer_.start(1000 / fps);
    return QCoreApplication::exec();
}

void ServerDriver::Frame()
{
    const qint64 now = clock_.nsecsElapsed();
    const double dt = static_cast<double>(now - lastNs_) / 1e9;
    lastNs_ = now;
    app_.Tick(dt);
    const int fps = app_.targetFrameRate > 0 ? app_.targetFrameRate : 60;
    if (timer_.interval() != 1000 / fps)
        timer_.setInterval(1000 / fps);
    if (!app_.QuitRequested())
        return;
    if (quitAtNs_ < 0)
        quitAtNs_ = now;
    auto* network = app_.Service<Net::NetworkManager>();
    const bool drained = !network || !network->ShutdownInProgress();
    if ((drained && now - quitAtNs_ > 100'000'000) || now - quitAtNs_ > kDrainNs) {
        timer_.stop();
        QCoreApplication::exit(app_.ExitCode());
    }
}

} // namespace Pellucor
