/*
 * Issues sign-in tokens and checks them against the sessions table. Tokens leave as random text,
 * while the table keeps their digests, so Find hashes whatever a client presents and looks the
 * hash up. A session row starts live and moves to replaced or closed, and RequireAccess and
 * Refresh turn that state and the expiry into different refusals. Whatever ends sessions also
 * calls onSessionsEnded, if it is set.
 */
#include "TokenBook.h"

#include "Refusal.h"

#include <sodium.h>

namespace Pellucor::Services {
namespace {

constexpr qsizetype kMaxTokenLength = 128;

// 32 random bytes become 43 characters of URL-safe base64 without the trailing "=", well inside
// kMaxTokenLength.
QString NewToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(bytes.size()));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The hash takes no key or salt, so the same token gives the same digest, which is what lets Find
// search by equality.
QByteArray Digest(const QString& token)
{
    const QByteArray text = token.toUtf8();
    QByteArray digest(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), crypto_generichash_BYTES,
                       reinterpret_cast<const unsigned char*>(text.constData()),
                       static_cast<size_t>(text.size()), nullptr, 0);
    return digest;
}

const QString kAnotherDevice = QStringLiteral("Another device logged in.");

} // namespace

TokenBook::TokenBook(Store& store, const ServiceClock& clock, Lifetimes lifetimes)
    : store_(store), clock_(clock), lifetimes_(lifetimes)
{}

TokenBook::Tokens TokenBook::Open(qint64 accountId, const QString& deviceId)
{
    const qint64 now = clock_.NowSeconds();
    // Only live rows change: a session that was signed out stays closed, and its tokens keep
    // answering 401 instead of 440.
    store_.Run("UPDATE sessions SET state = ? WHERE account_id = ? AND state = ?",
               {kReplaced, accountId, kLive});
    Tokens tokens{NewToken(), NewToken()};
    store_.Run("INSERT INTO sessions (account_id, device_id, access_hash, access_expires, refresh_hash, "
               "refresh_expires, state, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {accountId, deviceId.left(128), Digest(tokens.access), now + lifetimes_.accessSeconds,
                Digest(tokens.refresh), now + lifetimes_.refreshSeconds, kLive, now});
    if (onSessionsEnded) {
        onSessionsEnded(accountId);
    }
    return tokens;
}

// Expects one of the two hash column names, which goes into the SQL text and also picks the
// matching expiry. State and expiry are returned unjudged, because the callers treat them
// differently.
std::optional<TokenBook::Found> TokenBook::Find(const char* column, const QString& token) const
{
    if (token.isEmpty() || token.size() > kMaxTokenLength) {
        return std::nullopt;
    }
    const QString expires =
        QLatin1String(column) == QLatin1String("access_hash") ? "access_expires" : "refresh_expires";
    QSqlQuery query = store_.Run(QStringLiteral("SELECT id, account_id, state, %1 FROM sessions WHERE %2 = ?")
                                     .arg(expires, QLatin1String(column)),
                                 {Digest(token)});
    if (!query.next()) {
        return std::nullopt;
    }
    return Found{{query.value(0).toLongLong(), query.value(1).toLongLong()},
                 query.value(2).toInt(),
                 query.value(3).toLongLong()};
}

TokenBook::Session TokenBook::RequireAccess(const QHttpServerRequest& request) const
{
    const auto found = Find("access_hash", QString::fromUtf8(request.value("x-access-token")));
    if (!found || found->state == kClosed) {
        throw Refusal(401, QStringLiteral("Please sign in again."));
    }
    // Tested before the expiry, so a replaced session answers 440 even once its access token has
    // run out, and the client does not try to refresh it.
    if (found->state == kReplaced) {
        throw Refusal(440, kAnotherDevice);
    }
    // The expiry second itself is already too late: a token opened at 1000 with 3600 seconds works
    // at 4599 and is refused at 4600.
    if (found->expires <= clock_.NowSeconds()) {
        throw Refusal(401, QStringLiteral("The access token has expired."));
    }
    return found->session;
}

std::optional<TokenBook::Session> TokenBook::CheckAccess(const QString& accessToken) const
{
    const auto found = Find("access_hash", accessToken);
    if (!found || found->state != kLive || found->expires <= clock_.NowSeconds()) {
        return std::nullopt;
    }
    return found->session;
}

QString TokenBook::Refresh(const QString& refreshToken)
{
    const auto found = Find("refresh_hash", refreshToken);
    if (!found || found->state == kClosed || found->expires <= clock_.NowSeconds()) {
        throw Refusal(401, QStringLiteral("Please sign in again."));
    }
    if (found->state == kReplaced) {
        throw Refusal(440, kAnotherDevice);
    }
    const QString access = NewToken();
    // Overwriting the hash ends the previous access token at once. The refresh expiry is not
    // moved, so refreshing does not prolong the session beyond it.
    store_.Run("UPDATE sessions SET access_hash = ?, access_expires = ? WHERE id = ?",
               {Digest(access), clock_.NowSeconds() + lifetimes_.accessSeconds, found->session.id});
    return access;
}

void TokenBook::Close(qint64 sessionId)
{
    // The callback needs the account, not the session; for an unknown id the update changes
    // nothing and nobody is told.
    const QVariant account = store_.Scalar("SELECT account_id FROM sessions WHERE id = ?", {sessionId});
    store_.Run("UPDATE sessions SET state = ? WHERE id = ?", {kClosed, sessionId});
    if (onSessionsEnded && account.isValid()) {
        onSessionsEnded(account.toLongLong());
    }
}

void TokenBook::CloseAll(qint64 accountId)
{
    store_.Run("UPDATE sessions SET state = ? WHERE account_id = ?", {kClosed, accountId});
    if (onSessionsEnded) {
        onSessionsEnded(accountId);
    }
}

} // namespace Pellucor::Services
