/*
 * Runs staked matches through the services' HTTP routes and checks who ends up with the money.
 * Players pay a fee through the start routes, a report sent with the game server's key names the
 * winner, and the outcome is read back from user records, the latest-reward route and the
 * leaderboard. Expected balances are relative to the starting earnings, so a fee of 10 shows as
 * start - 10 until the match is settled or voided. The harness clock is moved by hand, so time
 * limits pass without real delay.
 */
#include "PvpRoutes.h"
#include "RankTable.h"
#include "ServicesHarness.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
namespace {

// GoogleTest builds a new fixture for each test, so no balance or open match carries over. The
// harness must stay declared above the players: members are initialised in order, and both
// sign-ups go through it.
class MatchTest : public ::testing::Test
{
protected:
    double Earning(const Player& p) { return h.UserRecord(p)["currentBalanceEarning"].toDouble(); }
    int Points(const Player& p) { return h.UserRecord(p)["rank"]["currentPoint"].toInt(); }

    // The winner is a slot, "player1" or "player2", not a uid. An empty key selects the server's
    // own key, and the type sent is 10 whatever the players paid.
    Reply Report(const QString& uid1, const QString& uid2, const QString& winner, const QByteArray& key = {})
    {
        return h.Post("pvp-server/pvp/finish-match",
                      {{"player1", uid1}, {"player2", uid2}, {"winner", winner}, {"type", "10"}}, nullptr,
                      key.isEmpty() ? h.ServerKey() : key);
    }

    // An ASSERT in a helper returns from the helper alone, so the calling test still runs on after
    // a failed start.
    void StartBoth(const QString& type = "10")
    {
        for (const Player* p : {&ana, &ben}) {
            ASSERT_EQ(h.Post("pvp/can-start/", {{"type", type}}, p).status, 200);
            ASSERT_EQ(h.Post("pvp/start-match/", {{"type", type}}, p).status, 200);
        }
    }

