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

    /// Frames that follow one another without a pause while the server boots: its start waits a
    /// number of frames for the match scene, and the hosting service waits for the port, so those
    /// frames are not paced. Bounded, so a boot that never listens does not spin.
    static constexpr int kUnpacedBootFrames = 30;
    /// Real seconds the network is given to deliver what is queued once the App asked to quit.
    static constexpr double kDrainSeconds = 1;
    /// Real seconds a result report still in flight is waited for; longer than the report's own
    /// time-out, so the report ends first.
    static constexpr double kReportWaitSeconds = 12;
    /// Whether the App that asked to quit `secondsSinceQuit` ago may end now: the queued messages are
    /// out (or their time is up), and no result report is on its way (or its time is up).
    static bool ReadyToExit(App& app, double secondsSinceQuit);
    /// Milliseconds until the next frame, after a frame: none while the server boots (counted in
    /// `bootFrames`, up to `kUnpacedBootFrames`), else one frame at the App's target rate.
    static int FrameIntervalMs(App& app, int& bootFrames);

private:
    void Frame();
    void OnSignal();

    App& app_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 quitAtNs_ = -1;
    int bootFrames_ = 0;
    std::unique_ptr<TerminationSignals> signals_;
};

} // namespace Pellucor
