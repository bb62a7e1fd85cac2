/*
 * Answers the requests around a ranked match. CanStart() only asks the ledger, and StartMatch()
 * has it take the fee; for a match against a bot, RandomBot() picks one and notes it in
 * handedBots_. When the game server reports to FinishMatch(), CheckPlayersOfReport() tests the two
 * names against that note and the started matches, and only then does the ledger settle.
 * LatestReward() afterwards shows the outcome. The handlers for signed-in players begin with the
 * access token, while the report is registered for the GameServer caller instead.
 */
#include "PvpRoutes.h"

#include "RankTable.h"
#include "Refusal.h"

#include <QJsonArray>

#include <sodium.h>

namespace Pellucor::Services {

void PvpRoutes::Register(RouteTable& routes)
{
    routes.Post("pvp/can-start/", [this](const Call& c) { return CanStart(c); });
    routes.Get("pvp/setting/", [this](const Call& c) { return Setting(c); });
    routes.Post("pvp/start-match/", [this](const Call& c) { return StartMatch(c); });
    // Asked for just after the game over, it may come before the game server's report: it waits
    // for the report a little, so that the player sees the reward that is paid.
    routes.GetHeld(
        "pvp/latest-reward/", [this](const Call& c) { return LatestReward(c); }, kRewardWaitSeconds);
    routes.Get("pvp/get-bot-status", [this](const Call& c) { return BotStatus(c); });
    routes.Get("pvp/get-bot/<arg>", [this](const Call& c) { return RandomBot(c); });
    routes.Post(
        "pvp-server/pvp/finish-match", [this](const Call& c) { return FinishMatch(c); }, Caller::GameServer);
    routes.Get("ranks/leaderboard/", [this](const Call& c) { return Leaderboard(c); });
}

Answer PvpRoutes::CanStart(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // The match type is its fee in coins: "10" becomes 100000 units, and a type that is no fee is
    // refused here.
    const Units fee = MatchLedger::ParseFee(call.form.Text("type", 16));
    b_.ledger.CheckCanStart(session.accountId, fee);
    // The prize is the fees of both seats, so a type of "10" answers 20; Setting() gives the same
    // factor as "prizeMultiplier".
    return {QJsonObject{{"type", ToNumber(fee)}, {"prize", ToNumber(2 * fee)}},
            QStringLiteral("You may start.")};
}

Answer PvpRoutes::Setting(const Call& call)
{
    // The session itself is not used, since the answer is the same for each account.
    b_.tokens.RequireAccess(call.http);
    return {QJsonObject{{"prizeMultiplier", 2},
                        {"maxFee", ToNumber(MatchLedger::kMaxFee)},
                        {"winPoints", RankTable::kWinPoints},
                        {"lossPoints", RankTable::kLossPoints}}};
}

Answer PvpRoutes::StartMatch(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Units fee = MatchLedger::ParseFee(call.form.Text("type", 16));
    b_.ledger.Start(session.accountId, fee);
    // Read after Start() has finished its transaction, so the reply shows the balance as the
    // ledger left it.
    return {QJsonObject{{"currentBalanceEarning", ToNumber(b_.accounts.Earning(session.accountId))}},
            QStringLiteral("The match has started.")};
}

RouteTable::Later PvpRoutes::LatestReward(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // The token is checked at once, but the ledger is asked only when the returned function runs.
    // The function holds the account id by value, so it does not depend on the call still being
    // there.
    return [this, account = session.accountId] { return Answer{b_.ledger.LatestReward(account)}; };
}

Answer PvpRoutes::BotStatus(const Call& call)
{
    b_.tokens.RequireAccess(call.http);
    return {b_.store.Scalar("SELECT value FROM settings WHERE name = 'bot_status'").toString()};
}

Answer PvpRoutes::RandomBot(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // Called for its refusal alone: the fee has no part in which bot is picked.
    MatchLedger::ParseFee(call.arg);
    const int count = b_.store.Scalar("SELECT COUNT(*) FROM accounts WHERE is_bot = 1").toInt();
    if (count == 0) {
        throw Refusal(404, QStringLiteral("No bot is available."));
    }
    // Picks a random offset into the bots in order of id: with 5 bots it lies from 0 to 4, so it
    // points at an existing row. The count of 0 has to be refused before this.
    QSqlQuery bot =
        b_.store.Run("SELECT game_id, uid, username, avatar_env, cue_env, table_env, ball_env, difficulty, "
                     "points FROM accounts WHERE is_bot = 1 ORDER BY id LIMIT 1 OFFSET ?",
                     {static_cast<int>(randombytes_uniform(static_cast<uint32_t>(count)))});
    bot.next();
    // The bot is this player's opponent: a report may name it against this player only.
    handedBots_[session.accountId] = bot.value(1).toString();
    return {QJsonObject{{"gameId", bot.value(0).toString()},
                        {"userUid", bot.value(1).toString()},
                        {"username", bot.value(2).toString()},
                        {"avatar", QJsonObject{{"env", bot.value(3).toString()}}},
                        {"usedBilliardTool", QJsonObject{{"cueEnv", bot.value(4).toString()},
                                                         {"tableEnv", bot.value(5).toString()},
                                                         {"ballEnv", bot.value(6).toString()}}},
                        {"difficulty", bot.value(7).toString()},
                        {"rank", RankTable::Describe(bot.value(8).toInt())}}};
}

Answer PvpRoutes::FinishMatch(const Call& call)
{
    const QString player1 = call.form.Text("player1", 64);
    const QString player2 = call.form.Text("player2", 64);
    const QString winner = call.form.Text("winner", 16);
    // The choice further down takes whatever is not "player1" as player2, so other words must be
    // refused here.
    if (winner != QLatin1String("player1") && winner != QLatin1String("player2")) {
        throw Refusal(400, QStringLiteral("The winner is \"player1\" or \"player2\"."));
    }
    // The type is checked but not used: the settlement pays from the fees the players really paid.
    MatchLedger::ParseFee(call.form.Text("type", 16));
    // Must come before Finish(): a refusal thrown here leaves the ledger untouched.
    CheckPlayersOfReport(player1, player2);
    const bool settled = b_.ledger.Finish(player1, player2,
                                          winner == QLatin1String("player1") ? MatchLedger::Winner::Player1
                                                                             : MatchLedger::Winner::Player2);
    // A report with nothing to settle is a normal answer and not a refusal, so the game server may
    // repeat one.
    return {QJsonObject{{"settled", settled}}, settled ? QStringLiteral("The result is recorded.")
                                                       : QStringLiteral("Nothing was open to settle.")};
}

void PvpRoutes::CheckPlayersOfReport(const QString& uid1, const QString& uid2)
{
    // An account may be deleted between the start of a match and its report, so deleted ones are
    // looked up too.
    const auto account1 = b_.accounts.ByUidEvenDeleted(uid1);
    const auto account2 = b_.accounts.ByUidEvenDeleted(uid2);
    if (!account1 || !account2) {
        return; // the ledger refuses it
    }
    const bool bot1 = b_.accounts.IsBot(*account1);
    const bool bot2 = b_.accounts.IsBot(*account2);
    // Past this check at most one seat is a bot, so bot1 alone tells which uid belongs to the
    // human.
    if (bot1 && bot2) {
        throw Refusal(400, QStringLiteral("A match needs a player who is not a bot."));
    }
    // A bot seat's profile comes from the player's phone: it counts only as the bot that this
    // backend gave that player, so that no one else can be named in its place.
    if (bot1 || bot2) {
        const qint64 human = bot1 ? *account2 : *account1;
        const auto handed = handedBots_.find(human);
        // Only the last bot handed out counts: a player given bot A and then bot B is refused with
        // a report that names A, and so is a player with no entry.
        if (handed == handedBots_.end() || handed->second != (bot1 ? uid1 : uid2)) {
            throw Refusal(403, QStringLiteral("That bot was not this player's opponent."));
        }
    }
    const bool botMatch = bot1 || bot2;
    // For a bot match the list of uids is empty and the flag alone describes it; the bot's
    // identity was settled above. The test applies only when startedMatch is set.
    if (b_.startedMatch && !b_.startedMatch(botMatch ? QStringList{} : QStringList{uid1, uid2}, botMatch)) {
        throw Refusal(403, QStringLiteral("No match was started for these players."));
    }
}

Answer PvpRoutes::Leaderboard(const Call& call)
{
    b_.tokens.RequireAccess(call.http);
    // Equal points are ordered by id, which keeps the list the same from one call to the next.
    QSqlQuery top = b_.store.Run("SELECT username, points FROM accounts WHERE is_bot = 0 AND deleted = 0 "
                                 "ORDER BY points DESC, id LIMIT 10");
    QJsonArray rows;
    while (top.next()) {
        const int points = top.value(1).toInt();
        rows.append(QJsonObject{{"username", top.value(0).toString()},
                                {"name", RankTable::ForPoints(points).name},
                                {"currentPoint", points}});
    }
    return {rows};
}

} // namespace Pellucor::Services