    ServicesHarness h;
    Player ana = h.SignUpAndIn("ana@example.com", "phone-a");
    Player ben = h.SignUpAndIn("ben@example.com", "phone-b");
    const double start = Accounts::kStartingEarning / double(kUnitsPerCoin);
};

TEST_F(MatchTest, WinnerTakesBothFeesOnceEvenWhenTheReportRepeats)
{
    StartBoth();
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
    EXPECT_TRUE(h.UserRecord(ana)["pvpPlaying"].toBool());
    // Asked for before the result is in, the reward waits for it.
    QNetworkReply* early = h.StartGet("pvp/latest-reward/", &ana);

    const Reply first = Report(ana.uid, ben.uid, "player2");
    ASSERT_EQ(first.status, 200) << first.Message().toStdString();
    EXPECT_TRUE(first.Data()["settled"].toBool());
    const Reply waited = h.Wait(early, "pvp/latest-reward/");
    ASSERT_EQ(waited.status, 200) << waited.Message().toStdString();
    EXPECT_EQ(waited.Data()["stats"]["pvpPlayed"].toInt(), 1) << "the reward of the settled match";
    // A repeated report is still answered with 200, so settled is what tells it from the first.
    for (int repeat = 0; repeat < 2; ++repeat) {
        const Reply again = Report(ana.uid, ben.uid, "player2");
        EXPECT_EQ(again.status, 200);
        EXPECT_FALSE(again.Data()["settled"].toBool());
    }
    // Both paid 10, so the pot is 20. Ana stays at start - 10, and Ben gets start - 10 + 20 =
    // start + 10; one repeat that paid again would leave him at start + 30.
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
    EXPECT_DOUBLE_EQ(Earning(ben), start + 10);
    EXPECT_FALSE(h.UserRecord(ben)["pvpPlaying"].toBool());

    const QJsonObject won = h.Get("pvp/latest-reward/", &ben).Data().toObject();
    EXPECT_DOUBLE_EQ(won["currentBalanceEarning"].toDouble(), start + 10);
    // point is what this match changed and currentPoint the total after it; they agree here
    // because Ben began at zero.
    EXPECT_EQ(won["rank"]["point"].toInt(), RankTable::kWinPoints);
    EXPECT_EQ(won["rank"]["currentPoint"].toInt(), RankTable::kWinPoints);
    EXPECT_EQ(won["stats"]["pvpWin"].toInt(), 1);
    EXPECT_EQ(won["stats"]["pvpPlayed"].toInt(), 1);
    const QJsonObject lost = h.Get("pvp/latest-reward/", &ana).Data().toObject();
    EXPECT_EQ(lost["rank"]["point"].toInt(), 0); // points never go below zero
    EXPECT_EQ(lost["stats"]["pvpWin"].toInt(), 0);
    EXPECT_EQ(lost["stats"]["pvpPlayed"].toInt(), 1);

    const QJsonArray board = h.Get("ranks/leaderboard/", &ana).Data().toArray();
    ASSERT_EQ(board.size(), 2);
    EXPECT_EQ(board[0]["currentPoint"].toInt(), RankTable::kWinPoints);
}

TEST_F(MatchTest, ARewardWhoseResultNeverComesIsRefusedAfterItsWaitAndAClientThatLeavesIsForgotten)
{
    StartBoth();
    // Both requests stay open, as no report has come for the match. Dropping Ben's must not
    // disturb Ana's, which is still owed an answer.
    QNetworkReply* gone = h.StartGet("pvp/latest-reward/", &ben);
    QNetworkReply* waiting = h.StartGet("pvp/latest-reward/", &ana);
    EXPECT_EQ(h.UserRecord(ana)["pvpPlaying"].toBool(), true) << "the services answer others meanwhile";
    gone->abort();
    gone->deleteLater();
    // The clock lands exactly on the limit, so a wait counts as over once the full time has
    // passed, not one second later.
    h.clock.now += PvpRoutes::kRewardWaitSeconds;
    const Reply refused = h.Wait(waiting, "pvp/latest-reward/");
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.Message(), "The result of your match has not arrived yet.");
    // An account with no match at all, or no account, is answered at once.
    Player cy = h.SignUpAndIn("cy@example.com", "phone-c");
    EXPECT_EQ(h.Get("pvp/latest-reward/", &cy).status, 404);
    EXPECT_EQ(h.Get("pvp/latest-reward/").status, 401) << "the checks come before any wait";
}

TEST_F(MatchTest, OnlyTheGameServersKeyMayReportAResult)
{
    StartBoth();
    EXPECT_EQ(Report(ana.uid, ben.uid, "player1", h.ClientKey()).status, 403);
    EXPECT_EQ(Report(ana.uid, ben.uid, "player1", "guessed").status, 403);
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
    EXPECT_TRUE(h.UserRecord(ana)["pvpPlaying"].toBool());
}

TEST_F(MatchTest, AStartRepeatedByARejoinTakesTheFeeOnce)
{
    StartBoth();
    // Repeating the start with the same type succeeds without a second charge, while can-start
    // refuses even that type: the first serves a rejoin, the second asks about a new match.
    EXPECT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &ana).status, 200);
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
    // A new match while this one is open is refused, whatever its type.
    EXPECT_EQ(h.Post("pvp/can-start/", {{"type", "10"}}, &ana).status, 409);
    EXPECT_EQ(h.Post("pvp/start-match/", {{"type", "5"}}, &ana).status, 409);
}

TEST_F(MatchTest, AFeeAboveTheBalanceIsRefusedAndTakesNothing)
{
    const QString tooMuch = QString::number(start + 1);
    EXPECT_EQ(h.Post("pvp/can-start/", {{"type", tooMuch}}, &ana).status, 400);
    EXPECT_EQ(h.Post("pvp/start-match/", {{"type", tooMuch}}, &ana).status, 400);
    EXPECT_DOUBLE_EQ(Earning(ana), start);
    EXPECT_FALSE(h.UserRecord(ana)["pvpPlaying"].toBool());
}

