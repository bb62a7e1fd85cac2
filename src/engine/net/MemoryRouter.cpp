/*
 * Carries datagrams between in-memory transports. Send checks outages, draws duplication, loss and
 * delay, and puts the surviving copies in the receiver's queue; Take drains that queue once the
 * clock reaches each arrival time. Datagrams are routed by transport id, while conditions and
 * outages are looked up by name. Every link draws from one seeded generator, so the order of Send
 * calls is part of what makes a run repeatable.
 */
#include "engine/net/MemoryRouter.h"

#include <cmath>
#include <stdexcept>

namespace Pellucor::Net {
namespace {

// Where Listen on port 0 starts looking: the usual range of ephemeral ports.
constexpr std::uint16_t kFirstFreePort = 49152;

// Both checks are phrased as what must hold and then negated, so NaN, which fails each comparison,
// is refused as well. An infinite delay is refused because its datagram would never arrive.
void Validate(const LinkConditions& conditions)
{
    auto isProbability = [](double p) { return p >= 0 && p <= 1; };
    if (!(conditions.latencySeconds >= 0) || !std::isfinite(conditions.latencySeconds) ||
        !(conditions.jitterSeconds >= 0) || !std::isfinite(conditions.jitterSeconds))
        throw std::invalid_argument("link latency and jitter must be finite and not negative");
    if (!isProbability(conditions.loss) || !isProbability(conditions.duplicate))
        throw std::invalid_argument("link loss and duplicate rates must lie in 0..1");
}

void ValidateInterval(double fromSeconds, double untilSeconds)
{
    // An infinite end is allowed and means the outage never lifts. Equal ends pass too and cut
    // nothing, because the interval is half-open.
    if (std::isnan(fromSeconds) || std::isnan(untilSeconds) || untilSeconds < fromSeconds)
        throw std::invalid_argument("an outage must end no earlier than it starts");
}

} // namespace

MemoryRouter::MemoryRouter(std::function<double()> now, std::uint64_t seed)
    : now_(std::move(now)), random_(seed)
{
    if (!now_)
        throw std::invalid_argument("a memory network needs a time source");
}

double MemoryRouter::Now()
{
    const double now = now_();
    // If the source reads 5 and then 3, the clock stays at 5. It starts at 0, so negative readings
    // give 0.
    if (now > lastNow_)
        lastNow_ = now;
    return lastNow_;
}

std::uint64_t MemoryRouter::Attach(const std::string& name)
{
    if (name.empty())
        throw std::invalid_argument("a memory transport needs a name");
    // Detached entries stay in the map but do not block their name. The check runs before an id is
    // taken, so a refused name changes nothing.
    for (const auto& [id, entry] : transports_)
        if (entry.attached && entry.name == name)
            throw std::invalid_argument("a memory transport named '" + name + "' already exists");
    // Ids start at 1 because 0 as a receiver means routing by port, and they are not reused, so an
    // old datagram cannot reach a successor of the same name.
    const std::uint64_t id = nextTransport_++;
    transports_[id] = {name, true};
    return id;
}

void MemoryRouter::Detach(std::uint64_t transport)
{
    Unbind(transport);
    inFlight_.erase(transport);
    // The name stays known: datagrams the transport sent last are still on their way, and a new
    // transport may take the name (a client that restarts).
    if (auto it = transports_.find(transport); it != transports_.end())
        it->second.attached = false;
}

bool MemoryRouter::Bind(std::uint64_t transport, std::uint16_t& port)
{
    if (port == 0) {
        // The candidate is 32 bits wide because a 16-bit one would wrap from 65535 to 0 and the
        // loop would not end.
        for (std::uint32_t candidate = kFirstFreePort; candidate <= 0xffff; ++candidate)
            if (!ports_.contains(static_cast<std::uint16_t>(candidate))) {
                port = static_cast<std::uint16_t>(candidate);
                break;
            }
        if (port == 0)
            return false;
    }
    // emplace leaves an existing entry alone, so the first owner keeps the port.
    return ports_.emplace(port, transport).second;
}

void MemoryRouter::Unbind(std::uint64_t transport)
{
    std::erase_if(ports_, [transport](const auto& entry) { return entry.second == transport; });
}

void MemoryRouter::Send(MemoryDatagram datagram)
{
    ++stats_.sent;
    // The port is resolved when sending, so a datagram in flight stays with the transport that was
    // listening then.
    if (datagram.to == 0) {
        auto port = ports_.find(datagram.port);
        if (port == ports_.end()) {
            ++stats_.unroutable;
            return;
        }
        datagram.to = port->second;
    }
    // The receiver must still be attached, but the sender only has to have been registered, as
    // NameOf throws for an unknown id.
    if (!IsAttached(datagram.to) || !transports_.contains(datagram.from)) {
        ++stats_.unroutable;
        return;
    }
    const std::string& fromName = NameOf(datagram.from);
    const std::string& toName = NameOf(datagram.to);
    const double now = Now();
    if (IsCut(fromName, toName, now)) {
        ++stats_.cut;
        return;
    }
    const LinkConditions& conditions = ConditionsFor(fromName, toName);
    // Draw order is part of the run: the duplicate decision, then per copy loss and delay.
    int copies = 1;
    if (Chance(conditions.duplicate)) {
        copies = 2;
        ++stats_.duplicated;
    }
    auto& queue = inFlight_[datagram.to];
    for (int copy = 0; copy < copies; ++copy) {
        if (Chance(conditions.loss)) {
            ++stats_.lost;
            continue;
        }
        double delay = conditions.latencySeconds;
        if (conditions.jitterSeconds > 0)
            delay += conditions.jitterSeconds * random_.NextDouble();
        // With latency 0.05, jitter 0.02 and a draw of 0.5, a datagram sent at 2.0 arrives at
        // 2.06.
        const InFlightKey key{now + delay, nextOrder_++};
        // Only the last copy may move the datagram; an earlier one must leave its data intact for
        // the next.
        if (copy + 1 < copies)
            queue.emplace(key, datagram);
        else
            queue.emplace(key, std::move(datagram));
    }
}

std::vector<MemoryDatagram> MemoryRouter::Take(std::uint64_t transport)
{
    std::vector<MemoryDatagram> arrived;
    auto queue = inFlight_.find(transport);
    if (queue == inFlight_.end())
        return arrived;
    const double now = Now();
    auto& pending = queue->second;
    // The queue is sorted by arrival and then by send order, so the first entry that is not due
    // ends the loop.
    while (!pending.empty() && pending.begin()->first.arrival <= now) {
        auto node = pending.extract(pending.begin());
        // An outage that began while the datagram was on its way swallows it too.
        if (IsCut(NameOf(node.mapped().from), NameOf(transport), node.key().arrival)) {
            ++stats_.cut;
            continue;
        }
        ++stats_.delivered;
        arrived.push_back(std::move(node.mapped()));
    }
    return arrived;
}

void MemoryRouter::SetDefaultConditions(const LinkConditions& conditions)
{
    // Validation comes first, so a throw leaves the old conditions in force. Datagrams already in
    // flight keep the arrival time they were given.
    Validate(conditions);
    defaultConditions_ = conditions;
}

void MemoryRouter::SetLinkConditions(const std::string& a, const std::string& b,
                                     const LinkConditions& conditions)
{
    Validate(conditions);
    linkConditions_[Link(a, b)] = conditions;
}

void MemoryRouter::CutLink(const std::string& a, const std::string& b, double fromSeconds,
                           double untilSeconds)
{
    ValidateInterval(fromSeconds, untilSeconds);
    // An empty second name marks an outage of a whole transport, so letting one through here would
    // cut far more than one link.
    if (a.empty() || b.empty())
        throw std::invalid_argument("a cut link needs both of its transports' names");
    outages_.push_back({a, b, fromSeconds, untilSeconds});
}

void MemoryRouter::FailTransport(const std::string& name)
{
    if (name.empty())
        throw std::invalid_argument("a failed transport needs its name");
    // This only records the name. The transport finds it in its next Poll and can still send until
    // then.
    failed_.insert(name);
}

void MemoryRouter::CutTransport(const std::string& name, double fromSeconds, double untilSeconds)
{
    ValidateInterval(fromSeconds, untilSeconds);
    if (name.empty())
        throw std::invalid_argument("a cut transport needs its name");
    outages_.push_back({name, {}, fromSeconds, untilSeconds});
}

MemoryRouter::NamePair MemoryRouter::Link(const std::string& a, const std::string& b)
{
    // Sorting the names gives both directions one key: (b, a) and (a, b) both become (a, b).
    return a < b ? NamePair{a, b} : NamePair{b, a};
}

const std::string& MemoryRouter::NameOf(std::uint64_t transport) const
{
    // Entries outlive Detach, so the names of departed senders still resolve.
    return transports_.at(transport).name;
}

bool MemoryRouter::IsAttached(std::uint64_t transport) const
{
    auto it = transports_.find(transport);
    return it != transports_.end() && it->second.attached;
}

const LinkConditions& MemoryRouter::ConditionsFor(const std::string& a, const std::string& b) const
{
    auto it = linkConditions_.find(Link(a, b));
    return it == linkConditions_.end() ? defaultConditions_ : it->second;
}

bool MemoryRouter::IsCut(const std::string& a, const std::string& b, double at) const
{
    for (const Outage& outage : outages_) {
        // An outage from 2 until 5 cuts at 2 and lets through at 5. Take passes the arrival time,
        // not the time of the poll, so late polling does not change the outcome.
        if (at < outage.from || at >= outage.until)
            continue;
        if (outage.b.empty() ? (outage.a == a || outage.a == b) : Link(outage.a, outage.b) == Link(a, b))
            return true;
    }
    return false;
}

bool MemoryRouter::Chance(double probability)
{
    // A zero rate uses up no random number, so switching a rate on or off shifts the draws that
    // follow it.
    if (probability <= 0)
        return false;
    return random_.NextDouble() < probability;
}

} // namespace Pellucor::Net
