/*
 * Shows notifications by running command line tools: notify-send for those due now, and
 * systemd-run to set a user timer that starts notify-send later. Post records in posted_ what the
 * tools accepted, Status reads that record, and CancelAll uses it to decide whether timers need
 * stopping through systemctl. The timers belong to the user's service manager, not to this
 * process. A tool that is not installed is an empty path, and Post then gives Unknown where it
 * needs that tool.
 */
#include "engine/device/desktop/DesktopNotifications.h"

#include "engine/runtime/Log.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace Pellucor {
namespace {
/// Runs `program` with `arguments` and waits for it; true when it ran and succeeded.
bool RunAndWait(const QString& program, const QStringList& arguments, int waitMilliseconds)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // False on a timeout and also when the program could not be started. After the kill, the
    // second wait lets the process end before its QProcess is destroyed, so a call can block for
    // up to twice the given time.
    if (!process.waitForFinished(waitMilliseconds)) {
        process.kill();
        process.waitForFinished(waitMilliseconds);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

NotificationTools NotificationTools::Find()
{
    // The values are matched by position, so their order must follow the fields of
    // NotificationTools.
    return {QStandardPaths::findExecutable(QStringLiteral("notify-send")),
            QStandardPaths::findExecutable(QStringLiteral("systemd-run")),
            QStandardPaths::findExecutable(QStringLiteral("systemctl"))};
}

DesktopNotifications::DesktopNotifications(LogSink& log, NotificationTools tools)
    : log_(log), tools_(std::move(tools))
{}

QString DesktopNotifications::UnitName(int id) const
{
    // The process id keeps two running copies of the game (two profiles) apart.
    return QStringLiteral("pellucor-reminder-%1-%2").arg(QCoreApplication::applicationPid()).arg(id);
}

NotificationStatus DesktopNotifications::Post(int id, const LocalNotification& notification)
{
    if (tools_.notifySend.isEmpty())
        return NotificationStatus::Unknown;
    // The "--" ends the options, so a title that begins with "-" is shown as text.
    const QStringList show = {QStringLiteral("--app-name=Pellucor"), QStringLiteral("--"),
                              QString::fromStdString(notification.title),
                              QString::fromStdString(notification.text)};
    // Rounding NaN or infinity to an integer has no defined result, so both count as "now".
    const double fire = std::isfinite(notification.fireInSeconds) ? notification.fireInSeconds : 0.0;
    // Halves round up here: 0.4 gives 0 and is shown at once, 0.5 gives 1 and becomes a timer, and
    // -3 is raised to 0.
    const long long seconds = std::llround(std::max(0.0, fire));
    if (seconds < 1) {
        // Started without waiting, so Delivered means that notify-send was launched, not that the
        // player saw anything.
        if (!QProcess::startDetached(tools_.notifySend, show))
            return NotificationStatus::Unknown;
        posted_[id] = NotificationStatus::Delivered;
        return NotificationStatus::Delivered;
    }
    if (tools_.systemdRun.isEmpty())
        return NotificationStatus::Unknown;
    // For 90 seconds the timer gets --on-active=90s. AccuracySec is set because systemd may
    // otherwise delay a timer by up to a minute, and --collect unloads the unit even after a
    // failure.
    QStringList schedule = {QStringLiteral("--user"),
                            QStringLiteral("--quiet"),
                            QStringLiteral("--collect"),
                            QStringLiteral("--unit=") + UnitName(id),
                            QStringLiteral("--on-active=%1s").arg(seconds),
                            QStringLiteral("--timer-property=AccuracySec=1s"),
                            tools_.notifySend};
    // Must come last: what follows the path of notify-send is passed to it as its own arguments.
    schedule += show;
    if (!RunAndWait(tools_.systemdRun, schedule, kWaitMilliseconds)) {
        log_.Warning("The desktop could not schedule the notification; it is only written here.");
        return NotificationStatus::Unknown;
    }
    posted_[id] = NotificationStatus::Scheduled;
    return NotificationStatus::Scheduled;
}

NotificationStatus DesktopNotifications::Status(int id) const
{
    auto it = posted_.find(id);
    return it == posted_.end() ? NotificationStatus::Unknown : it->second;
}

void DesktopNotifications::CancelAll()
{
    bool scheduled = false;
    // Worked out before posted_ is cleared. When everything was shown at once there is no timer to
    // stop, and the blocking call to systemctl is spared.
    for (const auto& [id, status] : posted_)
        scheduled = scheduled || status == NotificationStatus::Scheduled;
    posted_.clear();
    if (!scheduled || tools_.systemctl.isEmpty())
        return;
    // Must match the names from UnitName. In process 4242 the pattern covers the timers for ids 1
    // and 7 alike, but not those of another running copy.
    const QString pattern =
        QStringLiteral("pellucor-reminder-%1-*.timer").arg(QCoreApplication::applicationPid());
    if (!RunAndWait(tools_.systemctl, {QStringLiteral("--user"), QStringLiteral("stop"), pattern},
                    kWaitMilliseconds))
        log_.Warning("The desktop could not cancel the scheduled notifications.");
}

} // namespace Pellucor
