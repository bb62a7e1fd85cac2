/*
 * Hands out in-memory transports that are all built on one shared router, and passes each link
 * setting on to that router unchanged. The network object keeps no link state of its own here, so
 * conditions, cuts and failures all meet in the router.
 */
#include "engine/net/MemoryNetwork.h"

namespace Pellucor::Net {

MemoryNetwork::MemoryNetwork(TimeSource now, std::uint64_t seed)
    : router_(std::make_shared<MemoryRouter>(std::move(now), seed))
{}

std::unique_ptr<MemoryTransport> MemoryNetwork::CreateTransport(std::string name, TransportOptions options)
{
    // Passes the shared pointer itself, not a new router, so transports from the same network can
    // reach one another by name.
    return std::make_unique<MemoryTransport>(router_, std::move(name), options);
}

void MemoryNetwork::SetDefaultConditions(const LinkConditions& conditions)
{
    router_->SetDefaultConditions(conditions);
}

void MemoryNetwork::SetLinkConditions(const std::string& a, const std::string& b,
                                      const LinkConditions& conditions)
{
    router_->SetLinkConditions(a, b, conditions);
}

void MemoryNetwork::CutLink(const std::string& a, const std::string& b, double fromSeconds,
                            double untilSeconds)
{
    router_->CutLink(a, b, fromSeconds, untilSeconds);
}

void MemoryNetwork::CutTransport(const std::string& name, double fromSeconds, double untilSeconds)
{
    router_->CutTransport(name, fromSeconds, untilSeconds);
}

void MemoryNetwork::FailTransport(const std::string& name)
{
    router_->FailTransport(name);
}

} // namespace Pellucor::Net
