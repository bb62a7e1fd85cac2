#pragma once

#include "engine/net/MemoryRouter.h"
#include "engine/net/MemoryTransport.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Pellucor::Net {

/// An in-memory network for tests: every transport of one test on one virtual clock.
///
/// Nothing moves unless the time source says time has passed; the same seed and the same calls give
/// the same run. Transports are known by name, and a listener by its port alone. Conditions apply per
/// link (both directions) or network-wide; an outage cuts a link, or every link of a transport, in
/// both directions for an interval.
class MemoryNetwork
{
public:
    using TimeSource = std::function<double()>;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    /// `now` gives seconds of virtual time; it is read whenever a transport polls or sends.
    MemoryNetwork(TimeSource now, std::uint64_t seed);

    /// A transport on this network. Throws std::invalid_argument when `name` is empty or in use.
    /// Either the network or the transport may be destroyed first.
    std::unique_ptr<MemoryTransport> CreateTransport(std::string name, TransportOptions options = {});

    void SetDefaultConditions(const LinkConditions& conditions);
    /// Overrides the default for the link between the transports named `a` and `b`.
    void SetLinkConditions(const std::string& a, const std::string& b, const LinkConditions& conditions);
    /// Nothing crosses between `a` and `b` during [fromSeconds, untilSeconds) of virtual time.
    void CutLink(const std::string& a, const std::string& b, double fromSeconds,
                 double untilSeconds = kForever);
    /// Nothing reaches or leaves `name` during [fromSeconds, untilSeconds).
    void CutTransport(const std::string& name, double fromSeconds, double untilSeconds = kForever);
    /// The socket of the transport named `name` goes, as when its device loses it: the transport's
    /// next Poll reports Failed and it carries nothing more; its peers hear silence.
    void FailTransport(const std::string& name);

    double Now() const { return router_->Now(); }
    const MemoryNetworkStats& Stats() const { return router_->Stats(); }

private:
    std::shared_ptr<MemoryRouter> router_;
};

} // namespace Pellucor::Net
