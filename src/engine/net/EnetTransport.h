#pragma once

#include "engine/net/Transport.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _ENetAddress ENetAddress;
typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace Pellucor::Net {

/// The match transport on ENet over UDP (IPv4): channel 0 reliable and ordered, channel 1 unreliable.
///
/// One ENet host serves both roles: Listen binds it, or the first Connect makes an unbound one. A
/// connection pings once it has heard nothing for a quarter of `timeoutSeconds` (at most every half
/// second) and is closed once nothing has answered for the whole of it, without a word to a peer
/// that could not hear one; a connect that nobody answers fails the same way after
/// `connectTimeoutSeconds`. A socket that stops being one ends the transport with a Failed event; a
/// send or receive that fails for a moment is tried again on the next Poll. Times come from ENet's
/// own wall clock.
///
/// Those times run on while the owner's thread stands still (a phone building the match screen on a
/// loaded machine stops its loop for seconds), so a keeper thread serves the host whenever the owner
/// has not polled for a moment: acknowledgements and pings go on, and what arrives waits in order for
/// the owner's next Poll. Every use of the host is under one lock.
class EnetTransport final : public Transport
{
public:
    explicit EnetTransport(TransportOptions options = {});
    /// Waits up to half a second for graceful disconnects to finish, then tells any peer still
    /// connected once, without waiting, that the connection is gone.
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    /// `address` is a host name or dotted IPv4 address; empty or "0.0.0.0" listens on every interface.
    /// Port 0 takes a free port; LocalPort says which.
    bool Listen(const std::string& address, std::uint16_t port) override;
    /// Resolves `address` (host name or dotted IPv4) now, blocking while it does.
    bool Connect(const std::string& address, std::uint16_t port, PeerId& peer) override;
    bool Send(PeerId peer, Delivery delivery, std::span<const std::uint8_t> data) override;
    void Disconnect(PeerId peer) override;
    void Poll(std::vector<TransportEvent>& events) override;
    void Flush() override;
    /// Refuses new connections at once; the socket is released by the Poll that sees the last peer go.
    void Shutdown() override;
    std::uint32_t RoundTripMs(PeerId peer) const override;
    const TransportOptions& Options() const override { return options_; }

    /// The UDP port this transport listens on; 0 when it does not.
    std::uint16_t LocalPort() const
    {
        const std::lock_guard lock(mutex_);
        return port_;
    }
    /// UDP payload bytes and datagrams this transport has received, ENet's own headers included;
    /// what a link costs. Counted since the host was made (or the count last wrapped at 32 bits).
    std::uint64_t ReceivedBytes() const;
    std::uint64_t ReceivedDatagrams() const;

private:
    struct PeerState
    {
        ENetPeer* peer = nullptr;
        bool connected = false;        ///< the handshake finished and the app was told
        bool closing = false;          ///< Disconnect was asked; no more sends
        std::uint32_t heardAt = 0;     ///< ENet milliseconds: connect begun or finished, or last answer
        std::uint32_t seenReceive = 0; ///< ENet's lastReceiveTime when we last looked
        std::uint32_t lastProbe = 0;
    };

    bool CreateHost(const ENetAddress* bindAddress);
    void DestroyHost();
    void ConfigurePeer(ENetPeer* peer, double timeoutSeconds) const;
    PeerId Track(ENetPeer* peer);
    void Handle(ENetEvent& event, std::vector<TransportEvent>& events);
    static std::uint32_t LastHeard(PeerState& state);
    void Probe();
    /// Closes each connection that has heard nothing for `timeoutSeconds` (a connect: for
    /// `connectTimeoutSeconds`), to the millisecond of the Poll that notices.
    void ExpireSilent(std::vector<TransportEvent>& events);
    void DisconnectLocked(PeerId peer);
    /// One pass of what Poll does with the host: receive, answer, expire the silent, probe.
    void Service(std::vector<TransportEvent>& events);
    void StartKeeper();
    void StopKeeper();
    void Keep();

    TransportOptions options_;
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    bool shuttingDown_ = false;
    bool failed_ = false; ///< the socket is gone; only Shutdown or the destructor is left to do
    PeerId nextPeer_ = 1;
    std::map<PeerId, PeerState> peers_;
    std::vector<TransportEvent> pending_;

    mutable std::mutex mutex_;
    std::condition_variable keeperWake_;
    bool keeperStop_ = false;
    std::uint32_t lastPoll_ = 0; ///< ENet milliseconds of the owner's last Poll
    std::thread keeper_;
};

} // namespace Pellucor::Net
