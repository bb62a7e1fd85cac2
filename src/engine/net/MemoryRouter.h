#pragma once

#include "engine/net/Transport.h"
#include "engine/runtime/Random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Pellucor::Net {

/// What one link does to each datagram that crosses it, the same in both directions.
struct LinkConditions
{
    double latencySeconds = 0; ///< one way
    double jitterSeconds = 0;  ///< each datagram is delayed a further uniform 0..jitter, so they may overtake
    double loss = 0;           ///< chance in 0..1 that a datagram is lost
    double duplicate = 0;      ///< chance in 0..1 that a datagram arrives twice (each copy may still be lost)
};

struct MemoryNetworkStats
{
    std::uint64_t sent = 0;       ///< datagrams handed to the network
    std::uint64_t lost = 0;       ///< copies dropped by `loss`
    std::uint64_t duplicated = 0; ///< extra copies made by `duplicate`
    std::uint64_t cut = 0;        ///< copies dropped by an outage
    std::uint64_t unroutable = 0; ///< datagrams for a port nobody listens on or a transport that is gone
    std::uint64_t delivered = 0;  ///< copies handed to their receiver
};

/// One datagram of the in-memory wire. Reliable kinds carry a sequence number in their sender's stream.
struct MemoryDatagram
{
    enum class Kind : std::uint8_t
    {
        Connect,    ///< reliable: a client's first command, routed by port
        Verify,     ///< reliable: the listener's first command, accepting the connection
        Data,       ///< reliable message
        Ping,       ///< reliable keep-alive, sent while a connection hears nothing
        Disconnect, ///< reliable: the sender closes after everything before it
        Ack,        ///< answers one reliable command
        Unreliable, ///< unreliable message
        Reset,      ///< the sender has forgotten the connection; not answered
    };
    Kind kind = Kind::Data;
    std::uint64_t from = 0; ///< sending transport
    std::uint64_t to = 0;   ///< receiving transport; 0 routes by `port`
    PeerId fromPeer = 0;    ///< the sender's number for this connection
    PeerId toPeer = 0;      ///< the receiver's number; 0 when the sender does not know it yet
    std::uint16_t port = 0;
    std::uint32_t sequence = 0; ///< the command's number, or for an Ack the number it answers
    double sentAt = 0;          ///< seconds; an Ack echoes the sentAt of the copy it answers
    std::vector<std::uint8_t> data;

    bool IsReliable() const { return kind <= Kind::Disconnect; }
};

/// The state that a MemoryNetwork and all its transports share: virtual time, the seeded generator,
/// conditions, outages, listening ports and the datagrams in flight. Transports own a share of it, so
/// none of them dangles whichever is destroyed first.
class MemoryRouter
{
public:
    MemoryRouter(std::function<double()> now, std::uint64_t seed);

    /// Seconds from the time source, never going backwards.
    double Now();

    /// Registers a transport; throws std::invalid_argument when the name is empty or taken.
    std::uint64_t Attach(const std::string& name);
    /// Forgets a transport, its port and every datagram still on its way to it.
    void Detach(std::uint64_t transport);
    /// False when the port is taken. Port 0 takes a free one; `port` then says which.
    bool Bind(std::uint64_t transport, std::uint16_t& port);
    void Unbind(std::uint64_t transport);

    /// Puts a datagram on the wire through its link's conditions.
    void Send(MemoryDatagram datagram);
    /// Removes and returns the datagrams for `transport` whose arrival time has come, in arrival order.
    std::vector<MemoryDatagram> Take(std::uint64_t transport);

    void SetDefaultConditions(const LinkConditions& conditions);
    void SetLinkConditions(const std::string& a, const std::string& b, const LinkConditions& conditions);
    /// Both directions of the link between `a` and `b` carry nothing during [fromSeconds, untilSeconds).
    void CutLink(const std::string& a, const std::string& b, double fromSeconds, double untilSeconds);
    /// Every link of `name` carries nothing during [fromSeconds, untilSeconds).
    void CutTransport(const std::string& name, double fromSeconds, double untilSeconds);
    /// The socket of every transport named `name`, now or later, is gone.
    void FailTransport(const std::string& name);
    bool HasFailed(const std::string& name) const { return failed_.count(name) > 0; }

    const MemoryNetworkStats& Stats() const { return stats_; }

private:
    using NamePair = std::pair<std::string, std::string>;
    struct Outage
    {
        std::string a;
        std::string b; ///< empty: every link of `a`
        double from = 0;
        double until = 0;
    };
    struct InFlightKey
    {
        double arrival;
        std::uint64_t order; ///< send order breaks ties, so equal times stay deterministic
        auto operator<=>(const InFlightKey&) const = default;
    };

    static NamePair Link(const std::string& a, const std::string& b);
    const std::string& NameOf(std::uint64_t transport) const;
    bool IsAttached(std::uint64_t transport) const;
    const LinkConditions& ConditionsFor(const std::string& a, const std::string& b) const;
    bool IsCut(const std::string& a, const std::string& b, double at) const;
    bool Chance(double probability);

    std::function<double()> now_;
    double lastNow_ = 0;
    Random random_;
    std::uint64_t nextTransport_ = 1;
    std::uint64_t nextOrder_ = 0;
    struct TransportEntry
    {
        std::string name;
        bool attached = false;
    };
    std::map<std::uint64_t, TransportEntry> transports_;
    std::map<std::uint16_t, std::uint64_t> ports_;
    std::map<std::uint64_t, std::map<InFlightKey, MemoryDatagram>> inFlight_;
    LinkConditions defaultConditions_;
    std::map<NamePair, LinkConditions> linkConditions_;
    std::vector<Outage> outages_;
    std::set<std::string> failed_;
    MemoryNetworkStats stats_;
};

} // namespace Pellucor::Net
