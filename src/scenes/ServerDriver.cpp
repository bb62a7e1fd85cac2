#include "scenes/ServerDriver.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "online/backend/MatchResultReporter.h"
#include "scenes/TerminationSignals.h"

#include <QCoreApplication>

#include <string>

namespace Pellucor {
bool ServerDriver::ReadyToExit(App& app, double secondsSinceQuit)
{
    // A result still on its way decides who is paid: it is waited for, but never for ever.
    const auto* reporter = MatchResultReporter::Instance(app);
    if (reporter && reporter->InFlight() && secondsSinceQuit < kReportWaitSeconds)
        return false;
    auto* network = app.Service<Net::NetworkManager>();
    const bool drained = !network || !network->ShutdownInProgress();
    return (drained && secondsSinceQuit > 0.1) || secondsSinceQuit > kDrainSeconds;
}

int ServerDriver::FrameIntervalMs(App& app, int& bootFrames)
{
    const auto* network = app.Service<Net::NetworkManager>();
    if ((network && network->IsServer()) || app.QuitRequested())
        bootFrames = kUnpacedBootFrames; // booted, or going: paced from now on
    if (bootFrames < kUnpacedBootFrames) {
        ++bootFrames;
        return 0;
    }
    const int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
    return 1000 / fps;
}

ServerDriver::ServerDriver(App& app) : app_(app)
{
    signals_ = std::make_unique<TerminationSignals>([this] { OnSignal(); });
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Frame(); });
}

ServerDriver::~ServerDriver() = default;

void ServerDriver::OnSignal()
{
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
    timer_.start(0);
    return QCoreApplication::exec();
}

void ServerDriver::Frame()
{
    const qint64 now = clock_.nsecsElapsed();
    const double dt = static_cast<double>(now - lastNs_) / 1e9;
    lastNs_ = now;
    app_.Tick(dt);
    const int interval = FrameIntervalMs(app_, bootFrames_);
    if (timer_.interval() != interval)
        timer_.setInterval(interval);
    if (!app_.QuitRequested())
        return;
    if (quitAtNs_ < 0)
        quitAtNs_ = now;
    if (ReadyToExit(app_, static_cast<double>(now - quitAtNs_) / 1e9)) {
        timer_.stop();
        // The one account of whether this machine kept the table on time for the whole session.
        const auto& timing = app_.StepTiming();
        app_.Log().Info("[Server] Physics steps: " + std::to_string(timing.steps) +
                        ", late by more than one step: " + std::to_string(timing.late));
        QCoreApplication::exit(app_.ExitCode());
    }
}

} // namespace Pellucor
