/*
 * Creates, finds and reads player and bot accounts, which live as rows in the store. Sign-up and
 * bot seeding both go through Create, which writes the account row first and then the rows that
 * refer to it. The lookups turn an e-mail address, uid, Google id or referral code into the
 * numeric row id that the other methods take. No account data is kept in memory, so a read
 * reflects the store at that moment. Create relies on its caller for a transaction, while SeedBots
 * opens its own.
 */
#include "Accounts.h"

#include "MatchLedger.h"
#include "RankTable.h"

#include <QUuid>

#include <sodium.h>

namespace Pellucor::Services {
namespace {

// Picks every character separately with libsodium's randombytes_uniform, which gives 0 to size - 1
// with equal chance. For "12345" the size is 5 and the index 0 to 4, so the closing zero byte is
// never picked.
QString RandomFrom(const char* alphabet, int length)
{
    const auto size = static_cast<uint32_t>(qstrlen(alphabet));
    QString text;
    for (int i = 0; i < length; ++i) {
        text += QLatin1Char(alphabet[randombytes_uniform(size)]);
    }
    return text;
}

} // namespace

Accounts::Accounts(Store& store, const ServiceClock& clock) : store_(store), clock_(clock)
{}

// Draws candidates until the column holds no equal value. Deleted accounts and bots are not
// filtered out, so a value still in one of their rows is not given out twice. The column name is
// pasted into the SQL and must be a fixed name from the code, never input; the candidate is bound.
// Nothing limits the attempts, so `make` needs far more possible values than there are accounts.
QString Accounts::UniqueText(const QString& column, const std::function<QString()>& make) const
{
    for (;;) {
        const QString candidate = make();
        if (!store_.Scalar(QStringLiteral("SELECT 1 FROM accounts WHERE %1 = ?").arg(column), {candidate})
                 .isValid()) {
            return candidate;
        }
    }
}

// Does not check that the e-mail address or Google id is free, or that the referrer exists:
// callers settle that first, as AuthRoutes does.
qint64 Accounts::Create(const NewAccount& account)
{
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Eight digits, never starting with 6: the client takes "216408" and ids that begin with "6042"
    // for guest and test sessions, which make no account calls.
    const QString gameId =
        UniqueText("game_id", [] { return RandomFrom("12345", 1) + RandomFrom("0123456789", 7); });
    // The alphabet has 32 characters and leaves out I, O, 0 and 1, which are easily confused. It
    // must stay upper case, because ByReferralCode raises its input before comparing.
    const QString refCode =
        UniqueText("ref_code", [] { return RandomFrom("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 8); });
    // Only random hex digits in the shape of an address; no key is made for it.
    const QString wallet = QStringLiteral("0x") + RandomFrom("0123456789abcdef", 40);
    const qint64 now = clock_.NowSeconds();
    // Empty texts and a zero referrer are stored as NULL, not as "" or 0. UserRecord's
    // "bindGoogle" tests google_id IS NOT NULL, and e-mail sign-in refuses an account whose
    // password hash is NULL.
    QSqlQuery insert = store_.Run(
        "INSERT INTO accounts (uid, game_id, email, password_hash, google_id, username, earning, shop, "
        "wallet_address, ref_code, referred_by, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {uid, gameId, account.email.isEmpty() ? QVariant() : account.email,
         account.passwordHash.isEmpty() ? QVariant() : account.passwordHash,
         account.googleId.isEmpty() ? QVariant() : account.googleId, account.username, kStartingEarning,
         kStartingShop, wallet, refCode, account.referredBy ? QVariant(account.referredBy) : QVariant(),
         now});
    // The rows below all carry this id, so the account has to be inserted before them.
    const qint64 id = insert.lastInsertId().toLongLong();
    store_.Run("INSERT INTO owned_avatars (account_id, env) VALUES (?, 1)", {id});
    store_.Run("INSERT INTO owned_sets (account_id, env) VALUES (?, 1)", {id});
    if (account.referredBy) {
        store_.Run("INSERT INTO referral_rewards (referrer_id, referred_id) VALUES (?, ?)",
                   {account.referredBy, id});
    }
    // The reward waits in the mail and is not part of the starting balance. The amount in the text
    // is written out by hand, so it must change together with kWelcomeReward.
    store_.Run(
        "INSERT INTO mails (uid, account_id, title, message, reward, created_at) VALUES (?, ?, ?, ?, ?, ?)",
        {QUuid::createUuid().toString(QUuid::WithoutBraces), id, "Welcome to Pellucor",
         "A gift to start with: claim it to add 5 coins to your earning balance.", kWelcomeReward, now});
    return id;
}

void Accounts::SeedBots()
{
    // A single bot is enough to skip the seeding, so a bot added to the list below does not reach
    // a store that was seeded before.
    if (store_.Scalar("SELECT COUNT(*) FROM accounts WHERE is_bot = 1").toInt() > 0) {
        return;
    }
    struct Bot
    {
        const char* name;
        const char* difficulty;
        int avatar, set;
    };
    const Bot bots[] = {{"Rackham", "1", 2, 2}, {"Mina", "1", 3, 3},       {"Cushion Carl", "2", 4, 4},
                        {"Bianca", "2", 5, 5},  {"Nine Lives", "3", 6, 6}, {"The Professor", "3", 7, 3}};
    // All six bots belong to one transaction: a partly filled list would pass the count above as
    // complete and never be finished.
    Transaction transaction(store_);
    for (const Bot& bot : bots) {
        const qint64 id = Create({{}, {}, {}, QString::fromUtf8(bot.name), 0});
        // Takes back the starting balances from Create and dresses the bot. One set number serves
        // cue, table and ball: Rackham gets avatar 2 and set 2 for all three. The owned tables
        // still list only number 1 for a bot.
        store_.Run("UPDATE accounts SET is_bot = 1, difficulty = ?, earning = 0, shop = 0, avatar_env = ?, "
                   "cue_env = ?, table_env = ?, ball_env = ? WHERE id = ?",
                   {bot.difficulty, bot.avatar, bot.set, bot.set, bot.set, id});
        // Create sends the welcome mail to every account, and a bot has no use for it.
        store_.Run("DELETE FROM mails WHERE account_id = ?", {id});
    }
    transaction.Commit();
}

std::optional<qint64> Accounts::ByEmail(const QString& email) const
{
    const QVariant id = store_.Scalar("SELECT id FROM accounts WHERE email = ? AND deleted = 0", {email});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

std::optional<qint64> Accounts::ByUid(const QString& uid) const
{
    const QVariant id = store_.Scalar("SELECT id FROM accounts WHERE uid = ? AND deleted = 0", {uid});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

std::optional<qint64> Accounts::ByUidEvenDeleted(const QString& uid) const
{
    const QVariant id = store_.Scalar("SELECT id FROM accounts WHERE uid = ?", {uid});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

std::optional<qint64> Accounts::ByGoogle(const QString& googleId) const
{
    const QVariant id =
        store_.Scalar("SELECT id FROM accounts WHERE google_id = ? AND deleted = 0", {googleId});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

std::optional<qint64> Accounts::ByReferralCode(const QString& code) const
{
    // Bots get a code from Create too, so they are excluded here and cannot become referrers.
    // Typing "abcd2345" finds ABCD2345.
    const QVariant id = store_.Scalar(
        "SELECT id FROM accounts WHERE ref_code = ? AND deleted = 0 AND is_bot = 0", {code.toUpper()});
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

QJsonObject Accounts::UserRecord(qint64 id) const
{
    // The values are read by position below, so a new column belongs at the end of the list; one
    // put in the middle would shift every later index.
    QSqlQuery q =
        store_.Run("SELECT game_id, uid, username, shop, earning, wallet_address, avatar_env, ref_code, "
                   "google_id IS NOT NULL, points, pvp_win, pvp_played, cue_env, table_env, ball_env, email, "
                   "totp_secret IS NOT NULL FROM accounts WHERE id = ?",
                   {id});
    if (!q.next()) {
        return {};
    }
    // An entry still in state 0 counts as playing only while it is younger than kOpenMatchSeconds.
    // A match that was never closed therefore stops marking its player as busy after that time.
    const qint64 now = clock_.NowSeconds();
    const bool playing =
        store_
            .Scalar("SELECT 1 FROM match_entries WHERE account_id = ? AND state = 0 AND started_at > ?",
                    {id, now - MatchLedger::kOpenMatchSeconds})
            .isValid();
    return {
        {"gameId", q.value(0).toString()},
        {"userUid", q.value(1).toString()},
        {"username", q.value(2).toString()},
        {"email", q.value(15).toString()},
        {"currentBalanceShop", ToNumber(q.value(3).toLongLong())},
        {"currentBalanceEarning", ToNumber(q.value(4).toLongLong())},
        {"walletAddress", q.value(5).toString()},
        {"avatar", QJsonObject{{"env", q.value(6).toString()}}},
        {"refCode", q.value(7).toString()},
        {"bindGoogle", q.value(8).toBool()},
        // Whether an authenticator was set up, so that a withdrawal can say so before asking a code.
        {"bindTotp", q.value(16).toBool()},
        {"rank", RankTable::Describe(q.value(9).toInt())},
        {"stats", QJsonObject{{"pvpWin", q.value(10).toInt()}, {"pvpPlayed", q.value(11).toInt()}}},
        {"pvpPlaying", playing},
        {"usedBilliardTool", QJsonObject{{"cueEnv", q.value(12).toString()},
                                         {"tableEnv", q.value(13).toString()},
                                         {"ballEnv", q.value(14).toString()}}},
    };
}

// The avatar is a number here but a text inside an object in UserRecord, so the two shapes are not
// interchangeable. An unknown id gives an empty object.
QJsonObject Accounts::Card(qint64 id) const
{
    QSqlQuery q = store_.Run("SELECT uid, username, avatar_env, points FROM accounts WHERE id = ?", {id});
    if (!q.next()) {
        return {};
    }
    return {{"userUid", q.value(0).toString()},
            {"username", q.value(1).toString()},
            {"avatar", q.value(2).toInt()},
            {"rank", RankTable::Describe(q.value(3).toInt())}};
}

// An unknown id reads as 0, the same as an empty balance, so a caller that must tell them apart
// has to look the account up first. Shop behaves alike, Uid gives an empty text and IsBot false.
Units Accounts::Earning(qint64 id) const
{
    return store_.Scalar("SELECT earning FROM accounts WHERE id = ?", {id}).toLongLong();
}

Units Accounts::Shop(qint64 id) const
{
    return store_.Scalar("SELECT shop FROM accounts WHERE id = ?", {id}).toLongLong();
}

QString Accounts::Uid(qint64 id) const
{
    return store_.Scalar("SELECT uid FROM accounts WHERE id = ?", {id}).toString();
}

bool Accounts::IsBot(qint64 id) const
{
    return store_.Scalar("SELECT is_bot FROM accounts WHERE id = ?", {id}).toBool();
}

} // namespace Pellucor::Services
