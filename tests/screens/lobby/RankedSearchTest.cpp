/*
 * Plays the ranked search from the fee button to the connection against a scripted backend and
 * cloud. `Search` sets up replies for a successful match, and each test changes the one it is
 * about: the bot status picks the road, a bot placement for "on" or a matchmaking ticket for
 * "off", and `ticketStatuses` scripts what the ticket reports. Tests press the fee with `Choose`,
 * run virtual time until a state appears, then read the panel and the connection that was started.
 * Since no game server answers, `Connected` means a connection attempt and not a completed one.
 */
#include "screens/lobby/LobbyWorld.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "online/cloud/FlexMatchManager.h"
#include "screens/lobby/LobbyFormats.h"
#include "screens/lobby/UILobbyManager.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace Pellucor::Testing {
namespace {

// The bot's tier, QX6, differs from the player's QX3, so a test can tell which of them is on the
// card.
constexpr const char* kBot = R"({"avatar":{"env":"3"},"username":"Bot Bo","rank":{"name":"QX6"}})";

/// The lobby with the ranked routes answered: the fee may start, bots are `botStatus`.
struct Search : LobbyWorld
{
    // The tutorial setting goes in through the preferences hook because the base constructor has
    // the whole lobby running before this body starts. The replies below can follow later, as they
    // are in place before a test begins a search.
    explicit Search(const char* botStatus = "on")
        : LobbyWorld({.prefs = [](Prefs& prefs) { prefs.SetInt(SettingsKeys::kTutorialMenuDisplay, 1); }})
    {
        backend.Answer("pvp/can-start/", 200, BackendFixture::Ok("{}"));
        backend.Answer("pvp/setting/", 200, BackendFixture::Ok("{}"));
        // The status travels as a JSON string, so the quotes belong to the body: on is sent as
        // "on".
        backend.Answer("pvp/get-bot-status", 200, BackendFixture::Ok(std::string("\"") + botStatus + "\""));
        backend.Answer("pvp/get-bot/10", 200, BackendFixture::Ok(kBot));
        // The ticket's match names the other player first: each must present its own seat.
        cloud.connectionInfo["MatchedPlayerSessions"] =
            QJsonArray{QJsonObject{{"PlayerId", "uid-2"}, {"PlayerSessionId", "psess-other"}},
                       QJsonObject{{"PlayerId", "user-uid-1"}, {"PlayerSessionId", "psess-own"}}};
        // The opponent's card is filled from these attributes. The name holds markup on purpose,
        // to show that it is not interpreted.
        cloud.matchmakerData =
            R"({"teams":[{"players":[{"playerId":"user-uid-1"},{"playerId":"uid-2","attributes":{)"
            R"("username":{"valueAttribute":"Cy <b>"},"avatarEnv":{"valueAttribute":"7"},)"
            R"("rankedTier":{"valueAttribute":"QX5"}}}]}]})";
    }
    RankedSearch& Panel() { return lobby->search; }
    /// Presses the fee button of `fee`.
    void Choose(const char* fee = "10")
    {
        UiList& fees = lobby->search.fees;
        // Finds the row by the text of its fee, not by position. If no row matches, nothing is
        // pressed and the test's next wait or check fails.
        for (int i = 0; i < fees.Count(); ++i)
            if (fees.Row(i).value("type").toString() == fee)
                fees.Activate(i, "play");
        // Gives the ranked check time to be answered and the panel time to open.
        Run(0.3);
    }
    // The payload holds a player session id as soon as an attempt begins, so this says nothing of
    // its success.
    bool Connected() const { return !ConnectedSessionId().empty(); }
    void BeGuestOfARoom() { lobby->room.roomPvpPanel.Show(); }
};

TEST(RankedSearchTest, TheFeeButtonOpensThePanelWithFeeAndPrizeOnTheCards)
{
    Search world;
    world.Choose();
    RankedSearch& panel = world.Panel();
    ASSERT_TRUE(panel.matchmakingPanel.Shown());
    EXPECT_EQ(world.backend.RequestsTo("pvp/can-start/").size(), 1u);
    EXPECT_EQ(panel.matchFee1.TextUtf8(), "10");
    EXPECT_EQ(panel.matchFee2.TextUtf8(), "10");
    EXPECT_EQ(panel.totalReward.TextUtf8(), "20");
    EXPECT_EQ(panel.username1.TextUtf8(), "Ada");
    // Rank pictures count from zero: QX3 is rank/2, and QX5 further down is rank/4.
    EXPECT_EQ(panel.rank1.Source().toStdString(), "rank/2");
    EXPECT_EQ(panel.avatar1.Source().toStdString(), "avatar/4");
    EXPECT_TRUE(panel.avatar2Random.Shown());
    EXPECT_EQ(panel.rank2.Source().toStdString(), "rank/2") << "the player's own tier stands in";

    struct Case
    {
        double fee;
        const char* shown;
        const char* prize;
    };
    // Amounts carry a thousands separator and at most two decimals, with trailing zeros dropped. A
    // fee of 1234.5 gives a prize of 2469, shown as 2,469; 0.125 is an exact tie and rounds up to
    // 0.13.
    for (const Case c :
         {Case{2.5, "2.5", "5"}, Case{1234.5, "1,234.5", "2,469"}, Case{0.125, "0.13", "0.25"}}) {
        world.lobby->ShowPvPPanel(c.fee, 2 * c.fee);
        EXPECT_EQ(panel.matchFee1.TextUtf8(), c.shown);
        EXPECT_EQ(panel.totalReward.TextUtf8(), c.prize);
    }
}

TEST(RankedSearchTest, TheCountdownShowsThreeToZeroAndThenAsksForTheBotStatus)
{
    Search world;
    world.lobby->ShowPvPPanel(10, 20);
    RankedSearch& panel = world.Panel();
    // Each number stands for one second, zero included, so the bot status is requested after four
    // seconds and not after three.
    for (int count = 3; count >= 0; --count) {
        EXPECT_TRUE(panel.countdownMatch.Shown());
        EXPECT_EQ(panel.countdownMatch.TextUtf8(), "Will be searching enemy in " + std::to_string(count));
        EXPECT_TRUE(world.backend.RequestsTo("pvp/get-bot-status").empty());
        world.Run(1.0);
    }
    // A little extra carries the clock clearly past the four-second mark, which is reached in
    // small floating-point steps.
    world.Run(0.1);
    EXPECT_FALSE(panel.countdownMatch.Shown());
    EXPECT_TRUE(panel.timerMatch.Shown());
    EXPECT_EQ(panel.randAvatar.TextUtf8(), "RandEnemy");
    EXPECT_EQ(world.backend.RequestsTo("pvp/get-bot-status").size(), 1u);
}

TEST(RankedSearchTest, TheSearchTimeReadsMinutesAndSeconds)
{
    // Minutes do not roll over into hours: 6000 s is 100:00. A negative time reads as zero, and 75
    // s splits into 1 min 15 s.
    const std::pair<int, const char*> cases[] = {
        {0, "Finding the enemy 00:00"},     {59, "Finding the enemy 00:59"},
        {75, "Finding the enemy 01:15"},    {3599, "Finding the enemy 59:59"},
        {6000, "Finding the enemy 100:00"}, {-3, "Finding the enemy 00:00"},
    };
    Search world;
    for (const auto& [seconds, text] : cases) {
        world.lobby->UpdateTimer(seconds);
        EXPECT_EQ(world.Panel().timerMatch.TextUtf8(), text);
    }
}

TEST(RankedSearchTest, ARoundTripBelowTwoMillisecondsIsReportedAsOne)
{
    // The delay is in seconds and the report in milliseconds, so 0.045 becomes 45. One is the
    // floor: a delay of 0 is still reported as 1.
    const std::pair<double, int> cases[] = {{0.0, 1}, {0.001, 1}, {0.002, 2}, {0.045, 45}};
    for (const auto& [delay, reported] : cases) {
        SCOPED_TRACE(delay);
        // Bots are off, so that the search takes the matchmaking road, where the latency is sent.
        // Each case gets a fresh world, which keeps the request count at one.
        Search world("off");
        world.udp->delaySeconds = delay;
        world.cloud.ticketStatuses = {"QUEUED"};
        world.Choose();
        ASSERT_TRUE(world.RunUntil([&] { return world.cloud.Count("GameLift.StartMatchmaking") == 1; }, 8));
        // The latency is keyed by region, the same one that begins the identity pool id in the
        // world's configuration.
        const QJsonObject player =
            world.cloud.Of("GameLift.StartMatchmaking")[0].body.value("Players").toArray().at(0).toObject();
        EXPECT_EQ(player.value("LatencyInMs").toObject().value("ap-southeast-1").toInt(), reported);
        EXPECT_EQ(player.value("PlayerId").toString().toStdString(), "user-uid-1");
    }
}

TEST(RankedSearchTest, AHumanMatchShowsTheOpponentAndConnectsWithTheOwnSeat)
{
    Search world("off");
    world.cloud.ticketStatuses = {"QUEUED", "SEARCHING", "COMPLETED"};
    world.Choose();
    RankedSearch& panel = world.Panel();
    // The match is announced in two steps: first the found notice, with the cancel button gone,
    // then `matchFound` once the opponent's data is on the card.
    ASSERT_TRUE(world.RunUntil([&] { return panel.nameEnemyMatch.Shown(); }, 15));
    EXPECT_FALSE(panel.closeMatchBtn.Shown());
    ASSERT_TRUE(world.RunUntil([&] { return panel.matchFound; }, 5));
    EXPECT_EQ(panel.username2.TextUtf8(), "Cy <b>") << "shown as it stands, as plain text";
    EXPECT_EQ(panel.avatar2.Source().toStdString(), "avatar/7");
    EXPECT_EQ(panel.rank2.Source().toStdString(), "rank/4");
    EXPECT_EQ(panel.rank2_name.TextUtf8(), "QX5");
    EXPECT_FALSE(panel.avatar2Random.Shown());
    EXPECT_FALSE(world.Connected()) << "the connection waits 2.5 s";
    // Just over the 2.5 s wait, so the connection has started by now.
    world.Run(2.6);
    // The own seat is second in the list, so taking the first entry would give psess-other.
    EXPECT_EQ(world.ConnectedSessionId(), "psess-own");
    EXPECT_EQ(world.ConnectedAddress(), "10.0.0.5");
    EXPECT_EQ(world.ConnectedPort(), 7777);
}

TEST(RankedSearchTest, AMatchKnownOnlyByItsHostNameConnectsByName)
{
    Search world("off");
    world.cloud.ticketStatuses = {"QUEUED", "COMPLETED"};
    // With the IP address gone, the host name is the one address left and has to reach the rejoin
    // record unchanged.
    world.cloud.connectionInfo.remove("IpAddress");
    world.cloud.connectionInfo["DnsName"] = "ec2-10-0-0-5.compute.example";
    world.Choose();
    ASSERT_TRUE(world.RunUntil([&] { return world.Connected(); }, 20));
    EXPECT_EQ(world.ConnectedAddress(), "ec2-10-0-0-5.compute.example");
    EXPECT_EQ(world.ConnectedPort(), 7777);
    EXPECT_EQ(world.ConnectedSessionId(), "psess-own");
}

TEST(RankedSearchTest, ABotMatchShowsThePlayersOwnTierAndConnects)
{
    Search world("on");
    world.Choose();
    RankedSearch& panel = world.Panel();
    ASSERT_TRUE(world.RunUntil([&] { return panel.matchFound; }, 15));
    EXPECT_TRUE(world.backend.session->isBotPvp);
    EXPECT_EQ(panel.username2.TextUtf8(), "Bot Bo");
    EXPECT_EQ(panel.avatar2.Source().toStdString(), "avatar/3");
    // The card shows QX3, the player's own tier, although the bot's profile says QX6.
    EXPECT_EQ(panel.rank2.Source().toStdString(), "rank/2");
    EXPECT_EQ(panel.rank2_name.TextUtf8(), "QX3");
    world.Run(2.6);
    EXPECT_EQ(world.ConnectedSessionId(), "psess-999") << "the placeholder's seat is the only one";
    // The port and seat come from the bot placement; a ticket's match would have given 7777 and
    // psess-own.
    EXPECT_EQ(world.ConnectedPort(), 7800);
}

TEST(RankedSearchTest, ATimedOutTicketBecomesABotMatch)
{
    // The backend says bots are off, yet a timed-out ticket still ends in a bot placement: the
    // fallback does not depend on that status.
    Search world("off");
    world.cloud.ticketStatuses = {"QUEUED", "TIMED_OUT"};
    world.Choose();
    ASSERT_TRUE(world.RunUntil([&] { return world.Panel().matchFound; }, 20));
    EXPECT_EQ(world.cloud.Count("GameLift.StartGameSessionPlacement"), 1);
    EXPECT_EQ(world.Panel().username2.TextUtf8(), "Bot Bo");
}

TEST(RankedSearchTest, AFailedSearchClosesThePanelWithAMessage)
{
    Search world("off");
    // Unlike a timeout, a failed ticket has no bot fallback: the panel closes, and the cancel
    // button is back for the next search.
    world.cloud.ticketStatuses = {"QUEUED", "FAILED"};
    world.Choose();
    ASSERT_TRUE(world.RunUntil([&] { return !world.Panel().matchmakingPanel.Shown(); }, 20));
    EXPECT_EQ(world.backend.session->information.TextUtf8(), "Couldn't find a match. Please try again.");
    EXPECT_TRUE(world.Panel().closeMatchBtn.Shown());
    EXPECT_FALSE(world.Connected());
}

// The test account and the guest are refused the ranked check, and may be refused the bot status too:
// the search then ends, and what the backend said is on screen.
TEST(RankedSearchTest, ARefusedBotStatusEndsTheSearchAndSaysWhy)
{
    const std::pair<const char*, const char*> cases[] = {{"a test session", "6042517"},
                                                         {"the guest", APIManager::kGuestId}};
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name);
        Search world("on");
        APIManager& session = *world.backend.session;
        // The id is changed after the lobby is up but before the search, so the checks made during
        // the search see it.
        session.gameId = id;
        world.backend.Answer("pvp/get-bot-status", 401, BackendFixture::Refused("Please sign in again."));
        int demoPanels = 0;
        session.news.demoPanelRequested.Connect([&] { ++demoPanels; });
        world.Choose();
        RankedSearch& panel = world.Panel();
        ASSERT_TRUE(panel.matchmakingPanel.Shown());
        // With the ranked check refused the panel still opens, but with a fee of 0.
        EXPECT_EQ(panel.matchFee1.TextUtf8(), "0");
        ASSERT_TRUE(world.RunUntil([&] { return !panel.matchmakingPanel.Shown(); }, 10));
        EXPECT_TRUE(panel.closeMatchBtn.Shown()) << "ready for the next search";
        if (session.IsGuestIdOnly()) {
            // The guest is stopped on the client, so no request for the bot status goes out; the
            // notice is raised twice in the course of the search.
            EXPECT_TRUE(world.backend.RequestsTo("pvp/get-bot-status").empty());
            EXPECT_EQ(demoPanels, 2) << "the guest notice says why";
        } else {
            EXPECT_EQ(world.backend.RequestsTo("pvp/get-bot-status").size(), 1u);
            EXPECT_TRUE(session.InfoPanel.Shown());
            EXPECT_EQ(session.information.TextUtf8(), "Please sign in again.");
        }
        // Time enough for anything still pending to show up as a connection or a placement.
        world.Run(20);
        EXPECT_FALSE(world.Connected());
        EXPECT_EQ(world.cloud.Count("GameLift.StartGameSessionPlacement"), 0);
    }
}

