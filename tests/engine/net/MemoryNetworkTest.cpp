/*
 * Runs transports against each other over a simulated network, on a clock that moves only when a
 * test steps it. `Sim` owns that clock, the network and the named endpoints, and logs what each
 * endpoint's poll returns. A typical test sets the link conditions, adds endpoints, connects them
 * with `Join`, sends numbered messages, runs for some simulated seconds and then reads the logs.
 * No real time is waited for, so long time-outs cost little, and chance comes from the seed, so a
 * run can be repeated exactly.
 */
#include "engine/net/MemoryNetwork.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <numeric>
#include <optional>
#include <set>

using namespace Pellucor::Net;

namespace {

using Type = TransportEvent::Type;

// About 16.7 ms. Logged times fall on frame boundaries, which is why the checks on times below
// allow for a few frames.
constexpr double kFrame = 1.0 / 60.0;
constexpr std::uint16_t kPort = 7777;

// Puts the number into the first four bytes, lowest byte first, and fills the rest with padding.
// For example 300 becomes 2c 01 00 00 and then four bytes of ab. `size` must be at least 4.
std::vector<std::uint8_t> Numbered(std::uint32_t number, std::size_t size = 8)
{
    std::vector<std::uint8_t> bytes(size, 0xab);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return bytes;
}

// Reverses `Numbered` and ignores the padding. Missing bytes count as zero, so an event without
// data reads as 0.
std::uint32_t NumberOf(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t number = 0;
    for (int i = 0; i < 4 && i < static_cast<int>(bytes.size()); ++i)
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return number;
}

// The numbers from 0 to `count` - 1. Comparing a received list with this catches a gap, a repeat
// and a wrong order in one check.
std::vector<std::uint32_t> Sequence(std::uint32_t count)
{
    std::vector<std::uint32_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0u);
    return numbers;
}

/// Transports on one virtual clock, polled and flushed once a frame as an App would, with every
/// event kept along with the time it was seen.
class Sim
{
public:
    struct Timed
    {
        // The simulated time of the poll that returned the event, not the time at which it was
        // sent.
        double time;
        TransportEvent event;
    };

    // The network reads the time through `this`, so a `Sim` has to stay where it was built.
    explicit Sim(std::uint64_t seed) : network([this] { return now; }, seed) {}

    // The reference points to the transport itself, which the endpoint holds by pointer, so it
    // stays good while more endpoints are added. It ends with `Remove`.
    MemoryTransport& Add(const std::string& name, TransportOptions options = {})
    {
        endpoints_.push_back({name, network.CreateTransport(name, options), {}});
        return *endpoints_.back().transport;
    }
    MemoryTransport& operator[](const std::string& name) { return *Find(name).transport; }
    // Destroys the transport but keeps the endpoint and its log, so a test can still read what was
    // seen before. The index operator must not be used for that name afterwards.
    void Remove(const std::string& name) { Find(name).transport.reset(); }

    // All transports poll before the first one flushes. What an endpoint flushes in this frame is
    // therefore seen by the others in a later step at the earliest, whatever their order in the
    // list.
    void Step()
    {
        now += kFrame;
        for (Endpoint& endpoint : endpoints_) {
            if (!endpoint.transport)
                continue;
            std::vector<TransportEvent> events;
            endpoint.transport->Poll(events);
            for (TransportEvent& event : events)
                endpoint.log.push_back({now, std::move(event)});
        }
        for (Endpoint& endpoint : endpoints_)
            if (endpoint.transport)
                endpoint.transport->Flush();
    }
    // The half frame absorbs rounding in the summed clock: `Run(1)` makes 60 steps, where a plain
    // comparison with `end` could make a 61st.
    void Run(double seconds)
    {
        const double end = now + seconds;
        while (now + kFrame / 2 < end)
            Step();
    }
    // Checks the condition before the first step, so it may return without moving the clock, and
    // once more at the end, so that a condition met by the last step still counts.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds)
    {
        const double end = now + maxSeconds;
        while (!done() && now < end)
            Step();
        return done();
    }

