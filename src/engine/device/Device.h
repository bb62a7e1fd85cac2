#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pellucor {

/// A call into the platform that failed (on a phone: an exception from its Java side).
class DeviceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A channel that local notifications are posted on.
struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    /// The platform's importance scale; 3 is its default importance.
    int importance = 3;
};

/// A local notification to be shown later.
struct LocalNotification
{
    std::string title;
    std::string text;
    /// Icon names; empty means the application's own icon.
    std::string smallIcon;
    std::string largeIcon;
    /// When it fires, in seconds from now.
    double fireInSeconds = 0;
};

enum class NotificationStatus
{
    Unknown,
    Scheduled,
    Delivered
};

/// The time of day as the device's clock gives it.
struct WallClock
{
    /// Milliseconds since 1970-01-01 00:00 UTC.
    std::int64_t utcMilliseconds = 0;
    /// Local time minus UTC, in seconds, at that moment.
    int localOffsetSeconds = 0;
};

/// Everything the game asks of the phone and its platform, so the same game code runs on a phone, on
/// the desktop, on the server and in a test. Registered per App as `app.AddService<Device>(...)` and
/// found as `app.Service<Device>()`.
///
/// Calls that reach the platform may throw DeviceError; the callers decide what a failure means.
class Device : public AppService
{
public:
    /// The device's unique identifier as the platform reports it ("x-device-id").
    virtual std::string UniqueId() const = 0;
    /// The platform's name as the backend is told it ("x-device-platform"): "android", "ios", "server",
    /// or "not detected".
    virtual std::string PlatformName() const = 0;
    /// The device's clock. Game code takes dates from here, never from the machine.
    virtual WallClock Now() const = 0;

    // Vibration. Only a phone vibrates; elsewhere the game writes what it would have done.
    /// False on a desktop or a server, where the game logs its vibrations instead.
    virtual bool IsHandheld() const = 0;
    /// The Android SDK level.
    virtual int AndroidSdkLevel() = 0;
    /// Whether the platform has a vibrator service to call.
    virtual bool HasVibratorService() = 0;
    /// A one-shot vibration effect (SDK level 26 and above); `amplitude` -1 is the default strength.
    virtual void VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    /// The older direct call: vibrate for a duration.
    virtual void VibrateDuration(std::int64_t milliseconds) = 0;
    /// A waveform effect (SDK level 26 and above): off and on durations in milliseconds, repeating from
    /// index `repeat` (-1: once).
    virtual void VibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    /// The older pattern call, same meaning.
    virtual void VibratePatternLegacy(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    /// Stops a running vibration on the vibrator service.
    virtual void CancelVibration() = 0;
    /// The platform's own default vibration, for when the vibrator service cannot be used.
    virtual void VibrateDefault() = 0;

    // Clipboard, sharing, browser, gallery.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    /// Offers a file to other apps (the share sheet, with `chooserTitle`).
    virtual void ShareFile(const std::string& path, const std::string& mimeType,
                           const std::string& chooserTitle) = 0;
    /// Offers a text to other apps.
    virtual void ShareText(const std::string& subject, const std::string& text,
                           const std::string& chooserTitle) = 0;
    /// Opens `url` in the system browser; false when the platform refused it.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Tells the platform's media index about a saved picture, so the gallery shows it.
    virtual void ScanMediaFile(const std::string& path) = 0;

    // Local notifications.
    virtual void CreateNotificationChannel(const NotificationChannel& channel) = 0;
    /// Posts `notification` on the channel; returns its id.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus StatusOfNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual bool HasNotificationPermission() = 0;
    virtual void RequestNotificationPermission() = 0;

    // The app on the device.
    /// Keeps the screen from dimming or sleeping while the game runs.
    virtual void SetScreenAlwaysOn(bool on) = 0;
    /// Whether the app has the focus now (a share sheet takes it away).
    virtual bool HasFocus() const = 0;
    /// The link the app was launched through; empty when it was not.
    virtual std::string LaunchUrl() const = 0;

    /// A link that opened the app while it runs.
    Signal<const std::string&> deepLinkActivated;
    /// The app gained (true) or lost (false) the focus.
    Signal<bool> focusChanged;
};

} // namespace Pellucor
