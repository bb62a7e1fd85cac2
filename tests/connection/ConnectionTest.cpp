#include "support/TestPeers.h"

#include <gtest/gtest.h>

#include "connection/ConnectionPayload.h"
#include "engine/net/Serialize.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

PeerOptions Server()
{
    PeerOptions o;
    o.role = MultiplayerRole::Server;
    o.arguments = {"pellucor-server", "--port", "7777"};
    return o;
}
PeerOptions Client(const std::string& guid)
{
    PeerOptions o;
    o.gameId = guid;
    return o;
}

/// A server and two signed-in clients in the match, both seated.
struct Match : ::testing::Test
{
    TestNetwork net;
    TestPeer& server = net.AddPeer("server", Server());
    TestPeer& alice = net.AddPeer("alice", Client("guid-alice"));
    TestPeer& bob = net.AddPeer("bob", Client("guid-bob"));

    bool Connected(TestPeer& p)
    {
        return p.connection->CurrentState().Name() == std::string("ClientConnectedState");
    }
    /// Both players join a listening server; `listening` runs once it listens, before they connect.
    void JoinBoth(const std::string& bobSessionId = "ps-bob", const std::function<void()>& listening = {})
    {
        ASSERT_TRUE(net.RunUntil(
            [&] { return server.connection->CurrentState().Name() == std::string("ServerListeningState"); },
            5));
        if (listening)
            listening();
        // Players start from a signed-in screen, not while the client is still booting.
        ASSERT_TRUE(net.RunUntil(
            [&] {
                return alice.app->Scenes().ActiveName() == "AuthMenu" &&
                       bob.app->Scenes().ActiveName() == "AuthMenu";
            },
            5));
        alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
        bob.connection->StartClient("127.0.0.1", 7777, bobSessionId);
        ASSERT_TRUE(net.RunUntil([&] { return Connected(alice) && Connected(bob); }, 5));
        net.Run(0.5);
    }
    TestPlayer* PlayerOf(TestPeer& peer)
    {
        auto* object = peer.Network().LocalPlayerObject();
        return object ? object->Object().GetComponent<TestPlayer>() : nullptr;
    }
    NetworkedGameState* ClockOf(TestPeer& peer)
    {
        auto* scene = peer.app->Scenes().Active();
        auto* o = scene ? scene->Find("GameState") : nullptr;
        return o ? o->GetComponent<NetworkedGameState>() : nullptr;
    }
};

/// Connections made straight on the network by someone else's program: they connect and never ask
/// to join, except one that asks as a stranger would. Their transport answers as any would.
struct Strangers
{
    explicit Strangers(TestNetwork& net)
        : net(net), transport(net.Memory().CreateTransport("strangers", {.maxPeers = 100000}))
    {
        net.onTick = [this] { Tick(); };
    }
    ~Strangers() { net.onTick = nullptr; }

    void Connect(int count)
    {
        for (int i = 0; i < count; ++i) {
            Net::PeerId peer = 0;
            transport->Connect("127.0.0.1", 7777, peer);
        }
    }
    void Tick()
    {
        if (perSecond > 0 && net.Now() >= nextConnect) {
            Connect(1);
            nextConnect = net.Now() + 1.0 / perSecond;
        }
        std::vector<Net::TransportEvent> events;
        transport->Poll(events);
        for (const Net::TransportEvent& e : events) {
            using Type = Net::TransportEvent::Type;
            if (e.type == Type::Connected) {
                connectedAt[e.peer] = net.Now();
                if (!request.empty() && asker == 0) {
                    asker = e.peer;
                    transport->Send(asker, Net::Delivery::Reliable, request);
                }
            } else if (e.type == Type::Disconnected && connectedAt.count(e.peer)) {
                longestHeld = std::max(longestHeld, net.Now() - connectedAt[e.peer]);
                connectedAt.erase(e.peer);
                ++dropped;
                askerDropped = askerDropped || e.peer == asker;
            } else if (e.type == Type::Data && e.peer == asker) {
                Net::Reader reader(e.data);
                if (reader.U8() == 3)
                    reason = reader.Utf8();
            }
        }
        transport->Flush();
    }
    /// The next connection to be made asks to join with this payload.
    void Ask(const ConnectionPayload& payload)
    {
        Net::Writer w;
        w.U8(1);
        w.Blob(payload.ToBytes());
        request = w.Bytes();
        asker = 0;
        Connect(1);
    }