TEST_F(MatchTest, ABotStakesWhatItsOpponentStaked)
{
    ASSERT_EQ(h.Get("pvp/get-bot-status", &ana).Data().toString(), "off");
    const QJsonObject bot = h.Get("pvp/get-bot/10", &ana).Data().toObject();
    ASSERT_FALSE(bot["userUid"].toString().isEmpty());
    EXPECT_FALSE(bot["difficulty"].toString().isEmpty());
    EXPECT_FALSE(bot["usedBilliardTool"]["cueEnv"].toString().isEmpty());

    ASSERT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &ana).status, 200);
    ASSERT_EQ(Report(ana.uid, bot["userUid"].toString(), "player1").status, 200);
    // Ana paid 10 and the bot's stake matches it: start - 10 + 20 = start + 10.
    EXPECT_DOUBLE_EQ(Earning(ana), start + 10);

    // The bot given earlier serves a second match too. From start + 10 Ana pays 10 and loses it,
    // which brings her back to start.
    ASSERT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &ana).status, 200);
    ASSERT_EQ(Report(ana.uid, bot["userUid"].toString(), "player2").status, 200);
    EXPECT_DOUBLE_EQ(Earning(ana), start);
}

TEST_F(MatchTest, AgainstAPlayerWhoNeverPaidTheMatchIsVoid)
{
    ASSERT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &ana).status, 200);
    // The report counts as settled although Ben never started. Ana's 10 goes back to her and Ben,
    // the named winner, receives nothing.
    ASSERT_TRUE(Report(ana.uid, ben.uid, "player2").Data()["settled"].toBool());
    EXPECT_DOUBLE_EQ(Earning(ana), start);
    EXPECT_DOUBLE_EQ(Earning(ben), start);
}

TEST_F(MatchTest, AMatchWhoseServerNeverReportedIsVoidAfterItsLifetime)
{
    StartBoth();
    h.clock.now += MatchLedger::kOpenMatchSeconds + 1;
    h.Refresh(ana);
    h.Refresh(ben);
    EXPECT_FALSE(h.UserRecord(ana)["pvpPlaying"].toBool());
    EXPECT_DOUBLE_EQ(Earning(ana), start);
    EXPECT_EQ(h.Post("pvp/can-start/", {{"type", "10"}}, &ben).status, 200);
    ASSERT_EQ(h.Post("pvp/start-match/", {{"type", "10"}}, &ben).status, 200);
    // Standing one fee of 10 below start proves the first was returned; otherwise Ben would be at
    // start - 20. Ana's unchanged balance shows her refund was not paid twice.
    EXPECT_DOUBLE_EQ(Earning(ben), start - 10);
    EXPECT_DOUBLE_EQ(Earning(ana), start);
}

TEST_F(MatchTest, AMatchStillSettlesWhenAPlayerDeletedTheAccountMeanwhile)
{
    StartBoth();
    ASSERT_EQ(h.Post("users/delete", {{"reason", "rage quit"}}, &ben).status, 200);
    // Ben's fee stays in the pot after his account is gone, so Ana still receives 20: start - 10 +
    // 20.
    ASSERT_TRUE(Report(ana.uid, ben.uid, "player1").Data()["settled"].toBool());
    EXPECT_DOUBLE_EQ(Earning(ana), start + 10);
}

TEST_F(MatchTest, BalancesAndSessionsSurviveARestart)
{
    StartBoth("2.5");
    // The report says type 10, yet 2.5 changes hands: the amount comes from the fees paid at the
    // start, not from the report.
    ASSERT_EQ(Report(ana.uid, ben.uid, "player1").status, 200);
    h.Restart();
    // Ana and Ben are not signed in again, so these reads also depend on their sessions outliving
    // the restart.
    EXPECT_DOUBLE_EQ(Earning(ana), start + 2.5);
    EXPECT_DOUBLE_EQ(Earning(ben), start - 2.5);
    EXPECT_EQ(Points(ana), RankTable::kWinPoints);
    EXPECT_FALSE(Report(ana.uid, ben.uid, "player1").Data()["settled"].toBool());
    EXPECT_DOUBLE_EQ(Earning(ana), start + 2.5);
}

