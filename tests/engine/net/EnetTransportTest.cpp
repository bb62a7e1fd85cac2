#include "engine/net/EnetTransport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <numeric>

using namespace Pellucor::Net;

// Real sockets on 127.0.0.1. The loops are bounded by a count of polls, never by time: on loopback a
// datagram is waiting for its receiver by the time the sender's Flush returns.
namespace {

using Type = TransportEvent::Type;

/// How long a wait on real sockets may take. A count of polls would be over in a blink on an idle
/// machine and too short for a peer's handshake on a loaded one.
constexpr std::chrono::seconds kPollBudget{10};

struct Endpoint
{
    explicit Endpoint(TransportOptions options = {}) : transport(options) {}
    EnetTransport transport;
    std::vector<TransportEvent> events;

    int Count(Type type) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [type](const TransportEvent& e) { return e.type == type; }));
    }
    std::vector<std::vector<std::uint8_t>> Received(Delivery delivery) const
    {
        std::vector<std::vector<std::uint8_t>> messages;
        for (const TransportEvent& e : events)
            if (e.type == Type::Data && e.delivery == delivery)
                messages.push_back(e.data);
        return messages;
    }
    PeerId LastConnected() const
    {
        PeerId peer = 0;
        for (const TransportEvent& e : events)
            if (e.type == Type::Connected)
                peer = e.peer;
        return peer;
    }
};

bool PollUntil(std::initializer_list<Endpoint*> endpoints, const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + kPollBudget;
    while (std::chrono::steady_clock::now() < until) {
        for (Endpoint* endpoint : endpoints) {
            endpoint->transport.Poll(endpoint->events);
            endpoint->transport.Flush();
        }
        if (done())
            return true;
    }
    return false;
}

std::vector<std::uint8_t> Numbered(std::uint32_t number)
{
    return {static_cast<std::uint8_t>(number), 1, 2, 3};
}

std::vector<std::vector<std::uint8_t>> Numbers(std::uint32_t count)
{
    std::vector<std::vector<std::uint8_t>> messages;
    for (std::uint32_t i = 0; i < count; ++i)
        messages.push_back(Numbered(i));
    return messages;
}

/// Closes every connection of `endpoints` the way a program should before it quits, so that no
/// destructor waits for a peer that nobody polls.
void CloseAll(std::initializer_list<Endpoint*> endpoints)
{
    for (Endpoint* endpoint : endpoints)
        endpoint->transport.Shutdown();
    EXPECT_TRUE(PollUntil(endpoints, [&] {
        return std::all_of(endpoints.begin(), endpoints.end(), [](Endpoint* e) {
            return e->Count(Type::Disconnected) >= e->Count(Type::Connected);
        });
    }));
}

/// A server on a free loopback port and one client connected to it.
struct Pair
{
    explicit Pair(TransportOptions serverOptions = {}, TransportOptions clientOptions = {})
        : server(serverOptions), client(clientOptions)
    {
        EXPECT_TRUE(server.transport.Listen("127.0.0.1", 0));
        port = server.transport.LocalPort();
        EXPECT_NE(port, 0);
        EXPECT_TRUE(client.transport.Connect("127.0.0.1", port, atClient));
        EXPECT_TRUE(PollUntil({&server, &client}, [&] {
            return server.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1;
        }));
        atServer = server.LastConnected();
    }
    ~Pair() { CloseAll({&server, &client}); }
    Endpoint server;
    Endpoint client;
    std::uint16_t port = 0;
    PeerId atClient = 0;
    PeerId atServer = 0;
};