    const std::vector<Timed>& Log(const std::string& name) { return Find(name).log; }
    // Counts since the endpoint was added, not since the last call; a test that wants the
    // difference has to remember the earlier value.
    int Count(const std::string& name, Type type)
    {
        int count = 0;
        for (const Timed& timed : Log(name))
            count += timed.event.type == type ? 1 : 0;
        return count;
    }
    std::optional<double> FirstTime(const std::string& name, Type type)
    {
        for (const Timed& timed : Log(name))
            if (timed.event.type == type)
                return timed.time;
        return std::nullopt;
    }
    // Keeps the order of arrival and any repeats, which the tests rely on to detect both.
    std::vector<std::uint32_t> Received(const std::string& name, Delivery delivery)
    {
        std::vector<std::uint32_t> numbers;
        for (const Timed& timed : Log(name))
            if (timed.event.type == Type::Data && timed.event.delivery == delivery)
                numbers.push_back(NumberOf(timed.event.data));
        return numbers;
    }

    double now = 0;
    // Declared after `now`, which its clock reads, and before the endpoints, so the transports are
    // destroyed while the network still exists.
    MemoryNetwork network;

private:
    struct Endpoint
    {
        std::string name;
        std::unique_ptr<MemoryTransport> transport;
        std::vector<Timed> log;
    };
    Endpoint& Find(const std::string& name)
    {
        for (Endpoint& endpoint : endpoints_)
            if (endpoint.name == name)
                return endpoint;
        // A mistyped name ends the test here instead of passing as an endpoint with an empty log.
        throw std::invalid_argument("no endpoint " + name);
    }
    std::deque<Endpoint> endpoints_;
};

struct Joined
{
    PeerId atClient = 0; ///< the client's number for the server
    PeerId atServer = 0; ///< the server's number for the client
};

// Connects one client that has not connected before and waits up to ten simulated seconds for both
// sides to report it. The first call for a server also makes it listen; a local port of 0 is the
// sign that it does not do so yet.
Joined Join(Sim& sim, const std::string& server, const std::string& client)
{
    if (sim[server].LocalPort() == 0)
        EXPECT_TRUE(sim[server].Listen("0.0.0.0", kPort));
    // Other clients may have joined earlier, so the server is expected to report one connection
    // more than now, not exactly one.
    const int before = sim.Count(server, Type::Connected);
    Joined joined;
    EXPECT_TRUE(sim[client].Connect(server, kPort, joined.atClient));
    EXPECT_TRUE(sim.RunUntil(
        [&] {
            return sim.Count(client, Type::Connected) == 1 &&
                   sim.Count(server, Type::Connected) == before + 1;
        },
        10));
    // Each match overwrites the one before, which leaves the number of the newest connection: this
    // client's.
    for (const auto& timed : sim.Log(server))
        if (timed.event.type == Type::Connected)
            joined.atServer = timed.event.peer;
    return joined;
}

TEST(MemoryNetwork, ReliableMessagesArriveOnceAndInOrderThroughLossAndDuplicates)
{
    Sim sim(21);
    sim.network.SetDefaultConditions(
        {.latencySeconds = 0.03, .jitterSeconds = 0.04, .loss = 0.3, .duplicate = 0.3});
    MemoryTransport& server = sim.Add("server");
    MemoryTransport& client = sim.Add("client");
    const Joined joined = Join(sim, "server", "client");

    constexpr std::uint32_t kCount = 300;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(client.Send(joined.atClient, Delivery::Reliable, Numbered(i)));
        ASSERT_TRUE(server.Send(joined.atServer, Delivery::Reliable, Numbered(i)));
        // Three messages share a frame, so the 300 go out over 100 frames, and several are under
        // way at once.
        if (i % 3 == 2)
            sim.Step();
    }
    ASSERT_TRUE(sim.RunUntil(
        [&] {
            return sim.Received("server", Delivery::Reliable).size() >= kCount &&
                   sim.Received("client", Delivery::Reliable).size() >= kCount;
        },
        60));
    sim.Run(3); // late copies still in flight must not show up twice

    EXPECT_EQ(sim.Received("server", Delivery::Reliable), Sequence(kCount));
    EXPECT_EQ(sim.Received("client", Delivery::Reliable), Sequence(kCount));
    EXPECT_EQ(sim.Count("server", Type::Disconnected) + sim.Count("client", Type::Disconnected), 0);
    // Shows that the bad conditions really took effect; over a perfect link the checks above would
    // prove little.
    EXPECT_GT(sim.network.Stats().lost, 100u);
    EXPECT_GT(sim.network.Stats().duplicated, 100u);
}

