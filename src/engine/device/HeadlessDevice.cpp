#include "engine/device/HeadlessDevice.h"

#include "engine/runtime/Log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSysInfo>

#include <cmath>

namespace Pellucor {

namespace {
std::string MachineId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    // Some containers have no machine id; the host name is the next most stable thing.
    return id.isEmpty() ? QSysInfo::machineHostName().toStdString() : id.toStdString();
}
} // namespace

HeadlessDevice::HeadlessDevice(LogSink& log) : log_(log), uniqueId_(IdForMachine(MachineId()))
{}

std::string HeadlessDevice::IdForMachine(const std::string& machineId)
{
    // Hashed so the backend never learns the machine's own id.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromStdString("pellucor-device:" + machineId), QCryptographicHash::Md5);
    return digest.toHex().toStdString();
}

WallClock HeadlessDevice::Now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toMSecsSinceEpoch(), now.offsetFromUtc()};
}

void HeadlessDevice::ShareFile(const std::string& path, const std::string&, const std::string&)
{
    log_.Info("Nothing to share " + path + " with on this machine.");
}

void HeadlessDevice::ShareText(const std::string&, const std::string&, const std::string&)
{
    log_.Info("Nothing to share a text with on this machine.");
}

bool HeadlessDevice::OpenUrl(const std::string& url)
{
    log_.Info("No browser on this machine to open " + url);
    return false;
}

int HeadlessDevice::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    const double fire = notification.fireInSeconds;
    const long long seconds = std::isfinite(fire) ? std::llround(fire) : 0;
    log_.Info("Notification on " + channelId + " in " + std::to_string(seconds) +
              " s: " + notification.title + " - " + notification.text);
    return nextNotificationId_++;
}

} // namespace Pellucor
