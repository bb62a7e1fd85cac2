#pragma once

#include "Accounts.h"
#include "KeyRing.h"
#include "MatchLedger.h"
#include "PasswordHasher.h"
#include "ServiceClock.h"
#include "Store.h"
#include "TokenBook.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace Pellucor::Services {

/// Who a Firebase ID token names, as the sign-in stand-in vouches for it.
struct GoogleIdentity
{
    QString userId;
    QString email;
    QString name;
};
using IdTokenCheck = std::function<std::optional<GoogleIdentity>(const QString& idToken)>;

/// Whether the cloud started a game session for these users (`botMatch`: one user against a bot).
using MatchCheck = std::function<bool(const QStringList& userUids, bool botMatch)>;

/// Sends one JSON message to every open push socket of an account.
using PushSender = std::function<void(qint64 accountId, const QJsonObject& message)>;

/// What the route classes share: the state and the checks on it. Owned by `ServicesApp`.
struct Backend
{
    Store& store;
    const ServiceClock& clock;
    const KeyRing& keys;
    Accounts& accounts;
    TokenBook& tokens;
    MatchLedger& ledger;
    const PasswordHasher& hasher;
    IdTokenCheck checkIdToken;
    /// Unset when no cloud runs beside the backend: then a report is not checked against it.
    MatchCheck startedMatch;
    PushSender push;
};

} // namespace Pellucor::Services
