// The match and the backend on the real scenes: each phone reports its start, the server reports the
// result with its own key, and the result screen shows the reward the backend sends back.
#include "engine/web/MemoryHttp.h"
#include "match/hud/HudManager.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::MatchPeers;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

MemoryHttp& GiveWeb(App& app, std::string rewardBody)
{
    auto& http = static_cast<MemoryHttp&>(app.AddService<Http>(std::make_unique<MemoryHttp>(app)));
    http.handler = [rewardBody](const HttpRequest& r) {
        if (EndsWith(r.url, "pvp/latest-reward/"))
            return MemoryHttp::Reply(200, rewardBody);
        return MemoryHttp::Reply(200, R"({"status":"success","message":"ok","data":{}})");
    };
    return http;
}

std::vector<HttpRequest> To(const MemoryHttp& http, const std::string& tail)
{
    std::vector<HttpRequest> found;
    for (const auto& r : http.Requests())
        if (EndsWith(r.url, tail))
            found.push_back(r);
    return found;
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
    // Account sessions, not test ones: only those talk to the backend.
    int n = 0;
    for (App* c : {&alice, &bob}) {
        auto* s = MatchPeers::Session(*c);
        s->gameId = "acct-" + std::to_string(++n);
        s->uid = "uid-" + std::to_string(n);
        s->typeFee = "5";
    }
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* a = MatchPeers::Match(alice);
            auto* b = MatchPeers::Match(bob);
            return a && b && a->isGameInit.Value() && b->isGameInit.Value();
        },
        15));
    for (auto* web : {&aliceWeb, &bobWeb}) {
        const auto starts = To(*web, "pvp/start-match/");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].body, "type=5");
    }
    const std::string firstUid = MatchPeers::Match(peers.Server())->playerData[0].uid.toStdString();
    Hud::HudManager::Instance(bob)->OnSurrenderButtonClicked();
    ASSERT_TRUE(peers.RunUntil([&] { return !To(aliceWeb, "pvp/latest-reward/").empty(); }, 10));
    peers.Run(1);

    const auto reports = To(serverWeb, "pvp-server/pvp/finish-match");
    ASSERT_EQ(reports.size(), 1u);
    const std::string winner = firstUid == "uid-1" ? "player1" : "player2";
    const std::string expected =
        firstUid == "uid-1" ? "player1=uid-1&player2=uid-2" : "player1=uid-2&player2=uid-1";
    EXPECT_EQ(reports[0].body, expected + "&winner=" + winner + "&type=5");
    EXPECT_TRUE(To(serverWeb, "pvp/start-match/").empty());
    EXPECT_EQ(To(bobWeb, "pvp/latest-reward/").size(), 1u);
    auto* hud = Hud::HudManager::Instance(alice);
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
    aliceWeb.handler = [inner = aliceWeb.handler](const HttpRequest& r) {
        auto outcome = inner(r);
        if (EndsWith(r.url, "pvp/latest-reward/"))
            outcome.response.status = 409;
        return outcome;
    };
    auto& bobWeb = static_cast<MemoryHttp&>(bob.AddService<Http>(std::make_unique<MemoryHttp>(bob)));
    bobWeb.handler = [](const HttpRequest& r) {
        return EndsWith(r.url, "pvp/latest-reward/")
                   ? MemoryHttp::Failure()
                   : MemoryHttp::Reply(200, R"({"status":"success","message":"ok","data":{}})");
    };
    int n = 0;
    for (App* c : {&alice, &bob}) {
        auto* s = MatchPeers::Session(*c);
        s->gameId = "acct-" + std::to_string(++n);
        s->uid = "uid-" + std::to_string(n);
        s->typeFee = "5";
    }
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* a = MatchPeers::Match(alice);
            auto* b = MatchPeers::Match(bob);
            return a && b && a->isGameInit.Value() && b->isGameInit.Value();
        },
        15));
    Hud::HudManager::Instance(bob)->OnSurrenderButtonClicked();
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return Hud::HudManager::Instance(alice)->winnerScreen.Shown() &&
                   Hud::HudManager::Instance(bob)->winnerScreen.Shown();
        },
        10));
    peers.Run(1);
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
        web.handler = [](const HttpRequest&) { return MemoryHttp::Failure(); };
        MatchPeers::Session(*c)->gameId = c == &alice ? "acct-1" : "acct-2";
    }
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* a = MatchPeers::Match(alice);
            auto* b = MatchPeers::Match(bob);
            return a && b && a->isGameInit.Value() && b->isGameInit.Value();
        },
        15));
    peers.Run(2);
    for (App* c : {&alice, &bob}) {
        EXPECT_TRUE(MatchPeers::Session(*c)->NetworkErrorPanel.Shown());
        EXPECT_EQ(MatchPeers::Connection(*c).CurrentState().Name(), std::string("ClientConnectedState"))
            << "the lost backend did not take the game server with it";
    }
}

} // namespace
} // namespace Pellucor
