/*
 * Runs a numbered, acknowledged command stream and unreliable messages for each peer over the
 * shared router. App calls mostly fill per-peer queues; Poll receives what has arrived, expires
 * silent peers, sends what is due and hands over the collected events. A client goes from
 * Connecting to Connected on Verify, and a listener's peer from Verifying to Connected once the
 * client shows it has that Verify. The side that closes waits in Disconnecting until its commands
 * are acknowledged, while the side that is told lingers in Closed. Time-outs are checked only in
 * Poll, so the app must keep polling.
 */
#include "engine/net/MemoryTransport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace Pellucor::Net {
namespace {

// A connection that has heard nothing for this long pings, as ENet does.
constexpr double kPingInterval = 0.5;
// Retransmission timeout before the first round trip is measured, as ENet's default round trip.
constexpr double kInitialRetransmit = 0.5;
// On a link without delay the measured round trip can be 0; without this floor each send pass
// would repeat every unanswered command.
constexpr double kMinimumRetransmit = 0.05;
// Retransmission backs off by doubling up to here, so that a link that heals, or a Disconnect that
// was unlucky, is heard again within about a second rather than after as long as it has waited.
constexpr double kMaximumRetransmit = 1.0;

} // namespace

MemoryTransport::MemoryTransport(std::shared_ptr<MemoryRouter> router, std::string name,
                                 TransportOptions options)
    : router_(std::move(router)), name_(std::move(name)), options_(options)
{
    if (!router_)
        throw std::invalid_argument("a memory transport needs its network");
    if (!(options_.timeoutSeconds > 0) || !std::isfinite(options_.timeoutSeconds))
        throw std::invalid_argument("a transport's timeout must be a positive number of seconds");
    if (!(options_.connectTimeoutSeconds > 0) || !std::isfinite(options_.connectTimeoutSeconds))
        throw std::invalid_argument("a transport's connect time-out must be a positive number of seconds");
    if (options_.maxPeers == 0 || options_.maxMessageBytes == 0)
        throw std::invalid_argument("a transport needs room for at least one peer and one byte");
    // Attaching comes last, so options that are refused leave no name registered.
    id_ = router_->Attach(name_);
}

MemoryTransport::~MemoryTransport()
{
    // A peer that is still Connecting has no remote id, so its Reset is routed by port and the
    // listener matches it by sender. After a failure the map is empty and nothing is sent.
    for (auto& [id, peer] : peers_)
        if (peer.state != State::Closed)
            SendDatagram(peer, {.kind = Kind::Reset});
    router_->Detach(id_);
}

bool MemoryTransport::Listen(const std::string& /*address*/, std::uint16_t port)
{
    // Bind is tried last, so an earlier refusal takes no port. It also writes the chosen port back
    // when asked for 0, which is why port_ is set afterwards.
    if (listening_ || failed_ || !router_->Bind(id_, port))
        return false;
    port_ = port;
    listening_ = true;
    return true;
}

bool MemoryTransport::Connect(const std::string& address, std::uint16_t port, PeerId& peer)
{
    if (failed_ || address.empty() || port == 0 || LivePeers() >= options_.maxPeers)
        return false;
    const double now = router_->Now();
    Peer connecting;
    connecting.id = nextPeer_++;
    connecting.state = State::Connecting;
    connecting.port = port;
    // This starts the connect time-out, which runs from the call and not from the first copy sent.
    connecting.lastHeard = now;
    connecting.lastPing = now;
    // The Connect is only queued here; the next Poll or Flush sends it.
    Queue(connecting, Kind::Connect);
    peer = connecting.id;
    peers_.emplace(connecting.id, std::move(connecting));
    return true;
}

bool MemoryTransport::Send(PeerId peer, Delivery delivery, std::span<const std::uint8_t> data)
{
    if (data.size() > options_.maxMessageBytes)
        return false;
    auto it = peers_.find(peer);
    // Only Connected peers accept messages, so nothing can be queued behind a Disconnect.
    if (failed_ || it == peers_.end() || it->second.state != State::Connected)
        return false;
    if (delivery == Delivery::Reliable)
        Queue(it->second, Kind::Data, {data.begin(), data.end()});
    else
        it->second.unreliable.emplace_back(data.begin(), data.end());
    return true;
}

