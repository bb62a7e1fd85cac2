#pragma once

#include "ServiceClock.h"
#include "Store.h"

#include <QHttpServerRequest>
#include <QString>

#include <functional>
#include <optional>

namespace Pellucor::Services {

/// Sign-in sessions: one live session per account. A new sign-in replaces the live one, whose
/// tokens then answer 440 "Another device logged in."; an expired access token answers 401, which
/// the client mends with "auth/refresh". Only hashes of the tokens are stored.
class TokenBook
{
public:
    struct Lifetimes
    {
        qint64 accessSeconds = 60 * 60;
        qint64 refreshSeconds = 30 * 24 * 60 * 60;
    };
    struct Tokens
    {
        QString access;
        QString refresh;
    };
    struct Session
    {
        qint64 id = 0;
        qint64 accountId = 0;
    };

    TokenBook(Store& store, const ServiceClock& clock, Lifetimes lifetimes);

    /// Opens a session for the account on this device, replacing its live one. Runs inside the
    /// caller's transaction.
    Tokens Open(qint64 accountId, const QString& deviceId);
    /// The session whose access token the request carries in "x-access-token"; refuses otherwise.
    Session RequireAccess(const QHttpServerRequest& request) const;
    /// The same check on a bare token (the push channel), without refusing.
    std::optional<Session> CheckAccess(const QString& accessToken) const;
    /// A fresh access token for a live session's refresh token; the refresh token stays.
    QString Refresh(const QString& refreshToken);
    /// Ends one session (sign-out) or every session of an account (deletion).
    void Close(qint64 sessionId);
    void CloseAll(qint64 accountId);

    /// Told of every account whose sessions were ended or replaced, so its push sockets close.
    std::function<void(qint64 accountId)> onSessionsEnded;

private:
    enum State
    {
        kLive = 0,
        kReplaced = 1,
        kClosed = 2,
    };
    struct Found
    {
        Session session;
        int state = kClosed;
        qint64 expires = 0;
    };
    std::optional<Found> Find(const char* column, const QString& token) const;

    Store& store_;
    const ServiceClock& clock_;
    Lifetimes lifetimes_;
};

} // namespace Pellucor::Services