TEST(EnetTransport, ExchangesReliableAndUnreliableMessagesOnLoopback)
{
    Pair pair;
    Endpoint byName;
    PeerId byNameAtClient = 0;
    ASSERT_TRUE(byName.transport.Connect("localhost", pair.port, byNameAtClient));
    ASSERT_TRUE(PollUntil({&pair.server, &byName}, [&] {
        return byName.Count(Type::Connected) == 1 && pair.server.Count(Type::Connected) == 2;
    }));
    const PeerId byNameAtServer = pair.server.LastConnected();
    ASSERT_NE(byNameAtServer, pair.atServer);

    constexpr std::uint32_t kCount = 200;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(pair.client.transport.Send(pair.atClient, Delivery::Reliable, Numbered(i)));
        ASSERT_TRUE(pair.server.transport.Send(pair.atServer, Delivery::Reliable, Numbered(i)));
    }
    ASSERT_TRUE(PollUntil({&pair.server, &pair.client}, [&] {
        return pair.server.Received(Delivery::Reliable).size() >= kCount &&
               pair.client.Received(Delivery::Reliable).size() >= kCount;
    }));
    EXPECT_EQ(pair.server.Received(Delivery::Reliable), Numbers(kCount));
    EXPECT_EQ(pair.client.Received(Delivery::Reliable), Numbers(kCount));
    for (const TransportEvent& e : pair.server.events)
        if (e.type == Type::Data)
            EXPECT_EQ(e.peer, pair.atServer);

    // Even loopback may drop an unreliable datagram, so one goes out with every poll until one lands.
    const std::vector<std::uint8_t> tick = {9, 9};
    ASSERT_TRUE(PollUntil({&pair.server, &byName}, [&] {
        EXPECT_TRUE(byName.transport.Send(byNameAtClient, Delivery::Unreliable, tick));
        return !pair.server.Received(Delivery::Unreliable).empty();
    }));
    const TransportEvent& last = pair.server.events.back();
    EXPECT_EQ(last.peer, byNameAtServer);
    EXPECT_EQ(last.data, tick);
    EXPECT_GT(pair.server.transport.RoundTripMs(pair.atServer), 0u);
    EXPECT_EQ(pair.server.transport.RoundTripMs(byNameAtServer + 100), 0u);
    CloseAll({&pair.server, &pair.client, &byName});
}

TEST(EnetTransport, GracefulCloseDeliversQueuedMessagesFirst)
{
    for (const bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown ? "server shuts down" : "client disconnects");
        Pair pair;
        Endpoint& closer = shutdown ? pair.server : pair.client;
        Endpoint& other = shutdown ? pair.client : pair.server;
        const PeerId closingPeer = shutdown ? pair.atServer : pair.atClient;

        for (std::uint32_t i = 0; i < 50; ++i)
            ASSERT_TRUE(closer.transport.Send(closingPeer, Delivery::Reliable, Numbered(i)));
        if (shutdown)
            closer.transport.Shutdown();
        else
            closer.transport.Disconnect(closingPeer);
        EXPECT_FALSE(closer.transport.Send(closingPeer, Delivery::Reliable, Numbered(99)));
        ASSERT_TRUE(PollUntil({&pair.server, &pair.client}, [&] {
            return closer.Count(Type::Disconnected) == 1 && other.Count(Type::Disconnected) == 1;
        }));

        EXPECT_EQ(other.Received(Delivery::Reliable), Numbers(50));
        EXPECT_EQ(other.events.back().type, Type::Disconnected);
        if (shutdown) {
            // The socket is given back once the last peer has gone.
            EXPECT_EQ(pair.server.transport.LocalPort(), 0);
            EnetTransport next;
            EXPECT_TRUE(next.Listen("127.0.0.1", pair.port));
        }
    }
}

TEST(EnetTransport, ListenOnATakenPortFails)
{
    EnetTransport first;
    ASSERT_TRUE(first.Listen("127.0.0.1", 0));
    EnetTransport second;
    EXPECT_FALSE(second.Listen("127.0.0.1", first.LocalPort()));
    EXPECT_FALSE(second.Listen("0.0.0.0", first.LocalPort()));
    EXPECT_EQ(second.LocalPort(), 0);
    EXPECT_FALSE(first.Listen("127.0.0.1", 0)) << "already listening";
}