// A cancel at each moment of the road: whatever completes afterwards starts no paid match.
TEST(RankedSearchTest, ACancelledSearchStaysCancelled)
{
    // One point at which to cancel: `moment` is polled on every frame, and the search is cancelled
    // as soon as it holds.
    struct Case
    {
        const char* name;
        const char* botStatus;
        std::function<bool(Search&)> moment;
    };
    const Case cases[] = {
        {"during the countdown", "on",
         [](Search& w) { return w.Panel().countdownMatch.TextUtf8().ends_with("1"); }},
        {"with the bot status on its way", "on",
         [](Search& w) { return w.backend.RequestsTo("pvp/get-bot-status").size() == 1; }},
        {"with the probe on its way", "off", [](Search& w) { return !w.udp->SentDatagrams().empty(); }},
        {"with the bot placement on its way", "on",
         [](Search& w) { return w.cloud.Count("GameLift.StartGameSessionPlacement") == 1; }},
        {"with the bot profile on its way", "on",
         [](Search& w) { return w.backend.RequestsTo("pvp/get-bot/10").size() == 1; }},
        {"during the wait before connecting", "on", [](Search& w) { return w.Panel().matchFound; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Search world(c.botStatus);
        // A slow reply keeps the probe in flight for several frames; the case that cancels during
        // the probe needs that gap.
        world.udp->delaySeconds = 0.1;
        world.Choose();
        ASSERT_TRUE(world.RunUntil([&] { return c.moment(world); }, 20));
        world.Panel().closeMatchBtn.Click();
        EXPECT_FALSE(world.Panel().matchmakingPanel.Shown());
        // Well beyond the countdown of four seconds and the 2.5 s wait, so a late reply has time
        // to do its harm if the cancel did not hold.
        world.Run(20);
        EXPECT_FALSE(world.Connected());
        EXPECT_EQ(world.cloud.Count("GameLift.StartMatchmaking"), 0);
        // `matchFound` may have been set before the cancel, as in the last case, so it is wrong
        // only together with an open panel.
        EXPECT_FALSE(world.Panel().matchFound && world.Panel().matchmakingPanel.Shown());
    }
}

TEST(RankedSearchTest, AFoundMatchWhoseOpponentNeverArrivesCanBeLeft)
{
    struct Case
    {
        const char* name;
        const char* botStatus;
        /// A matched player waits for this seat, so the search can no longer be cancelled.
        bool cancelHidden;
    };
    for (const Case c : {Case{"a human whose data never comes", "off", true},
                         Case{"a bot whose profile fails", "on", false}}) {
        SCOPED_TRACE(c.name);
        Search world(c.botStatus);
        // Both replies are replaced for both cases: the failed profile strands the bot match, and
        // the empty team list leaves the human match without an opponent.
        world.backend.Answer("pvp/get-bot/10", 500, BackendFixture::Refused("down"));
        world.cloud.matchmakerData = R"({"teams":[]})";
        world.Choose();
        RankedSearch& panel = world.Panel();
        ASSERT_TRUE(world.RunUntil([&] { return panel.nameEnemyMatch.Shown(); }, 15));
        EXPECT_EQ(panel.closeMatchBtn.Shown(), !c.cancelHidden);
        EXPECT_FALSE(panel.leaveFoundMatch.Shown());
        // The way out appears after `kNeverConnectsSeconds`; the extra second is a margin for the
        // frames in between.
        ASSERT_TRUE(world.RunUntil([&] { return panel.leaveFoundMatch.Shown(); },
                                   RankedSearch::kNeverConnectsSeconds + 1));
        EXPECT_FALSE(world.Connected());
        EXPECT_FALSE(panel.matchFound);
        panel.leaveFoundMatch.Click();
        EXPECT_FALSE(panel.matchmakingPanel.Shown());
        // Twice the usual wait before connecting, so a connection still scheduled would be seen.
        world.Run(5);
        EXPECT_FALSE(world.Connected());
    }
}

// The cloud says the ticket is being placed: from then on it cannot be withdrawn.
TEST(RankedSearchTest, ATicketBeingPlacedHidesTheCancelButton)
{
    Search world("off");
    // The repeated PLACING holds the ticket in that state long enough to see the button hidden
    // before the match completes.
    world.cloud.ticketStatuses = {"QUEUED", "PLACING", "PLACING", "COMPLETED"};
    world.Choose();
    RankedSearch& panel = world.Panel();
    ASSERT_TRUE(world.RunUntil([&] { return world.cloud.Count("GameLift.StartMatchmaking") == 1; }, 8));
    // While the ticket is merely queued it can still be withdrawn, so the button has to be there
    // first.
    EXPECT_TRUE(panel.closeMatchBtn.Shown());
    ASSERT_TRUE(world.RunUntil([&] { return !panel.closeMatchBtn.Shown(); }, 5));
    EXPECT_FALSE(panel.nameEnemyMatch.Shown()) << "hidden while placing, before the match is found";
    ASSERT_TRUE(world.RunUntil([&] { return world.Connected(); }, 15));
    EXPECT_EQ(world.ConnectedSessionId(), "psess-own");
}

// A search cancelled earlier has no say in a room's match, and its late bot profile makes no later
// match a bot match.
TEST(RankedSearchTest, ACancelledSearchLeavesLaterMatchesAlone)
{
    Search world("on");
    world.backend.Answer("pvp/get-bot/10", 200, BackendFixture::Ok(kBot));
    world.Choose();
    ASSERT_TRUE(world.RunUntil([&] { return world.Panel().matchFound; }, 15));
    ASSERT_TRUE(world.backend.session->isBotPvp);
    // Cancelled during the wait before connecting; the bot mark has to go at once, or the room's
    // match would inherit it.
    world.Panel().closeMatchBtn.Click();
    EXPECT_FALSE(world.backend.session->isBotPvp);

    world.BeGuestOfARoom();
    // The room's match brings its own address and seat. They differ from the bot placement's 7800
    // and psess-999, so a connection left over from the search would show.
    world.lobby->CallbackPvpData(
        JsonNode::Parse(R"({"ip":"10.0.0.12","port":7900,"playerSessionId":"psess-guest"})"));
    world.Run(2.6);
    EXPECT_EQ(world.ConnectedSessionId(), "psess-guest");
    EXPECT_EQ(world.ConnectedPort(), 7900);
    EXPECT_FALSE(world.backend.session->isBotPvp);
}

TEST(RankedSearchTest, AConnectionThatFailsClosesThePanel)
{
    Search world("on");
    world.Choose();
    // Waits for the attempt first, so that the closing panel below is the result of the failed
    // connection and not of a search that ended early.
    ASSERT_TRUE(world.RunUntil([&] { return world.Connected(); }, 20));
    // No game server answers: the client gives up and the lobby lets the player go.
    ASSERT_TRUE(world.RunUntil([&] { return !world.Panel().matchmakingPanel.Shown(); }, 30));
    EXPECT_EQ(world.backend.session->information.TextUtf8(),
              "Couldn't connect to the match. Please try again.");
}

TEST(RankedSearchTest, EachPlayerPresentsItsOwnSeatOrTheFirst)
{
    GameSessionConnectionInfo info;
    // Pairs of player id and player session id. An unknown or empty id falls back to the first
    // seat, psess-a, and an empty list gives an empty string.
    info.MatchedPlayerSessions = {{"a", "psess-a"}, {"b", "psess-b"}};
    EXPECT_EQ(Lobby::PlayerSessionFor(info, "b"), "psess-b");
    EXPECT_EQ(Lobby::PlayerSessionFor(info, "a"), "psess-a");
    EXPECT_EQ(Lobby::PlayerSessionFor(info, "c"), "psess-a");
    EXPECT_EQ(Lobby::PlayerSessionFor(info, ""), "psess-a");
    EXPECT_EQ(Lobby::PlayerSessionFor(GameSessionConnectionInfo{}, "a"), "");
}

} // namespace
} // namespace Pellucor::Testing
