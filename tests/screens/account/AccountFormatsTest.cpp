/*
 * Pins the text and numbers the account screens show, by feeding literal values to formatting
 * functions and comparing the results exactly. Amounts, dates, keys and addresses are tried with
 * good and malformed input, and malformed input must give a neutral result such as "0", an empty
 * optional or a default picture. The history tests go through UIReference, which turns one record
 * into the named values of a row.
 */
#include "screens/account/AccountFormats.h"
#include "screens/account/AccountActions.h"
#include "screens/account/UIReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::Account;

namespace {

// The plain function pointer lets one table drive several formatters; name is printed when a case
// fails.
struct AmountCase
{
    const char* name;
    std::string (*format)(double);
    double value;
    const char* shown;
};

TEST(AccountFormats, AmountsReadAsTheirScreenWritesThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The formatters differ in precision: 1234.56789 keeps four decimals as 1,234.5679, while
    // FormatBalance rounds 1234.567 to 1,234.57. Rounding comes before the sign, so -0.001 reads
    // "0" and not "-0".
    const AmountCase cases[] = {
        {"earning balance keeps four decimals", FormatBalance2, 1234.56789, "1,234.5679"},
        {"shop balance keeps two", FormatBalance, 1234.567, "1,234.57"},
        {"no trailing zeros", FormatBalance, 12.5, "12.5"},
        {"a million groups twice", FormatBalance, 1234567, "1,234,567"},
        {"a negative total keeps its sign", FormatBalance2, -1.5, "-1.5"},
        {"a negative that rounds to zero is zero", FormatBalance, -0.001, "0"},
        {"not a number reads as zero", FormatBalance2, nan, "0"},
        {"history: a whole amount", HistoryAmount, 12, "12"},
        {"history: within 0.0001 of a whole", HistoryAmount, 12.00001, "12"},
        {"history: a half", HistoryAmount, 12.5, "12.5"},
        {"history: five decimals", HistoryAmount, 0.123456, "0.12346"},
        {"history: thousands", HistoryAmount, 1234567.25, "1,234,567.25"},
        {"history: infinity reads as zero", HistoryAmount, std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format(c.value), c.shown) << c.name;
}

TEST(AccountFormats, WinsRateAndPoints)
{
    EXPECT_EQ(WinsText(7, 9), "7 of 9");
    // 7 / 9 is 77.77...%, rounded to one decimal; a whole rate such as 100% shows no decimal.
    EXPECT_EQ(WinRateText(7, 9), "77.8%");
    EXPECT_EQ(WinsText(0, 0), "0 of 0");
    // With no games played the rate would be 0 / 0, which must read as zero and not as NaN.
    EXPECT_EQ(WinRateText(0, 0), "0%");
    EXPECT_EQ(WinRateText(9, 9), "100%");
    EXPECT_EQ(PointsText(250, 1000), "250/1000");
    // As a double, 0.1 + 0.2 is slightly more than 0.3, and that tail must not reach the screen.
    EXPECT_EQ(PointsText(0.1 + 0.2, 1), "0.3/1");
    EXPECT_DOUBLE_EQ(PointsFill(250, 1000), 0.25);
    // The fill stays between 0 and 1: 1500 / 1000 is held at 1, and a zero maximum or a NaN gives
    // an empty bar.
    EXPECT_DOUBLE_EQ(PointsFill(1500, 1000), 1);
    EXPECT_DOUBLE_EQ(PointsFill(5, 0), 0);
    EXPECT_DOUBLE_EQ(PointsFill(std::nan(""), 10), 0);
}

TEST(AccountFormats, TierBadgesAndItemPictures)
{
    // A numbered tier maps to its number less one, so "QX5" is rank/4. The bare "QX" is rank/1,
    // not rank/0 like "QX1", and names that match no tier fall back to rank/0.
    const std::vector<std::pair<std::string, std::string>> tiers = {
        {"QX5", "rank/4"}, {"Rookie", "rank/0"}, {"QX", "rank/1"}, {"QX7", "rank/6"},
        {"QX1", "rank/0"}, {"Legend", "rank/0"}, {"", "rank/0"}};
    for (const auto& [tier, badge] : tiers)
        EXPECT_EQ(GetRankTier(tier), badge) << tier;

    // The last argument of ItemPicture is the highest key accepted: 6 keeps its picture and 7
    // falls back to 0. The twenty-digit key does not fit in 64 bits and must fall back too. Blanks
    // around a key are ignored.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"3", "cue/3"},  {"6", "cue/6"},   {"0", "cue/0"}, {"7", "cue/0"},
        {"-1", "cue/0"}, {"abc", "cue/0"}, {"", "cue/0"},  {"99999999999999999999", "cue/0"},
        {" 2 ", "cue/2"}};
    for (const auto& [key, picture] : keys)
        EXPECT_EQ(ItemPicture("cue", key, 6), picture) << key;
}

TEST(AccountFormats, TruncationCentresTheShortForm)
{
    const std::string wallet = "0x52908400098527886E0F7030069857D2E4169EE7";
    // A limit of 13 leaves the first 6 characters, the dots and the last 5, which makes 14. Text
    // of exactly 13 characters is not shortened.
    EXPECT_EQ(TruncateAndCenter(wallet, 13), "0x5290...69EE7");
    EXPECT_EQ(TruncateAndCenter("0x123456789ab", 13), "0x123456789ab");
    EXPECT_EQ(TruncateAndCenter("", 13), "");

    // A 66-character hash in a 55-column row: 20 characters, "...", the last 26, centred.
    const std::string hash = "0x" + std::string(40, 'a') + std::string(24, 'b');
    const std::string shown = UIReference::TruncateAndCenter(hash, 55);
    // 20 + 3 + 26 is 49 characters, so 6 blanks fill the column, 3 of them in front.
    EXPECT_EQ(shown.size(), 55u);
    EXPECT_EQ(shown.find_first_not_of(' '), 3u);
    EXPECT_NE(shown.find(hash.substr(0, 20) + "..." + hash.substr(40)), std::string::npos);

    // Characters are whole code points: an emoji is never cut in half.
    const std::string emoji = "\xF0\x9F\x8E\xB1";
    std::string name;
    for (int i = 0; i < 20; ++i)
        name += emoji;
    // The name is 20 characters but 80 bytes. Counting bytes would split a four-byte sequence;
    // counting characters leaves six emoji, the dots and five more.
    const std::string cut = TruncateAndCenter(name, 13);
    EXPECT_EQ(cut, std::string(emoji).append(emoji).append(emoji).append(emoji).append(emoji).append(emoji) +
                       "..." + emoji + emoji + emoji + emoji + emoji);

    // A very long text is cut to the same width.
    EXPECT_EQ(TruncateAndCenter(std::string(100000, 'x'), 13).size(), 14u);
    // A blank becomes %20, so a literal plus has to be written as %2B to stay distinct.
    EXPECT_EQ(EscapeURL("a b+c&d"), "a%20b%2Bc%26d");
}

TEST(AccountFormats, DatesReadInEnglishAndGarbageReadsAsNothing)
{
    // The offset is in seconds and shifts only a text that names its zone. An empty shown means
    // that the text must be refused.
    struct Case
    {
        const char* text;
        bool withTime;
        int offset;
        std::optional<std::string> shown;
    };
    // With an offset of 7200, 10:20 UTC reads 12:20, while the text without "Z" stays at 10:20. An
    // hour added to 23:30 on December 31 must carry over into the day, the month and the year.
    const Case cases[] = {
        {"2024-05-01T10:20:30.000Z", false, 0, "May 1, 2024"},
        {"2024-05-01T10:20:30.000Z", true, 0, "May 1, 2024 10:20"},
        {"2024-05-01T10:20:30Z", true, 7200, "May 1, 2024 12:20"},
        {"2024-12-31T23:30:00Z", false, 3600, "January 1, 2025"},
        {"2024-05-01 10:20:30", true, 7200, "May 1, 2024 10:20"},
        {"yesterday", false, 0, std::nullopt},
        {"2024-13-45T99:00:00Z", false, 0, std::nullopt},
        {"", false, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText(c.text, c.withTime, c.offset), c.shown) << c.text;
    EXPECT_EQ(DateText(std::string(5000, '2'), false, 0), std::nullopt);
}

TEST(AccountFormats, ABscAddressIsZeroXAndFortyHexDigits)
{
    const std::string good = "0x52908400098527886E0F7030069857D2E4169EE7";
    EXPECT_TRUE(IsBscAddress(good));
    EXPECT_TRUE(IsBscAddress("  " + good + " ")) << "blanks around it are not part of it";
    // The bad forms are one digit short, one too long, wrongly prefixed, or hold a character that
    // is not hexadecimal. The last has a blank in place of a digit, which keeps the length at 42,
    // so a length check alone would let it through.
    for (const std::string& bad :
         {std::string("not-an-address"), std::string(), good.substr(0, 41), good + "7", "1x" + good.substr(2),
          "0x" + std::string(39, 'a') + "g", std::string("0x 2908400098527886E0F7030069857D2E4169EE7")})
        EXPECT_FALSE(IsBscAddress(bad)) << bad;
}

TEST(AccountFormats, PinBoxesAndTheWithdrawalSum)
{
    // A blank keeps its place as an empty box, so the 4 of "12 4" lands in the fourth box. Digits
    // past the last box are dropped, and a short code is padded with empty boxes.
    EXPECT_EQ(PinBoxes("12 4", 6), (std::vector<std::string>{"1", "2", "", "4", "", ""}));
    EXPECT_EQ(PinBoxes("12345678", 6), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(PinBoxes("", 3), (std::vector<std::string>{"", "", ""}));
    // The fee and the tax both come off the amount: 100 - (1 + 0.5) = 98.5.
    EXPECT_EQ(PayoutCalculation(100, 1.0f, 0.5), "100 - (1 (network fee) + 0.5 (tax))");
    EXPECT_EQ(PayoutTotal(100, 1.0f, 0.5), "98.5");
    // The fee is a float, and 0.3f widened to double is about 0.30000001, yet it must read 0.3.
    // The amount keeps four decimals and the tax two.
    EXPECT_EQ(PayoutCalculation(1234.56789, 0.3f, 61.7283945),
              "1,234.5679 - (0.3 (network fee) + 61.73 (tax))");
}

TEST(AccountFormats, HistoryRowsFollowTheirTemplate)
{
    UIReference payout;
    payout.dateWithTime = true;
    payout.SetShowData(12.5, "2024-05-01T10:20:30Z", "WD1", "pending", std::nullopt, 0);
    EXPECT_EQ(payout.Row()["amount"].toString(), "12.5");
    EXPECT_EQ(payout.Row()["date"].toString(), "May 1, 2024 10:20");
    EXPECT_EQ(payout.Row()["id"].toString(), "WD1");
    EXPECT_EQ(payout.Row()["status"].toInt(), 1);
    // A row without a count has no "numb" key at all, rather than an empty one.
    EXPECT_FALSE(payout.Row().contains("numb"));

    // An unreadable amount and date show a dash; an unknown status shows no mark.
    payout.SetShowData(std::nullopt, "soon", "WD2", "lost", std::nullopt, 0);
    EXPECT_EQ(payout.Row()["amount"].toString(), QString::fromUtf8(kUnknownDate));
    EXPECT_EQ(payout.Row()["date"].toString(), QString::fromUtf8(kUnknownDate));
    EXPECT_EQ(payout.Row()["status"].toInt(), -1);

    UIReference deposit;
    deposit.useTrunc = true;
    deposit.hasNumb = true;
    const std::string hash = "0x" + std::string(64, 'c');
    deposit.SetShowData(3, "2024-05-01T10:20:30Z", hash, "", 4, 0);
    // With useTrunc the "id" value is the shortened text and "idTrunc" holds the whole hash.
    EXPECT_EQ(deposit.Row()["idTrunc"].toString().toStdString(), hash);
    EXPECT_EQ(deposit.Row()["id"].toString().toStdString(), UIReference::TruncateAndCenter(hash, 55));
    EXPECT_EQ(deposit.Row()["date"].toString(), "May 1, 2024");
    EXPECT_EQ(deposit.Row()["numb"].toInt(), 4);
    EXPECT_EQ(deposit.Row()["status"].toInt(), -1);
}

TEST(AccountFormats, TheQuitReminderIsDueAtTheNextUtcMidnight)
{
    constexpr std::int64_t kDay = 86'400'000;
    const std::int64_t day = 19'800 * kDay;
    // At 23:30 half an hour remains until midnight, which is 1800 seconds.
    const QuitReminder late = PlanQuitReminder(0, day + 23 * 3'600'000 + 30 * 60'000);
    EXPECT_TRUE(late.scheduled);
    EXPECT_DOUBLE_EQ(late.delaySeconds, 1800);
    // Exactly at midnight the reminder goes to the next one, a full day later, and not to the
    // present moment.
    EXPECT_DOUBLE_EQ(PlanQuitReminder(0, day).delaySeconds, 86400);
    // One second before the epoch the next midnight is the epoch itself. A plain C++ remainder is
    // negative here and would give 86401 seconds instead of 1.
    EXPECT_DOUBLE_EQ(PlanQuitReminder(0, -1000).delaySeconds, 1);
    // A first argument of 1 switches the reminder off.
    EXPECT_FALSE(PlanQuitReminder(1, day).scheduled);
}

} // namespace
