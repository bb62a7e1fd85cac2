/*
 * Keeps the stakes of matches: a fee leaves the balance when a match starts and comes back as a
 * prize or a refund when it ends. Start records an open entry in match_entries, Finish settles the
 * entries of both players, and VoidStale refunds those left open too long. LatestReward reads the
 * newest entry back for the client. Balance and entry state must change in one transaction, or a
 * stake could be lost or paid twice.
 */
#include "MatchLedger.h"

#include "RankTable.h"
#include "Refusal.h"

#include <algorithm>

namespace Pellucor::Services {
namespace {

// These numbers are stored in match_entries.state, so changing one would alter the meaning of
// existing rows. Start inserts no state, so the column's default has to be kOpen for OpenEntry to
// find the new entry.
enum EntryState
{
    kOpen = 0,
    kWon = 1,
    kLost = 2,
    kVoid = 3,
};

} // namespace

MatchLedger::MatchLedger(Store& store, Accounts& accounts, const ServiceClock& clock)
    : store_(store), accounts_(accounts), clock_(clock)
{}

Units MatchLedger::ParseFee(const QString& type)
{
    const auto fee = ParseAmount(type.trimmed(), kMaxFee);
    if (!fee) {
        throw Refusal(400, QStringLiteral("The match type must be a fee between 0.0001 and 1000."));
    }
    return *fee;
}

// Refunds each open entry that has reached the time limit and marks it void. It opens no
// transaction itself: Start, Finish and ReturnStaleFees call it inside theirs, so that a refund is
// not kept without the mark that prevents a second one.
void MatchLedger::VoidStale(qint64 accountId)
{
    const qint64 cutoff = clock_.NowSeconds() - kOpenMatchSeconds;
    QSqlQuery stale =
        store_.Run("SELECT id, fee FROM match_entries WHERE account_id = ? AND state = ? AND started_at <= ?",
                   {accountId, kOpen, cutoff});
    while (stale.next()) {
        store_.Run("UPDATE accounts SET earning = earning + ? WHERE id = ?", {stale.value(1), accountId});
        store_.Run("UPDATE match_entries SET state = ?, settled_at = ? WHERE id = ?",
                   {kVoid, clock_.NowSeconds(), stale.value(0)});
    }
}

std::optional<MatchLedger::Entry> MatchLedger::OpenEntry(qint64 accountId)
{
    // The strict ">" complements the "<=" in VoidStale: at the same moment, an open entry is
    // either still running or stale, never both.
    QSqlQuery open =
        store_.Run("SELECT id, fee FROM match_entries WHERE account_id = ? AND state = ? AND started_at > ?",
                   {accountId, kOpen, clock_.NowSeconds() - kOpenMatchSeconds});
    if (!open.next()) {
        return std::nullopt;
    }
    return Entry{open.value(0).toLongLong(), open.value(1).toLongLong()};
}

void MatchLedger::ReturnStaleFees(qint64 accountId)
{
    Transaction transaction(store_);
    VoidStale(accountId);
    transaction.Commit();
}

bool MatchLedger::InOpenMatch(qint64 accountId)
{
    return OpenEntry(accountId).has_value();
}

// Changes nothing and reserves nothing, so Start checks the balance again inside its transaction.
// Unlike Start, it refuses while any match is open, even one with the same fee.
void MatchLedger::CheckCanStart(qint64 accountId, Units fee)
{
    if (OpenEntry(accountId)) {
        throw Refusal(409, QStringLiteral("You are still in a match."));
    }
    if (accounts_.Earning(accountId) < fee) {
        throw Refusal(400, QStringLiteral("Your balance is too low for this match."));
    }
}

void MatchLedger::Start(qint64 accountId, Units fee)
{
    Transaction transaction(store_);
    VoidStale(accountId);
    if (const auto open = OpenEntry(accountId)) {
        if (open->fee != fee) {
            throw Refusal(409, QStringLiteral("You are still in a match of another type."));
        }
        // A repeated start with the same fee counts as the one already recorded and takes no
        // second stake. The commit keeps the refunds VoidStale may have made.
        transaction.Commit();
        return;
    }
    // This comes after VoidStale so that fees just returned count towards the balance.
    if (accounts_.Earning(accountId) < fee) {
        throw Refusal(400, QStringLiteral("Your balance is too low for this match."));
    }
    store_.Run("UPDATE accounts SET earning = earning - ? WHERE id = ?", {fee, accountId});
    store_.Run("INSERT INTO match_entries (account_id, fee, started_at) VALUES (?, ?, ?)",
               {accountId, fee, clock_.NowSeconds()});
    const QVariant referrer = store_.Scalar("SELECT referred_by FROM accounts WHERE id = ?", {accountId});
    // Integer division rounds down, so a fee of 1 unit at any rate below 100 percent gives 0 and
    // nothing is paid. The share does not reduce the stake: the entry holds the full fee, and
    // Finish builds the pot from that.
    const Units share = fee * kReferralPercent / 100;
    if (!referrer.isNull() && share > 0) {
        store_.Run("UPDATE accounts SET earning = earning + ? WHERE id = ? AND deleted = 0",
                   {share, referrer});
        store_.Run("UPDATE referral_rewards SET total = total + ? WHERE referrer_id = ? AND referred_id = ?",
                   {share, referrer, accountId});
    }
    transaction.Commit();
}

bool MatchLedger::Finish(const QString& uid1, const QString& uid2, Winner winner)
{
    if (uid1 == uid2) {
        throw Refusal(400, QStringLiteral("The two players must differ."));
    }
    const auto player1 = accounts_.ByUidEvenDeleted(uid1);
    const auto player2 = accounts_.ByUidEvenDeleted(uid2);
    if (!player1 || !player2) {
        throw Refusal(404, QStringLiteral("A player of this match has no account."));
    }
    Transaction transaction(store_);
    const qint64 ids[2] = {*player1, *player2};
    const bool bot[2] = {accounts_.IsBot(ids[0]), accounts_.IsBot(ids[1])};
    std::optional<Entry> entries[2];
    for (int seat = 0; seat < 2; ++seat) {
        if (!bot[seat]) {
            VoidStale(ids[seat]);
            entries[seat] = OpenEntry(ids[seat]);
        }
    }
    // Entries settled by an earlier report are no longer open, so a repeated report ends here with
    // false and pays nothing. The commit still keeps refunds of stale entries.
    if (!entries[0] && !entries[1]) {
        transaction.Commit();
        return false;
    }
    const qint64 now = clock_.NowSeconds();
    const int win = winner == Winner::Player1 ? 0 : 1;
    const int lose = 1 - win;
    // Both humans must have staked: against a player who paid nothing the match is void and the
    // fee that was paid goes back.
    if (!bot[0] && !bot[1] && (!entries[0] || !entries[1])) {
        for (int seat = 0; seat < 2; ++seat) {
            if (entries[seat]) {
                store_.Run("UPDATE accounts SET earning = earning + ? WHERE id = ?",
                           {entries[seat]->fee, ids[seat]});
                store_.Run("UPDATE match_entries SET state = ?, settled_at = ? WHERE id = ?",
                           {kVoid, now, entries[seat]->id});
            }
        }
        transaction.Commit();
        return true;
    }
    // A seat without an entry must be a bot here, and the other seat then has one, so reading the
    // other fee is valid. Two humans who staked 5000 each make a pot of 10000, and so does one
    // human with 5000 against a bot.
    Units pot = 0;
    for (int seat = 0; seat < 2; ++seat) {
        // A bot stakes what its human opponent staked.
        pot += entries[seat] ? entries[seat]->fee : entries[1 - seat]->fee;
    }
    // The pot includes the winner's own stake, which Start already took: with 5000 from each side,
    // 10000 is paid and the gain is 5000. A winning bot has no entry, so nothing is paid out.
    if (entries[win]) {
        const int before = store_.Scalar("SELECT points FROM accounts WHERE id = ?", {ids[win]}).toInt();
        const int after = std::min(before + RankTable::kWinPoints, RankTable::ForPoints(1 << 30).maxPoint);
        store_.Run("UPDATE accounts SET earning = earning + ?, points = ?, pvp_win = pvp_win + 1, "
                   "pvp_played = pvp_played + 1 WHERE id = ?",
                   {pot, after, ids[win]});
        store_.Run(
            "UPDATE match_entries SET state = ?, prize = ?, points_delta = ?, settled_at = ? WHERE id = ?",
            {kWon, pot, after - before, now, entries[win]->id});
    }
    if (entries[lose]) {
        const int before = store_.Scalar("SELECT points FROM accounts WHERE id = ?", {ids[lose]}).toInt();
        // Points stop at 0, and the entry records the real change: a loser with 3 points, if that
        // is less than kLossPoints, gets a delta of -3. The balance stays as it is because the
        // stake left it at the start.
        const int after = std::max(0, before - RankTable::kLossPoints);
        store_.Run("UPDATE accounts SET points = ?, pvp_played = pvp_played + 1 WHERE id = ?",
                   {after, ids[lose]});
        store_.Run("UPDATE match_entries SET state = ?, points_delta = ?, settled_at = ? WHERE id = ?",
                   {kLost, after - before, now, entries[lose]->id});
    }
    transaction.Commit();
    return true;
}

QJsonObject MatchLedger::LatestReward(qint64 accountId)
{
    QSqlQuery last = store_.Run("SELECT state, points_delta, prize, fee FROM match_entries WHERE account_id "
                                "= ? ORDER BY id DESC LIMIT 1",
                                {accountId});
    if (!last.next()) {
        throw Refusal(404, QStringLiteral("You have not played a match yet."));
    }
    // The stored state decides, so an entry past its time limit counts as open until VoidStale has
    // run for the account.
    if (last.value(0).toInt() == kOpen) {
        throw Refusal(409, QStringLiteral("The result of your match has not arrived yet."));
    }
    QSqlQuery account =
        store_.Run("SELECT earning, points, pvp_win, pvp_played FROM accounts WHERE id = ?", {accountId});
    account.next();
    QJsonObject rank = RankTable::Describe(account.value(1).toInt());
    // "point" carries the change from this match, while Describe works from the account's total.
    rank.insert("point", last.value(1).toInt());
    return {
        {"currentBalanceEarning", ToNumber(account.value(0).toLongLong())},
        {"rank", rank},
        {"stats", QJsonObject{{"pvpWin", account.value(2).toInt()}, {"pvpPlayed", account.value(3).toInt()}}},
        {"prize", ToNumber(last.value(2).toLongLong())},
        {"fee", ToNumber(last.value(3).toLongLong())}};
}

} // namespace Pellucor::Services
