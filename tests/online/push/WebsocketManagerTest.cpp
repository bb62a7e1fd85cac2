// The push channel against a web-socket server the test plays, with the session of a signed-in
// player whose backend is a table of routes.
#include "online/push/WebsocketManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/web/MemoryWebSockets.h"
#include "online/push/PushLobby.h"
#include "online/support/BackendFixture.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::BackendFixture;

/// Stands in for the lobby: writes down what the channel handed it.
class FakeLobby : public Component, public PushLobby
{
public:
    std::vector<std::string> rooms;
    std::vector<std::string> servers;
    void StatusPvPRoom(const JsonNode& room) override { rooms.push_back(room["code"].Text()); }
    void CallbackPvpData(const JsonNode& data) override
    {
        servers.push_back(data["ip"].Text() + ":" + data["port"].Text());
    }

protected:
    void Awake() override { GetApp().Singletons().Set<PushLobby>(this, Life()); }
    void OnDestroy() override { GetApp().Singletons().ClearIf<PushLobby>(this); }
};

// The constructor leaves the channel unconnected, so a test can pass its own address and tokens or
// call Connect() for those of the signed-in session. The channel's timers run on the App's virtual
// time, which moves only inside f.Run, so waits of a minute cost no real time.
struct PushTest : ::testing::Test
{
    PushTest()
    {
        f.SignedIn();
        f.app->Log().SetCapture(true);
        // The in-memory sockets go in before the channel component exists, so every connection it
        // opens is one the test can inspect.
        sockets = &MemoryWebSockets::Install(*f.app);
        channel = &f.app->Scenes().Persistent().AddObject("Push").AddComponent<WebsocketManager>();
        // The new token differs from the one SignedIn() sets, so a later address shows whether the
        // refresh came first. Without this route the fixture would answer the refresh with 404.
        f.Answer("auth/refresh", 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
        f.Run(0.1);
    }
    void Connect()
    {
        channel->ConnectServer(f.session->APIWss, f.session->uid, f.session->AccesToken,
                               f.session->RefreshToken);
        f.Run(0.1);
    }
    FakeLobby& OpenLobby()
    {
        return f.app->Scenes().Persistent().AddObject("Lobby").AddComponent<FakeLobby>();
    }
    void Push(const std::string& text)
    {
        // Last() is the newest socket, so after a reconnect pushes come over the replacement. The
        // short run lets the channel handle the message before the caller checks anything.
        sockets->Last().Send(text);
        f.Run(0.1);
    }

    // Declared first, so it is built before the constructor body uses it. The App inside it owns
    // what the two pointers below refer to.
    BackendFixture f;
    MemoryWebSockets* sockets = nullptr;
    WebsocketManager* channel = nullptr;
};

TEST_F(PushTest, TheAddressCarriesTheUserAndBothTokensEncoded)
{
    // Each value holds characters with a meaning in a query. Left as it is, the & in the user id
    // would end userId at "uid 1" and add a parameter admin=1; encoded, it stays one value,
    // uid%201%26admin%3D1.
    channel->ConnectServer("wss://push.test/ws?userId=", "uid 1&admin=1", "acc+ess/tok=en", "ref&resh");
    f.Run(0.1);
    EXPECT_EQ("wss://push.test/"
              "ws?userId=uid%201%26admin%3D1&accessToken=acc%2Bess%2Ftok%3Den&refreshToken=ref%26resh",
              sockets->Last().Url());
    EXPECT_TRUE(channel->Connected());
    EXPECT_TRUE(f.app->Log().Contains("Connection open!"));
    EXPECT_EQ(std::string::npos, f.LogText().find("acc+ess/tok=en"));
}

TEST_F(PushTest, PushesReachTheSessionAndTheLobbyAndBadOnesChangeNothing)
{
    Connect();
    Push(R"({"type":"deposit","data":{"currentBalanceShop":42.5}})");
    EXPECT_EQ(42.5, f.session->balanceUSDT);

    // The socket count is compared as well as the balance, because a malformed push must not set
    // off a reconnect either.
    const int before = static_cast<int>(sockets->Count());
    // The cases cover text that is no JSON, a wrong value type, a cut-off record, an array at the
    // top, a numeric type, missing data, a missing port, an empty message and a numeric type
    // inside data.
    for (const char* bad :
         {"not json", R"({"type":"deposit","data":{"currentBalanceShop":"lots"}})", R"({"type":"depo)",
          "[1,2,3]", R"({"type":7,"data":[]})", R"({"type":"room"})",
          R"({"type":"pvp-server-ip","data":{"ip":"1.2.3.4"}})", "", R"({"data":{"type":5}})"})
        Push(bad);
    EXPECT_EQ(42.5, f.session->balanceUSDT);
    EXPECT_EQ(before, static_cast<int>(sockets->Count()));

