#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pellucor {

/// One UDP socket on a free local port. `received` is raised on the main loop in `EarlyUpdate`.
class DatagramSocket
{
public:
    virtual ~DatagramSocket() = default;
    /// `host` is a name or an address; a name that does not resolve drops the datagram and raises
    /// `failed`.
    virtual void SendTo(const std::string& host, std::uint16_t port, const std::string& bytes) = 0;

    /// The bytes, and the sender's address and port.
    Signal<const std::string&, const std::string&, std::uint16_t> received;
    Signal<const std::string&> failed;
};

/// The App's UDP: the latency probe's pings.
class Datagrams : public AppService
{
public:
    virtual std::unique_ptr<DatagramSocket> Open() = 0;
};

} // namespace Pellucor