    TestNetwork& net;
    std::unique_ptr<Net::MemoryTransport> transport;
    double perSecond = 0, nextConnect = 0;
    std::map<Net::PeerId, double> connectedAt;
    double longestHeld = 0;
    int dropped = 0;
    std::vector<std::uint8_t> request;
    Net::PeerId asker = 0;
    bool askerDropped = false;
    std::string reason;
};

} // namespace

TEST_F(Match, StrangersWhoNeverAskToJoinCannotKeepThePlayersOutOfTheirSeats)
{
    Strangers strangers(net);
    const Net::NetworkSettings settings;
    JoinBoth("ps-bob", [&] {
        // One connection that never asks to join is dropped at the deadline.
        strangers.Connect(1);
        net.Run(settings.approvalDeadlineSeconds + 0.5);
        EXPECT_EQ(strangers.dropped, 1);
        EXPECT_NEAR(strangers.longestHeld, settings.approvalDeadlineSeconds, 0.1);
        // Before the players come, strangers take every connection the server has, and keep coming.
        strangers.Connect(static_cast<int>(settings.serverMaxPeers) + 8);
        strangers.perSecond = 20;
        net.Run(1);
    });
    if (HasFatalFailure())
        return;
    EXPECT_GT(strangers.dropped, 0);
    EXPECT_EQ(server.Network().ConnectedClientsIds().size(), 2u);
    auto* match = server.app->Scenes().Active()->Find("Match")->GetComponent<TestMatch>();
    match->seatsFilled = true;

    // Alice's program stands still for longer than the server waits for her: her connection is
    // gone from the server before her try gets through.
    const double outage = settings.serverTimeoutSeconds + 2;
    const double cut = net.Now();
    net.Memory().CutTransport(alice.TransportName(), cut, cut + outage);
    net.Memory().CutTransport("alice/2", cut, cut + outage);
    ASSERT_TRUE(net.RunUntil([&] { return server.Network().ConnectedClientsIds().size() == 1; }, outage));
    // A stranger who asks properly, while her seat waits for her, is refused.
    strangers.Ask({PELLUCOR_VERSION, "guid-carol", "ps-carol"});
    ASSERT_TRUE(net.RunUntil([&] { return strangers.askerDropped; }, 5));
    EXPECT_EQ(strangers.reason, EncodeConnectStatus(ConnectStatus::ServerFull));

    ASSERT_TRUE(net.RunUntil([&] { return Connected(alice) && PlayerOf(alice); }, 30));
    net.Run(0.5);
    EXPECT_EQ(PlayerOf(alice)->reconnectOwnerCalls, 1);
    EXPECT_EQ(alice.reconnectPanels, 0);
    EXPECT_TRUE(Connected(bob));
    EXPECT_EQ(server.connection->ServerListening().Registry().size(), 2u) << "no stranger took a seat";
    EXPECT_LE(strangers.longestHeld, settings.approvalDeadlineSeconds + 0.1)
        << "a connection that never asks is dropped";
    EXPECT_GT(strangers.dropped, static_cast<int>(settings.serverMaxPeers));
}

