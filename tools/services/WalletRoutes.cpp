#include "WalletRoutes.h"

#include "Paging.h"
#include "QrPicture.h"
#include "Refusal.h"
#include "Totp.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimer>

#include <sodium.h>

namespace Pellucor::Services {
namespace {

QString RandomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), static_cast<size_t>(bytes));
    return QString::fromLatin1(raw.toHex());
}

QString IsoDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

void RequireNetwork(const QString& network)
{
    if (network.compare(QLatin1String("BSC"), Qt::CaseInsensitive) != 0) {
        throw Refusal(400, QStringLiteral("Only the BSC network is served."));
    }
}

} // namespace

WalletRoutes::WalletRoutes(Backend& backend, int listenerDelayMs)
    : b_(backend), box_(backend.keys.dataKey), listenerDelayMs_(listenerDelayMs)
{}

void WalletRoutes::Register(RouteTable& routes)
{
    routes.Get("users/bind/totp", [this](const Call& c) { return BindTotp(c); });
    routes.Get("cashouts/settings/", [this](const Call& c) { return Settings(c); });
    routes.Post("cashouts/request-withdraw", [this](const Call& c) { return Withdraw(c); });
    routes.Get("cashouts/withdraw-history", [this](const Call& c) { return WithdrawHistory(c); });
    routes.Post("deposit/start-listener", [this](const Call& c) { return StartListener(c); });
    routes.Post("deposit/<arg>/check", [this](const Call& c) { return Check(c); });
    routes.Get("deposit/list", [this](const Call& c) { return DepositHistory(c); });
}

Answer WalletRoutes::BindTotp(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    if (b_.store.Scalar("SELECT totp_confirmed FROM accounts WHERE id = ?", {session.accountId}).toBool()) {
        // A bound authenticator is not replaced through a session alone: that would let whoever
        // holds a stolen session move the payouts' second factor.
        throw Refusal(409, QStringLiteral("An authenticator is already bound to this account."));
    }
    QByteArray secret(20, Qt::Uninitialized);
    randombytes_buf(secret.data(), static_cast<size_t>(secret.size()));
    b_.store.Run("UPDATE accounts SET totp_secret = ?, totp_last_step = 0 WHERE id = ?",
                 {box_.Seal(secret), session.accountId});
    const QJsonObject record = b_.accounts.UserRecord(session.accountId);
    const QString label =
        record["email"].toString().isEmpty() ? record["gameId"].toString() : record["email"].toString();
    const QByteArray png = QrPicture::Png(Totp::ProvisioningUri(secret, label, QStringLiteral("Pellucor")));
    return {QJsonObject{{"key", Totp::Base32(secret)}, {"image", QString::fromLatin1(png.toBase64())}},
            QStringLiteral("Scan the code with your authenticator app.")};
}

Answer WalletRoutes::Settings(const Call& call)
{
    b_.tokens.RequireAccess(call.http);
    // The client reads the network fee from the second element and the tax percent from the third.
    return {QJsonArray{QJsonObject{{"name", "minimumWithdrawal"}, {"value", ToNumber(kMinimumWithdrawal)}},
                       QJsonObject{{"name", "networkFeeBSC"}, {"value", ToNumber(kNetworkFee)}},
                       QJsonObject{{"name", "taxPercent"}, {"value", static_cast<double>(kTaxPercent)}}}};
}

Answer WalletRoutes::Withdraw(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const QString wallet = call.form.Text("walletAddress", 64).trimmed();
    const QString network = call.form.Text("network", 16);
    const QString ticker = call.form.Text("ticker", 16);
    const QString code = call.form.Text("totp", 16);
    static const QRegularExpression address(QStringLiteral("^0x[0-9a-fA-F]{40}$"));
    if (!address.match(wallet).hasMatch()) {
        throw Refusal(400, QStringLiteral("This is not a BSC wallet address."));
    }
    RequireNetwork(network);
    if (ticker != QLatin1String("USDT")) {
        throw Refusal(400, QStringLiteral("Only USDT is paid out."));
    }
    Transaction transaction(b_.store);
    QSqlQuery account = b_.store.Run("SELECT totp_secret, totp_last_step, earning FROM accounts WHERE id = ?",
                                     {session.accountId});
    account.next();
    const auto secret = account.value(0).isNull() ? std::nullopt : box_.Open(account.value(0).toByteArray());
    if (!secret) {
        throw Refusal(400, QStringLiteral("Bind an authenticator first."));
    }
    const auto step = Totp::MatchingStep(*secret, code, b_.clock.NowSeconds());
    // A code is good once: a step at or before the last one used is a replay.
    if (!step || *step <= account.value(1).toLongLong()) {
        throw Refusal(400, QStringLiteral("The one-time password is wrong or already used."));
    }
    b_.store.Run("UPDATE accounts SET totp_last_step = ?, totp_confirmed = 1 WHERE id = ?",
                 {*step, session.accountId});
    const Units amount = account.value(2).toLongLong();
    const Units tax = amount * kTaxPercent / 100;
    if (amount < kMinimumWithdrawal || amount - tax - kNetworkFee <= 0) {
        // The refusal rolls the spent step back too: nothing was paid, so the code may come again.
        throw Refusal(400, QStringLiteral("The earning balance is below the minimum withdrawal of %1.")
                               .arg(ToNumber(kMinimumWithdrawal)));
    }
    const QString withdrawal = QStringLiteral("WD") + RandomHex(6).toUpper();
    b_.store.Run("UPDATE accounts SET earning = 0 WHERE id = ?", {session.accountId});
    b_.store.Run("INSERT INTO withdrawals (account_id, code, amount, network_fee, tax, wallet_address, "
                 "network, status, "
                 "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'accepted', ?)",
                 {session.accountId, withdrawal, amount, kNetworkFee, tax, wallet, network.toUpper(),
                  b_.clock.NowSeconds()});
    transaction.Commit();
    return {QJsonObject{{"code", withdrawal},
                        {"amount", ToNumber(amount)},
                        {"networkFee", ToNumber(kNetworkFee)},
                        {"tax", ToNumber(tax)},
                        {"received", ToNumber(amount - tax - kNetworkFee)},
                        {"currentBalanceEarning", 0}},
            QStringLiteral("Your withdrawal is accepted. Play money only: nothing is sent.")};
}

