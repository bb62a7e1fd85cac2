/*
 * Pins down the lobby's small text conversions with tables of input and expected output. The
 * functions take what comes from a server or a stored record, so each table pairs ordinary values
 * with malformed ones and fixes the fallback: a zero, a first picture, a refusal or no value. They
 * are called directly, without an app or a window.
 */
#include "screens/lobby/LobbyFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Pellucor::Lobby {
namespace {

TEST(LobbyFormatsTest, AmountsOfTheSearchAndTheRoom)
{
    struct Case
    {
        double value;
        const char* search;
        const char* room;
    };
    // The search groups thousands and keeps at most two decimals, so 0.125 becomes 0.13; the room
    // does neither. Both write large sums out in full, without an exponent, and show 0 for a value
    // that is not finite.
    const Case cases[] = {
        {10, "10", "10"},
        {2.5, "2.5", "2.5"},
        {0.2, "0.2", "0.2"},
        {0.125, "0.13", "0.125"},
        {1234.5, "1,234.5", "1234.5"},
        {0, "0", "0"},
        {1e15, "1,000,000,000,000,000", "1000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
        {std::numeric_limits<double>::infinity(), "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SearchAmount(c.value), c.search);
        EXPECT_EQ(RoomAmount(c.value), c.room);
    }
}

TEST(LobbyFormatsTest, APictureKeyOutOfRangeShowsTheFirstAvatar)
{
    // Keys 1 to 8 are valid and blanks around them are ignored. The long number does not fit in 32
    // bits and must fall back like the rest instead of wrapping round.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "avatar/3"},   {" 8 ", "avatar/8"}, {"9", "avatar/1"},
        {"0", "avatar/1"},   {"-2", "avatar/1"},  {"", "avatar/1"},
        {"abc", "avatar/1"}, {"2.5", "avatar/1"}, {"99999999999", "avatar/1"},
    };
    for (const auto& [env, picture] : cases)
        EXPECT_EQ(AvatarPicture(env), picture) << "\"" << env << "\"";
}

TEST(LobbyFormatsTest, TierBadgesAndFeeButtons)
{
    EXPECT_EQ(RankPicture("Rookie"), "rank/0");
    EXPECT_EQ(RankPicture("QX7"), "rank/6");
    EXPECT_EQ(RankPicture("Grand <i>Master</i>"), "rank/0");
    for (const char* fee : {"1", "10", "2.5"})
        EXPECT_TRUE(IsFeeText(fee)) << fee;
    // The whole text has to be a finite number above zero. C's number parsing accepts "nan" and
    // "inf" and would read a 1 from "1; drop", so parsing alone is not enough.
    for (const char* fee : {"", "0", "-1", "abc", "nan", "inf", "1; drop"})
        EXPECT_FALSE(IsFeeText(fee)) << fee;
}

TEST(LobbyFormatsTest, TheRejoinRecordsAgeFromItsLocalTime)
{
    // 2024-01-02 03:04:05 UTC.
    constexpr long long kNow = 1704164645000;
    struct Case
    {
        const char* text;
        int offsetSeconds;
        std::optional<double> age;
    };
    // The month comes first, and the offset is taken off the local time to reach UTC: 12:04:05 PM
    // nine hours east is 03:04:05. From 2:50:46 to 3:04:05 is 13 minutes 19 seconds, or 799.
    const Case cases[] = {
        {"1/2/2024 3:04:05 AM", 0, 0.0},
        {"1/2/2024 2:50:46 AM", 0, 799.0},
        {"1/2/2024 12:04:05 PM", 9 * 3600, 0.0}, // the same moment on a device nine hours east
        {"1/1/2024 11:04:05 PM", -4 * 3600, 0.0},
        {"13/40/2024 3:04:05 AM", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"2024-01-02T03:04:05", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto age = SecondsSince(c.text, kNow, c.offsetSeconds);
        // Stops here if only one side has a value, so that both can be read below.
        ASSERT_EQ(age.has_value(), c.age.has_value());
        if (age)
            EXPECT_DOUBLE_EQ(*age, *c.age);
    }
}

} // namespace
} // namespace Pellucor::Lobby
