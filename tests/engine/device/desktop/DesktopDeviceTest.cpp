/*
 * Exercises the desktop device: which links it opens, how sharing and deep links behave, and how
 * notifications travel through the desktop's own programs. Instead of the real programs the tests
 * pass in the paths of small shell scripts, which record their arguments in a temporary folder. A
 * test sends a notification, reads back what the script was given and compares the status the
 * device reports. The log is captured as well, since a notification that no program takes must
 * still show up there.
 */
#include "engine/device/desktop/DesktopDevice.h"
#include "engine/runtime/Log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include <gtest/gtest.h>

using namespace Pellucor;

TEST(DesktopDeviceTest, OpensOnlyWebLinks)
{
    LogSink log;
    log.SetCapture(true);
    DesktopDevice device(log);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "no link", ""}) {
        // Starts each address with an empty capture, so the count of 1 below belongs to this
        // address alone.
        log.ClearCaptured();
        EXPECT_FALSE(device.OpenUrl(url)) << url;
        EXPECT_EQ(log.Count("Not a web link"), 1) << url;
    }
}

TEST(DesktopDeviceTest, IsNoPhoneAndSharesThroughTheClipboard)
{
    LogSink log;
    DesktopDevice device(log, "pellucor://open?ref=ABC");
    EXPECT_FALSE(device.IsHandheld());
    EXPECT_FALSE(device.HasVibratorService());
    EXPECT_EQ(device.LaunchUrl(), "pellucor://open?ref=ABC");
    device.ShareText("Subject", "Join me with code ABC", "Share game");
    EXPECT_EQ(device.ClipboardText(), "Join me with code ABC");

    std::string delivered;
    // The handler runs inside `DeliverDeepLink`, which is why `delivered` can be checked right
    // after the call without an event loop.
    device.deepLinkActivated.Connect([&](const std::string& url) { delivered = url; });
    device.DeliverDeepLink("pellucor://open?ref=XYZ");
    EXPECT_EQ(delivered, "pellucor://open?ref=XYZ");
}

namespace {

/// A stand-in for one of the desktop's programs: it writes its arguments, one a line, to a file.
struct FakeTool
{
    // The first `arg` fills both kinds of `%1` with the record's path and the second fills `%2`
    // with the exit code. The record is in place before the script exits, so even a tool that
    // reports failure leaves its arguments behind.
    FakeTool(const QTemporaryDir& folder, const QString& name, int exitCode = 0)
        : path(folder.filePath(name)), record(folder.filePath(name + ".args"))
    {
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        // Written aside and moved in place, so a reader never sees half of it.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\nexit %2\n")
                .arg(record)
                .arg(exitCode)
                .toUtf8());
        // Closing writes out what is buffered; the script must be complete and executable before a
        // device may start it.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    /// The arguments of the last run, once it has written them (waits at most 5 s).
    QStringList Arguments() const
    {
        QElapsedTimer guard;
        guard.start();
        while (!QFile::exists(record) && guard.elapsed() < 5000)
            std::this_thread::yield(); // the program runs on its own; this only waits for its file
        // After a timeout the file is missing and the list comes back empty, so a tool that never
        // ran shows up as a failed comparison in the test. Skipping empty parts removes the piece
        // behind the last newline, but an empty argument would vanish too.
        QFile file(record);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool Ran() const { return QFile::exists(record); }
    QString path, record;
};

} // namespace

TEST(DesktopDeviceTest, ShowsANotificationNowAndSchedulesALaterOneWithTheDesktopsTools)
{
    QTemporaryDir folder;
    FakeTool notify(folder, "notify-send"), run(folder, "systemd-run"), ctl(folder, "systemctl");
    LogSink log;
    log.SetCapture(true);
    DesktopDevice device(log, {}, {notify.path, run.path, ctl.path});

    const int now = device.SendNotification({"Ferndrift..", "Come on; $(rm -rf ~) `x`", "", "reminder", 0},
                                            "ChID_reminder");
    EXPECT_EQ(NotificationStatus::Delivered, device.StatusOfNotification(now));
    EXPECT_EQ((QStringList{"--app-name=Pellucor", "--", "Ferndrift..", "Come on; $(rm -rf ~) `x`"}),
              notify.Arguments())
        << "the text reaches the program as it is, through no shell";

    const int later = device.SendNotification(
        {"Ferndrift..", "Come on, check your business now", "", "reminder", 3600.4}, "ChID_reminder");
    EXPECT_EQ(NotificationStatus::Scheduled, device.StatusOfNotification(later));
    const QStringList scheduled = run.Arguments();
    // Guards the indexing below, which reaches five places back from the end.
    ASSERT_GE(scheduled.size(), 8);
    EXPECT_EQ("--user", scheduled[0]);
    // The delay of 3600.4 s reaches the timer as whole seconds.
    EXPECT_TRUE(scheduled.contains("--on-active=3600s"));
    // Counted from the end: the notification program is followed by its four arguments, namely the
    // app name, `--`, the title and the text. More options for the scheduler in front would not
    // shift this.
    EXPECT_EQ(notify.path, scheduled[scheduled.size() - 5]);
    EXPECT_EQ("Come on, check your business now", scheduled.last());
    EXPECT_EQ(1, log.Count("Notification on ChID_reminder in 3600 s")) << "the console still hears of it";

    device.CancelAllNotifications();
    const QStringList stop = ctl.Arguments();
    // A single stop with a wildcard at the end covers the timers that share the prefix, so they
    // need not be listed one by one.
    ASSERT_EQ(3, stop.size());
    EXPECT_EQ("stop", stop[1]);
    EXPECT_TRUE(stop[2].startsWith("pellucor-reminder-") && stop[2].endsWith("-*.timer"))
        << stop[2].toStdString();
    EXPECT_EQ(NotificationStatus::Unknown, device.StatusOfNotification(later));
}

TEST(DesktopDeviceTest, WithoutTheToolsOrWhenTheyRefuseANotificationIsAConsoleLine)
{
    QTemporaryDir folder;
    FakeTool notify(folder, "notify-send"), refusing(folder, "systemd-run", 1);
    LogSink log;
    log.SetCapture(true);
    DesktopDevice bare(log, {}, {});
    const int id = bare.SendNotification({"Title", "Text", "", "", 0}, "ChID_reminder");
    EXPECT_EQ(NotificationStatus::Unknown, bare.StatusOfNotification(id));
    EXPECT_EQ(1, log.Count("Notification on ChID_reminder in 0 s: Title - Text"));

    DesktopDevice refused(log, {}, {notify.path, refusing.path, {}});
    const int later = refused.SendNotification({"Title", "Text", "", "", 60}, "ChID_reminder");
    EXPECT_EQ(NotificationStatus::Unknown, refused.StatusOfNotification(later));
    // `Ran` does not wait. It need not here, because the script writes its record before the exit
    // code that the device has already acted on.
    EXPECT_TRUE(refusing.Ran());
    EXPECT_EQ(1, log.Count("could not schedule"));
    refused.CancelAllNotifications(); // nothing was scheduled, so nothing to stop
}
