#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pellucor {

/// One datagram that arrived.
struct Datagram
{
    std::string bytes;
    /// The sender's address and port.
    std::string host;
    std::uint16_t port = 0;
    /// When it arrived, in seconds on the socket's `Now()` clock: a round trip is measured to the
    /// datagram, not to the frame that hands it over.
    double arrivedAt = 0;
};

/// One UDP socket on a free local port. `received` and `failed` are raised on the main loop in
/// `EarlyUpdate`.
class DatagramSocket
{
public:
    virtual ~DatagramSocket() = default;
    /// `host` is a name or an address; a name that does not resolve drops the datagram and raises
    /// `failed`.
    virtual void SendTo(const std::string& host, std::uint16_t port, const std::string& bytes) = 0;
    /// Seconds on a steady clock of the socket's own: the App's real time for the memory socket, a
    /// monotonic clock for a real one. Only differences mean anything.
    virtual double Now() const = 0;

    Signal<const Datagram&> received;
    /// Why a send failed, said without the host, so that it may be logged.
    Signal<const std::string&> failed;
};

/// The App's UDP: the latency probe's pings.
class Datagrams : public AppService
{
public:
    virtual std::unique_ptr<DatagramSocket> Open() = 0;
};

} // namespace Pellucor
