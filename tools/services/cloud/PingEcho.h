#pragma once

#include <QUdpSocket>

namespace Pellucor::Services {

/// The latency probe's far end on loopback: each datagram goes straight back to its sender.
class PingEcho
{
public:
    PingEcho();
    quint16 Port() const { return socket_.localPort(); }

    /// Longer datagrams are dropped: the probe sends four bytes.
    static constexpr qint64 kMaxDatagram = 512;

private:
    void Echo();
    QUdpSocket socket_;
};

} // namespace Pellucor::Services
