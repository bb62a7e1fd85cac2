#pragma once

#include "Backend.h"
#include "RouteTable.h"
#include "SecretBox.h"

#include <QObject>

namespace Pellucor::Services {

/// The wallet: the authenticator binding, withdrawals of the whole earning balance (guarded by a
/// one-time password, with a network fee and a tax), and play-money deposits to the shop balance.
/// Each account has one sample deposit, credited once by the check or by the listener (which
/// also pushes the new balance); nothing here moves real money.
class WalletRoutes
{
public:
    WalletRoutes(Backend& backend, int listenerDelayMs);
    void Register(RouteTable& routes);

    static constexpr Units kMinimumWithdrawal = 10 * kUnitsPerCoin;
    static constexpr Units kNetworkFee = kUnitsPerCoin / 2;
    static constexpr Units kTaxPercent = 5;
    static constexpr Units kSampleDeposit = 25 * kUnitsPerCoin;

private:
    Answer BindTotp(const Call& call);
    Answer Settings(const Call& call);
    Answer Withdraw(const Call& call);
    Answer WithdrawHistory(const Call& call);
    Answer StartListener(const Call& call);
    Answer Check(const Call& call);
    Answer DepositHistory(const Call& call);
    /// Credits the account's sample deposit unless it has had it; true when it credited now.
    bool CreditSampleDeposit(qint64 accountId, const QString& network);

    Backend& b_;
    SecretBox box_;
    int listenerDelayMs_;
    /// Owns the listener's timers, so that none fires after the routes are gone.
    QObject timers_;
};

} // namespace Pellucor::Services
