#pragma once

#include "engine/device/Device.h"

#include <QString>

#include <map>

namespace Pellucor {

class LogSink;

/// The programs the desktop shows and schedules notifications with; an empty path is a missing one.
struct NotificationTools
{
    QString notifySend;
    QString systemdRun;
    QString systemctl;

    /// Looks them up on the PATH.
    static NotificationTools Find();
};

/// The desktop's own notifications: `notify-send` shows one now, and a later one is scheduled as a
/// transient timer of the user's service manager (`systemd-run --user`), so it fires after the game
/// has quit. The programs get fixed arguments and never a shell; the title and text are separate
/// arguments after "--". Where the tools are missing or refuse, the caller writes a console line.
class DesktopNotifications
{
public:
    /// How long a scheduling or cancelling program may take.
    static constexpr int kWaitMilliseconds = 3000;

    DesktopNotifications(LogSink& log, NotificationTools tools);

    /// Shows or schedules the notification under `id`; Unknown when the desktop could do neither.
    NotificationStatus Post(int id, const LocalNotification& notification);
    NotificationStatus Status(int id) const;
    /// Stops every timer this process scheduled.
    void CancelAll();

private:
    QString UnitName(int id) const;

    LogSink& log_;
    NotificationTools tools_;
    std::map<int, NotificationStatus> posted_;
};

} // namespace Pellucor
