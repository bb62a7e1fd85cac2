#include "engine/device/desktop/DesktopDevice.h"

#include "engine/runtime/Log.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace Pellucor {

DesktopDevice::DesktopDevice(LogSink& log, std::string launchUrl, NotificationTools tools)
    : HeadlessDevice(log), launchUrl_(std::move(launchUrl)), notifications_(log, std::move(tools))
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        focusConnection_ = QObject::connect(
            app, &QGuiApplication::applicationStateChanged,
            [this](Qt::ApplicationState state) { focusChanged(state == Qt::ApplicationActive); });
}

DesktopDevice::~DesktopDevice()
{
    QObject::disconnect(focusConnection_);
}

std::string DesktopDevice::PlatformName() const
{
#if defined(Q_OS_WIN)
    // The backend takes a Windows client for a phone.
    return "android";
#else
    return "not detected";
#endif
}

std::string DesktopDevice::ClipboardText()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return HeadlessDevice::ClipboardText();
    return QGuiApplication::clipboard()->text().toStdString();
}

void DesktopDevice::SetClipboardText(const std::string& text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        HeadlessDevice::SetClipboardText(text);
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void DesktopDevice::ShareFile(const std::string& path, const std::string&, const std::string&)
{
    SetClipboardText(path);
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        Log().Info("Copied " + path + " to the clipboard.");
}

void DesktopDevice::ShareText(const std::string&, const std::string& text, const std::string&)
{
    SetClipboardText(text);
    Log().Info("Copied the text to share to the clipboard.");
}

bool DesktopDevice::OpenUrl(const std::string& url)
{
    // Only web links: a link from the backend must not start programs or open local files.
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))) {
        Log().Warning("Not a web link, so not opened: " + url);
        return false;
    }
    return QDesktopServices::openUrl(parsed);
}

int DesktopDevice::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    const int id = HeadlessDevice::SendNotification(notification, channelId);
    notifications_.Post(id, notification);
    return id;
}

bool DesktopDevice::HasFocus() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace Pellucor