Answer WalletRoutes::WithdrawHistory(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const Paging paging = Paging::From(call.http);
    const int rows =
        b_.store.Scalar("SELECT COUNT(*) FROM withdrawals WHERE account_id = ?", {session.accountId}).toInt();
    QSqlQuery q = b_.store.Run("SELECT amount, created_at, code, status FROM withdrawals WHERE account_id = "
                               "? ORDER BY id DESC LIMIT ? OFFSET ?",
                               {session.accountId, paging.limit, paging.Offset()});
    QJsonArray list;
    while (q.next()) {
        list.append(QJsonObject{{"amount", ToNumber(q.value(0).toLongLong())},
                                {"createdAt", IsoDate(q.value(1).toLongLong())},
                                {"code", q.value(2).toString()},
                                {"status", q.value(3).toString()}});
    }
    return {list, QStringLiteral("OK"), paging.Meta(rows)};
}

bool WalletRoutes::CreditSampleDeposit(qint64 accountId, const QString& network)
{
    Transaction transaction(b_.store);
    const QVariant done =
        b_.store.Scalar("SELECT sample_deposit_done FROM accounts WHERE id = ? AND deleted = 0", {accountId});
    if (!done.isValid() || done.toBool()) {
        return false;
    }
    b_.store.Run("UPDATE accounts SET shop = shop + ?, sample_deposit_done = 1 WHERE id = ?",
                 {kSampleDeposit, accountId});
    b_.store.Run(
        "INSERT INTO deposits (account_id, amount, tx_hash, network, created_at) VALUES (?, ?, ?, ?, ?)",
        {accountId, kSampleDeposit, QStringLiteral("0x") + RandomHex(32), network, b_.clock.NowSeconds()});
    transaction.Commit();
    return true;
}

Answer WalletRoutes::StartListener(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    const qint64 account = session.accountId;
    // The listener "sees" the sample deposit a moment later, as a chain watcher would, and
    // pushes the new balance.
    QTimer::singleShot(listenerDelayMs_, &timers_, [this, account] {
        try {
            if (CreditSampleDeposit(account, QStringLiteral("BSC")) && b_.push) {
                b_.push(account, QJsonObject{{"type", "deposit"},
                                             {"data", QJsonObject{{"currentBalanceShop",
                                                                   ToNumber(b_.accounts.Shop(account))}}}});
            }
        } catch (const std::exception&) {
            // A failed credit stays undone; the check can still credit it.
        }
    });
    return {QJsonValue::Null, QStringLiteral("Listening for your deposit.")};
}

Answer WalletRoutes::Check(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    RequireNetwork(call.arg);
    const bool credited = CreditSampleDeposit(session.accountId, call.arg.toUpper());
    return {QJsonObject{{"currentBalanceShop", ToNumber(b_.accounts.Shop(session.accountId))}},
            credited ? QStringLiteral("Your deposit has arrived.") : QStringLiteral("No new deposit.")};
}

Answer WalletRoutes::DepositHistory(const Call& call)
{
    const auto session = b_.tokens.RequireAccess(call.http);
    QSqlQuery q = b_.store.Run(
        "SELECT amount, created_at, tx_hash FROM deposits WHERE account_id = ? ORDER BY id DESC LIMIT 100",
        {session.accountId});
    QJsonArray list;
    while (q.next()) {
        list.append(QJsonObject{{"amount", ToNumber(q.value(0).toLongLong())},
                                {"createdAt", IsoDate(q.value(1).toLongLong())},
                                {"txHash", q.value(2).toString()}});
    }
    // The client sends no page for this list: it is one page.
    return {list, QStringLiteral("OK"), QJsonObject{{"page", 1}, {"totalPage", list.isEmpty() ? 0 : 1}}};
}

} // namespace Pellucor::Services
