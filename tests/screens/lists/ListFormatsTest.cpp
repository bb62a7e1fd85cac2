/*
 * Pins down the text the list rows show, first through the formatting functions alone and then
 * through the row classes that use them. Most format checks are tables of input and expected text,
 * with the input streamed into the failure message. The row tests fill a row through its setter
 * and read its public fields, with no backend involved. The countdown test also replaces the
 * device, so that remaining time is counted from a fixed clock.
 */
#include "screens/lists/ListFormats.h"
#include "engine/device/RecordingDevice.h"
#include "engine/runtime/App.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/UIConvertHistory.h"
#include "screens/lists/UIEvent.h"
#include "screens/lists/UIMessageButton.h"
#include "screens/lists/UIMission.h"
#include "screens/lists/UIRewardEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Pellucor;
using namespace Pellucor::ListFormats;

namespace {

TEST(ListFormats, AmountsKeepDecimalsOnlyAwayFromAWholeNumber)
{
    struct Case
    {
        double amount;
        const char* text;
        const char* shortText;
    };
    // A value 0.00005 from a whole number reads as whole, while 0.0002 away keeps its decimals, so
    // the tolerance lies between the two. The long form rounds to five decimals (.123456 becomes
    // .12346) and the short one to two, which turns 2.0002 into "2". A tiny negative must not
    // leave "-0", and NaN and infinity read as "0".
    const Case cases[] = {
        {1.00005, "1", "1"},
        {1.5, "1.5", "1.5"},
        {0.99995, "1", "1"},
        {2.0002, "2.0002", "2"},
        {1234567.123456, "1,234,567.12346", "1,234,567.12"},
        {-0.00001, "0", "0"},
        {-12.75, "-12.75", "-12.75"},
        {0, "0", "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
        {std::numeric_limits<double>::infinity(), "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountText(c.amount).toStdString(), c.text) << c.amount;
        EXPECT_EQ(AmountTextShort(c.amount).toStdString(), c.shortText) << c.amount;
    }
}

TEST(ListFormats, TheGeneralNumberFormHasNoThousandsSeparators)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Negative zero is listed because a plain conversion could print it as "-0".
    const Case cases[] = {
        {12345, "12345"},
        {1234567.5, "1234567.5"},
        {0.2, "0.2"},
        {20, "20"},
        {-2500.25, "-2500.25"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralNumber(c.value).toStdString(), c.text) << c.value;

    // The rows that write it: a reward event's points and a mission's progress.
    App app;
    // 12345 has five digits, so a grouped form would show up here as "12,345".
    UIRewardEvent reward(app);
    reward.SetShowData("r1", "", "Token", true, "", false, 12345, "BSC");
    EXPECT_EQ(reward.points_text.toStdString(), "12345");
    UIMission mission(app, nullptr);
    mission.SetData("m1", "Pot balls", false, 10, 1500, 12345, 20000, false);
    EXPECT_EQ(mission.progress.toStdString(), "12345 / 20000");
    EXPECT_EQ(mission.rewardPoint.toStdString(), "1,500") << "rewards keep their own grouped form";
}

TEST(ListFormats, RowNumbersHaveAtLeastTwoDigits)
{
    // Two digits are a minimum and not a width to cut to: 100 keeps its three.
    EXPECT_EQ(RowNumber(1), "01");
    EXPECT_EQ(RowNumber(10), "10");
    EXPECT_EQ(RowNumber(100), "100");
}

TEST(ListFormats, DatesAreWrittenInUsEnglishLocalTimeAndNonsenseReadsAsADash)
{
    struct Case
    {
        const char* iso;
        int offset;
        const char* pattern;
        const char* text;
    };
    // The offset is in seconds and is passed in, so the result doesn't depend on the machine's
    // time zone. At 7 * 3600, 18:30 UTC becomes 01:30 on the next day. A stamp without a zone is
    // read as UTC, and one with +02:00 is first taken back to 16:30 UTC. Month 13 has the right
    // shape but is still refused.
    const Case cases[] = {
        {"2026-03-07T18:30:00.000Z", 0, "MMMM d, yyyy", "March 7, 2026"},
        {"2026-03-07T18:30:00.000Z", 7 * 3600, "MMMM d, yyyy HH:mm", "March 8, 2026 01:30"},
        {"2026-03-07T18:30:00Z", -3600, "MMMM d, yyyy HH:mm", "March 7, 2026 17:30"},
        {"2026-03-07T18:30:00", 0, "MMMM d, yyyy HH:mm", "March 7, 2026 18:30"},
        {"2026-03-07T18:30:00+02:00", 0, "MMMM d, yyyy HH:mm", "March 7, 2026 16:30"},
        {"yesterday", 0, "MMMM d, yyyy", "-"},
        {"", 0, "MMMM d, yyyy", "-"},
        {"2026-13-45T99:00:00Z", 0, "MMMM d, yyyy", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateText(c.iso, QString::fromLatin1(c.pattern), c.offset).toStdString(), c.text) << c.iso;
}

TEST(ListFormats, RemainingTimeShowsTheLargestUnitsOnly)
{
    // 90061 seconds are 1d 1h 1m and one second; the second is dropped, not rounded, as 3599
    // giving "59m" also shows.
    EXPECT_EQ(UIEvent::GetRemainingTime(86400 + 3600 + 60 + 1).toStdString(), "1d 1h 1m");
    EXPECT_EQ(UIEvent::GetRemainingTime(3599).toStdString(), "59m");
    // Time that is left but under a minute reads "0m"; the empty text is kept for zero, negative
    // and NaN, so the two states can be told apart.
    EXPECT_EQ(UIEvent::GetRemainingTime(30).toStdString(), "0m");
    EXPECT_EQ(UIEvent::GetRemainingTime(3600).toStdString(), "1h 0m");
    EXPECT_EQ(UIEvent::GetRemainingTime(0).toStdString(), "");
    EXPECT_EQ(UIEvent::GetRemainingTime(-5).toStdString(), "");
    EXPECT_EQ(UIEvent::GetRemainingTime(std::numeric_limits<double>::quiet_NaN()).toStdString(), "");
}

TEST(ListFormats, Shortenings)
{
    // The message title: n characters and an ellipsis, never half a character.
    EXPECT_EQ(UIMessageButton::TruncateWithEllipsis("Weekly reward", 6).toStdString(), "Weekly...");
    // A text of exactly the limit is left whole, without an ellipsis.
    EXPECT_EQ(UIMessageButton::TruncateWithEllipsis("Short", 5).toStdString(), "Short");
    // The emoji takes two UTF-16 units, at indexes 2 and 3. A cut after three units would split
    // the pair, so the cut moves back to two.
    EXPECT_EQ(UIMessageButton::TruncateWithEllipsis(QString::fromUtf8("ab\U0001F3B1cd"), 3).toStdString(),
              "ab...");

    // The wallet: nine characters, "...", and the tail its width leaves.
    const QString wallet = QStringLiteral("0x1234567890abcdef1234567890abcdef12345678");
    // The width sets the tail and not the total length: width 12 leaves 5 characters and gives 17
    // in all, width 10 leaves 4. The eight-character address below fits its width and comes back
    // unchanged.
    EXPECT_EQ(UIRewardEvent::Shorten(wallet, 12).toStdString(), "0x1234567...45678");
    EXPECT_EQ(UIRewardEvent::Shorten(wallet, 10).toStdString(), "0x1234567...5678");
    EXPECT_EQ(UIRewardEvent::Shorten(QStringLiteral("0xABCDEF"), 12).toStdString(), "0xABCDEF");
    // Wide enough that the shortening is shorter than the width: centred in spaces.
    const QString centred = UIRewardEvent::Shorten(wallet, 40);
    // The tail is 40 - 18 - 3 = 19 characters, so the shortened text has 9 + 3 + 19 = 31, and nine
    // spaces fill it up to 40.
    EXPECT_EQ(centred.size(), 40);
    EXPECT_EQ(centred.trimmed().toStdString(), "0x1234567..." + wallet.right(40 - 18 - 3).toStdString());
}

TEST(ListFormats, TheInvitationHasTwoLinesEndingInTheCode)
{
    const std::string text = InvitationShare::InvitationText("AB12", "https://play.example");
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(text.substr(0, newline), "Yay, I got a reward from referral code AB12");
    EXPECT_EQ(text.substr(newline + 1), "Register Now https://play.example/invitation?ref=AB12");
    // Searching on from the first break proves that there is no third line and no trailing
    // newline.
    EXPECT_EQ(text.find('\n', newline + 1), std::string::npos);
}

TEST(ListFormats, TheConversionRowTakesTheFeeOffWhatArrived)
{
    UIConvertHistory row;
    row.SetShowData("2026-01-02T03:04:00Z", 10.004, 9.5, 0.25);
    EXPECT_EQ(row.dateText.toStdString(), "January 2, 2026 03:04");
    // 10.004 is too far from 10 to count as whole in the long form, so "10" shows that the row
    // uses the two-decimal one. The received amount is 9.5 - 0.25 = 9.25.
    EXPECT_EQ(row.payText.toStdString(), "10");
    EXPECT_EQ(row.receive.toStdString(), "9.25");
}

} // namespace

namespace {

TEST(EventRow, CountsDownToItsStartOrEndAndAFinishedEventSaysSo)
{
    App app;
    auto& device = static_cast<RecordingDevice&>(app.AddService<Device>(std::make_unique<RecordingDevice>()));
    // Set before the row is filled, because the countdown starts from the device's time. The end
    // date below is exactly 3600 seconds later.
    device.clock = {1798596907000, 0}; // 2026-12-30 02:15:07 UTC
    UIEvent event(app);
    event.SetShowData("e1", "https://pictures.test/card.png", "Winter cup", "ongoing", "2026-12-01T00:00:00Z",
                      "2026-12-30T03:15:07Z", "javascript:alert(1)", "", 3, "");
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Ends on 1h 0m");
    EXPECT_EQ(event.eventSprite.Source(), "https://pictures.test/card.png");
    EXPECT_EQ(event.tokenSprite.Source(), "") << "only web addresses are fetched";
    // Update returns whether the visible text changed. From 3600 to 3599 seconds it goes from "1h
    // 0m" to "59m"; the next second leaves "59m" standing, so the second call returns false.
    EXPECT_TRUE(event.Update(1.0)) << "a second off the hour drops it to 59m";
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Ends on 59m");
    EXPECT_FALSE(event.Update(1.0));
    // Steps past the end in one go: the remaining time becomes empty behind its prefix and the
    // countdown stops.
    event.Update(3600);
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Ends on ");
    EXPECT_FALSE(event.isCountdown);

    event.SetShowData("e1", "", "Winter cup", "end", "", "", "", "", 3, "");
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Event finished ");
    // The same row is reused on purpose, since the line that is kept comes from the call before.
    event.SetShowData("e1", "", "Winter cup", "postponed", "", "", "", "", 3, "");
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Event finished ")
        << "an unknown status keeps the line";
    // An event that is "soon" counts to its start date and an "ongoing" one to its end date, hence
    // the other prefix.
    event.SetShowData("e1", "", "Winter cup", "soon", "whenever", "", "", "", 3, "");
    EXPECT_EQ(event.countdownTime_text.toStdString(), "Starting at ") << "an unreadable date counts nothing";
}

TEST(RewardEventRow, AWalletIsShortenedAndAnEmptyOrNullOneAsksForEntry)
{
    App app;
    UIRewardEvent row(app);
    row.SetShowData("r1", "", "Gold", false, "0x1234567890abcdef1234567890abcdef12345678", true, 2500.5,
                    "BSC");
    EXPECT_EQ(row.walletAddress_text.toStdString(), "0x1234567...45678");
    EXPECT_FALSE(row.inputWalletText);
    EXPECT_EQ(row.points_text.toStdString(), "2500.5");
    UIRewardEvent unset(app);
    // The text "null" counts as no wallet, just like an empty string.
    unset.SetShowData("r2", "", "Gold", false, "null", false, 0, "BSC");
    EXPECT_TRUE(unset.inputWalletText);
    EXPECT_FALSE(unset.walletShown);
    unset.CallbackWalletInput("0x1234567890abcdef1234567890abcdef12345678");
    // A wallet typed in is shown with a tail of four characters, where the one set from data above
    // has five, so the two paths use different widths.
    EXPECT_EQ(unset.walletAddress_text.toStdString(), "0x1234567...5678");
    EXPECT_FALSE(unset.inputWalletBtn);
}

} // namespace