TEST(EnetTransport, OversizedMessagesAreRefusedOnSendAndDroppedOnReceipt)
{
    Pair pair({.maxMessageBytes = 256}, {.maxMessageBytes = 4096});
    EXPECT_FALSE(
        pair.server.transport.Send(pair.atServer, Delivery::Reliable, std::vector<std::uint8_t>(257)));
    EXPECT_FALSE(
        pair.server.transport.Send(pair.atServer, Delivery::Unreliable, std::vector<std::uint8_t>(257)));

    // One datagram, within the client's limit and beyond the server's.
    ASSERT_TRUE(
        pair.client.transport.Send(pair.atClient, Delivery::Unreliable, std::vector<std::uint8_t>(1000, 5)));
    pair.client.transport.Flush();
    ASSERT_TRUE(pair.client.transport.Send(pair.atClient, Delivery::Reliable, Numbered(1)));
    ASSERT_TRUE(PollUntil({&pair.server, &pair.client},
                          [&] { return !pair.server.Received(Delivery::Reliable).empty(); }));

    EXPECT_EQ(pair.server.Received(Delivery::Reliable), std::vector<std::vector<std::uint8_t>>{Numbered(1)});
    EXPECT_TRUE(pair.server.Received(Delivery::Unreliable).empty());
    EXPECT_EQ(pair.server.Count(Type::Disconnected), 0);
}

TEST(EnetTransport, AConnectionOutlastsAnOwnerWhoseLoopStandsStill)
{
    // As a phone that builds the match screen on a loaded machine: its loop stops for several of
    // the connection's time-outs while the server goes on polling and sending.
    // Time-outs well above the keeper's 0.2 s, so that a loaded machine that is late to run it does
    // not drop a connection the keeper would have held.
    const TransportOptions quick{.timeoutSeconds = 2};
    Pair pair(quick, quick);
    ASSERT_TRUE(pair.server.transport.Send(pair.atServer, Delivery::Reliable, Numbered(7)));
    // The one wait on the clock here: standing still is a span of time. Only the server is polled.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
    while (std::chrono::steady_clock::now() < until) {
        pair.server.transport.Poll(pair.server.events);
        pair.server.transport.Flush();
    }
    EXPECT_EQ(pair.server.Count(Type::Disconnected), 0) << "the server still hears the client";

    // The client's loop comes back to its connection and to what was sent meanwhile.
    ASSERT_TRUE(PollUntil({&pair.server, &pair.client},
                          [&] { return !pair.client.Received(Delivery::Reliable).empty(); }));
    EXPECT_EQ(pair.client.Received(Delivery::Reliable), std::vector<std::vector<std::uint8_t>>{Numbered(7)});
    EXPECT_EQ(pair.client.Count(Type::Disconnected), 0);
    EXPECT_EQ(pair.server.Count(Type::Disconnected), 0);
}

/// The descriptor of this process's socket bound to UDP `port`; -1 when there is none.
int SocketOnPort(std::uint16_t port)
{
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int type = 0;
        socklen_t typeLength = sizeof type;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
            getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 && type == SOCK_DGRAM)
            return fd;
    }
    return -1;
}

TEST(EnetTransport, ASocketThatIsGoneEndsTheTransportWithOneFailure)
{
    Endpoint server;
    Endpoint client;
    ASSERT_TRUE(server.transport.Listen("127.0.0.1", 0));
    const std::uint16_t port = server.transport.LocalPort();
    PeerId atClient = 0;
    ASSERT_TRUE(client.transport.Connect("127.0.0.1", port, atClient));
    ASSERT_TRUE(PollUntil({&server, &client}, [&] { return server.Count(Type::Connected) == 1; }));
    const PeerId atServer = server.LastConnected();

    // The socket goes as it does when the system takes it away: the descriptor no longer names one.
    const int fd = SocketOnPort(port);
    ASSERT_GE(fd, 0);
    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devNull, 0);
    ASSERT_EQ(::dup2(devNull, fd), fd);
    ::close(devNull);

    ASSERT_TRUE(PollUntil({&server}, [&] { return server.Count(Type::Failed) > 0; }));
    for (int i = 0; i < 100; ++i)
        server.transport.Poll(server.events);
    EXPECT_EQ(server.Count(Type::Failed), 1) << "said once";
    EXPECT_EQ(server.events.back().type, Type::Failed) << "and nothing after it";
    EXPECT_FALSE(server.transport.Send(atServer, Delivery::Reliable, Numbered(1)));
    PeerId another = 0;
    EXPECT_FALSE(server.transport.Connect("127.0.0.1", port, another));
    server.transport.Shutdown();
    EXPECT_EQ(server.transport.LocalPort(), 0);
}

} // namespace
