/*
 * Lets a signed-in player read the account record, rename or delete the account, and bind a Google
 * identity. Each handler takes the account from the access token and not from the form, so a
 * request can only act on its own account.
 */
#include "UserRoutes.h"

#include "Refusal.h"

namespace Pellucor::Services {

void UserRoutes::Register(RouteTable& routes)
{
    routes.Get("users", [this](const Call& c) { return Record(c); });
    routes.Post("users/change-username", [this](const Call& c) { return ChangeUsername(c); });
    routes.Post("users/delete", [this](const Call& c) { return Delete(c); });
    routes.Post("users/bind/google", [this](const Call& c) { return BindGoogle(c); });
}

Answer UserRoutes::Record(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // Runs before the record is read, so that whatever it changes already shows in the answer.
    b_.ledger.ReturnStaleFees(session.accountId);
    return {b_.accounts.UserRecord(session.accountId)};
}

Answer UserRoutes::ChangeUsername(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // Trims the ends and joins inner runs of whitespace before the length is measured: "  Al   B "
    // counts as "Al B", four characters.
    const QString name = call.form.Text("username", 64).simplified();
    if (name.size() < 3 || name.size() > 20) {
        throw Refusal(400, QStringLiteral("A name has 3 to 20 characters."));
    }
    b_.store.Run("UPDATE accounts SET username = ? WHERE id = ?", {name, session.accountId});
    return {QJsonObject{{"username", name}}, QStringLiteral("Your name has been changed.")};
}

Answer UserRoutes::Delete(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const QString reason = call.form.Text("reason", 500, false);
    // The account row stays, since other tables refer to it. A hosted room is deleted because
    // host_id cannot be NULL, while a room joined as guest only loses its guest.
    Transaction transaction(b_.store);
    // The address and the Google identity are freed, so that they can make a new account.
    b_.store.Run(
        "UPDATE accounts SET deleted = 1, delete_reason = ?, email = NULL, google_id = NULL WHERE id = ?",
        {reason, session.accountId});
    b_.store.Run("DELETE FROM rooms WHERE host_id = ?", {session.accountId});
    b_.store.Run("UPDATE rooms SET guest_id = NULL, guest_ready = 0 WHERE guest_id = ?", {session.accountId});
    b_.tokens.CloseAll(session.accountId);
    transaction.Commit();
    return {QJsonValue::Null, QStringLiteral("Your account has been deleted.")};
}

Answer UserRoutes::BindGoogle(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const QString token = call.form.Text("OAuthToken", 4096);
    // With no check installed the identity is empty, so binding is refused.
    const auto identity = b_.checkIdToken ? b_.checkIdToken(token) : std::nullopt;
    if (!identity || identity->userId.isEmpty()) {
        throw Refusal(400, QStringLiteral("The Google sign-in could not be verified."));
    }
    // Three cases pass or fail here: an identity held by another account is refused, one already
    // held by this account is simply written again, and a free one is accepted only if this
    // account has none yet.
    const auto holder = b_.accounts.ByGoogle(identity->userId);
    if (holder && *holder != session.accountId) {
        throw Refusal(409, QStringLiteral("This Google account is bound to another account."));
    }
    if (!b_.store.Scalar("SELECT google_id FROM accounts WHERE id = ?", {session.accountId}).isNull() &&
        !holder) {
        throw Refusal(409, QStringLiteral("Another Google account is already bound."));
    }
    b_.store.Run("UPDATE accounts SET google_id = ? WHERE id = ?", {identity->userId, session.accountId});
    return {QJsonObject{{"bindGoogle", true}}, QStringLiteral("Your Google account is bound.")};
}

} // namespace Pellucor::Services
