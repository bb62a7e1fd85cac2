#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace Pellucor {

class App;
class TerminationSignals;

/// Runs an App in real time from Qt's event loop: one tick per frame at the App's target frame
/// rate. SIGTERM and SIGINT end the session the way a requested shutdown does; when the App asks
/// to quit, the network is given a moment to deliver what is queued before the loop ends.
class ServerDriver : public QObject
{
public:
    explicit ServerDriver(App& app);
    ~ServerDriver() override;
    /// Runs until the App quits; returns its exit code.
    int Exec();

    /// Real seconds the network is given to deliver what is queued once the App asked to quit.
    static constexpr double kDrainSeconds = 1;
    /// Real seconds a result report still in flight is waited for; longer than the report's own
    /// time-out, so the report ends first.
    static constexpr double kReportWaitSeconds = 12;
    /// Whether the App that asked to quit `secondsSinceQuit` ago may end now: the queued messages are
    /// out (or their time is up), and no result report is on its way (or its time is up).
    static bool ReadyToExit(App& app, double secondsSinceQuit);

private:
    void Frame();
    void OnSignal();

    App& app_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 quitAtNs_ = -1;
    std::unique_ptr<TerminationSignals> signals_;
};

} // namespace Pellucor
