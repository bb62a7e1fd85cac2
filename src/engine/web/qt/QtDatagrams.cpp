/*
 * Sends and receives UDP datagrams over Qt, turning what happens on Qt's event loop into queued
 * events that are raised in `EarlyUpdate`. Each `Socket` owns its queue, while `QtDatagrams` keeps
 * plain pointers to the open sockets and the clock they share. The caller owns the sockets, and
 * each one removes itself from the list when destroyed. A socket may also outlive the service, so
 * it checks a weak token before touching its owner. Bind, lookup and write failures travel through
 * the same queue as the datagrams.
 */
#include "engine/web/qt/QtDatagrams.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <deque>

namespace Pellucor {

class QtDatagrams::Socket : public DatagramSocket
{
public:
    explicit Socket(QtDatagrams& owner) : owner_(owner), ownerAlive_(owner.alive_)
    {
        // Port 0 lets the system pick a free port. A failure is queued rather than raised, since
        // nobody can have connected to `failed` during construction.
        if (!socket_.bind(QHostAddress::AnyIPv4, 0))
            events_.push_back({true, {}, "could not open a UDP socket"});
        QObject::connect(&socket_, &QUdpSocket::readyRead, &context_, [this] { Read(); });
    }
    ~Socket() override
    {
        if (lookup_ >= 0)
            QHostInfo::abortHostLookup(lookup_);
        // Leaves the owner's list so that `EarlyUpdate` never meets a dangling pointer; if the
        // owner went first, there is no list to leave.
        if (!ownerAlive_.expired())
            owner_.sockets_.erase(std::remove(owner_.sockets_.begin(), owner_.sockets_.end(), this),
                                  owner_.sockets_.end());
    }

    void SendTo(const std::string& host, std::uint16_t port, const std::string& bytes) override
    {
        const QString name = QString::fromStdString(host);
        const QHostAddress address(name);
        // A literal address needs no lookup and is written at once, so it can overtake earlier
        // sends that still wait for a host name.
        if (!address.isNull()) {
            Write(address, port, bytes);
            return;
        }
        // One lookup at a time is all the probe needs; a second send while one runs waits behind it.
        pendingSends_.push_back({name, port, bytes});
        if (lookup_ < 0)
            StartLookup();
    }
    double Now() const override
    {
        // Nanoseconds to seconds: 1,500,000,000 becomes 1.5. Without the owner there is no clock
        // left to read, so the result is 0.
        return ownerAlive_.expired() ? 0.0 : static_cast<double>(owner_.clock_.nsecsElapsed()) * 1e-9;
    }

    void Deliver()
    {
        // A receiver may close this very socket.
        const std::weak_ptr<bool> alive = selfAlive_;
        // The token is tested first: once a receiver has destroyed this socket, `events_` must not
        // be read. The local weak pointer outlives the object.
        while (!alive.expired() && !events_.empty()) {
            Event event = std::move(events_.front());
            events_.pop_front();
            if (event.failure)
                failed(event.error);
            else
                received(event.datagram);
        }
    }

private:
    struct Event
    {
        bool failure = false;
        Datagram datagram;
        std::string error;
    };
    struct PendingSend
    {
        QString host;
        std::uint16_t port;
        std::string bytes;
    };

    void StartLookup()
    {
        const QString host = pendingSends_.front().host;
        // With `socket_` as context, Qt drops the callback if the socket is destroyed before the
        // lookup ends.
        lookup_ = QHostInfo::lookupHost(host, &socket_, [this, host](const QHostInfo& info) {
            lookup_ = -1;
            // Stays null when the lookup failed or gave only IPv6 addresses, which the IPv4 socket
            // cannot use; each waiting send then reports "host not found".
            QHostAddress target;
            for (const auto& address : info.addresses())
                if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                    target = address;
                    break;
                }
            // One answer serves the run of sends to the same host at the front. Queued as a, a, b,
            // the first lookup sends both to a and a second one starts for b; queued as a, b, a,
            // it takes three.
            while (!pendingSends_.empty() && pendingSends_.front().host == host) {
                PendingSend send = std::move(pendingSends_.front());
                pendingSends_.pop_front();
                if (target.isNull())
                    events_.push_back({true, {}, "host not found"});
                else
                    Write(target, send.port, send.bytes);
            }
            if (!pendingSends_.empty())
                StartLookup();
        });
    }
    void Write(const QHostAddress& address, std::uint16_t port, const std::string& bytes)
    {
        const qint64 written =
            socket_.writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), address, port);
        if (written < 0)
            events_.push_back({true, {}, "the datagram could not be sent"});
    }
    void Read()
    {
        while (socket_.hasPendingDatagrams()) {
            const double at = Now();
            // Asking for one byte over the limit exposes oversized datagrams: one of 2048 bytes is
            // kept, while one of 5000 is cut to 2049 and dropped.
            const QNetworkDatagram datagram = socket_.receiveDatagram(kMaxDatagramBytes + 1);
            if (!datagram.isValid() || datagram.data().size() > kMaxDatagramBytes)
                continue;
            Event event;
            event.datagram.bytes = datagram.data().toStdString();
            event.datagram.host = datagram.senderAddress().toString().toStdString();
            event.datagram.port = static_cast<std::uint16_t>(datagram.senderPort());
            event.datagram.arrivedAt = at;
            events_.push_back(std::move(event));
        }
    }

    QtDatagrams& owner_;
    std::weak_ptr<bool> ownerAlive_;
    QUdpSocket socket_;
    /// Context of our connections to the socket; declared after it, so they end before it goes.
    QObject context_;
    std::deque<Event> events_;
    std::deque<PendingSend> pendingSends_;
    // Id of the running host lookup, or -1 when none runs.
    int lookup_ = -1;
    std::shared_ptr<bool> selfAlive_ = std::make_shared<bool>(true);
};

QtDatagrams::QtDatagrams()
{
    clock_.start();
}

QtDatagrams::~QtDatagrams()
{
    // Sockets still held by callers see the expired token and leave the clock and the list alone.
    alive_.reset();
}

std::unique_ptr<DatagramSocket> QtDatagrams::Open()
{
    auto socket = std::make_unique<Socket>(*this);
    sockets_.push_back(socket.get());
    return socket;
}

void QtDatagrams::EarlyUpdate()
{
    // A receiver may close a socket, this one or another: serve each that is still open.
    auto sockets = sockets_;
    for (Socket* socket : sockets)
        if (std::find(sockets_.begin(), sockets_.end(), socket) != sockets_.end())
            socket->Deliver();
}

} // namespace Pellucor
