// The match and the backend on the real scenes: each phone reports its start, the server reports the
// result with its own key, and the result screen shows the reward the backend sends back.
#include "engine/device/Prefs.h"
#include "engine/net/NetworkManager.h"
#include "engine/web/MemoryHttp.h"
#include "engine/web/MemoryWebSockets.h"
#include "match/hud/HudManager.h"
#include "online/push/WebsocketManager.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::MatchPeers;

// The size test has to come first: with a tail longer than the text the unsigned subtraction would
// wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The app owns the service and the returned reference only borrows it. Call this before the
// players join, so that the start report already goes to this handler.
MemoryHttp& GiveWeb(App& app, std::string rewardBody)
{
    auto& http = static_cast<MemoryHttp&>(app.AddService<Http>(std::make_unique<MemoryHttp>(app)));
    // The body is captured by value because the handler is called long after this function has
    // returned.
    http.handler = [rewardBody](const HttpRequest& r) {
        if (EndsWith(r.url, "pvp/latest-reward/"))
            return MemoryHttp::Reply(200, rewardBody);
        return MemoryHttp::Reply(200, R"({"status":"success","message":"ok","data":{}})");
    };
    return http;
}

// Returns copies in the order the requests were recorded. Matching on the tail of the address
// keeps the tests independent of the host in front of it.
std::vector<HttpRequest> To(const MemoryHttp& http, const std::string& tail)
{
    std::vector<HttpRequest> found;
    for (const auto& r : http.Requests())
        if (EndsWith(r.url, tail))
            found.push_back(r);
    return found;
}

/// Account sessions, not test ones: only those talk to the backend.
void GiveAccounts(App& alice, App& bob)
{
    // The number runs on across the loop, so Alice becomes acct-1 with uid-1 and Bob acct-2 with
    // uid-2. The fee "5" set here comes back as "type=5" in the reports.
    int n = 0;
    for (App* c : {&alice, &bob}) {
        auto* s = MatchPeers::Session(*c);
        s->gameId = "acct-" + std::to_string(++n);
        s->uid = "uid-" + std::to_string(n);
        s->typeFee = "5";
    }
}

/// Both players join with their player session ids; whether each has its match set up in time.
bool JoinBoth(MatchPeers& peers, App& alice, App& bob)
{
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    return peers.RunUntil(
        [&] {
            // A phone may have no match object yet while it is still joining, hence the null
            // checks before the flags are read.
            auto* a = MatchPeers::Match(alice);
            auto* b = MatchPeers::Match(bob);
            return a && b && a->isGameInit.Value() && b->isGameInit.Value();
        },
        15);
}

TEST(MatchRoad, StartResultAndRewardTravelBetweenTheMatchAndTheBackend)
{
    MatchPeers peers{11};
    auto& serverWeb = GiveWeb(peers.Server(), "{}");
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    const std::string reward =
        R"({"status":"success","data":{"currentBalanceEarning":10,"rank":{"name":"QX","currentPoint":30,"maxPoint":90,"point":20},"stats":{"pvpWin":1,"pvpPlayed":1}}})";
    auto& aliceWeb = GiveWeb(alice, reward);
    auto& bobWeb = GiveWeb(bob, reward);
    GiveAccounts(alice, bob);
    ASSERT_TRUE(JoinBoth(peers, alice, bob));
    for (auto* web : {&aliceWeb, &bobWeb}) {
        const auto starts = To(*web, "pvp/start-match/");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].body, "type=5");
    }
    // Which player gets the first seat is not assumed; it is read from the server before the
    // surrender, while the match is sure to be there.
    const std::string firstUid = MatchPeers::Match(peers.Server())->playerData[0].uid.toStdString();
    Hud::HudManager::Instance(bob)->OnSurrenderButtonClicked();
    // This wait ends when the request is sent, not when it is answered; the extra second lets the
    // reply reach the screen and the server's own report go out.
    ASSERT_TRUE(peers.RunUntil([&] { return !To(aliceWeb, "pvp/latest-reward/").empty(); }, 10));
    peers.Run(1);

    const auto reports = To(serverWeb, "pvp-server/pvp/finish-match");
    ASSERT_EQ(reports.size(), 1u);
    // Bob gave up, so Alice, uid-1, must win. If she has the first seat the body is
    // player1=uid-1&player2=uid-2&winner=player1&type=5; if not, the uids trade places and the
    // winner is player2.
    const std::string winner = firstUid == "uid-1" ? "player1" : "player2";
    const std::string expected =
        firstUid == "uid-1" ? "player1=uid-1&player2=uid-2" : "player1=uid-2&player2=uid-1";
    EXPECT_EQ(reports[0].body, expected + "&winner=" + winner + "&type=5");
    // Only the phones report the start, and only the server reports the result.
    EXPECT_TRUE(To(serverWeb, "pvp/start-match/").empty());
    EXPECT_EQ(To(bobWeb, "pvp/latest-reward/").size(), 1u);
    auto* hud = Hud::HudManager::Instance(alice);
    // The 20 is the record's "point", the gain of this match, and not its "currentPoint" of 30.
    EXPECT_EQ(hud->addExp.TextUtf8(), "+ 20") << "the reply reached the result screen";
    EXPECT_TRUE(hud->UpTierPanel.Shown());
    EXPECT_EQ(MatchPeers::Session(alice)->rankedTier, "QX");
}

