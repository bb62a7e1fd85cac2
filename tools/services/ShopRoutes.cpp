/*
 * Serves the shop over HTTP: two lists with prices and ownership, purchases, and the choice of
 * equipped items. Each handler first resolves the caller's session with RequireAccess, and
 * handlers that take an item turn the path argument into a checked number before they touch the
 * database. A purchase adds a row to the ownership table of its kind, and the change handlers
 * require such a row before they write the account's equipped columns. Item numbers start at 1, so
 * the price and name tables are read at env - 1.
 */
#include "ShopRoutes.h"

#include "Refusal.h"

#include <QJsonArray>

namespace Pellucor::Services {
namespace {

// The result is pasted into SQL text, since a table name cannot be a bound value; it is one of two
// literals, so no request text reaches the statement.
const char* Table(ShopRoutes::Kind kind)
{
    return kind == ShopRoutes::Kind::Avatar ? "owned_avatars" : "owned_sets";
}

int Count(ShopRoutes::Kind kind)
{
    return kind == ShopRoutes::Kind::Avatar ? ShopRoutes::kAvatars : ShopRoutes::kSets;
}

// Needs an env from 1 to the kind's count, because a set's name is read at env - 1: set 3 is
// "Crimson", while avatar 3 is just "Avatar 3".
QString Name(ShopRoutes::Kind kind, int env)
{
    // In the order of the client's art for the sets (each name says the colour of its cloth).
    static const char* const sets[] = {"Club", "Sapphire", "Crimson", "Midnight", "Lagoon", "Amethyst"};
    return kind == ShopRoutes::Kind::Avatar ? QStringLiteral("Avatar %1").arg(env)
                                            : QString::fromLatin1(sets[env - 1]);
}

/// The item number of a path: 1 up to the kind's count.
int ItemNumber(const QString& text, int count)
{
    // Text that is no number and a number out of range get the same 404: with six sets, "6" passes
    // while "0", "7" and "abc" do not.
    bool ok = false;
    const int env = text.toInt(&ok);
    if (!ok || env < 1 || env > count) {
        throw Refusal(404, QStringLiteral("There is no such item."));
    }
    return env;
}

// The selected 1 only marks that a row exists; Scalar gives an invalid value when there is none.
bool Owns(Store& store, ShopRoutes::Kind kind, qint64 account, int env)
{
    return store
        .Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE account_id = ? AND env = ?").arg(Table(kind)),
                {account, env})
        .isValid();
}

} // namespace

// Does not check env: the callers here pass a number from ItemNumber or from a loop bounded by
// Count. The tables hold whole coins and the product is in units, so set 4 costs 12 coins' worth
// of units and item 1 costs nothing.
Units ShopRoutes::Price(Kind kind, int env)
{
    static const int avatars[kAvatars] = {0, 2, 3, 4, 5, 6, 8, 10};
    static const int sets[kSets] = {0, 5, 8, 12, 15, 20};
    return (kind == Kind::Avatar ? avatars[env - 1] : sets[env - 1]) * kUnitsPerCoin;
}

// The handlers capture `this`, so the object must live as long as the table may call them. The
// three equipment routes share ChangeTool and differ only in the column they pass.
void ShopRoutes::Register(RouteTable& routes)
{
    routes.Get("avatars/", [this](const Call& c) { return List(c, Kind::Avatar); });
    routes.Post("avatars/change/<arg>", [this](const Call& c) { return ChangeAvatar(c); });
    routes.Post("avatars/<arg>", [this](const Call& c) { return Buy(c, Kind::Avatar); });
    routes.Get("set-billiards/", [this](const Call& c) { return List(c, Kind::BilliardSet); });
    routes.Get("set-billiards/owned", [this](const Call& c) { return OwnedSets(c); });
    routes.Post("set-billiards/change/cue/<arg>", [this](const Call& c) { return ChangeTool(c, "cue_env"); });
    routes.Post("set-billiards/change/table/<arg>",
                [this](const Call& c) { return ChangeTool(c, "table_env"); });
    routes.Post("set-billiards/change/ball/<arg>",
                [this](const Call& c) { return ChangeTool(c, "ball_env"); });
    routes.Post("set-billiards/<arg>", [this](const Call& c) { return Buy(c, Kind::BilliardSet); });
}