void MemoryTransport::Disconnect(PeerId peer)
{
    auto it = peers_.find(peer);
    if (it == peers_.end())
        return;
    Peer& closing = it->second;
    switch (closing.state) {
    case State::Connected:
        // In the reliable stream, so the peer acts on it only after everything queued before it.
        closing.state = State::Disconnecting;
        Queue(closing, Kind::Disconnect);
        break;
    case State::Connecting:
        // The app asked for this connection, so it is told the outcome at its next Poll. There is
        // no agreed stream to close in order yet, so a single Reset goes out at once.
        Emit(TransportEvent::Type::Disconnected, closing.id);
        SendDatagram(closing, {.kind = Kind::Reset});
        peers_.erase(it);
        break;
    case State::Verifying:
        // No event here, because the app was never told of this peer.
        SendDatagram(closing, {.kind = Kind::Reset});
        peers_.erase(it);
        break;
    case State::Disconnecting:
    // A repeated call changes nothing; the close already under way goes on.
    case State::Closed:
        break;
    }
}

void MemoryTransport::Poll(std::vector<TransportEvent>& events)
{
    if (failed_)
        return;
    if (router_->HasFailed(name_)) {
        // The peers are not told: nothing leaves a socket that is gone.
        failed_ = true;
        // Pending events go with the peers, so the app gets a single Failed and no Disconnected
        // for each connection.
        peers_.clear();
        events_.clear();
        router_->Unbind(id_);
        listening_ = false;
        port_ = 0;
        events.push_back({.type = TransportEvent::Type::Failed});
        return;
    }
    const double now = router_->Now();
    // Receiving comes before the time-out check, so after a long gap between polls a peer whose
    // datagrams are waiting is not judged silent. Sending comes last, so answers to these
    // datagrams leave in the same Poll.
    for (MemoryDatagram& datagram : router_->Take(id_))
        Receive(std::move(datagram), now);
    CheckTimeouts(now);
    SendDue(now);
    events.insert(events.end(), std::make_move_iterator(events_.begin()),
                  std::make_move_iterator(events_.end()));
    events_.clear();
}

void MemoryTransport::Flush()
{
    SendDue(router_->Now());
}

void MemoryTransport::Shutdown()
{
    router_->Unbind(id_);
    listening_ = false;
    port_ = 0;
    // The ids are copied first because Disconnect may erase entries from the map.
    std::vector<PeerId> ids;
    for (const auto& [id, peer] : peers_)
        ids.push_back(id);
    for (PeerId id : ids)
        Disconnect(id);
    // This sends the first copy of each Disconnect; repeats, and the resulting events, still need
    // later Polls.
    Flush();
}

std::uint32_t MemoryTransport::RoundTripMs(PeerId peer) const
{
    auto it = peers_.find(peer);
    if (it == peers_.end() || !AppKnows(it->second) || !it->second.hasRtt)
        return 0;
    // At least 1 is returned, since 0 means not measured: 0.0002 seconds rounds to 0 ms and is
    // reported as 1.
    return static_cast<std::uint32_t>(std::max(1.0, std::round(it->second.smoothedRtt * 1000)));
}

std::size_t MemoryTransport::LivePeers() const
{
    // Closed peers only linger, so they do not use up maxPeers.
    return static_cast<std::size_t>(std::count_if(
        peers_.begin(), peers_.end(), [](const auto& entry) { return entry.second.state != State::Closed; }));
}

MemoryTransport::Peer* MemoryTransport::FindRemote(std::uint64_t remote, PeerId remotePeer)
{
    // Peer numbers are unique only within one transport, so both values are needed. A peer that
    // does not know its remote yet holds 0, which no transport has as its id.
    for (auto& [id, peer] : peers_)
        if (peer.remote == remote && peer.remotePeer == remotePeer)
            return &peer;
    return nullptr;
}

