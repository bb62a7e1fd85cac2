/*
 * Answers the sign-up, sign-in, token refresh, sign-out and forgotten password calls. Each handler
 * reads its input from the form or the headers, throws a Refusal when its own checks fail, and
 * otherwise returns an Answer. Signing up only creates the account; tokens come from the two
 * sign-in routes, which share SignInData. Handlers that open a transaction must commit it before
 * they return their answer.
 */
#include "AuthRoutes.h"

#include "Refusal.h"

#include <QRegularExpression>

namespace Pellucor::Services {
namespace {

constexpr int kMaxEmail = 254;
constexpr int kMinPassword = 8;
constexpr int kMaxPassword = 128;
constexpr int kMaxToken = 4096;

QString CheckedEmail(const Call& call)
{
    const QString email = call.form.Text("email", kMaxEmail).trimmed();
    static const QRegularExpression form(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!form.match(email).hasMatch()) {
        throw Refusal(400, QStringLiteral("Please enter a valid e-mail address."));
    }
    return email;
}

/// A first name for a new account: the e-mail's local part, letters and digits only.
QString NameFrom(const QString& seed)
{
    // Keeps at most 16 letters and digits. "walker" stays as it is, while "j.d" shrinks to "jd",
    // which is under three characters and becomes "Player". Names are not made unique, so accounts
    // can share one.
    QString name;
    for (const QChar c : seed) {
        if (c.isLetterOrNumber() && name.size() < 16) {
            name += c;
        }
    }
    return name.size() >= 3 ? name : QStringLiteral("Player");
}

} // namespace

// The handlers capture `this`, so this object must live as long as the route table can call them.
void AuthRoutes::Register(RouteTable& routes)
{
    routes.Post("auth/sign-up", [this](const Call& c) { return SignUp(c); });
    routes.Post("auth/signin/email", [this](const Call& c) { return SignInEmail(c); });
    routes.Post("auth/signin/oauth", [this](const Call& c) { return SignInOAuth(c); });
    routes.Post("auth/refresh", [this](const Call& c) { return Refresh(c); });
    routes.Post("auth/signout", [this](const Call& c) { return SignOut(c); });
    routes.Post("auth/forgot-password", [this](const Call& c) { return ForgotPassword(c); });
}

// Opens a session for the account and the calling device, so it runs inside the caller's
// transaction. A request without the device header passes an empty device id.
QJsonObject AuthRoutes::SignInData(qint64 accountId, const Call& call)
{
    const TokenBook::Tokens tokens =
        b_.tokens.Open(accountId, QString::fromUtf8(call.http.value("x-device-id")));
    const QJsonObject record = b_.accounts.UserRecord(accountId);
    return {{"gameId", record["gameId"]}, {"userUid", record["userUid"]}, {"username", record["username"]},
            {"email", record["email"]},   {"accessToken", tokens.access}, {"refreshToken", tokens.refresh}};
}

Answer AuthRoutes::SignUp(const Call& call)
{
    const QString email = CheckedEmail(call);
    const QString password = call.form.Text("password", kMaxPassword);
    // The password is not trimmed here, unlike the address. Seven characters are refused and eight
    // accepted.
    if (password.size() < kMinPassword) {
        throw Refusal(400, QStringLiteral("The password needs at least %1 characters.").arg(kMinPassword));
    }
    const QString code = call.form.Text("referralCode", 32, false).trimmed();
    qint64 referrer = 0;
    // The code is optional, but one that is given must exist: a mistyped code stops the
    // registration rather than silently losing the referral. The referrer stays 0 without a code,
    // which Create takes as none.
    if (!code.isEmpty()) {
        const auto found = b_.accounts.ByReferralCode(code);
        if (!found) {
            throw Refusal(400, QStringLiteral("This referral code does not exist."));
        }
        referrer = *found;
    }
    if (b_.accounts.ByEmail(email)) {
        throw Refusal(409, QStringLiteral("This e-mail address is already registered."));
    }
    // Hashing comes before the transaction opens, so the store is not held during that work.
    const QString hash = b_.hasher.Hash(password);
    Transaction transaction(b_.store);
    b_.accounts.Create({email, hash, {}, NameFrom(email.section('@', 0, 0)), referrer});
    transaction.Commit();
    return {QJsonObject{{"email", email}}, QStringLiteral("Registration successful. Please sign in.")};
}

Answer AuthRoutes::SignInEmail(const Call& call)
{
    const QString email = call.form.Text("email", kMaxEmail).trimmed();
    // The client appends the salt to the password at sign-in and not at registration: the salt
    // comes off before the check. A password sent without it does not match.
    const QString salted = call.form.Text("password", kMaxPassword + 64);
    const QString& salt = b_.keys.passwordSalt;
    // A missing salt leaves the password empty, and the check below refuses an empty password.
    // With the salt in place, "abcdefgh" plus salt comes back as "abcdefgh", the text that SignUp
    // hashed.
    const QString password = salted.endsWith(salt) ? salted.chopped(salt.size()) : QString();
    const auto account = b_.accounts.ByEmail(email);
    const QVariant stored =
        account ? b_.store.Scalar("SELECT password_hash FROM accounts WHERE id = ?", {*account}) : QVariant();
    // An unknown address, an account without a password, such as one made through Google, and a
    // wrong password all get the same message. The order matters: the account and its hash are
    // known to exist before Verify runs.
    if (!account || stored.isNull() || password.isEmpty() || !b_.hasher.Verify(stored.toString(), password)) {
        throw Refusal(400, QStringLiteral("Wrong e-mail address or password."));
    }
    Transaction transaction(b_.store);
    const QJsonObject data = SignInData(*account, call);
    transaction.Commit();
    return {data, QStringLiteral("Signed in.")};
}

Answer AuthRoutes::SignInOAuth(const Call& call)
{
    const QString token = call.form.Text("OAuthToken", kMaxToken);
    // The checker may be unset; the sign-in is then refused like one whose token fails the check.
    const auto identity = b_.checkIdToken ? b_.checkIdToken(token) : std::nullopt;
    if (!identity || identity->userId.isEmpty()) {
        throw Refusal(400, QStringLiteral("The Google sign-in could not be verified."));
    }
    // Lookup, creation and session share one transaction, so a new account is committed together
    // with its first session.
    Transaction transaction(b_.store);
    auto account = b_.accounts.ByGoogle(identity->userId);
    if (!account) {
        // A new account; the address joins it only when no account holds it yet, since linking by
        // address alone would hand an existing account to whoever shows that address.
        const bool addressFree = !identity->email.isEmpty() && !b_.accounts.ByEmail(identity->email);
        // When the address is taken, the account is created without one and is found by its Google
        // id from then on. It has no password hash, so e-mail sign-in does not open it.
        account = b_.accounts.Create({addressFree ? identity->email.left(kMaxEmail) : QString(),
                                      {},
                                      identity->userId,
                                      NameFrom(identity->name.isEmpty() ? identity->email : identity->name),
                                      0});
    }
    const QJsonObject data = SignInData(*account, call);
    transaction.Commit();
    return {data, QStringLiteral("Signed in with Google.")};
}

Answer AuthRoutes::Refresh(const Call& call)
{
    Transaction transaction(b_.store);
    const QString access = b_.tokens.Refresh(QString::fromUtf8(call.http.value("x-refresh-token")));
    transaction.Commit();
    // Only a new access token goes back, so the client keeps using the refresh token it sent.
    return {QJsonObject{{"accessToken", access}}, QStringLiteral("Token refreshed.")};
}

Answer AuthRoutes::SignOut(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    // Closes the one session that the access token belongs to, not every session of the account.
    b_.tokens.Close(session.id);
    return {QJsonValue::Null, QStringLiteral("You have signed out.")};
}

Answer AuthRoutes::ForgotPassword(const Call& call)
{
    // Called only for its refusal: a malformed address gets the message about its form before the
    // general one below.
    CheckedEmail(call);
    // The local services send no mail; saying so beats pretending that a mail went out.
    throw Refusal(400, QStringLiteral("The local services send no mail: register a new account instead."));
}

} // namespace Pellucor::Services