TEST(MemoryNetwork, UnreliableMessagesMayBeLostDuplicatedOrReordered)
{
    Sim sim(5);
    // The jitter of 50 ms spans three frames, and one message is sent per frame, so a later
    // message can overtake an earlier one.
    sim.network.SetLinkConditions(
        "server", "client", {.latencySeconds = 0.02, .jitterSeconds = 0.05, .loss = 0.2, .duplicate = 0.2});
    sim.Add("server");
    MemoryTransport& client = sim.Add("client");
    const Joined joined = Join(sim, "server", "client");

    constexpr std::uint32_t kCount = 400;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(client.Send(joined.atClient, Delivery::Unreliable, Numbered(i)));
        sim.Step();
    }
    sim.Run(1);

    const std::vector<std::uint32_t> received = sim.Received("server", Delivery::Unreliable);
    const std::set<std::uint32_t> distinct(received.begin(), received.end());
    EXPECT_LT(distinct.size(), kCount) << "some are lost";
    // With a loss of 0.2 about 320 of the 400 are expected, so the bound of 300 leaves some room.
    EXPECT_GT(distinct.size(), kCount * 3 / 4) << "most arrive";
    EXPECT_GT(received.size(), distinct.size()) << "some arrive twice";
    EXPECT_FALSE(std::is_sorted(received.begin(), received.end())) << "some overtake others";
    // The set is sorted, so its last element is the largest number received.
    EXPECT_LT(*distinct.rbegin(), kCount) << "nothing is made up";
}

struct OutageCase
{
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    bool wholeTransport; ///< cut every link of the client, not just the one to the server
    double seconds;
    bool drops;
};

class Outage : public ::testing::TestWithParam<OutageCase>
{};

// The cut starts one simulated second after joining and lasts as long as the case says. A short
// one must leave the connection usable; a long one must end it on both sides, each at the time set
// by its own options.
TEST_P(Outage, DropsEachSideAfterItsOwnTimeoutOrHeals)
{
    const OutageCase& c = GetParam();
    Sim sim(3);
    sim.network.SetDefaultConditions({.latencySeconds = 0.02});
    // The server gives up first, so the seat is free by the time the client comes back.
    MemoryTransport& server = sim.Add("server", {.timeoutSeconds = 3});
    MemoryTransport& client = sim.Add("client", {.timeoutSeconds = 6});
    const Joined joined = Join(sim, "server", "client");

    // Both sides keep talking, as a match does, so each has just heard the other when the cut begins.
    const double start = sim.now + 1;
    if (c.wholeTransport)
        sim.network.CutTransport("client", start, start + c.seconds);
    else
        sim.network.CutLink("server", "client", start, start + c.seconds);
    // Caps the length at 4 s so that the endless cut also comes to an end here. For both dropping
    // cases the loop runs until 10 s after the cut begins, well past the client's 6 s.
    const double end = start + std::min(c.seconds, 4.0) + 6;
    while (sim.now < end) {
        // The results are ignored on purpose: once a side has dropped the connection, it refuses
        // to send.
        client.Send(joined.atClient, Delivery::Unreliable, Numbered(1));
        server.Send(joined.atServer, Delivery::Unreliable, Numbered(2));
        sim.Step();
    }

    const std::optional<double> serverDrop = sim.FirstTime("server", Type::Disconnected);
    const std::optional<double> clientDrop = sim.FirstTime("client", Type::Disconnected);
    if (!c.drops) {
        EXPECT_FALSE(serverDrop);
        EXPECT_FALSE(clientDrop);
        // Proves that the healed connection still carries messages, not merely that nobody
        // reported a drop.
        ASSERT_TRUE(client.Send(joined.atClient, Delivery::Reliable, Numbered(77)));
        EXPECT_TRUE(sim.RunUntil([&] { return sim.Received("server", Delivery::Reliable).size() == 1; }, 5));
        EXPECT_EQ(sim.Received("server", Delivery::Reliable), std::vector<std::uint32_t>{77});
        return;
    }
    ASSERT_TRUE(serverDrop);
    ASSERT_TRUE(clientDrop);
    EXPECT_NEAR(*serverDrop - start, 3.0, 0.1);
    // In the case of 4 s the link is back before the client's limit, but the server gave up at 3 s
    // and no longer answers. The client therefore still counts its full 6 s from the start of the
    // cut.
    EXPECT_NEAR(*clientDrop - start, 6.0, 0.1);
    EXPECT_FALSE(client.Send(joined.atClient, Delivery::Reliable, Numbered(0)));
}

