/*
 * Checks the one-time password code against known answers, then drives the wallet calls through a
 * running services instance. Each WalletTest gets its own harness and a freshly signed-up player,
 * so balances and bindings do not carry over between tests. The withdrawal test binds an
 * authenticator, computes codes from the returned secret at the harness clock, and moves that
 * clock to reach a new code. The deposit tests compare balances before and after, and the push
 * tests watch what arrives on a player's socket.
 */
#include "ServicesHarness.h"
#include "Totp.h"

#include <QJsonArray>
#include <QtEndian>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
namespace {

// Collects five bits per character and emits a byte whenever eight are ready. For "GE" the values
// 6 and 4 make 196 in ten bits; shifting right by two gives 49, the character '1', and two bits
// wait for the next character. The text must be unpadded upper case, since a character outside the
// alphabet has no index. Leftover bits at the end are dropped.
QByteArray FromBase32(const QString& text)
{
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        buffer = (buffer << 5) | quint32(alphabet.indexOf(char(c.toLatin1())));
        bits += 5;
        if (bits >= 8) {
            // Bits already emitted stay in the buffer above the new ones; the mask cuts them off,
            // and later shifts push them out of the top.
            bytes += char((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    return bytes;
}

TEST(TotpTest, MatchesTheKnownAnswersOfItsStandard)
{
    const QByteArray sha1 = "12345678901234567890";
    const QByteArray sha256 = "12345678901234567890123456789012";
    const QByteArray sha512 = "1234567890123456789012345678901234567890123456789012345678901234";
    // The times 1111111109 and 1111111111 lie two seconds apart but on either side of a 30-second
    // boundary, so their codes differ. The last time does not fit in 32 bits, and "07081804" shows
    // that a leading zero is kept.
    const struct
    {
        qint64 time;
        const char* sha1;
        const char* sha256;
        const char* sha512;
    } cases[] = {
        {59, "94287082", "46119246", "90693936"},         {1111111109, "07081804", "68084774", "25091201"},
        {1111111111, "14050471", "67062674", "99943326"}, {1234567890, "89005924", "91819424", "93441116"},
        {2000000000, "69279037", "90698825", "38618901"}, {20000000000, "65353130", "77737706", "47863826"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Totp::Code(sha1, c.time, 8, QCryptographicHash::Sha1), c.sha1) << c.time;
        EXPECT_EQ(Totp::Code(sha256, c.time, 8, QCryptographicHash::Sha256), c.sha256) << c.time;
        EXPECT_EQ(Totp::Code(sha512, c.time, 8, QCryptographicHash::Sha512), c.sha512) << c.time;
    }
    // Six digits are the last six of the eight; a step either side is accepted, two are not.
    EXPECT_EQ(Totp::Code(sha1, 59), "287082");
    // The result is the step the code belongs to, not the step of the clock: second 59 is in step
    // 1, and second 89 is already in step 2.
    EXPECT_EQ(Totp::MatchingStep(sha1, "287082", 59 + 30), 1);
    // Second 119 is in step 3, two steps after the code's own.
    EXPECT_FALSE(Totp::MatchingStep(sha1, "287082", 59 + 60));
    // Twenty bytes are 160 bits, exactly 32 characters of five bits, so no padding arises.
    EXPECT_EQ(Totp::Base32("12345678901234567890"), "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
}

class WalletTest : public ::testing::Test
{
protected:
    // Both balance helpers fetch the user record anew on each call, so a test must save the value
    // it wants to compare with later.
    double Earning() { return h.UserRecord(ana)["currentBalanceEarning"].toDouble(); }
    double Shop() { return h.UserRecord(ana)["currentBalanceShop"].toDouble(); }

    // Returns the secret as raw bytes, the form Totp::Code takes, not as the Base32 text of the
    // reply.
    QByteArray BindAuthenticator()
    {
        const Reply bound = h.Get("users/bind/totp", &ana);
        EXPECT_EQ(bound.status, 200) << bound.Message().toStdString();
        return FromBase32(bound.Data()["key"].toString());
    }

    // The defaults form an acceptable request, so a test of a refusal changes just the argument it
    // is about.
    Reply Withdraw(const QString& code, const QString& wallet = "0x" + QString(40, 'a'),
                   const QString& network = "BSC", const QString& ticker = "USDT")
    {
        return h.Post("cashouts/request-withdraw",
                      {{"walletAddress", wallet}, {"network", network}, {"ticker", ticker}, {"totp", code}},
                      &ana);
    }

    // The harness must be declared before the player, whose initializer signs up through it.
    ServicesHarness h;
    Player ana = h.SignUpAndIn("ana@example.com");
};

TEST_F(WalletTest, AuthenticatorBindingGivesAKeyAndARealQrPicture)
{
    EXPECT_FALSE(h.UserRecord(ana)["bindTotp"].toBool()) << "a new account has no authenticator";
    const Reply bound = h.Get("users/bind/totp", &ana);
    ASSERT_EQ(bound.status, 200);
    EXPECT_TRUE(h.UserRecord(ana)["bindTotp"].toBool()) << "the record says so once it is set up";
    const QString key = bound.Data()["key"].toString();
    EXPECT_EQ(key.size(), 32); // 20 random bytes
    const QByteArray png = QByteArray::fromBase64(bound.Data()["image"].toString().toLatin1());
    // A PNG starts with an 8-byte signature. The first chunk follows, with a 4-byte length, its
    // type at offset 12, and the width and height at 16 and 20, both big-endian.
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(png.mid(12, 4), "IHDR");
    const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
    EXPECT_EQ(width, height);
    EXPECT_GE(width, 21u * 6); // the smallest QR code at six pixels a module
    // The secret is sealed in the store, never kept as it is.
    const QByteArray stored = h.app->State()
                                  .store.Scalar("SELECT totp_secret FROM accounts WHERE uid = ?", {ana.uid})
                                  .toByteArray();
    // The stored value is searched for both forms of the secret, the raw bytes and the Base32
    // text.
    EXPECT_FALSE(stored.contains(FromBase32(key)));
    EXPECT_FALSE(stored.contains(key.toLatin1()));
}

TEST_F(WalletTest, WithdrawalNeedsAFreshOneTimePasswordAndPaysTheWholeBalanceOnce)
{
    EXPECT_EQ(Withdraw("123456").status, 400); // nothing bound yet
    const QByteArray secret = BindAuthenticator();
    const QString code = Totp::Code(secret, h.clock.now);
    // Adding one always gives a different code, and the remainder keeps it within six digits:
    // 999999 becomes 000000. The padding restores leading zeros lost in the number, so 000041
    // becomes 000042.
    const QString wrong = QString::number((code.toInt() + 1) % 1000000).rightJustified(6, '0');
    // The requests are sent while this array is being filled, before any result is checked. Five
    // of the six fail for a reason other than a mistyped digit, and the good code used among them
    // must stay unspent, because the successful withdrawal below uses it again.
    const struct
    {
        const char* name;
        Reply reply;
    } refused[] = {
        {"wrong code", Withdraw(wrong)},
        {"not an address", Withdraw(code, "0x1234")},
        {"address with a command", Withdraw(code, "0x" + QString(38, 'a') + ";rm")},
        {"another network", Withdraw(code, "0x" + QString(40, 'a'), "TRON")},
        {"another ticker", Withdraw(code, "0x" + QString(40, 'a'), "BSC", "BTC")},
        {"letters for a code", Withdraw("abcdef")},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(r.reply.status, 400) << r.name;
        EXPECT_EQ(r.reply.body["status"].toString(), "error") << r.name;
    }
    const double before = Earning();
    // A new account must start with earnings; with a zero balance the payout checks below would
    // prove nothing.
    ASSERT_GT(before, 0);

    const Reply paid = Withdraw(code);
    ASSERT_EQ(paid.status, 200) << paid.Message().toStdString();
    EXPECT_DOUBLE_EQ(paid.Data()["amount"].toDouble(), before);
    // Five percent and a flat 0.5 are taken off, so a balance of 100 would pay out 94.5.
    EXPECT_DOUBLE_EQ(paid.Data()["received"].toDouble(), before - before * 0.05 - 0.5);
    EXPECT_DOUBLE_EQ(Earning(), 0);
    // The same code again is a replay; a fresh one finds nothing left.
    EXPECT_EQ(Withdraw(code).status, 400);
    // Moving one step on makes the next code a new one, so its refusal cannot be put down to the
    // replay check.
    h.clock.now += Totp::kStepSeconds;
    EXPECT_EQ(Withdraw(Totp::Code(secret, h.clock.now)).status, 400);

    const Reply history = h.Get("cashouts/withdraw-history?page=1&limit=10", &ana);
    // Only the accepted withdrawal is listed; the refused attempts before and after it leave no
    // entry.
    ASSERT_EQ(history.Data().toArray().size(), 1);
    EXPECT_DOUBLE_EQ(history.Data()[0]["amount"].toDouble(), before);
    EXPECT_EQ(history.Data()[0]["status"].toString(), "accepted");
    EXPECT_EQ(history.body["meta"]["totalPage"].toInt(), 1);
    // Once a payout used it, the authenticator is not replaced through a session.
    EXPECT_EQ(h.Get("users/bind/totp", &ana).status, 409);

    const QJsonArray settings = h.Get("cashouts/settings/", &ana).Data().toArray();
    ASSERT_EQ(settings.size(), 3);
    EXPECT_DOUBLE_EQ(settings[1]["value"].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(settings[2]["value"].toDouble(), 5);
}

TEST_F(WalletTest, TheDepositCheckCreditsTheSampleDepositOnce)
{
    const double before = Shop();
    // Every round expects the same total, one credit of 25 above the start, so a repeated check
    // has to succeed without adding to the balance.
    for (int check = 0; check < 3; ++check) {
        const Reply reply = h.Post("deposit/BSC/check", {}, &ana);
        ASSERT_EQ(reply.status, 200);
        EXPECT_DOUBLE_EQ(reply.Data()["currentBalanceShop"].toDouble(), before + 25) << check;
    }
    EXPECT_DOUBLE_EQ(Shop(), before + 25);
    EXPECT_EQ(h.Get("deposit/list", &ana).Data().toArray().size(), 1);
    EXPECT_EQ(h.Post("deposit/ETH/check", {}, &ana).status, 400);
    // After the restart the credit must still be known from the folder, or the next check would
    // add another 25. The player's tokens have to outlive the restart too, since the same ones are
    // used.
    h.Restart();
    EXPECT_EQ(h.Post("deposit/BSC/check", {}, &ana).Data()["currentBalanceShop"].toDouble(), before + 25);
}

TEST_F(WalletTest, TheListenerPushesTheNewBalanceAfterTheDeposit)
{
    const double before = Shop();
    // The socket is opened before the listener starts, so that it is there to receive the push.
    PushClient push(h, ana);
    ASSERT_TRUE(push.WaitOpen());
    ASSERT_EQ(h.Post("deposit/start-listener", {}, &ana).status, 200);
    const auto message = push.Next();
    ASSERT_TRUE(message);
    EXPECT_EQ(std::as_const(*message)["type"].toString(), "deposit");
    EXPECT_DOUBLE_EQ(std::as_const(*message)["data"]["currentBalanceShop"].toDouble(), before + 25);
    // A second listener finds the deposit credited and pushes nothing more.
    ASSERT_EQ(h.Post("deposit/start-listener", {}, &ana).status, 200);
    // Pending does not wait, so without these turns of the loop a second message still on its way
    // would go unnoticed.
    push.Settle();
    EXPECT_EQ(push.Pending(), 0);
    EXPECT_DOUBLE_EQ(Shop(), before + 25);
}

TEST_F(WalletTest, APushSocketNeedsTheLiveAccessTokenOfItsUser)
{
    const Player ben = h.SignUpAndIn("ben@example.com", "phone-b");
    PushClient forged(h, ana, "not-a-token");
    EXPECT_TRUE(forged.WaitClosed());
    PushClient borrowed(h, ana, ben.access); // ben's token under ana's id
    EXPECT_TRUE(borrowed.WaitClosed());
    PushClient own(h, ana);
    // The socket must be seen open first; otherwise the close awaited at the end could be a
    // refusal to connect. It also shows that the two rejected attempts did not end the player's
    // session.
    ASSERT_TRUE(own.WaitOpen());
    // Signing in elsewhere ends the session and closes its socket.
    h.SignIn("ana@example.com", "tablet");
    EXPECT_TRUE(own.WaitClosed());
}

} // namespace
} // namespace Pellucor::Services::Testing