void MemoryTransport::Queue(Peer& peer, Kind kind, std::vector<std::uint8_t> data)
{
    // Numbers are given in queueing order, which is the order in which the receiver executes the
    // commands.
    peer.reliable.push_back({.sequence = peer.nextOutgoing++, .kind = kind, .data = std::move(data)});
}

void MemoryTransport::SendDatagram(const Peer& peer, MemoryDatagram datagram)
{
    datagram.from = id_;
    datagram.fromPeer = peer.id;
    // While remote is 0 the router uses the port instead; later the port is ignored.
    datagram.to = peer.remote;
    datagram.toPeer = peer.remotePeer;
    datagram.port = peer.port;
    router_->Send(std::move(datagram));
}

void MemoryTransport::Receive(MemoryDatagram datagram, double now)
{
    if (datagram.kind == Kind::Connect) {
        ReceiveConnect(std::move(datagram), now);
        return;
    }
    Peer* peer = nullptr;
    // The sender leaves toPeer at 0 until it has heard from us, so such a datagram is matched by
    // who sent it.
    if (datagram.toPeer != 0) {
        auto it = peers_.find(datagram.toPeer);
        if (it != peers_.end())
            peer = &it->second;
    } else {
        peer = FindRemote(datagram.from, datagram.fromPeer);
    }
    if (peer == nullptr)
        return;
    if (peer->remote == 0) {
        // A connecting client learns who answered its port.
        peer->remote = datagram.from;
        peer->remotePeer = datagram.fromPeer;
    } else if (peer->remote != datagram.from || peer->remotePeer != datagram.fromPeer) {
        return;
    }
    // Every matching datagram counts as a sign of life, acknowledgements included.
    peer->lastHeard = now;

    switch (datagram.kind) {
    case Kind::Ack:
        ReceiveAck(*peer, datagram, now);
        break;
    case Kind::Unreliable:
        // An unreliable message may overtake the client's acknowledgement of our Verify. It proves
        // the same thing, and Connected must be emitted before the first Data.
        if (peer->state == State::Verifying)
            MarkConnected(*peer);
        if (AppKnows(*peer) && datagram.data.size() <= options_.maxMessageBytes)
            Emit(TransportEvent::Type::Data, peer->id, Delivery::Unreliable, std::move(datagram.data));
        break;
    case Kind::Reset:
        // A connecting peer is reported too, since the app is waiting for the result of its
        // Connect.
        if (AppKnows(*peer) || peer->state == State::Connecting)
            Emit(TransportEvent::Type::Disconnected, peer->id);
        peers_.erase(peer->id);
        break;
    default:
        ReceiveReliable(*peer, std::move(datagram), now);
        break;
    }
}

void MemoryTransport::ReceiveConnect(MemoryDatagram datagram, double now)
{
    // A repeated Connect finds the peer made by the first one and is merely acknowledged again;
    // without this lookup each copy would open another connection.
    if (Peer* known = FindRemote(datagram.from, datagram.fromPeer)) {
        known->lastHeard = now;
        ReceiveReliable(*known, std::move(datagram), now);
        return;
    }
    // Like ENet, a full or deaf listener does not answer: the client times out.
    if (!listening_ || datagram.port != port_ || LivePeers() >= options_.maxPeers)
        return;
    Peer accepted;
    accepted.id = nextPeer_++;
    accepted.state = State::Verifying;
    accepted.remote = datagram.from;
    accepted.remotePeer = datagram.fromPeer;
    accepted.lastHeard = now;
    accepted.lastPing = now;
    auto [it, inserted] = peers_.emplace(accepted.id, std::move(accepted));
    // The Connect has sequence 1, which a new peer expects, so it executes at once and queues the
    // Verify.
    ReceiveReliable(it->second, std::move(datagram), now);
}