// 2.5 s is below both limits of 3 and 6 s, while 4 s lies between them and so is beyond the
// server's alone. Each length is tried as a cut of one link or of the whole client.
INSTANTIATE_TEST_SUITE_P(
    MemoryNetwork, Outage,
    ::testing::Values(OutageCase{"LinkCutShorterThanBothTimeoutsHeals", false, 2.5, false},
                      OutageCase{"TransportCutShorterThanBothTimeoutsHeals", true, 2.5, false},
                      OutageCase{"LinkCutBeyondTheServersTimeoutDropsBoth", false, 4.0, true},
                      OutageCase{"TransportCutForGoodDropsBoth", true, MemoryNetwork::kForever, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryNetwork, ConnectThatNobodyAnswersFailsAfterTheConnectTimeoutNotTheSilenceLimit)
{
    struct Case
    {
        const char* name;
        bool listenerFull;
    };
    for (const Case& c :
         {Case{"nobody listens on the port", false}, Case{"the listener has no free seat", true}}) {
        SCOPED_TRACE(c.name);
        Sim sim(9);
        sim.Add("server", {.maxPeers = 1});
        sim.Add("first");
        // The two limits differ so that the result tells them apart: giving up after 3 s and not
        // after 2 s shows that the connect limit governs an attempt nobody answers.
        MemoryTransport& late = sim.Add("late", {.timeoutSeconds = 2, .connectTimeoutSeconds = 3});
        // `Join` is also what makes the server listen, so without it nobody is on the port; with
        // it the first client takes the one seat.
        if (c.listenerFull)
            Join(sim, "server", "first");

        PeerId peer = 0;
        ASSERT_TRUE(late.Connect("server", kPort, peer));
        const double start = sim.now;
        sim.Run(5);

        EXPECT_EQ(sim.Count("late", Type::Connected), 0);
        // A failed attempt is reported as `Disconnected` without a `Connected` before it.
        const std::optional<double> failed = sim.FirstTime("late", Type::Disconnected);
        ASSERT_TRUE(failed);
        EXPECT_NEAR(*failed - start, 3.0, 2 * kFrame);
        EXPECT_EQ(sim.Count("server", Type::Connected), c.listenerFull ? 1 : 0);
        EXPECT_EQ(sim.Count("server", Type::Disconnected), 0);
    }
}

enum class Closer
{
    ClientDisconnects,
    ServerDisconnects,
    ServerShutsDown
};

TEST(MemoryNetwork, GracefulCloseDeliversWhatWasQueuedThenBothSidesSeeDisconnected)
{
    struct Case
    {
        const char* name;
        Closer closer;
    };
    for (const Case& c : {Case{"client disconnects", Closer::ClientDisconnects},
                          Case{"server disconnects", Closer::ServerDisconnects},
                          Case{"server shuts down", Closer::ServerShutsDown}}) {
        SCOPED_TRACE(c.name);
        Sim sim(13);
        sim.network.SetDefaultConditions(
            {.latencySeconds = 0.03, .jitterSeconds = 0.01, .loss = 0.2, .duplicate = 0.1});
        MemoryTransport& server = sim.Add("server");
        MemoryTransport& client = sim.Add("client");
        const Joined joined = Join(sim, "server", "client");

        // Two of the three cases close from the server's side and differ merely in the call used,
        // so one flag is enough to choose both roles.
        const bool clientCloses = c.closer == Closer::ClientDisconnects;
        MemoryTransport& closing = clientCloses ? client : server;
        const PeerId closingPeer = clientCloses ? joined.atClient : joined.atServer;
        const std::string closer = clientCloses ? "client" : "server";
        const std::string other = clientCloses ? "server" : "client";
        for (std::uint32_t i = 0; i < 20; ++i)
            ASSERT_TRUE(closing.Send(closingPeer, Delivery::Reliable, Numbered(i)));
        if (c.closer == Closer::ServerShutsDown)
            server.Shutdown();
        else
            closing.Disconnect(closingPeer);
        // Closing takes effect for new messages at once, while the 20 already queued still have to
        // arrive. Number 99 must therefore not appear in the list checked below.
        EXPECT_FALSE(closing.Send(closingPeer, Delivery::Reliable, Numbered(99)));
        const double closedAt = sim.now;
        // Leaves time for messages and the closing itself to be repeated, since a fifth of the
        // traffic is lost.
        sim.Run(8);

        EXPECT_EQ(sim.Received(other, Delivery::Reliable), Sequence(20));
        ASSERT_FALSE(sim.Log(other).empty());
        EXPECT_EQ(sim.Log(other).back().event.type, Type::Disconnected) << "after the last message";
        EXPECT_EQ(sim.Count(other, Type::Disconnected), 1);
        EXPECT_EQ(sim.Count(closer, Type::Disconnected), 1);
        // Answered, not timed out.
        EXPECT_LT(*sim.FirstTime(closer, Type::Disconnected) - closedAt, TransportOptions{}.timeoutSeconds);

        // After a shutdown the port is given up as well, so a newcomer gets no answer. Its limits
        // of 1 s let the attempt fail within the 2 s run.
        if (c.closer == Closer::ServerShutsDown) {
            EXPECT_EQ(server.LocalPort(), 0);
            MemoryTransport& late = sim.Add("late", {.timeoutSeconds = 1, .connectTimeoutSeconds = 1});
            PeerId peer = 0;
            ASSERT_TRUE(late.Connect("server", kPort, peer));
            sim.Run(2);
            EXPECT_EQ(sim.Count("late", Type::Connected), 0);
            EXPECT_EQ(sim.Count("late", Type::Disconnected), 1);
        }
    }
}

TEST(MemoryNetwork, DestroyedTransportIsAProcessThatQuit)
{
    Sim sim(4);
    sim.network.SetDefaultConditions({.latencySeconds = 0.02});
    sim.Add("server", {.timeoutSeconds = 5});
    sim.Add("client");
    Join(sim, "server", "client");

    const double quitAt = sim.now;
    // No `Disconnect` comes first. The server's own limit is 5 s, so a drop within 0.1 s can only
    // come from the destruction itself.
    sim.Remove("client");
    sim.Run(1);

    const std::optional<double> dropped = sim.FirstTime("server", Type::Disconnected);
    ASSERT_TRUE(dropped);
    EXPECT_LT(*dropped - quitAt, 0.1) << "told at once, not left to time out";
    // The name is free again, as for a client that restarts.
    EXPECT_NO_THROW(sim.network.CreateTransport("client"));
    // The server's transport still exists, and two transports may not share a name.
    EXPECT_THROW(sim.network.CreateTransport("server"), std::invalid_argument);
}

// Plays a fixed exchange over a poor link and writes one text line per event, the server's first
// and then the client's. Times are included, so two runs match only if the events also came in the
// same frames.
std::string Trace(std::uint64_t seed)
{
    Sim sim(seed);
    sim.network.SetDefaultConditions(
        {.latencySeconds = 0.02, .jitterSeconds = 0.03, .loss = 0.25, .duplicate = 0.25});
    MemoryTransport& server = sim.Add("server");
    MemoryTransport& client = sim.Add("client");
    const Joined joined = Join(sim, "server", "client");
    for (std::uint32_t i = 0; i < 100; ++i) {
        client.Send(joined.atClient, Delivery::Unreliable, Numbered(i));
        server.Send(joined.atServer, Delivery::Reliable, Numbered(i));
        sim.Step();
    }
    sim.Run(2);
    std::string trace;
    for (const std::string name : {"server", "client"})
        for (const auto& timed : sim.Log(name)) {
            char line[96];
            std::snprintf(line, sizeof line, "%.6f %s %d %u %u\n", timed.time, name.c_str(),
                          static_cast<int>(timed.event.type), timed.event.peer, NumberOf(timed.event.data));
            trace += line;
        }
    return trace;
}

TEST(MemoryNetwork, SameSeedGivesTheSameRun)
{
    const std::string first = Trace(77);
    EXPECT_EQ(first, Trace(77));
    // A different seed has to change the outcome; otherwise the match above could hold without the
    // seed being used at all.
    EXPECT_NE(first, Trace(78));
}

TEST(MemoryNetwork, OversizedMessagesAreRefusedOnSendAndDroppedOnReceipt)
{
    Sim sim(1);
    MemoryTransport& server = sim.Add("server", {.maxMessageBytes = 100});
    MemoryTransport& client = sim.Add("client", {.maxMessageBytes = 1000});
    const Joined joined = Join(sim, "server", "client");

    // One byte over the server's limit of 100 is refused for both kinds of delivery; the message
    // of exactly 100 bytes further down is accepted.
    for (Delivery delivery : {Delivery::Reliable, Delivery::Unreliable})
        EXPECT_FALSE(server.Send(joined.atServer, delivery, std::vector<std::uint8_t>(101)));
    EXPECT_FALSE(server.Send(joined.atServer + 100, Delivery::Reliable, Numbered(1))) << "unknown peer";
    EXPECT_TRUE(server.Send(joined.atServer, Delivery::Reliable, Numbered(1, 100)));
    // Within the client's limit but beyond the server's.
    EXPECT_TRUE(client.Send(joined.atClient, Delivery::Unreliable, Numbered(2, 500)));
    // The client may send these 600 bytes, but the server drops them on arrival. Number 4 must
    // still come through, so a dropped reliable message neither blocks those behind it nor ends
    // the connection.
    EXPECT_TRUE(client.Send(joined.atClient, Delivery::Reliable, Numbered(3, 600)));
    EXPECT_TRUE(client.Send(joined.atClient, Delivery::Reliable, Numbered(4, 10)));
    sim.Run(1);

    EXPECT_EQ(sim.Received("client", Delivery::Reliable), std::vector<std::uint32_t>{1});
    EXPECT_EQ(sim.Received("server", Delivery::Reliable), std::vector<std::uint32_t>{4});
    EXPECT_TRUE(sim.Received("server", Delivery::Unreliable).empty());
    EXPECT_EQ(sim.Count("server", Type::Disconnected), 0);
}

TEST(MemoryNetwork, RoundTripFollowsTheLinksLatency)
{
    Sim sim(2);
    sim.network.SetDefaultConditions({.latencySeconds = 0.05});
    sim.Add("server");
    MemoryTransport& client = sim.Add("client");
    const Joined joined = Join(sim, "server", "client");
    // One simulated second of reliable traffic gives the client round trips to measure.
    for (int i = 0; i < 60; ++i) {
        client.Send(joined.atClient, Delivery::Reliable, Numbered(i));
        sim.Step();
    }
    // Two one-way trips, plus up to a frame on each side before the poll that answers or reads.
    EXPECT_GE(client.RoundTripMs(joined.atClient), 100u);
    // Twice 50 ms of latency makes 100 ms, and a frame of at most 17 ms on each side brings the
    // upper bound to 134 ms.
    EXPECT_LE(client.RoundTripMs(joined.atClient), 100u + 2 * 17);
    // A peer number that is not in use gives 0 rather than an error.
    EXPECT_EQ(client.RoundTripMs(joined.atClient + 100), 0u);
}

} // namespace
