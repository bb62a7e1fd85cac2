#pragma once

#include "engine/net/MemoryRouter.h"
#include "engine/net/Transport.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor::Net {

/// A transport on a MemoryNetwork: the in-memory twin of the ENet one, on virtual time.
///
/// Like ENet it does its work only inside Poll (receive, time out, answer, send) and Flush (send).
/// Reliable messages are numbered commands that the receiver acknowledges and delivers in order;
/// a copy that goes unanswered is sent again after a retransmission timeout that doubles each time,
/// up to a second.
/// A connection that hears nothing for half a second sends a ping, and one that hears nothing for
/// its `timeoutSeconds` is closed; a connect that nobody answers fails after `connectTimeoutSeconds`.
/// Made by MemoryNetwork::CreateTransport.
class MemoryTransport final : public Transport
{
public:
    MemoryTransport(std::shared_ptr<MemoryRouter> router, std::string name, TransportOptions options);
    /// Like a process that quits: every peer is told once, without retransmission, that the
    /// connection is gone.
    ~MemoryTransport() override;
    MemoryTransport(const MemoryTransport&) = delete;
    MemoryTransport& operator=(const MemoryTransport&) = delete;

    /// Listens on `port` of the whole network; the address is not looked at. Port 0 takes a free one.
    bool Listen(const std::string& address, std::uint16_t port) override;
    /// Reaches whichever transport listens on `port`; the address only has to be non-empty.
    bool Connect(const std::string& address, std::uint16_t port, PeerId& peer) override;
    bool Send(PeerId peer, Delivery delivery, std::span<const std::uint8_t> data) override;
    void Disconnect(PeerId peer) override;
    void Poll(std::vector<TransportEvent>& events) override;
    void Flush() override;
    void Shutdown() override;
    std::uint32_t RoundTripMs(PeerId peer) const override;
    const TransportOptions& Options() const override { return options_; }

    const std::string& Name() const { return name_; }
    /// The port this transport listens on; 0 when it does not.
    std::uint16_t LocalPort() const { return port_; }

private:
    using Kind = MemoryDatagram::Kind;

    enum class State
    {
        Connecting,    ///< our Connect is out, no Verify yet
        Verifying,     ///< we accepted a Connect; the app hears of it once the client answers
        Connected,     ///< both sides know
        Disconnecting, ///< our Disconnect is queued behind everything sent before it
        Closed,        ///< lingers to acknowledge the peer's repeated Disconnect; invisible to the app
    };
    struct Command
    {
        std::uint32_t sequence = 0;
        Kind kind = Kind::Data;
        std::vector<std::uint8_t> data;
        double sentAt = -1; ///< seconds; negative until the first copy goes out
        double retransmitAfter = 0;
    };
    struct Peer
    {
        PeerId id = 0;
        State state = State::Connecting;
        std::uint64_t remote = 0; ///< the other transport; 0 until it first answers
        PeerId remotePeer = 0;
        std::uint16_t port = 0; ///< where a Connecting peer's datagrams go until `remote` is known
        std::uint32_t nextOutgoing = 1;
        std::uint32_t nextIncoming = 1;
        std::deque<Command> reliable;                  ///< sent and not yet acknowledged, in order
        std::map<std::uint32_t, MemoryDatagram> early; ///< arrived ahead of a missing command
        std::vector<std::vector<std::uint8_t>> unreliable;
        std::vector<std::pair<std::uint32_t, double>> acks; ///< sequence, echoed sentAt
        double lastHeard = 0;
        double lastPing = 0;
        double closedUntil = 0;
        double smoothedRtt = 0;
        double rttVariance = 0;
        bool hasRtt = false;
    };

    static bool AppKnows(const Peer& peer)
    {
        return peer.state == State::Connected || peer.state == State::Disconnecting;
    }
    std::size_t LivePeers() const;
    Peer* FindRemote(std::uint64_t remote, PeerId remotePeer);
    void Queue(Peer& peer, Kind kind, std::vector<std::uint8_t> data = {});
    void SendDatagram(const Peer& peer, MemoryDatagram datagram);
    void Receive(MemoryDatagram datagram, double now);
    void ReceiveConnect(MemoryDatagram datagram, double now);
    void ReceiveReliable(Peer& peer, MemoryDatagram datagram, double now);
    void Execute(Peer& peer, MemoryDatagram& command, double now);
    void ReceiveAck(Peer& peer, const MemoryDatagram& ack, double now);
    void MarkConnected(Peer& peer);
    void Close(Peer& peer, double now);
    void Emit(TransportEvent::Type type, PeerId peer, Delivery delivery = Delivery::Reliable,
              std::vector<std::uint8_t> data = {});
    void CheckTimeouts(double now);
    void SendDue(double now);
    double RetransmitTimeout(const Peer& peer) const;

    std::shared_ptr<MemoryRouter> router_;
    std::string name_;
    std::uint64_t id_ = 0;
    TransportOptions options_;
    std::uint16_t port_ = 0;
    bool listening_ = false;
    bool failed_ = false;
    PeerId nextPeer_ = 1;
    std::map<PeerId, Peer> peers_;
    std::vector<TransportEvent> events_;
};

} // namespace Pellucor::Net