TEST_F(Match, ClientsAreApprovedSeatedAndFollowTheServerIntoTheMatch)
{
    JoinBoth();
    EXPECT_EQ(alice.app->Scenes().ActiveName(), "PvpScene");
    ASSERT_NE(PlayerOf(alice), nullptr);
    ASSERT_NE(PlayerOf(bob), nullptr);
    EXPECT_EQ(PlayerOf(alice)->PlayerGuid.Value().value, "guid-alice");
    EXPECT_EQ(server.connection->ServerListening().Registry().size(), 2u);
    EXPECT_TRUE(server.app->Log().Contains("[Server] Starting match!"));
    EXPECT_EQ(alice.events, (std::vector<ConnectStatus>{ConnectStatus::Connecting, ConnectStatus::Success}));
    // The rejoin record is written, the session id in protected storage.
    EXPECT_EQ(alice.Store().GetString("Rejoin_Ip"), "127.0.0.1");
    EXPECT_EQ(alice.Store().GetInt("Rejoin_Port"), 7777);
    EXPECT_EQ(alice.Store().Secrets().GetString("Rejoin_playerSessionId"), "ps-alice");
    EXPECT_FALSE(alice.Store().Settings().HasKey("Rejoin_playerSessionId"));
    EXPECT_EQ(alice.app->Log().Count("Changed connection state"), 2);
    EXPECT_FALSE(server.app->Log().Contains("ps-alice")) << "a session id is a credential";
}

TEST_F(Match, ApprovalRefusesInOrder)
{
    JoinBoth();
    auto& listening = server.connection->ServerListening();
    const auto refusal = [&](const std::string& payload) {
        Net::ConnectionApprovalRequest request{99, std::vector<std::uint8_t>(payload.begin(), payload.end())};
        Net::ConnectionApprovalResponse response;
        listening.ApprovalCheck(request, response);
        return response.approved ? std::string("approved") : response.reason;
    };
    // Two seats are taken: a third client is full before its version or GUID is looked at.
    EXPECT_EQ(refusal(R"({"applicationVersion":"old","playerGuid":"x","playerSessionId":""})"),
              "\"ServerFull\"");
    EXPECT_EQ(refusal(std::string(1081, 'x')), "PayloadTooLarge");
    EXPECT_EQ(refusal(""), "EmptyPayload");
    EXPECT_EQ(refusal("{not json"), "InvalidPayloadJson");

    using View = ServerListeningState::PayloadView;
    server.entry->MaxPlayers = 3; // look past the seat count
    EXPECT_EQ(listening.GetConnectStatus(View{"old", "guid-alice", "ps-alice"}),
              ConnectStatus::IncompatibleVersions);
    EXPECT_EQ(listening.GetConnectStatus(View{PELLUCOR_VERSION, "guid-alice", "ps-alice"}),
              ConnectStatus::Reconnecting);
    EXPECT_EQ(listening.GetConnectStatus(View{PELLUCOR_VERSION, "guid-alice", "ps-other"}),
              ConnectStatus::ServerFull);
    EXPECT_EQ(listening.GetConnectStatus(View{PELLUCOR_VERSION, "guid-carol", ""}), ConnectStatus::Success);
    // A payload of exactly the limit is read (and here fails only as JSON).
    EXPECT_EQ(refusal(std::string(1080, 'x')), "InvalidPayloadJson");
}

TEST_F(Match, ADroppedClientReconnectsAfterAnOutageAndGetsItsSeatBack)
{
    JoinBoth();
    TestPlayer* before = PlayerOf(alice);
    ASSERT_NE(before, nullptr);
    // Long enough for the client to time out, short enough for its first attempt to find the server,
    // which still holds the old connection and hands the seat over from it.
    const Net::NetworkSettings timeouts;
    net.Memory().CutLink(alice.TransportName(), server.TransportName(), net.Now(),
                         net.Now() + timeouts.clientTimeoutSeconds + 0.5);
    ASSERT_TRUE(net.RunUntil(
        [&] { return alice.connection->CurrentState().Name() == std::string("ClientReconnectingState"); },
        timeouts.clientTimeoutSeconds + 5));
    EXPECT_TRUE(alice.overlayUp);
    ASSERT_TRUE(net.RunUntil([&] { return Connected(alice) && PlayerOf(alice); }, 20));
    net.Run(0.5);
    TestPlayer* after = PlayerOf(alice);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->reconnectOwnerCalls, 1);
    EXPECT_EQ(after->PlayerGuid.Value().value, "guid-alice");
    EXPECT_FALSE(alice.overlayUp);
    EXPECT_EQ(alice.reconnectPanels, 0);
    // The match runs on: a program that ends after this reconnect still finds its way back to the seat.
    EXPECT_EQ(alice.Store().GetString("Rejoin_Ip"), "127.0.0.1")
        << "the rejoin record outlives the reconnect";
    EXPECT_EQ(alice.Store().GetInt("Rejoin_Port"), 7777);
    EXPECT_TRUE(alice.Store().HasKey("Rejoin_playerSessionId"));
    EXPECT_EQ(server.connection->ServerListening().Registry().size(), 2u);
    EXPECT_TRUE(server.app->Log().Contains("RECONNECT CASE"));
    EXPECT_TRUE(Connected(bob));
}

