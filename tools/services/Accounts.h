#pragma once

#include "Money.h"
#include "ServiceClock.h"
#include "Store.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace Pellucor::Services {

/// Player and bot accounts: creation with the play money a newcomer starts with, lookups and the
/// user record of GET "users".
class Accounts
{
public:
    struct NewAccount
    {
        QString email;        ///< empty for a Google account without one
        QString passwordHash; ///< empty for a Google account
        QString googleId;
        QString username;
        qint64 referredBy = 0;
    };

    /// Play money only: enough for a few matches and a purchase.
    static constexpr Units kStartingEarning = 100 * kUnitsPerCoin;
    static constexpr Units kStartingShop = 20 * kUnitsPerCoin;
    static constexpr Units kWelcomeReward = 5 * kUnitsPerCoin;

    Accounts(Store& store, const ServiceClock& clock);

    /// Runs inside the caller's transaction. Gives the account its ids, wallet address, referral
    /// code, the first avatar and billiard set, and a welcome mail with a reward to claim.
    qint64 Create(const NewAccount& account);
    /// Makes the computer opponents once (two of each difficulty).
    void SeedBots();

    std::optional<qint64> ByEmail(const QString& email) const;
    std::optional<qint64> ByUid(const QString& uid) const;
    /// Deleted accounts too: a match that was running when its player left still settles.
    std::optional<qint64> ByUidEvenDeleted(const QString& uid) const;
    std::optional<qint64> ByGoogle(const QString& googleId) const;
    std::optional<qint64> ByReferralCode(const QString& code) const;

    /// The "data" of GET "users".
    QJsonObject UserRecord(qint64 id) const;
    /// "userUid", "username", "avatar", "rank" of a room card or an opponent.
    QJsonObject Card(qint64 id) const;
    Units Earning(qint64 id) const;
    Units Shop(qint64 id) const;
    QString Uid(qint64 id) const;
    bool IsBot(qint64 id) const;

private:
    QString UniqueText(const QString& column, const std::function<QString()>& make) const;

    Store& store_;
    const ServiceClock& clock_;
};

} // namespace Pellucor::Services
