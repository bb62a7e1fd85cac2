#pragma once

#include "Accounts.h"
#include "Money.h"

#include <QJsonObject>

namespace Pellucor::Services {

/// The money and points of ranked and room matches. Each phone's "pvp/start-match/" takes its fee
/// and opens its entry; the game server's result report settles the open entries of its two
/// players: the winner takes the fees of the match (a bot stakes the same fee as its opponent),
/// the points move, and the entries close, so a repeated report finds nothing left to pay.
class MatchLedger
{
public:
    /// An entry older than this belongs to a server that never reported: it is void and its fee
    /// goes back. Longer than a match can last (its clock runs at most 3000 s and 1500 s more).
    static constexpr qint64 kOpenMatchSeconds = 2 * 60 * 60;
    static constexpr Units kMaxFee = 1000 * kUnitsPerCoin;
    /// A referrer's share of each fee that the player it brought pays, in percent.
    static constexpr Units kReferralPercent = 5;

    MatchLedger(Store& store, Accounts& accounts, const ServiceClock& clock);

    /// The fee of a match type ("10", "0.5"); refuses anything else.
    static Units ParseFee(const QString& type);

    /// Refuses when the account cannot afford the fee or is still in a match.
    void CheckCanStart(qint64 accountId, Units fee);
    /// Takes the fee and opens the entry. A second call for the same open match (a rejoin) changes
    /// nothing. Runs its own transaction.
    void Start(qint64 accountId, Units fee);

    enum class Winner
    {
        Player1,
        Player2,
    };
    /// Settles the match of the two players; false when there was nothing open to settle (the
    /// report came again, or the match never started). Runs its own transaction.
    bool Finish(const QString& uid1, const QString& uid2, Winner winner);

    /// The "data" of "pvp/latest-reward/": refuses while the last match is still open.
    QJsonObject LatestReward(qint64 accountId);

    bool InOpenMatch(qint64 accountId);
    /// Returns the fees of entries that outlived any match. Runs its own transaction.
    void ReturnStaleFees(qint64 accountId);

private:
    struct Entry
    {
        qint64 id = 0;
        Units fee = 0;
    };
    std::optional<Entry> OpenEntry(qint64 accountId);
    void VoidStale(qint64 accountId);

    Store& store_;
    Accounts& accounts_;
    const ServiceClock& clock_;
};

} // namespace Pellucor::Services