void MemoryTransport::ReceiveReliable(Peer& peer, MemoryDatagram datagram, double now)
{
    // Every copy is answered, so a lost answer is made good by the next copy.
    peer.acks.emplace_back(datagram.sequence, datagram.sentAt);
    // A command below nextIncoming has already run, so a duplicate is acknowledged but not
    // executed twice.
    if (peer.state == State::Closed || datagram.sequence < peer.nextIncoming)
        return;
    if (datagram.sequence > peer.nextIncoming) {
        // This copy is acknowledged, so the sender will not repeat it and it must be kept. If 3 is
        // expected and 4 comes first, 4 waits here; when 3 arrives both run and 5 is expected
        // next. Further copies of 4 are ignored.
        peer.early.try_emplace(datagram.sequence, std::move(datagram));
        return;
    }
    Execute(peer, datagram, now);
    ++peer.nextIncoming;
    for (auto next = peer.early.find(peer.nextIncoming);
         next != peer.early.end() && peer.state != State::Closed; next = peer.early.find(peer.nextIncoming)) {
        // The command is taken out before it runs because a Disconnect makes Close clear this map.
        MemoryDatagram command = std::move(next->second);
        peer.early.erase(next);
        Execute(peer, command, now);
        ++peer.nextIncoming;
    }
}

void MemoryTransport::Execute(Peer& peer, MemoryDatagram& command, double now)
{
    // A client sends nothing after its Connect until it has our Verify, so anything more means it has it.
    if (peer.state == State::Verifying && command.kind != Kind::Connect)
        MarkConnected(peer);
    switch (command.kind) {
    case Kind::Connect:
        Queue(peer, Kind::Verify);
        break;
    case Kind::Verify:
        if (peer.state == State::Connecting)
            MarkConnected(peer);
        break;
    case Kind::Data:
        // An oversized message is dropped, yet it still counts in the sequence, so later commands
        // are not held up.
        if (AppKnows(peer) && command.data.size() <= options_.maxMessageBytes)
            Emit(TransportEvent::Type::Data, peer.id, Delivery::Reliable, std::move(command.data));
        break;
    case Kind::Disconnect:
        // The event must come before Close, after which AppKnows is false. If both sides
        // disconnect at once, Close also empties our own queue, so a later acknowledgement cannot
        // emit a second Disconnected.
        if (AppKnows(peer))
            Emit(TransportEvent::Type::Disconnected, peer.id);
        Close(peer, now);
        break;
    // A ping needs no action; its acknowledgement is what the sender wants to hear.
    default:
        break;
    }
}

void MemoryTransport::ReceiveAck(Peer& peer, const MemoryDatagram& ack, double now)
{
    auto command = std::find_if(peer.reliable.begin(), peer.reliable.end(),
                                [&](const Command& c) { return c.sequence == ack.sequence; });
    // A further acknowledgement of the same command finds nothing, so one command gives at most
    // one sample.
    if (command == peer.reliable.end())
        return;
    // The answer echoes the sending time of the very copy it answers, so a late answer to an
    // earlier copy still measures one true round trip.
    const double sample = std::max(0.0, now - ack.sentAt);
    if (!peer.hasRtt) {
        peer.smoothedRtt = sample;
        peer.rttVariance = sample / 2;
        peer.hasRtt = true;
    } else {
        // The variance is updated first because it needs the old average. After a first sample of
        // 0.1 (variance 0.05), a sample of 0.18 gives variance 0.0575 and average 0.11.
        peer.rttVariance = 0.75 * peer.rttVariance + 0.25 * std::abs(peer.smoothedRtt - sample);
        peer.smoothedRtt = 0.875 * peer.smoothedRtt + 0.125 * sample;
    }
    // The kind is read before the erase, which invalidates the iterator.
    const Kind kind = command->kind;
    peer.reliable.erase(command);
    if (kind == Kind::Verify && peer.state == State::Verifying) {
        MarkConnected(peer);
    } else if (peer.state == State::Disconnecting && peer.reliable.empty()) {
        // Only now is every command before our Disconnect known to have arrived: an answer to the
        // Disconnect alone may come while the peer still waits for an earlier copy that was lost.
        Emit(TransportEvent::Type::Disconnected, peer.id);
        // The peer reference is dead from here on, so callers must not touch it after ReceiveAck.
        peers_.erase(peer.id);
    }
}

void MemoryTransport::MarkConnected(Peer& peer)
{
    peer.state = State::Connected;
    Emit(TransportEvent::Type::Connected, peer.id);
}