TEST(MatchRoad, ARewardThatFailsStopsTheCountingAndKeepsTheNames)
{
    MatchPeers peers{13};
    GiveWeb(peers.Server(), "{}");
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    // Alice's backend has no result yet; Bob's cannot be reached at all.
    auto& aliceWeb = GiveWeb(alice, R"({"status":"error","message":"The result of your match has not )"
                                    R"(arrived yet.","data":null})");
    // The old handler is copied into inner before the assignment replaces it; a reference to it
    // would make the new handler call itself without end. Only the status of the reward reply
    // changes, the body stays.
    aliceWeb.handler = [inner = aliceWeb.handler](const HttpRequest& r) {
        auto outcome = inner(r);
        if (EndsWith(r.url, "pvp/latest-reward/"))
            outcome.response.status = 409;
        return outcome;
    };
    auto& bobWeb = static_cast<MemoryHttp&>(bob.AddService<Http>(std::make_unique<MemoryHttp>(bob)));
    // Failure means that no HTTP reply came at all, unlike Alice's 409, which has a status and a
    // body. Bob's other requests still succeed, so his match starts normally.
    bobWeb.handler = [](const HttpRequest& r) {
        return EndsWith(r.url, "pvp/latest-reward/")
                   ? MemoryHttp::Failure()
                   : MemoryHttp::Reply(200, R"({"status":"success","message":"ok","data":{}})");
    };
    GiveAccounts(alice, bob);
    ASSERT_TRUE(JoinBoth(peers, alice, bob));
    Hud::HudManager::Instance(bob)->OnSurrenderButtonClicked();
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return Hud::HudManager::Instance(alice)->winnerScreen.Shown() &&
                   Hud::HudManager::Instance(bob)->winnerScreen.Shown();
        },
        10));
    peers.Run(1);
    // One request on each phone shows that neither kind of failure is retried in this time.
    EXPECT_EQ(To(aliceWeb, "pvp/latest-reward/").size(), 1u);
    EXPECT_EQ(To(bobWeb, "pvp/latest-reward/").size(), 1u);
    for (App* c : {&alice, &bob}) {
        auto* hud = Hud::HudManager::Instance(*c);
        EXPECT_FALSE(hud->rewardCounting.Shown()) << "no reward will come: the counting stops";
        EXPECT_TRUE(hud->winnerScreen.Shown());
        EXPECT_FALSE(hud->winnerNameText.TextUtf8().empty());
        EXPECT_FALSE(hud->loserNameText.TextUtf8().empty());
        EXPECT_EQ(hud->addExp.TextUtf8(), "") << "no points";
        EXPECT_EQ(hud->rewardMatch.TextUtf8(), "") << "no reward";
        EXPECT_FALSE(hud->shareButton.Shown());
    }
}

TEST(MatchRoad, ABackendOutOfReachAtTheStartLeavesTheMatchRunning)
{
    MatchPeers peers{12};
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    for (App* c : {&alice, &bob}) {
        auto& web = static_cast<MemoryHttp&>(c->AddService<Http>(std::make_unique<MemoryHttp>(*c)));
        // Every request fails, the start report included, so the error panel and the game
        // connection are tested against the same outage.
        web.handler = [](const HttpRequest&) { return MemoryHttp::Failure(); };
        MatchPeers::Session(*c)->gameId = c == &alice ? "acct-1" : "acct-2";
    }
    ASSERT_TRUE(JoinBoth(peers, alice, bob));
    peers.Run(2);
    for (App* c : {&alice, &bob}) {
        EXPECT_TRUE(MatchPeers::Session(*c)->NetworkErrorPanel.Shown());
        EXPECT_EQ(MatchPeers::Connection(*c).CurrentState().Name(), std::string("ClientConnectedState"))
            << "the lost backend did not take the game server with it";
    }
}

