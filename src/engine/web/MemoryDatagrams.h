#pragma once

#include "engine/web/Datagrams.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Pellucor {

/// UDP for a test: a handler plays every remote host. A reply it gives arrives `delaySeconds` of the
/// App's real time after the datagram was sent (the whole round trip), in `EarlyUpdate`.
class MemoryDatagrams : public Datagrams
{
public:
    struct Sent
    {
        std::string host;
        std::uint16_t port = 0;
        std::string bytes;
    };
    /// The reply to one datagram, or none (the remote host stays silent).
    using Handler = std::function<std::optional<std::string>(const Sent&)>;

    /// Makes one and registers it as the App's `Datagrams`.
    static MemoryDatagrams& Install(App& app);

    explicit MemoryDatagrams(App& app, Handler handler = {});

    std::unique_ptr<DatagramSocket> Open() override;
    void EarlyUpdate() override;

    Handler handler;
    double delaySeconds = 0.03;
    /// Host names that do not resolve: a datagram to one fails.
    std::set<std::string> unresolvable;

    /// Every datagram sent, in order.
    const std::vector<Sent>& SentDatagrams() const { return sent_; }
    /// Sockets open now.
    std::size_t OpenSockets() const { return sockets_.size(); }

private:
    class Socket;
    struct Arrival
    {
        Socket* socket = nullptr;
        double dueAt = 0;
        bool failure = false;
        Datagram datagram;
        std::string error;
    };
    friend class Socket;
    void Forget(Socket* socket);

    App& app_;
    std::vector<Sent> sent_;
    std::vector<Socket*> sockets_;
    std::vector<Arrival> arrivals_;
    std::vector<Arrival> delivering_;
};

} // namespace Pellucor