Answer ShopRoutes::List(const Call& call, Kind kind)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    QJsonArray items;
    for (int env = 1; env <= Count(kind); ++env) {
        // The item's id is its key, so either works in the purchase path.
        items.append(QJsonObject{{"id", QString::number(env)},
                                 {"env", QString::number(env)},
                                 {"name", Name(kind, env)},
                                 {"price", ToNumber(Price(kind, env))},
                                 {"owned", Owns(b_.store, kind, session.accountId, env)}});
    }
    return {items};
}

Answer ShopRoutes::Buy(const Call& call, Kind kind)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const int env = ItemNumber(call.arg, Count(kind));
    // The ownership check, the payment and the new row share one transaction, so a throw before
    // Commit leaves neither a charge without the item nor an item without the charge.
    Transaction transaction(b_.store);
    if (Owns(b_.store, kind, session.accountId, env)) {
        throw Refusal(409, QStringLiteral("You own this already."));
    }
    const Units price = Price(kind, env);
    if (b_.accounts.Shop(session.accountId) < price) {
        throw Refusal(400, QStringLiteral("Your shop balance is too low."));
    }
    b_.store.Run("UPDATE accounts SET shop = shop - ? WHERE id = ?", {price, session.accountId});
    b_.store.Run(QStringLiteral("INSERT INTO %1 (account_id, env) VALUES (?, ?)").arg(Table(kind)),
                 {session.accountId, env});
    transaction.Commit();
    return {QJsonObject{{"env", QString::number(env)},
                        {"name", Name(kind, env)},
                        {"owned", true},
                        {"currentBalanceShop", ToNumber(b_.accounts.Shop(session.accountId))}},
            QStringLiteral("Purchase complete.")};
}

Answer ShopRoutes::OwnedSets(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    QSqlQuery owned =
        b_.store.Run("SELECT env FROM owned_sets WHERE account_id = ? ORDER BY env", {session.accountId});
    QJsonArray sets;
    while (owned.next()) {
        const QString env = owned.value(0).toString();
        sets.append(QJsonObject{{"env", env}, {"id", env}});
    }
    return {sets};
}

Answer ShopRoutes::ChangeAvatar(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const int env = ItemNumber(call.arg, kAvatars);
    // An existing item that the account lacks gives 403, unlike the 404 for a number outside the
    // range.
    if (!Owns(b_.store, Kind::Avatar, session.accountId, env)) {
        throw Refusal(403, QStringLiteral("You do not own this avatar."));
    }
    b_.store.Run("UPDATE accounts SET avatar_env = ? WHERE id = ?", {env, session.accountId});
    return {QJsonObject{{"avatar", QJsonObject{{"env", QString::number(env)}}}},
            QStringLiteral("Avatar changed.")};
}

Answer ShopRoutes::ChangeTool(const Call& call, const char* column)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const int env = ItemNumber(call.arg, kSets);
    if (!Owns(b_.store, Kind::BilliardSet, session.accountId, env)) {
        throw Refusal(403, QStringLiteral("You do not own this set."));
    }
    // `column` is one of three names written in Register, never outside input.
    b_.store.Run(QStringLiteral("UPDATE accounts SET %1 = ? WHERE id = ?").arg(QLatin1String(column)),
                 {env, session.accountId});
    // All three columns are read back because the answer describes the whole equipment: an account
    // on the defaults that switches its cue to set 3 gets 3, 1 and 1.
    QSqlQuery tools =
        b_.store.Run("SELECT cue_env, table_env, ball_env FROM accounts WHERE id = ?", {session.accountId});
    tools.next();
    return {QJsonObject{{"usedBilliardTool", QJsonObject{{"cueEnv", tools.value(0).toString()},
                                                         {"tableEnv", tools.value(1).toString()},
                                                         {"ballEnv", tools.value(2).toString()}}}},
            QStringLiteral("Equipment changed.")};
}

} // namespace Pellucor::Services
