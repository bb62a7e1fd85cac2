/*
 * Answers device calls with the desktop's own means through Qt, and falls back to simpler
 * behaviour where no QGuiApplication exists. Links from later starts arrive through handOver_ on
 * the event loop, wait in handedLinks_ and are raised by EarlyUpdate; the link of this start is
 * only kept for LaunchUrl. Focus changes are forwarded from a Qt signal, while HasFocus asks Qt
 * directly. Notifications get their id from the base class and are then passed to notifications_.
 */
#include "engine/device/desktop/DesktopDevice.h"

#include "engine/runtime/Log.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace Pellucor {

DesktopDevice::DesktopDevice(LogSink& log, std::string launchUrl, NotificationTools tools)
    : HeadlessDevice(log), launchUrl_(std::move(launchUrl)), notifications_(log, std::move(tools))
{
    // The cast gives null when there is no application or only a console one. The application must
    // therefore exist before the device, or focus changes are not signalled.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        focusConnection_ = QObject::connect(
            app, &QGuiApplication::applicationStateChanged,
            [this](Qt::ApplicationState state) { focusChanged(state == Qt::ApplicationActive); });
}

DesktopDevice::~DesktopDevice()
{
    // The connection has no context object and its lambda holds `this`, so it would outlive the
    // device if it were not cut here. For a connection that was never made this does nothing.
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

void DesktopDevice::ShareFile(const std::string& path, const std::string& mimeType, const std::string&)
{
    const QString file = QString::fromStdString(path);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The file itself: a file manager pastes the file, a chat or an editor pastes the picture.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        data->setText(file);
        // Other types are not decoded as pictures. A picture that cannot be read leaves the file
        // link and the path on the clipboard.
        if (QString::fromStdString(mimeType).startsWith(QStringLiteral("image/"))) {
            const QImage picture(file);
            if (!picture.isNull())
                data->setImageData(picture);
        }
        // The clipboard takes ownership of `data`, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    } else {
        HeadlessDevice::SetClipboardText(path);
    }
    // Opens the folder that contains the file: for "/tmp/shot.png" that is "/tmp". The log line is
    // written only when the folder cannot be shown, to tell the player where the file went.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath())))
        Log().Info("Copied " + path + " to the clipboard.");
}

void DesktopDevice::ShareText(const std::string&, const std::string& text, const std::string&)
{
    // The subject and the chooser title have no place on a clipboard and are ignored.
    SetClipboardText(text);
    Log().Info("Copied the text to share to the clipboard.");
}

bool DesktopDevice::OpenUrl(const std::string& url)
{
    // Only web links: a link from the backend must not start programs or open local files.
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // Text without a scheme, such as "play/now", parses as a valid relative address, so the scheme
    // test is what refuses it.
    if (!parsed.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))) {
        Log().Warning("Not a web link, so not opened: " + url);
        return false;
    }
    return QDesktopServices::openUrl(parsed);
}

int DesktopDevice::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    // The base class comes first because its id names the desktop notification. The result of Post
    // is not needed here: notifications_ remembers it for StatusOfNotification.
    const int id = HeadlessDevice::SendNotification(notification, channelId);
    notifications_.Post(id, notification);
    return id;
}

bool DesktopDevice::ReceiveHandedLinks(const QString& socketName)
{
    // The callback only queues the link, because it runs whenever the event loop reads the socket
    // and not at a fixed point of a frame.
    handOver_ = std::make_unique<DeepLinkHandOver>(
        Log(), [this](std::string link) { handedLinks_.push_back(std::move(link)); });
    if (handOver_->Listen(socketName))
        return true;
    handOver_.reset();
    return false;
}

void DesktopDevice::EarlyUpdate()
{
    // Taken out first: a link that arrives while these are raised waits for the next frame.
    const std::vector<std::string> links = std::exchange(handedLinks_, {});
    // Raised in the order of arrival. The loop runs over its own vector, so a handler that lets
    // the event loop add to handedLinks_ does not disturb it.
    for (const std::string& link : links)
        DeliverDeepLink(link);
}

bool DesktopDevice::HasFocus() const
{
    // Without a window system no focus change is raised either, so the game counts as focused
    // throughout.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace Pellucor