/// Two signed-in accounts, each with its tokens, its web answered by `route` and its push channel
/// open, seated at the break of a match.
struct AccountsInAMatch
{
    // The handlers keep this in order to read down at each request, so an instance must stay where
    // it was built and must not be copied or moved. Web, sockets and tokens are in place before
    // ConnectServer, and the channel is asked to connect before the players join.
    explicit AccountsInAMatch(std::function<MemoryHttp::Outcome(const HttpRequest&)> route) : peers{13}
    {
        alice = &peers.AddClient("alice");
        bob = &peers.AddClient("bob");
        int n = 0;
        for (App* c : {alice, bob}) {
            auto& web = static_cast<MemoryHttp&>(c->AddService<Http>(std::make_unique<MemoryHttp>(*c)));
            web.handler = [this, route](const HttpRequest& r) {
                return down ? MemoryHttp::Failure() : route(r);
            };
            webs.push_back(&web);
            sockets.push_back(&MemoryWebSockets::Install(*c));
            auto* s = MatchPeers::Session(*c);
            s->gameId = "acct-" + std::to_string(++n);
            s->uid = "uid-" + std::to_string(n);
            s->AccesToken = "access-" + std::to_string(n);
            s->RefreshToken = "refresh-" + std::to_string(n);
            s->typeFee = "5";
            c->Service<Prefs>()->SetString("auth-token", s->RefreshToken);
            WebsocketManager::instance(*c)->ConnectServer("wss://push.test/ws?userId=", s->uid, s->AccesToken,
                                                          s->RefreshToken);
        }
        peers.Join(*alice, "ps-a");
        peers.Join(*bob, "ps-b");
        // A constructor cannot use the ASSERT macros, so the result is stored and each test has to
        // check seated before it goes on.
        seated = peers.RunUntilAtTheBreak({alice, bob});
    }
    /// Runs up to `seconds`; whether Alice's game connection was lost or her scene left the match.
    bool AliceLeftTheMatchWithin(double seconds)
    {
        return peers.RunUntil(
            [&] {
                // A missing network manager counts as a lost connection. The call returns early
                // with true when Alice is out; false means that she stayed for the whole time.
                const auto* nm = alice->Service<Net::NetworkManager>();
                return !nm || !nm->IsConnectedClient() || alice->Scenes().ActiveName() != "PvpScene";
            },
            seconds);
    }

    MatchPeers peers;
    App* alice = nullptr;
    App* bob = nullptr;
    std::vector<MemoryHttp*> webs;
    std::vector<MemoryWebSockets*> sockets;
    // Switches the backend off for both phones at once, from their next request on.
    bool down = false;
    bool seated = false;
};

// The new access token is in every reply, so this one route also serves as a good answer to
// auth/refresh.
MemoryHttp::Outcome AllWell(const HttpRequest&)
{
    return MemoryHttp::Reply(200,
                             R"({"status":"success","message":"ok","data":{"accessToken":"access-new"}})");
}

// The push channel's reconnect refreshes the token 5 s after a drop, and again every minute while the
// backend stays away: none of those refreshes may touch the game connection.
TEST(MatchRoad, ABackendThatGoesAwayDuringTheMatchLeavesItRunning)
{
    AccountsInAMatch world(AllWell);
    ASSERT_TRUE(world.seated);
    // Set only after both are seated, so the start reports were still answered and the outage
    // begins in mid-match.
    world.down = true;
    world.sockets[0]->Last().Drop();
    // The refreshes fall at about 5 s and 65 s; a third would come at about 125 s, so a run of 75
    // s sees exactly two.
    EXPECT_FALSE(world.AliceLeftTheMatchWithin(75));
    EXPECT_EQ(To(*world.webs[0], "auth/refresh").size(), 2u)
        << "a refresh 5 s after the drop and a minute later";
    EXPECT_TRUE(MatchPeers::Session(*world.alice)->NetworkErrorPanel.Shown());
    // A backend out of reach is not a refusal: the stored refresh token must survive it, whereas
    // the 401 in the next test replaces it with the guest id.
    EXPECT_EQ(world.alice->Service<Prefs>()->GetString("auth-token"), "refresh-1");
}

// A refused start makes a refresh, which the backend refuses too: the account is signed out, but only
// once the match is over.
TEST(MatchRoad, ASignOutThatTheBackendForcesDuringTheMatchWaitsForItsEnd)
{
    // Both phones get this route, so Bob's start is refused as well. All other requests are
    // answered by AllWell.
    AccountsInAMatch world([](const HttpRequest& r) {
        if (EndsWith(r.url, "pvp/start-match/") || EndsWith(r.url, "auth/refresh"))
            return MemoryHttp::Reply(401, R"({"status":"failed","message":"Please sign in again."})");
        return AllWell(r);
    });
    ASSERT_TRUE(world.seated);
    EXPECT_FALSE(world.AliceLeftTheMatchWithin(10));
    // A refused refresh is final: it is not tried again during these 10 s.
    ASSERT_EQ(To(*world.webs[0], "auth/refresh").size(), 1u);
    EXPECT_EQ(world.alice->Service<Prefs>()->GetString("auth-token"), APIManager::kGuestId)
        << "the refused account is forgotten at once";
    ASSERT_NE(MatchPeers::Session(*world.alice), nullptr) << "the session waits for the match";
    // The surrender ends the match for both, and that is what lets Alice's waiting sign-out go on
    // to the sign-in scene.
    Hud::HudManager::Instance(*world.bob)->OnSurrenderButtonClicked();
    EXPECT_TRUE(world.peers.RunUntil([&] { return world.alice->Scenes().ActiveName() == "AuthMenu"; }, 60))
        << "the sign-in scene comes once the match is over";
}

} // namespace
} // namespace Pellucor