TEST_F(Match, APlayerBackBeforeTheServerNoticedTheDropTakesItsSeatFromTheDeadConnection)
{
    JoinBoth();
    // Alice's program dies without a word and starts again at once, as the same player.
    net.Memory().CutTransport(alice.TransportName(), net.Now());
    TestPeer& again = net.AddPeer("alice-again", Client("guid-alice"));
    ASSERT_TRUE(net.RunUntil([&] { return again.app->Scenes().ActiveName() == "AuthMenu"; }, 5));
    again.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    ASSERT_TRUE(net.RunUntil([&] { return Connected(again) && PlayerOf(again); }, 5))
        << "the seat is free for her before the old connection's time-out";
    net.Run(0.5);
    EXPECT_EQ(PlayerOf(again)->reconnectOwnerCalls, 1);
    EXPECT_EQ(PlayerOf(again)->PlayerGuid.Value().value, "guid-alice");
    EXPECT_EQ(server.connection->ServerListening().Registry().size(), 2u) << "no third seat";
    EXPECT_EQ(server.Network().ConnectedClientsIds().size(), 2u);
    EXPECT_TRUE(Connected(bob));
    // Someone else's session with her id is still a stranger.
    using View = ServerListeningState::PayloadView;
    EXPECT_EQ(
        server.connection->ServerListening().GetConnectStatus(View{PELLUCOR_VERSION, "guid-alice", "ps-x"}),
        ConnectStatus::ServerFull);
}

TEST_F(Match, AReconnectThatCannotReachTheServerMakesTwoTriesOfTenSecondsThenShowsThePanel)
{
    JoinBoth();
    net.Memory().CutLink(alice.TransportName(), server.TransportName(), net.Now());
    net.Memory().CutTransport("alice/2", 0);
    net.Memory().CutTransport("alice/3", 0);
    net.Memory().CutTransport("alice/4", 0);
    // Each try is a client start, which makes a transport; each ends with the routine's failure line.
    std::vector<double> starts, ends;
    double dropped = -1, panel = -1;
    int transports = alice.transportsMade;
    const auto reconnecting = [&] {
        return alice.connection->CurrentState().Name() == std::string("ClientReconnectingState");
    };
    const double limit = net.Now() + 60;
    while (net.Now() < limit && panel < 0) {
        net.Tick(1.0 / 60.0);
        if (dropped < 0 && reconnecting())
            dropped = net.Now();
        if (alice.transportsMade != transports) {
            transports = alice.transportsMade;
            starts.push_back(net.Now());
        }
        while (static_cast<int>(ends.size()) < alice.app->Log().Count("failed (timeout 10s)"))
            ends.push_back(net.Now());
        if (alice.reconnectPanels > 0)
            panel = net.Now();
    }
    ASSERT_GE(dropped, 0);
    ASSERT_GE(panel, 0) << "the reconnect panel came";
    ASSERT_EQ(starts.size(), 2u) << "two tries";
    ASSERT_EQ(ends.size(), 2u) << "both ran their whole time";
    constexpr double kFrames = 3.0 / 60.0;
    EXPECT_NEAR(starts[0] - dropped, 1.0, kFrames);
    EXPECT_NEAR(ends[0] - starts[0], 10.0, kFrames);
    EXPECT_NEAR(starts[1] - ends[0], 5.0, kFrames);
    EXPECT_NEAR(ends[1] - starts[1], 10.0, kFrames);
    EXPECT_NEAR(panel, ends[1], kFrames);
    EXPECT_TRUE(alice.app->Log().Contains("Semua percobaan reconnect otomatis gagal"));
    EXPECT_FALSE(alice.overlayUp) << "the player is never left under the loading overlay";
    EXPECT_EQ(alice.connection->CurrentState().Name(), std::string("OfflineState"));
    EXPECT_EQ(alice.events.back(), ConnectStatus::Undefined) << "a status the start-up component ignores";
    // Only the offline state accepts a new start, which the panel's button makes.
    alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    EXPECT_EQ(alice.connection->CurrentState().Name(), std::string("ClientConnectingState"));
}

