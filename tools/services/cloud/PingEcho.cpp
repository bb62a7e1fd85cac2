/*
 * Binds a loopback UDP port chosen by the system and echoes from the socket's readyRead signal.
 */
#include "PingEcho.h"

#include <QNetworkDatagram>

namespace Pellucor::Services {

PingEcho::PingEcho()
{
    if (socket_.bind(QHostAddress::LocalHost, 0))
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { Echo(); });
}

void PingEcho::Echo()
{
    while (socket_.hasPendingDatagrams()) {
        // Reading one byte past the limit shows an oversized datagram as 513 bytes, not a cut 512.
        const QNetworkDatagram datagram = socket_.receiveDatagram(kMaxDatagram + 1);
        if (!datagram.isValid() || datagram.data().size() > kMaxDatagram)
            continue;
        socket_.writeDatagram(datagram.data(), datagram.senderAddress(),
                              static_cast<quint16>(datagram.senderPort()));
    }
}

} // namespace Pellucor::Services
