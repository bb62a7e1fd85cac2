#include "engine/net/EnetTransport.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <sys/socket.h>
#endif

namespace Pellucor::Net {
namespace {

constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
constexpr std::size_t kChannelCount = 2;
// A flood of datagrams cannot hold one frame for ever; what is left waits inside ENet for the next Poll.
constexpr int kMaxEventsPerPoll = 4096;
// How long the destructor lets graceful disconnects finish, in milliseconds.
constexpr enet_uint32 kDrainMs = 500;
constexpr enet_uint32 kDrainStepMs = 10;
// The owner polls every frame; once it has not for this long, the keeper serves the host in its
// stead, looking again at this interval. Both are far inside any time-out a connection uses.
constexpr enet_uint32 kStandingStillMs = 200;
constexpr int kKeeperStepMs = 50;

bool EnetReady()
{
    static const bool ready = [] {
        if (enet_initialize() != 0)
            return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ready;
}

PeerId IdOf(const ENetPeer* peer)
{
    return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

void SetId(ENetPeer* peer, PeerId id)
{
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}

enet_uint32 ToMilliseconds(double seconds)
{
    return static_cast<enet_uint32>(std::clamp(std::round(seconds * 1000), 2.0, 3600.0 * 1000));
}

// Whether the host's socket is still a datagram socket. A send or receive can fail for a moment (no
// route while a phone changes networks, a full buffer) and work again on the next Poll; a socket that
// is gone never will.
bool SocketGone(ENetSocket socket)
{
    int type = 0;
#ifdef _WIN32
    int length = sizeof type;
    if (getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) != 0)
        return WSAGetLastError() == WSAENOTSOCK;
#else
    socklen_t length = sizeof type;
    if (getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0)
        return errno == EBADF || errno == ENOTSOCK;
#endif
    return type != SOCK_DGRAM;
}

bool Resolve(const std::string& name, std::uint16_t port, ENetAddress& address)
{
    address = {};
    address.port = port;
    if (name.empty() || name == "0.0.0.0") {
        address.host = ENET_HOST_ANY;
        return true;
    }
    return enet_address_set_host(&address, name.c_str()) == 0;
}

} // namespace

EnetTransport::EnetTransport(TransportOptions options) : options_(options)
{
    if (!(options_.timeoutSeconds > 0) || !std::isfinite(options_.timeoutSeconds))
        throw std::invalid_argument("a transport's timeout must be a positive number of seconds");
    if (!(options_.connectTimeoutSeconds > 0) || !std::isfinite(options_.connectTimeoutSeconds))
        throw std::invalid_argument("a transport's connect time-out must be a positive number of seconds");
    if (options_.maxPeers == 0 || options_.maxMessageBytes == 0)
        throw std::invalid_argument("a transport needs room for at least one peer and one byte");
}

EnetTransport::~EnetTransport()
{
    StopKeeper();
    if (host_ == nullptr)
        return;
    if (failed_) {
        DestroyHost();
        return;
    }
    shuttingDown_ = true;
    std::vector<PeerId> ids;
    for (const auto& [id, state] : peers_)
        ids.push_back(id);
    for (PeerId id : ids)
        DisconnectLocked(id);
    // Lets the peers acknowledge what is still queued, so that a process which quits right after
    // its last message does not leave them to time out.
    const enet_uint32 start = enet_time_get();
    std::vector<TransportEvent> ignored;
    ENetEvent event;
    while (!peers_.empty() && ENET_TIME_DIFFERENCE(enet_time_get(), start) < kDrainMs) {
        const int result = enet_host_service(host_, &event, kDrainStepMs);
        if (result < 0)
            break;
        if (result > 0)
            Handle(event, ignored);
        ignored.clear();
    }
    for (auto& [id, state] : peers_) {
        state.peer->data = nullptr;
        enet_peer_disconnect_now(state.peer, 0);
    }
    peers_.clear();
    DestroyHost();
}

bool EnetTransport::Listen(const std::string& address, std::uint16_t port)
{
    const std::lock_guard lock(mutex_);
    ENetAddress bind;
    if (host_ != nullptr || !EnetReady() || !Resolve(address, port, bind) || !CreateHost(&bind))
        return false;
    ENetAddress bound;
    port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
    return true;
}

bool EnetTransport::Connect(const std::string& address, std::uint16_t port, PeerId& peer)
{
    const std::lock_guard lock(mutex_);
    ENetAddress target;
    if (shuttingDown_ || failed_ || address.empty() || port == 0 || !EnetReady() ||
        !Resolve(address, port, target))
        return false;
    if (host_ == nullptr && !CreateHost(nullptr))
        return false;
    ENetPeer* connecting = enet_host_connect(host_, &target, kChannelCount, 0);
    if (connecting == nullptr)
        return false;
    // Before the first datagram leaves, so that ENet's own limits already apply to the handshake.
    ConfigurePeer(connecting, options_.connectTimeoutSeconds);
    peer = Track(connecting);
    return true;
}

bool EnetTransport::Send(PeerId peer, Delivery delivery, std::span<const std::uint8_t> data)
{
    const std::lock_guard lock(mutex_);
    if (data.size() > options_.maxMessageBytes)
        return false;
    auto it = peers_.find(peer);
    if (it == peers_.end() || !it->second.connected || it->second.closing)
        return false;
    const bool reliable = delivery == Delivery::Reliable;
    ENetPacket* packet =
        enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr)
        return false;
    if (enet_peer_send(it->second.peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Disconnect(PeerId peer)
{
    const std::lock_guard lock(mutex_);
    DisconnectLocked(peer);
}

void EnetTransport::DisconnectLocked(PeerId peer)
{
    auto it = peers_.find(peer);
    if (it == peers_.end() || it->second.closing)
        return;
    ENetPeer* enetPeer = it->second.peer;
    if (!it->second.connected) {
        // ENet reports nothing for a connect it abandons, but our caller was promised an event.
        enetPeer->data = nullptr;
        enet_peer_disconnect_now(enetPeer, 0);
        peers_.erase(it);
        pending_.push_back({.type = TransportEvent::Type::Disconnected, .peer = peer});
        return;
    }
    // ENet sends the disconnect once everything queued for the peer has been acknowledged.
    it->second.closing = true;
    enet_peer_disconnect_later(enetPeer, 0);
}

void EnetTransport::Poll(std::vector<TransportEvent>& events)
{
    const std::lock_guard lock(mutex_);
    lastPoll_ = enet_time_get();
    events.insert(events.end(), std::make_move_iterator(pending_.begin()),
                  std::make_move_iterator(pending_.end()));
    pending_.clear();
    if (host_ == nullptr || failed_)
        return;
    Service(events);
    if (shuttingDown_ && peers_.empty())
        DestroyHost();
}

void EnetTransport::Service(std::vector<TransportEvent>& events)
{
    ENetEvent event;
    for (int i = 0; i < kMaxEventsPerPoll; ++i) {
        const int result = enet_host_service(host_, &event, 0);
        if (result < 0 && SocketGone(host_->socket)) {
            // Every connection went with the socket; the owner hears it once, as the transport's end.
            failed_ = true;
            for (auto& [id, state] : peers_)
                state.peer->data = nullptr;
            peers_.clear();
            events.push_back({.type = TransportEvent::Type::Failed});
            return;
        }
        if (result <= 0)
            break;
        Handle(event, events);
    }
    ExpireSilent(events);
    Probe();
}

void EnetTransport::StartKeeper()
{
    if (keeper_.joinable())
        return;
    lastPoll_ = enet_time_get();
    keeper_ = std::thread([this] { Keep(); });
}

void EnetTransport::StopKeeper()
{
    {
        const std::lock_guard lock(mutex_);
        keeperStop_ = true;
    }
    keeperWake_.notify_all();
    if (keeper_.joinable())
        keeper_.join();
}

void EnetTransport::Keep()
{
    std::unique_lock lock(mutex_);
    while (!keeperStop_) {
        keeperWake_.wait_for(lock, std::chrono::milliseconds(kKeeperStepMs));
        if (keeperStop_ || host_ == nullptr || shuttingDown_ || failed_ ||
            ENET_TIME_DIFFERENCE(enet_time_get(), lastPoll_) < kStandingStillMs)
            continue;
        // What this finds is the owner's, in the order it came: Poll hands it on first.
        Service(pending_);
        enet_host_flush(host_);
    }
}

void EnetTransport::Flush()
{
    const std::lock_guard lock(mutex_);
    if (host_ != nullptr)
        enet_host_flush(host_);
}

void EnetTransport::Shutdown()
{
    const std::lock_guard lock(mutex_);
    if (host_ == nullptr)
        return;
    if (failed_) {
        DestroyHost();
        return;
    }
    shuttingDown_ = true;
    port_ = 0;
    std::vector<PeerId> ids;
    for (const auto& [id, state] : peers_)
        ids.push_back(id);
    for (PeerId id : ids)
        DisconnectLocked(id);
    enet_host_flush(host_);
    if (peers_.empty())
        DestroyHost();
}

std::uint32_t EnetTransport::RoundTripMs(PeerId peer) const
{
    const std::lock_guard lock(mutex_);
    auto it = peers_.find(peer);
    if (it == peers_.end() || !it->second.connected)
        return 0;
    return it->second.peer->roundTripTime;
}

std::uint64_t EnetTransport::ReceivedBytes() const
{
    const std::lock_guard lock(mutex_);
    return host_ ? host_->totalReceivedData : 0;
}

std::uint64_t EnetTransport::ReceivedDatagrams() const
{
    const std::lock_guard lock(mutex_);
    return host_ ? host_->totalReceivedPackets : 0;
}

bool EnetTransport::CreateHost(const ENetAddress* bindAddress)
{
    host_ = enet_host_create(bindAddress, options_.maxPeers, kChannelCount, 0, 0);
    if (host_ == nullptr)
        return false;
    StartKeeper();
    // A datagram that announces a larger message is refused before ENet allocates room for it.
    host_->maximumPacketSize = options_.maxMessageBytes;
    // Room for what may wait out of order behind one lost datagram (up to ENet's window of data in
    // flight, plus a message being reassembled); below that a reliable channel could stall for good.
    host_->maximumWaitingData = 2 * ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE + 4 * options_.maxMessageBytes;
    return true;
}

void EnetTransport::DestroyHost()
{
    if (host_ != nullptr) {
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    host_ = nullptr;
    port_ = 0;
    shuttingDown_ = false;
    failed_ = false;
    peers_.clear();
}

void EnetTransport::ConfigurePeer(ENetPeer* peer, double timeoutSeconds) const
{
    const enet_uint32 timeout = ToMilliseconds(timeoutSeconds);
    enet_peer_ping_interval(peer, std::clamp<enet_uint32>(timeout / 4, 1, ENET_PEER_PING_INTERVAL));
    // ENet looks at its time-out only when a retransmission falls due, which backs off, so a silent
    // peer could linger past it; ExpireSilent keeps the promise on every Poll and this is the backstop.
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, timeout, timeout);
}

PeerId EnetTransport::Track(ENetPeer* peer)
{
    const PeerId id = nextPeer_++;
    SetId(peer, id);
    const enet_uint32 now = enet_time_get();
    peers_[id] = {.peer = peer, .heardAt = now, .seenReceive = peer->lastReceiveTime, .lastProbe = now};
    return id;
}

enet_uint32 EnetTransport::LastHeard(PeerState& state)
{
    // ENet stamps lastReceiveTime when an acknowledgement arrives. Until it first changes it holds
    // whatever a reset left there, which is no time at all, so only a change counts.
    const enet_uint32 received = state.peer->lastReceiveTime;
    if (received != state.seenReceive) {
        state.seenReceive = received;
        state.heardAt = received;
    }
    return state.heardAt;
}

void EnetTransport::Handle(ENetEvent& event, std::vector<TransportEvent>& events)
{
    const PeerId id = event.peer != nullptr ? IdOf(event.peer) : 0;
    auto it = id != 0 ? peers_.find(id) : peers_.end();
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (it == peers_.end()) {
            if (shuttingDown_) {
                enet_peer_disconnect_now(event.peer, 0);
                break;
            }
            it = peers_.find(Track(event.peer));
        }
        // From here on the silence limit applies, no longer the connect's.
        ConfigurePeer(event.peer, options_.timeoutSeconds);
        it->second.connected = true;
        it->second.heardAt = enet_time_get();
        events.push_back({.type = TransportEvent::Type::Connected, .peer = it->first});
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (it != peers_.end() && it->second.connected &&
            event.packet->dataLength <= options_.maxMessageBytes) {
            const auto* bytes = static_cast<const std::uint8_t*>(event.packet->data);
            events.push_back(
                {.type = TransportEvent::Type::Data,
                 .peer = it->first,
                 .delivery = event.channelID == kReliableChannel ? Delivery::Reliable : Delivery::Unreliable,
                 .data = {bytes, bytes + event.packet->dataLength}});
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (it != peers_.end()) {
            events.push_back({.type = TransportEvent::Type::Disconnected, .peer = it->first});
            event.peer->data = nullptr;
            peers_.erase(it);
        }
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void EnetTransport::Probe()
{
    // ENet pings a silent peer only while nothing else awaits an answer, and it backs off each
    // retransmission; a fresh ping every interval lets a link that heals be heard again at once.
    const enet_uint32 now = enet_time_get();
    for (auto& [id, state] : peers_) {
        if (!state.connected)
            continue;
        const enet_uint32 interval = state.peer->pingInterval;
        if (ENET_TIME_DIFFERENCE(now, LastHeard(state)) >= interval &&
            ENET_TIME_DIFFERENCE(now, state.lastProbe) >= interval) {
            enet_peer_ping(state.peer);
            state.lastProbe = now;
        }
    }
}

void EnetTransport::ExpireSilent(std::vector<TransportEvent>& events)
{
    const enet_uint32 now = enet_time_get();
    const enet_uint32 silence = ToMilliseconds(options_.timeoutSeconds);
    const enet_uint32 connect = ToMilliseconds(options_.connectTimeoutSeconds);
    for (auto it = peers_.begin(); it != peers_.end();) {
        const enet_uint32 limit = it->second.connected ? silence : connect;
        if (ENET_TIME_DIFFERENCE(now, LastHeard(it->second)) < limit) {
            ++it;
            continue;
        }
        // Quietly, as ENet's own time-out does: a peer that cannot be heard would not hear us either.
        events.push_back({.type = TransportEvent::Type::Disconnected, .peer = it->first});
        it->second.peer->data = nullptr;
        enet_peer_reset(it->second.peer);
        it = peers_.erase(it);
    }
}

} // namespace Pellucor::Net
