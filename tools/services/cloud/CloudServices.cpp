#include "CloudServices.h"

#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUdpSocket>

namespace Pellucor::Services {

struct CloudServices::Impl
{
    CloudSettings settings;
    QUdpSocket ping;
};

CloudServices::CloudServices(QHttpServer& http, CloudSettings settings, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>())
{
    impl_->settings = std::move(settings);
    http.route("/", QHttpServerRequest::Method::Post, [](const QHttpServerRequest&) {
        const QJsonObject error{{"__type", "ServiceUnavailable"}, {"Message", "not served yet"}};
        QHttpServerResponse response(QJsonDocument(error).toJson(QJsonDocument::Compact),
                                     QHttpServerResponse::StatusCode::ServiceUnavailable);
        return response;
    });
    impl_->ping.bind(QHostAddress::LocalHost, 0);
    connect(&impl_->ping, &QUdpSocket::readyRead, this, [this] {
        while (impl_->ping.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            QByteArray datagram(static_cast<int>(impl_->ping.pendingDatagramSize()), Qt::Uninitialized);
            const qint64 size = impl_->ping.readDatagram(datagram.data(), datagram.size(), &from, &port);
            if (size >= 0)
                impl_->ping.writeDatagram(datagram.left(size), from, port);
        }
    });
}

CloudServices::~CloudServices() = default;

QList<QPair<QString, QString>> CloudServices::ClientSettings() const
{
    return {{"PING_HOST", "127.0.0.1"}, {"PING_PORT", QString::number(PingPort())}};
}

std::optional<IdentityClaims> CloudServices::VerifyIdToken(const QString&) const
{
    return std::nullopt;
}

void CloudServices::Shutdown()
{}

quint16 CloudServices::PingPort() const
{
    return impl_->ping.localPort();
}

} // namespace Pellucor::Services