    // A room record that comes before the lobby waits for it; only the latest waits.
    Push(R"({"type":"room","data":{"code":"R-1"}})");
    Push(R"({"type":"room","data":{"code":"R-2"}})");
    Push(
        R"({"type":"pvp-server-ip","data":{"ip":"10.0.0.2","port":7777,"playerSessionId":"psess-guest-1"}})");
    auto& lobby = OpenLobby();
    // Two runs bracket the half-second wait: at 0.3 s the room is still held back, at 0.7 s it has
    // been delivered.
    f.Run(0.3);
    EXPECT_TRUE(lobby.rooms.empty()) << "0.5 s after the lobby exists";
    f.Run(0.4);
    EXPECT_EQ(std::vector<std::string>{"R-2"}, lobby.rooms);
    EXPECT_TRUE(lobby.servers.empty()) << "a server push without a lobby is dropped";

    // With the lobby present, a room arrives within the 0.1 s that Push runs, with no further
    // wait.
    Push(R"({"type":"room","data":{"code":"R-3"}})");
    Push(
        R"({"type":"pvp-server-ip","data":{"ip":"10.0.0.2","port":7777,"playerSessionId":"psess-guest-1"}})");
    Push(
        R"({"type":"pvp-server-ip","data":{"ip":"10.0.0.2","port":"7777","playerSessionId":"psess-guest-2"}})");
    Push(
        R"({"type":"pvp-server-ip","data":{"ip":"10.0.0.2","port":70000,"playerSessionId":"psess-guest-3"}})");
    // Of the three server pushes only the first gets through: a port sent as text and one above
    // 65535 are both dropped.
    EXPECT_EQ((std::vector<std::string>{"R-2", "R-3"}), lobby.rooms);
    EXPECT_EQ(std::vector<std::string>{"10.0.0.2:7777"}, lobby.servers);
    // The player session ids must stay out of the log for accepted and dropped pushes alike,
    // though the arrival of a message is still logged.
    const std::string log = f.LogText();
    for (const char* secret : {"psess-guest-1", "psess-guest-2", "psess-guest-3"})
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret;
    EXPECT_TRUE(f.app->Log().Contains("OnMessage! "));
}

TEST_F(PushTest, TheRoomHostsServerGoesOutInOrderAsTextAndOnlyWhileOpen)
{
    Connect();
    channel->SendPvpData("ROOM1", "10.0.0.9", "7777", "psess-host-9");
    // An assertion that ends the test, since the next check reads element 0.
    ASSERT_EQ(1u, sockets->Last().Received().size());
    EXPECT_EQ(
        R"({"request":"sent-ip","code":"ROOM1","ip":"10.0.0.9","port":"7777","playerSessionId":"psess-host-9"})",
        sockets->Last().Received()[0]);
    channel->GetPendingDeposite();
    EXPECT_EQ(R"({"request":"get-pending-data"})", sockets->Last().Received().back());
    EXPECT_EQ(std::string::npos, f.LogText().find("psess-host-9"));

    sockets->Last().Drop();
    f.Run(0.1);
    channel->SendPvpData("ROOM1", "10.0.0.9", "7777", "psess-host-9");
    // Server(0) is the dropped socket. Its count stays at two, the sent-ip and get-pending-data
    // requests from before the drop.
    EXPECT_EQ(2u, sockets->Server(0).Received().size()) << "lost while the channel is down";
}

TEST_F(PushTest, TheChannelProbeIsABinaryFrameThenATextAndNothingWhileClosed)
{
    channel->SendWebSocketMessage(); // no socket yet
    Connect();
    channel->SendWebSocketMessage();
    using Frame = MemoryWebSockets::ServerEnd::Frame;
    // The flag in each frame is true for binary. The three bytes are 10, 20 and 30.
    EXPECT_EQ(
        (std::vector<Frame>{{true, std::string{'\x0a', '\x14', '\x1e'}}, {false, "plain text message"}}),
        sockets->Last().Frames());
    sockets->Last().Drop();
    f.Run(0.1);
    channel->SendWebSocketMessage();
    EXPECT_EQ(2u, sockets->Server(0).Frames().size()) << "nothing goes out while the channel is down";
}