// The peer stays for one time-out so that repeated Disconnects still find someone to acknowledge
// them. Its acks are deliberately left out of the clearing: the answer to the Disconnect just
// received is waiting there.
void MemoryTransport::Close(Peer& peer, double now)
{
    peer.state = State::Closed;
    peer.closedUntil = now + options_.timeoutSeconds;
    peer.reliable.clear();
    peer.unreliable.clear();
    peer.early.clear();
}

void MemoryTransport::Emit(TransportEvent::Type type, PeerId peer, Delivery delivery,
                           std::vector<std::uint8_t> data)
{
    // Events may arise outside Poll, as in Disconnect, so they wait here until Poll hands them
    // over.
    events_.push_back({.type = type, .peer = peer, .delivery = delivery, .data = std::move(data)});
}

void MemoryTransport::CheckTimeouts(double now)
{
    for (auto it = peers_.begin(); it != peers_.end();) {
        Peer& peer = it->second;
        if (peer.state == State::Closed) {
            it = now >= peer.closedUntil ? peers_.erase(it) : std::next(it);
            continue;
        }
        // Half-open and disconnecting peers use the ordinary limit, so a close that is never
        // acknowledged ends here as well.
        const double limit =
            peer.state == State::Connecting ? options_.connectTimeoutSeconds : options_.timeoutSeconds;
        if (now - peer.lastHeard >= limit) {
            // A listener's half-open connection goes quietly: the app never heard of it.
            if (AppKnows(peer) || peer.state == State::Connecting)
                Emit(TransportEvent::Type::Disconnected, peer.id);
            it = peers_.erase(it);
            continue;
        }
        ++it;
    }
}

void MemoryTransport::SendDue(double now)
{
    // Flush and Shutdown come here without going through Poll's own check.
    if (failed_)
        return;
    for (auto& [id, peer] : peers_) {
        // Acknowledgements go out before the state check, because a Closed peer still owes them.
        for (const auto& [sequence, sentAt] : peer.acks)
            SendDatagram(peer, {.kind = Kind::Ack, .sequence = sequence, .sentAt = sentAt});
        peer.acks.clear();
        if (peer.state == State::Closed)
            continue;
        // A closing connection's Disconnect, sent again and again, already asks for an answer.
        if (peer.state == State::Connected && now - peer.lastHeard >= kPingInterval &&
            now - peer.lastPing >= kPingInterval) {
            // Queued ahead of the loop below, the ping leaves in this same pass. lastPing keeps a
            // silent peer from getting a new ping on every pass.
            Queue(peer, Kind::Ping);
            peer.lastPing = now;
        }
        for (Command& command : peer.reliable) {
            // A negative time marks a command that has not been sent, so it goes out at once with
            // a fresh timeout.
            if (command.sentAt < 0) {
                command.retransmitAfter = RetransmitTimeout(peer);
            } else if (now - command.sentAt >= command.retransmitAfter) {
                // A timeout of 0.3 grows to 0.6 and then 1.0. If the estimate itself is above a
                // second, say 1.4, the ceiling rises to 1.4, so copies are not repeated faster
                // than answers can be expected.
                command.retransmitAfter = std::min(command.retransmitAfter * 2,
                                                   std::max(kMaximumRetransmit, RetransmitTimeout(peer)));
            } else {
                continue;
            }
            command.sentAt = now;
            // The data is copied because the command may have to be sent again; the unreliable
            // messages below go out once and can be moved.
            SendDatagram(
                peer,
                {.kind = command.kind, .sequence = command.sequence, .sentAt = now, .data = command.data});
        }
        for (auto& message : peer.unreliable)
            SendDatagram(peer, {.kind = Kind::Unreliable, .data = std::move(message)});
        peer.unreliable.clear();
    }
}

double MemoryTransport::RetransmitTimeout(const Peer& peer) const
{
    if (!peer.hasRtt)
        return kInitialRetransmit;
    // A first sample of 0.1 gives 0.1 + 4 * 0.05 = 0.3 seconds. Steady samples shrink the variance
    // and bring the timeout closer to the round trip.
    return std::max(kMinimumRetransmit, peer.smoothedRtt + 4 * peer.rttVariance);
}

} // namespace Pellucor::Net