TEST_F(Match, ATryThatFindsTheServerAgainAfterAFailedOneGetsTheSeatBack)
{
    JoinBoth();
    // The server stays out of reach through the first try and comes back during the pause after it.
    const double outage = Net::NetworkSettings{}.clientTimeoutSeconds + 1 + 10 + 2;
    net.Memory().CutTransport(server.TransportName(), net.Now(), net.Now() + outage);
    ASSERT_TRUE(net.RunUntil([&] { return !Connected(alice); }, 10));
    ASSERT_TRUE(net.RunUntil([&] { return Connected(alice) && Connected(bob) && PlayerOf(alice); }, 40));
    EXPECT_EQ(alice.transportsMade, 3) << "the first connection and two tries";
    EXPECT_EQ(alice.app->Log().Count("failed (timeout 10s)"), 1);
    EXPECT_EQ(alice.reconnectPanels, 0);
    EXPECT_FALSE(alice.overlayUp);
    net.Run(0.5);
    EXPECT_EQ(PlayerOf(alice)->reconnectOwnerCalls, 1);
    EXPECT_EQ(server.connection->ServerListening().Registry().size(), 2u);
}

TEST_F(Match, ALostSocketTakesEachPeerOffline)
{
    JoinBoth();
    // A player in the match: offline, with the panel to come back by.
    const std::size_t bobEvents = bob.events.size();
    net.Memory().FailTransport(bob.TransportName());
    net.Run(0.1);
    EXPECT_EQ(bob.connection->CurrentState().Name(), std::string("OfflineState"));
    EXPECT_FALSE(bob.Network().IsListening());
    EXPECT_EQ(bob.events.size(), bobEvents) << "no event";
    EXPECT_EQ(bob.reconnectPanels, 1);
    EXPECT_TRUE(bob.app->Log().Contains("socket failed"));

    // A player whose reconnect loses its socket: the panel in place of the loading overlay.
    net.Memory().FailTransport("alice/2");
    net.Memory().CutLink(alice.TransportName(), server.TransportName(), net.Now());
    ASSERT_TRUE(net.RunUntil([&] { return alice.transportsMade == 2; }, 10));
    net.Run(0.1);
    EXPECT_EQ(alice.connection->CurrentState().Name(), std::string("OfflineState"));
    EXPECT_FALSE(alice.overlayUp);
    EXPECT_EQ(alice.reconnectPanels, 1);

    // The server.
    net.Memory().FailTransport(server.TransportName());
    net.Run(0.1);
    EXPECT_EQ(server.connection->CurrentState().Name(), std::string("OfflineState"));
    EXPECT_FALSE(server.Network().IsListening());
}

TEST_F(Match, StartClientIsIgnoredWhileConnectedAndWorksAfterAShutdown)
{
    JoinBoth();
    alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    EXPECT_TRUE(Connected(alice));
    alice.connection->RequestShutdown();
    EXPECT_EQ(alice.events.back(), ConnectStatus::UserRequestedDisconnect);
    net.Run(1);
    alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    EXPECT_TRUE(net.RunUntil([&] { return Connected(alice); }, 5));
}