TEST_F(MatchTest, AReportNamesOnlyPlayersOfAMatchThatWasStarted)
{
    const QString anasBot = h.Get("pvp/get-bot/10", &ana).Data()["userUid"].toString();
    ASSERT_FALSE(anasBot.isEmpty());
    StartBoth();
    // Ben never asked for a bot: no report may set one against him, nor two bots against each other.
    EXPECT_EQ(Report(ben.uid, anasBot, "player2").status, 403);
    EXPECT_EQ(Report(anasBot, ben.uid, "player1").status, 403);
    EXPECT_EQ(Report(anasBot, anasBot, "player1").status, 400);
    EXPECT_TRUE(h.UserRecord(ben)["pvpPlaying"].toBool()) << "nothing was settled";

    // With the cloud beside the backend, the players must be those of a game session it started.
    std::vector<std::pair<QStringList, bool>> asked;
    bool started = false;
    h.app->SetMatchCheck([&](const QStringList& uids, bool botMatch) {
        asked.emplace_back(uids, botMatch);
        return started;
    });
    EXPECT_EQ(Report(ana.uid, ben.uid, "player1").status, 403);
    EXPECT_EQ(Report(ana.uid, anasBot, "player1").status, 403);
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
    EXPECT_DOUBLE_EQ(Earning(ben), start - 10);
    ASSERT_EQ(asked.size(), 2u);
    // For two people the check receives their uids and false. For a bot match it receives an empty
    // list and true, so neither Ana's uid nor the bot's is passed.
    EXPECT_EQ(asked[0], std::make_pair(QStringList{ana.uid, ben.uid}, false));
    EXPECT_EQ(asked[1], std::make_pair(QStringList{}, true));

    started = true;
    ASSERT_EQ(Report(ana.uid, anasBot, "player1").status, 200);
    EXPECT_DOUBLE_EQ(Earning(ana), start + 10);
    EXPECT_DOUBLE_EQ(Earning(ben), start - 10) << "Ben's match is still his own";
    EXPECT_TRUE(h.UserRecord(ben)["pvpPlaying"].toBool());
}

TEST_F(MatchTest, BadReportsAreRefusedAndSettleNothing)
{
    StartBoth();
    // Sent without Report, which always fills in a winner and a fixed type. Malformed fields give
    // 400, while a uid that matches no account gives 404; the quoted SQL is simply treated as such
    // a uid.
    const struct
    {
        const char* name;
        Form form;
        int status;
    } cases[] = {
        {"no winner", {{"player1", ana.uid}, {"player2", ben.uid}, {"type", "10"}}, 400},
        {"winner by name",
         {{"player1", ana.uid}, {"player2", ben.uid}, {"winner", ana.uid}, {"type", "10"}},
         400},
        {"type not a number",
         {{"player1", ana.uid}, {"player2", ben.uid}, {"winner", "player1"}, {"type", "ten"}},
         400},
        {"negative type",
         {{"player1", ana.uid}, {"player2", ben.uid}, {"winner", "player1"}, {"type", "-10"}},
         400},
        {"same player twice",
         {{"player1", ana.uid}, {"player2", ana.uid}, {"winner", "player1"}, {"type", "10"}},
         400},
        {"unknown player",
         {{"player1", ana.uid}, {"player2", "x"}, {"winner", "player1"}, {"type", "10"}},
         404},
        {"SQL in a field",
         {{"player1", "' OR 1=1 --"}, {"player2", ben.uid}, {"winner", "player1"}, {"type", "10"}},
         404},
    };
    for (const auto& c : cases) {
        const Reply reply = h.Post("pvp-server/pvp/finish-match", c.form, nullptr, h.ServerKey());
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body["status"].toString(), "error") << c.name;
    }
    EXPECT_TRUE(h.UserRecord(ana)["pvpPlaying"].toBool());
    EXPECT_TRUE(h.UserRecord(ben)["pvpPlaying"].toBool());
    EXPECT_DOUBLE_EQ(Earning(ana), start - 10);
}

} // namespace
} // namespace Pellucor::Services::Testing
