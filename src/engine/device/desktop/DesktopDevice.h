#pragma once

#include "engine/device/HeadlessDevice.h"
#include "engine/device/desktop/DeepLinkHandOver.h"
#include "engine/device/desktop/DesktopNotifications.h"

#include <QMetaObject>

#include <memory>
#include <vector>

namespace Pellucor {

/// The desktop client's device. The clipboard is the desktop's, links open in the desktop's browser,
/// sharing copies to the clipboard and shows the file in its folder, notifications are the desktop's
/// own (a console line where it has none), and there is no vibrator. Needs a running QGuiApplication.
class DesktopDevice : public HeadlessDevice
{
public:
    /// `launchUrl`: the link the program was started with, if any. `log` must outlive the device.
    DesktopDevice(LogSink& log, std::string launchUrl = {},
                  NotificationTools tools = NotificationTools::Find());
    ~DesktopDevice() override;

    /// The platform name the backend knows a desktop client by.
    std::string PlatformName() const override;

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    /// Puts the file on the clipboard (as a file, as its path and, for a picture, as the picture) and
    /// shows it in its folder.
    void ShareFile(const std::string& path, const std::string& mimeType,
                   const std::string& chooserTitle) override;
    /// Copies the text to the clipboard.
    void ShareText(const std::string& subject, const std::string& text,
                   const std::string& chooserTitle) override;
    /// Opens http and https links only.
    bool OpenUrl(const std::string& url) override;

    /// Shown now or scheduled by the desktop; written as a console line as well, and only there when
    /// the desktop can do neither.
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus StatusOfNotification(int id) override { return notifications_.Status(id); }
    void CancelAllNotifications() override { notifications_.CancelAll(); }

    bool HasFocus() const override;
    std::string LaunchUrl() const override { return launchUrl_; }
    /// Hands a link that reached the running program to the game.
    void DeliverDeepLink(const std::string& url) { deepLinkActivated(url); }
    /// Takes the links that later starts of the program hand over under `socketName` (see
    /// DeepLinkHandOver); each is raised as `deepLinkActivated` at the start of the App's next frame,
    /// never in the middle of one. False when another client takes them.
    bool ReceiveHandedLinks(const QString& socketName);
    void EarlyUpdate() override;

private:
    std::string launchUrl_;
    DesktopNotifications notifications_;
    QMetaObject::Connection focusConnection_;
    std::unique_ptr<DeepLinkHandOver> handOver_;
    std::vector<std::string> handedLinks_;
};

} // namespace Pellucor
