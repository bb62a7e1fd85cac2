#include "engine/device/RecordingDevice.h"

namespace Pellucor {

namespace {
std::string Join(const std::vector<std::int64_t>& numbers)
{
    std::string text = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    return text + "]";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}
} // namespace

void RecordingDevice::Record(const std::string& name, const std::string& arguments)
{
    calls.push_back(name + "(" + arguments + ")");
    if (failing.count(name))
        throw DeviceError(name + " failed on the recording device");
}

int RecordingDevice::Count(const std::string& prefix) const
{
    int count = 0;
    for (const auto& call : calls)
        if (call.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

void RecordingDevice::SetFocus(bool focused)
{
    if (focus_ == focused)
        return;
    focus_ = focused;
    focusChanged(focused);
}

int RecordingDevice::AndroidSdkLevel()
{
    Record("AndroidSdkLevel");
    return sdkLevel;
}

bool RecordingDevice::HasVibratorService()
{
    Record("HasVibratorService");
    return vibratorService;
}

void RecordingDevice::VibrateOneShot(std::int64_t milliseconds, int amplitude)
{
    Record("VibrateOneShot", std::to_string(milliseconds) + ", " + std::to_string(amplitude));
}

void RecordingDevice::VibrateDuration(std::int64_t milliseconds)
{
    Record("VibrateDuration", std::to_string(milliseconds));
}

void RecordingDevice::VibrateWaveform(const std::vector<std::int64_t>& pattern, int repeat)
{
    Record("VibrateWaveform", Join(pattern) + ", " + std::to_string(repeat));
}

void RecordingDevice::VibratePatternLegacy(const std::vector<std::int64_t>& pattern, int repeat)
{
    Record("VibratePatternLegacy", Join(pattern) + ", " + std::to_string(repeat));
}

void RecordingDevice::CancelVibration()
{
    Record("CancelVibration");
}

void RecordingDevice::VibrateDefault()
{
    Record("VibrateDefault");
}

std::string RecordingDevice::ClipboardText()
{
    Record("ClipboardText");
    return clipboard;
}

void RecordingDevice::SetClipboardText(const std::string& text)
{
    Record("SetClipboardText", Quoted(text));
    clipboard = text;
}

void RecordingDevice::ShareFile(const std::string& path, const std::string& mimeType,
                                const std::string& chooserTitle)
{
    Record("ShareFile", Quoted(path) + ", " + Quoted(mimeType) + ", " + Quoted(chooserTitle));
}

void RecordingDevice::ShareText(const std::string& subject, const std::string& text,
                                const std::string& chooserTitle)
{
    Record("ShareText", Quoted(subject) + ", " + Quoted(text) + ", " + Quoted(chooserTitle));
}

bool RecordingDevice::OpenUrl(const std::string& url)
{
    Record("OpenUrl", Quoted(url));
    return openUrlAccepted;
}

void RecordingDevice::ScanMediaFile(const std::string& path)
{
    Record("ScanMediaFile", Quoted(path));
}

void RecordingDevice::CreateNotificationChannel(const NotificationChannel& channel)
{
    Record("CreateNotificationChannel", Quoted(channel.id) + ", " + Quoted(channel.name) + ", " +
                                            Quoted(channel.description) + ", " +
                                            std::to_string(channel.importance));
    channels.push_back(channel);
}

int RecordingDevice::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    Record("SendNotification", Quoted(notification.title) + ", " + Quoted(channelId));
    const int id = nextNotificationId_++;
    posted.push_back({id, notification, channelId});
    return id;
}

NotificationStatus RecordingDevice::StatusOfNotification(int id)
{
    Record("StatusOfNotification", std::to_string(id));
    for (const auto& entry : posted)
        if (entry.id == id)
            return postedStatus;
    return NotificationStatus::Unknown;
}

void RecordingDevice::CancelAllNotifications()
{
    Record("CancelAllNotifications");
    posted.clear();
}

bool RecordingDevice::HasNotificationPermission()
{
    Record("HasNotificationPermission");
    return notificationPermission;
}

void RecordingDevice::RequestNotificationPermission()
{
    Record("RequestNotificationPermission");
}

void RecordingDevice::SetScreenAlwaysOn(bool on)
{
    Record("SetScreenAlwaysOn", on ? "true" : "false");
}

} // namespace Pellucor