TEST_F(PushTest, ADropReconnectsAfterTheTokenRefreshAndOnlyOneCycleRunsWhileItKeepsFailing)
{
    Connect();
    sockets->Last().Drop();
    // Just short of the 5 s delay: the cycle is already running but has opened nothing. The next
    // run takes the total to 5.4 s, which leaves room for the refresh.
    f.Run(4.9);
    EXPECT_EQ(1u, sockets->Count());
    EXPECT_TRUE(channel->CycleRunning());
    f.Run(0.5);
    ASSERT_EQ(2u, sockets->Count()) << "5 s after the drop, with the refreshed token";
    EXPECT_NE(std::string::npos, sockets->Last().Url().find("accessToken=access-token-new-0002"));
    EXPECT_EQ(1u, f.RequestsTo("auth/refresh").size());
    EXPECT_TRUE(channel->Connected());

    // Lost again, and the server now refuses every connection: each refusal closes, but the cycle
    // does not multiply.
    sockets->autoAccept = false;
    sockets->Last().Drop();
    // Retries fall at about 5, 70 and 135 s, and the next would come at 200 s, past the 190 s run
    // here. That gives three new sockets on top of the two before. Refusing after every 5 s step
    // closes each attempt long before the next one is due.
    for (int i = 0; i < 38; ++i) {
        f.Run(5);
        for (std::size_t s = 0; s < sockets->Count(); ++s)
            sockets->Server(s).Refuse();
    }
    // 190 s: the first retry after 5 s (and the refresh), then one every 65 s.
    EXPECT_EQ(2u + 3u, sockets->Count());
    // One refresh from the first reconnect and one for each of the three refused attempts.
    EXPECT_EQ(1u + 3u, f.RequestsTo("auth/refresh").size());

    sockets->autoAccept = true;
    // Longer than the 65 s between attempts, so at least one falls inside it and is now accepted.
    f.Run(70);
    EXPECT_TRUE(channel->Connected());
    const std::size_t opened = sockets->Count();
    f.Run(200);
    EXPECT_EQ(opened, sockets->Count()) << "an open channel stops the cycles";
    EXPECT_FALSE(channel->CycleRunning());
}

TEST_F(PushTest, TheBackendsReconnectRequestAndAReplacedSocket)
{
    Connect();
    // A deposit that also asks for a fresh connection does both.
    Push(R"({"type":"deposit","data":{"currentBalanceShop":5,"type":"reconnect-ws"}})");
    EXPECT_EQ(5, f.session->balanceUSDT);
    f.Run(5.6); // 5 s, then the token refresh
    ASSERT_EQ(2u, sockets->Count());
    EXPECT_TRUE(sockets->Server(0).ClosedByClient()) << "the replaced socket is closed";
    f.Run(1);
    EXPECT_TRUE(channel->Connected());
    EXPECT_EQ(1u, f.RequestsTo("auth/refresh").size()) << "its close starts no further cycle";

    // Asked again during the cycle's long wait, it does not wait out the 60 s.
    Push(R"({"type":"x","data":{"type":"reconnect-ws"}})");
    // Far less than the 60 s wait, so a third socket can only come from the new request restarting
    // the 5 s delay.
    f.Run(6);
    EXPECT_EQ(3u, sockets->Count());
}

TEST_F(PushTest, ASecondChannelRemovesItselfAndSigningOutClosesTheSocket)
{
    Connect();
    auto& second = f.app->Scenes().Persistent().AddObject("Push2").AddComponent<WebsocketManager>();
    f.Run(0.1);
    EXPECT_EQ(channel, WebsocketManager::instance(*f.app));
    // Only the address of the second channel is used after the run, because the component is
    // expected to have removed itself by then.
    EXPECT_NE(&second, WebsocketManager::instance(*f.app));
    channel->DestroyObj();
    f.Run(0.1);
    EXPECT_TRUE(sockets->Last().ClosedByClient());
    EXPECT_EQ(nullptr, WebsocketManager::instance(*f.app));
    // Twice the 5 s reconnect delay, so a retry left over from the closed socket would show up as
    // a second one.
    f.Run(10);
    EXPECT_EQ(1u, sockets->Count()) << "no reconnect after the channel has gone";
}

} // namespace
} // namespace Pellucor
