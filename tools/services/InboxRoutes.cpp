/*
 * Answers the inbox requests of a signed-in account from the mails table and pays out the rewards
 * attached to messages. Register ties the paths to the handlers, which first resolve the session
 * through RequireAccess and then look for mails of that account alone. Open and Claim take the
 * message uid from the path, and both mark the message as read. Claim is the one that moves money,
 * so it does its work in a transaction.
 */
#include "InboxRoutes.h"

#include "Paging.h"
#include "Refusal.h"

#include <QJsonArray>

namespace Pellucor::Services {
namespace {

// The order matters: MailRecord reads these columns by position, from 0 for uid to 6 for
// is_claimed, and both List and Open select them.
constexpr const char* kColumns = "uid, title, message, created_at, is_read, reward, is_claimed";

QJsonObject MailRecord(const QSqlQuery& q)
{
    // isClaimable says that the message carries a reward, so it stays true after the claim;
    // isClaimed tells whether the reward has been taken.
    return {
        {"id", q.value(0).toString()},
        {"title", q.value(1).toString()},
        {"message", q.value(2).toString()},
        {"createdAt", QDateTime::fromSecsSinceEpoch(q.value(3).toLongLong(), Qt::UTC).toString(Qt::ISODate)},
        {"isRead", q.value(4).toBool()},
        {"isClaimable", q.value(5).toLongLong() > 0},
        {"isClaimed", q.value(6).toBool()}};
}

} // namespace

void InboxRoutes::Register(RouteTable& routes)
{
    routes.Get("mails", [this](const Call& c) { return Unread(c); });
    routes.Get("mails/list-messages", [this](const Call& c) { return List(c); });
    routes.Get("mails/<arg>", [this](const Call& c) { return Open(c); });
    routes.Post("mails/<arg>/claim", [this](const Call& c) { return Claim(c); });
}

Answer InboxRoutes::Unread(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const bool unread =
        b_.store.Scalar("SELECT 1 FROM mails WHERE account_id = ? AND is_read = 0", {session.accountId})
            .isValid();
    return {QJsonObject{{"haveUnreadInbox", unread}}};
}

Answer InboxRoutes::List(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Paging paging = Paging::From(call.http);
    const int rows =
        b_.store.Scalar("SELECT COUNT(*) FROM mails WHERE account_id = ?", {session.accountId}).toInt();
    QSqlQuery q = b_.store.Run(
        QStringLiteral("SELECT %1 FROM mails WHERE account_id = ? ORDER BY id DESC LIMIT ? OFFSET ?")
            .arg(kColumns),
        {session.accountId, paging.limit, paging.Offset()});
    QJsonArray mails;
    while (q.next()) {
        mails.append(MailRecord(q));
    }
    return {mails, QStringLiteral("OK"), paging.Meta(rows)};
}

Answer InboxRoutes::Open(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // Marking comes before reading so that the returned record already shows isRead as true. A uid
    // that is unknown or belongs to another account changes no row here and ends in the 404 below.
    b_.store.Run("UPDATE mails SET is_read = 1 WHERE uid = ? AND account_id = ?",
                 {call.arg, session.accountId});
    QSqlQuery q =
        b_.store.Run(QStringLiteral("SELECT %1 FROM mails WHERE uid = ? AND account_id = ?").arg(kColumns),
                     {call.arg, session.accountId});
    if (!q.next()) {
        throw Refusal(404, QStringLiteral("There is no such message."));
    }
    return {MailRecord(q)};
}

Answer InboxRoutes::Claim(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    Transaction transaction(b_.store);
    QSqlQuery q = b_.store.Run("SELECT id, reward, is_claimed FROM mails WHERE uid = ? AND account_id = ?",
                               {call.arg, session.accountId});
    if (!q.next()) {
        throw Refusal(404, QStringLiteral("There is no such message."));
    }
    if (q.value(1).toLongLong() <= 0) {
        throw Refusal(400, QStringLiteral("This message has nothing to claim."));
    }
    if (q.value(2).toBool()) {
        throw Refusal(409, QStringLiteral("You have claimed this already."));
    }
    // The flag and the payment are committed together: a payment without the flag could be claimed
    // again, and a flag without the payment would lose the reward.
    b_.store.Run("UPDATE mails SET is_claimed = 1, is_read = 1 WHERE id = ?", {q.value(0)});
    b_.store.Run("UPDATE accounts SET earning = earning + ? WHERE id = ?", {q.value(1), session.accountId});
    transaction.Commit();
    // A balance reward carries the new earning balance; the client shows the difference.
    const QJsonObject reward{{"type", "balance"},
                             {"amount", ToNumber(q.value(1).toLongLong())},
                             {"currentBalanceEarning", ToNumber(b_.accounts.Earning(session.accountId))}};
    return {QJsonObject{{"reward", QJsonArray{reward}}}, QStringLiteral("Reward claimed.")};
}

} // namespace Pellucor::Services
