/*
 * Measures the round trip to the configured beacon with one UDP datagram and writes it, in whole
 * milliseconds, through the caller's reference. The socket's handlers only record the first
 * arrival or error; the routine waits for either or for the timeout, then decides the result. The
 * caller's integer must outlive the routine.
 */
#include "online/cloud/TransportLatency.h"

#include "engine/device/ConfigResource.h"
#include "engine/web/Datagrams.h"
#include "online/cloud/CloudSettings.h"

#include <cmath>
#include <memory>
#include <optional>

namespace Pellucor {

std::string TransportLatency::GameLiftBeaconEndpoint(App& app)
{
    const auto* config = app.Service<ConfigResource>();
    return config ? config->Get(CloudSettings::kPingHost) : std::string();
}

Routine TransportLatency::StartPingAsync(App& app, int timeoutMs, int& milliseconds)
{
    // Set first, so each exit without a timely answer leaves the timeout as the result.
    milliseconds = timeoutMs;
    const std::string host = GameLiftBeaconEndpoint(app);
    const auto* config = app.Service<ConfigResource>();
    const std::uint16_t port = config ? CloudSettings::PingPort(*config) : BeaconPort;
    auto* udp = app.Service<Datagrams>();
    if (host.empty() || !udp) {
        app.Log().Error(std::string("Error during ping test: ") +
                        (udp ? "no ping endpoint is configured" : "no UDP on this peer"));
        co_return;
    }

    struct Outcome
    {
        std::optional<double> arrivedAt;
        std::optional<std::string> error;
    };
    auto outcome = std::make_shared<Outcome>();
    std::unique_ptr<DatagramSocket> socket = udp->Open();
    socket->received.Connect([outcome, port](const Datagram& datagram) {
        // Any content, but only from the beacon's port: a stray datagram says nothing about the trip.
        if (datagram.port == port && !outcome->arrivedAt)
            outcome->arrivedAt = datagram.arrivedAt;
    });
    socket->failed.Connect([outcome](const std::string& error) {
        if (!outcome->error)
            outcome->error = error;
    });
    const double sentAt = socket->Now();
    const double timeout = std::max(0, timeoutMs) / 1000.0;
    socket->SendTo(host, port, "ping");
    DatagramSocket& probe = *socket;
    co_await WaitUntil{[&probe, outcome, sentAt, timeout] {
        return outcome->arrivedAt || outcome->error || probe.Now() - sentAt >= timeout;
    }};

    // Judged by the arrival time, not by when the wait noticed it, so an answer that came in time
    // still counts if the routine resumes late. The small addition absorbs rounding: 29.9999999 ms
    // gives 30, while 29.9 gives 29.
    if (outcome->arrivedAt && *outcome->arrivedAt - sentAt <= timeout)
        milliseconds = static_cast<int>(std::floor((*outcome->arrivedAt - sentAt) * 1000.0 + 1e-6));
    else if (outcome->error && !outcome->arrivedAt)
        app.Log().Error("Error during ping test: " + *outcome->error);
    // The socket closes here; an answer still on its way is dropped with it.
}

} // namespace Pellucor
