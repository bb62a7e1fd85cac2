#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Pellucor {

/// The browser's way back to the client: a small HTTP listener on 127.0.0.1, on a free port, that
/// takes the sign-in page's redirect. It is polled once a frame, so it needs no event loop of its own
/// and never blocks. Only GET "/" with the expected state is taken; anything else is answered 400 and
/// ignored, so another program on the machine cannot end or steer the sign-in.
class LoopbackRedirect
{
public:
    /// A request line and headers longer than this are refused.
    static constexpr std::size_t kMaxRequestBytes = 16 * 1024;
    /// Connections held at once; older ones are dropped.
    static constexpr std::size_t kMaxOpen = 16;

    LoopbackRedirect();
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    /// Starts listening; false when no loopback port could be had.
    bool Listen();
    std::uint16_t Port() const;
    /// "http://127.0.0.1:PORT".
    std::string RedirectUri() const;

    /// Accepts and reads what has arrived; returns the decoded query of the first redirect whose
    /// "state" equals `state`.
    std::optional<std::map<std::string, std::string>> Poll(const std::string& state);

private:
    struct Pending
    {
        std::unique_ptr<QTcpSocket> socket;
        std::string received;
    };
    static void Answer(QTcpSocket& socket, int status, const std::string& text);

    std::unique_ptr<QTcpServer> server_;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<QTcpSocket>> closing_;
};

} // namespace Pellucor