TEST_F(Match, TheMatchClockRunsOutExtendsOnceAndEndsTheSessionForEveryone)
{
    JoinBoth();
    auto* serverClock = ClockOf(server);
    ASSERT_NE(serverClock, nullptr);
    ASSERT_NE(ClockOf(alice), nullptr);
    const UiLabel& shown = ClockOf(alice)->matchClock;
    net.Run(1.0, 0.25);
    EXPECT_LE(serverClock->matchCountdown.Value(), 2999u);
    // The player sees the server's time left, as minutes and seconds, on the label the view reads.
    EXPECT_TRUE(shown.Shown());
    EXPECT_EQ(shown.TextUtf8(), NetworkedGameState::FormatClock(serverClock->matchCountdown.Value()));
    EXPECT_EQ(shown.TextUtf8().substr(0, 3), "49:");
    EXPECT_EQ(alice.app->Service<UiRoot>()->Find(std::string_view("matchClock")), &shown);
    EXPECT_FALSE(serverClock->matchClock.Shown()) << "the server shows no clock of its own";
    net.Run(2998.0, 0.25);
    EXPECT_EQ(ClockOf(alice)->matchCountdown.Value(), 0u);
    EXPECT_FALSE(serverClock->MatchEndedByClock()) << "players are connected: the clock runs on for 1500 s";
    net.Run(1499.0, 0.25);
    EXPECT_FALSE(serverClock->MatchEndedByClock());
    EXPECT_EQ(shown.TextUtf8(), "00:00") << "the extension shows no time left";
    net.Run(2.0, 0.25);
    EXPECT_TRUE(serverClock->MatchEndedByClock());
    EXPECT_TRUE(alice.connection->MatchEnded);
    EXPECT_EQ(server.app->Singletons().Get<MatchAuthority>() ? 1 : 0, 1);
    net.Run(41.0, 0.25);
    EXPECT_TRUE(server.app->QuitRequested());
    EXPECT_EQ(server.app->ExitCode(), 0);
    net.Run(1.0, 0.05);
    // The ended-session reason reached the clients before the server went: no reconnect, no panel.
    EXPECT_EQ(alice.Network().DisconnectReason(), EncodeConnectStatus(ConnectStatus::ServerEndedSession));
    EXPECT_TRUE(Connected(alice));
    EXPECT_EQ(alice.reconnectPanels, 0);
    EXPECT_FALSE(alice.overlayUp);

    // A new connection clears the ended flag, so the next match can reconnect again.
    alice.connection->RequestShutdown();
    alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    EXPECT_FALSE(alice.connection->MatchEnded);
}

TEST_F(Match, AServerThatEveryoneLeftEndsTheMatchAfterFiveMinutes)
{
    JoinBoth();
    alice.connection->RequestShutdown();
    bob.connection->RequestShutdown();
    net.Run(299, 0.25);
    EXPECT_FALSE(server.app->QuitRequested());
    net.Run(2, 0.25);
    EXPECT_TRUE(server.app->QuitRequested());
    EXPECT_TRUE(server.app->Log().Contains("All clients have disconnected. Shutting down."));
}

TEST_F(Match, AClientBackWithinTheIdleWindowKeepsTheServerUp)
{
    JoinBoth();
    alice.connection->RequestShutdown();
    bob.connection->RequestShutdown();
    net.Run(100, 0.25);
    alice.connection->StartClient("127.0.0.1", 7777, "ps-alice");
    net.Run(250, 0.25);
    EXPECT_FALSE(server.app->QuitRequested());
    EXPECT_TRUE(Connected(alice));
}

TEST(MatchClockText, ShowsMinutesAndSeconds)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {3000, "50:00"}, {2999, "49:59"}, {61, "01:01"}, {59, "00:59"}, {0, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(NetworkedGameState::FormatClock(seconds), text) << seconds;
}

TEST_F(Match, AConnectedClientSendsItsSessionIdAsAHandshakeOnlyWhenItHasOne)
{
    std::vector<std::string> handshakes;
    // bob has no session id. The game's server ignores the message; a handler here only watches what
    // arrives.
    JoinBoth("", [&] {
        server.Network().RegisterNamedMessageHandler("Handshake", [&](Net::ClientId, Net::Reader& reader) {
            Net::FixedString128 text;
            Net::Read(reader, text);
            handshakes.push_back(text.value.toStdString());
        });
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(handshakes, std::vector<std::string>{"ps-alice"});
}
