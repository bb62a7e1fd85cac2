#pragma once

#include "engine/device/Device.h"

#include <set>
#include <string>
#include <vector>

namespace Pellucor {

/// A device for tests: it does nothing but write down each call that reaches the platform, in order
/// ("VibrateOneShot(50, -1)"), and answers from the facts below, which a test sets. The plain facts
/// (id, platform, clock, handheld, focus, launch link) are answered without being written down.
class RecordingDevice : public Device
{
public:
    // Facts the test sets.
    std::string uniqueId = "0123456789abcdef0123456789abcdef";
    std::string platformName = "android";
    WallClock clock;
    bool handheld = true;
    int sdkLevel = 26;
    bool vibratorService = true;
    bool notificationPermission = true;
    /// What StatusOfNotification reports for a posted notification.
    NotificationStatus postedStatus = NotificationStatus::Unknown;
    bool openUrlAccepted = true;
    std::string launchUrl;
    std::string clipboard;
    /// Names of the calls that throw DeviceError instead ("VibrateOneShot", "HasVibratorService", ...).
    std::set<std::string> failing;

    // What the game did.
    std::vector<std::string> calls;
    /// Calls whose text begins with `prefix`.
    int Count(const std::string& prefix) const;
    /// Raises the deep-link signal as a platform would.
    void DeliverDeepLink(const std::string& url) { deepLinkActivated(url); }
    void SetFocus(bool focused);

    std::string UniqueId() const override { return uniqueId; }
    std::string PlatformName() const override { return platformName; }
    WallClock Now() const override { return clock; }
    bool IsHandheld() const override { return handheld; }
    bool HasFocus() const override { return focus_; }
    std::string LaunchUrl() const override { return launchUrl; }

    int AndroidSdkLevel() override;
    bool HasVibratorService() override;
    void VibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void VibrateDuration(std::int64_t milliseconds) override;
    void VibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) override;
    void VibratePatternLegacy(const std::vector<std::int64_t>& pattern, int repeat) override;
    void CancelVibration() override;
    void VibrateDefault() override;

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    void ShareFile(const std::string& path, const std::string& mimeType,
                   const std::string& chooserTitle) override;
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    bool OpenUrl(const std::string& url) override;
    void ScanMediaFile(const std::string& path) override;

    void CreateNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus StatusOfNotification(int id) override;
    void CancelAllNotifications() override;
    bool HasNotificationPermission() override;
    void RequestNotificationPermission() override;
    void SetScreenAlwaysOn(bool on) override;

    /// Notifications posted and not cancelled, by id.
    struct Posted
    {
        int id;
        LocalNotification notification;
        std::string channelId;
    };
    std::vector<Posted> posted;
    std::vector<NotificationChannel> channels;

private:
    /// Writes the call down, then throws if the test asked this call to fail.
    void Record(const std::string& name, const std::string& arguments = {});

    bool focus_ = true;
    int nextNotificationId_ = 1;
};

} // namespace Pellucor
