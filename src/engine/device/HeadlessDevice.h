#pragma once

#include "engine/device/Device.h"

#include <string>

namespace Pellucor {

class LogSink;

/// The device of a machine with no screen and no phone: the dedicated server, and the base of the
/// desktop client's device. It has a machine-stable id and a clock, no vibrator, a clipboard of its
/// own, and writes a console line where a phone would share or notify.
class HeadlessDevice : public Device
{
public:
    /// `log` receives the console lines and must outlive the device.
    explicit HeadlessDevice(LogSink& log);

    /// 32 lowercase hex digits derived from the machine's id, the same on every start.
    std::string UniqueId() const override { return uniqueId_; }
    std::string PlatformName() const override { return "server"; }
    WallClock Now() const override;

    bool IsHandheld() const override { return false; }
    int AndroidSdkLevel() override { return 0; }
    bool HasVibratorService() override { return false; }
    void VibrateOneShot(std::int64_t, int) override {}
    void VibrateDuration(std::int64_t) override {}
    void VibrateWaveform(const std::vector<std::int64_t>&, int) override {}
    void VibratePatternLegacy(const std::vector<std::int64_t>&, int) override {}
    void CancelVibration() override {}
    void VibrateDefault() override {}

    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void ShareFile(const std::string& path, const std::string& mimeType,
                   const std::string& chooserTitle) override;
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    bool OpenUrl(const std::string& url) override;
    void ScanMediaFile(const std::string&) override {}

    void CreateNotificationChannel(const NotificationChannel&) override {}
    /// Writes the notification as a console line; nothing is shown later.
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus StatusOfNotification(int) override { return NotificationStatus::Unknown; }
    void CancelAllNotifications() override {}
    bool HasNotificationPermission() override { return true; }
    void RequestNotificationPermission() override {}

    void SetScreenAlwaysOn(bool) override {}
    bool HasFocus() const override { return true; }
    std::string LaunchUrl() const override { return {}; }

    /// The id for a machine id: an MD5 digest of it (with a prefix of ours), in lowercase hex.
    static std::string IdForMachine(const std::string& machineId);

protected:
    LogSink& Log() const { return log_; }

private:
    LogSink& log_;
    std::string uniqueId_;
    std::string clipboard_;
    int nextNotificationId_ = 1;
};

} // namespace Pellucor
