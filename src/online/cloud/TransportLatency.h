#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <string>

namespace Pellucor {

/// The round trip by UDP to the ping beacon of the region where game sessions are placed, which the
/// ranked search reports as that region's latency.
class TransportLatency
{
public:
    static constexpr std::uint16_t BeaconPort = 7770;

    /// The beacon's host (setting PING_HOST); empty when none is configured.
    static std::string GameLiftBeaconEndpoint(App& app);

    /// Sends "ping" to the beacon and sets `milliseconds` to the whole milliseconds until any answer
    /// from the beacon's port, or to exactly `timeoutMs` when none comes in time or anything fails (the
    /// failure is logged). `milliseconds` must outlive the routine; awaited from a routine:
    ///
    ///     int rtt = 0;
    ///     co_await TransportLatency::StartPingAsync(app, 200, rtt);
    static Routine StartPingAsync(App& app, int timeoutMs, int& milliseconds);
};

} // namespace Pellucor
