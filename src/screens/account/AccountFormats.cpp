/*
 * Turns the account screen's numbers, dates, addresses and item keys into text, with no state kept
 * between calls. Amounts with a decimal limit go through GroupedDecimal, which rounds, trims and
 * groups them; GeneralNumber is the other route, limited by significant digits and without
 * grouping. Unreadable input gets a fallback instead of an exception: "0" for a number that is not
 * finite, no value for a date, picture 0 for a key. The clock and the time zone are not read here,
 * so callers pass the current time and the local offset in.
 */
#include "screens/account/AccountFormats.h"

#include <cctype>

#include "match/hud/HudManager.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pellucor::Account {
namespace {

/// Digits of the integer part with a comma every three from the right.
std::string Grouped(const std::string& digits)
{
    std::string out;
    const int size = static_cast<int>(digits.size());
    for (int i = 0; i < size; ++i) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: in "1234567" that is at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (size - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

// fmt keeps the sign of a negative zero, which would otherwise reach the player as "-0".
std::string Shortest(std::string text)
{
    if (text == "-0")
        return "0";
    return text;
}

} // namespace

// fmt does the rounding and the rest only edits its text: 1234.5 with 4 decimals starts as
// "1234.5000", is split at the point, loses its trailing zeros and comes out as "1,234.5".
std::string GroupedDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return "0";
    decimals = std::clamp(decimals, 0, 9);
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // The sign comes off before grouping, because Grouped would count it as a digit and turn
    // "-123" into "-,123".
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    std::string whole = text;
    std::string fraction;
    if (const auto point = text.find('.'); point != std::string::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    // Zero is judged on the rounded text, so -0.001 with 2 decimals reads "0" and not "-0".
    const bool zero = fraction.empty() && whole.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + Grouped(whole);
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

std::string FormatBalance2(double value)
{
    return GroupedDecimal(value, 4);
}

std::string FormatBalance(double value)
{
    return GroupedDecimal(value, 2);
}

std::string GeneralNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    return Shortest(fmt::format("{:.15g}", value));
}

// The float overload stays separate because 0.1f widened to double and printed with 15 digits
// would read "0.100000001490116".
std::string GeneralNumber(float value)
{
    if (!std::isfinite(value))
        return "0";
    return Shortest(fmt::format("{:.7g}", value));
}

std::string WinsText(int wins, int played)
{
    return fmt::format("{} of {}", wins, played);
}

std::string WinRateText(int wins, int played)
{
    // The 100.0 comes first so that the division is not done on integers: 7 wins of 9 give
    // 77.77..., shown as "77.8%".
    const double rate = played == 0 ? 0.0 : 100.0 * wins / played;
    return GroupedDecimal(rate, 1) + "%";
}

std::string PointsText(double current, double maximum)
{
    return GeneralNumber(current) + "/" + GeneralNumber(maximum);
}

double PointsFill(double current, double maximum)
{
    // Written as !(maximum > 0) so that a NaN maximum, for which the comparison is false, is
    // refused too.
    if (!(maximum > 0) || !std::isfinite(current) || !std::isfinite(maximum))
        return 0;
    return std::clamp(current / maximum, 0.0, 1.0);
}

std::string HistoryAmount(double value)
{
    if (!std::isfinite(value))
        return "0";
    // nearbyint rounds halves to even in the default rounding mode.
    const double nearest = std::nearbyint(value);
    // The tolerance hides small residue: 2.00004 shows as "2", while 2.0002 is too far from 2 and
    // keeps its decimals as "2.0002".
    if (std::abs(value - nearest) < 0.0001)
        return GroupedDecimal(nearest, 0);
    return GroupedDecimal(value, 5);
}

std::optional<std::string> DateText(const std::string& text, bool withTime, int localOffsetSeconds)
{
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // Long texts are not dates; do not hand them to the parser at all.
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    const QString source = QString::fromStdString(text).trimmed();
    // The patterns are tried in turn and the first valid result wins; the last one accepts a space
    // where ISO has a "T".
    QDateTime parsed = QDateTime::fromString(source, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(source, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(source, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        return std::nullopt;
    QDate date = parsed.date();
    QTime time = parsed.time();
    // A time with an offset is a moment: the player reads it on their own clock. One without is
    // shown as written; the machine's own time zone is never consulted.
    if (parsed.timeSpec() != Qt::LocalTime) {
        // The shifted value stays in UTC, so its date and time read directly as the player's
        // clock. Both must be taken from it, since the day can change: 23:30Z on May 1 with an
        // offset of 7200 becomes 01:30 on May 2.
        const QDateTime local = parsed.toUTC().addSecs(localOffsetSeconds);
        date = local.date();
        time = local.time();
    }
    // Checked after the shift, which can itself cross a year limit. A valid date also keeps
    // month() - 1 inside kMonths.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    std::string out = fmt::format("{} {}, {:04}", kMonths[date.month() - 1], date.day(), date.year());
    if (withTime)
        out += fmt::format(" {:02}:{:02}", time.hour(), time.minute());
    return out;
}

std::string TruncateAndCenter(const std::string& text, int width, int head)
{
    const std::u32string chars = QString::fromStdString(text).toStdU32String();
    const int size = static_cast<int>(chars.size());
    if (size <= width)
        return text;
    // With width 55 and head 6 the tail is 55 - 26 - 3 = 26, so the cut text has 6 + 3 + 26 = 35
    // characters. It then gets (55 + 35) / 2 - 35 = 10 spaces on the left and the remaining 10 on
    // the right.
    const int tail = std::clamp(width - (width - 3) / 2 - 3, 0, size);
    const int lead = std::clamp(head, 0, size);
    std::u32string cut = chars.substr(0, static_cast<std::size_t>(lead)) + U"...";
    cut += chars.substr(static_cast<std::size_t>(size - tail));
    const int length = static_cast<int>(cut.size());
    const int left = std::max(0, (width + length) / 2 - length);
    cut.insert(0, static_cast<std::size_t>(left), U' ');
    const int padded = static_cast<int>(cut.size());
    if (padded < width)
        cut.append(static_cast<std::size_t>(width - padded), U' ');
    return QString::fromStdU32String(cut).toStdString();
}

std::string EscapeURL(const std::string& text)
{
    // Percent-encoded output is plain ASCII, so reading it as Latin-1 loses nothing.
    QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
    escaped.replace(QStringLiteral("+"), QStringLiteral("%20"));
    return escaped.toStdString();
}

std::vector<std::string> PinBoxes(const std::string& text, int boxes)
{
    const std::u32string chars = QString::fromStdString(text).toStdU32String();
    // A negative count is raised to 0 first, as the cast would turn it into a huge size. With 4
    // boxes, "12 4" fills boxes 0, 1 and 3 and leaves box 2 empty.
    std::vector<std::string> out(static_cast<std::size_t>(std::max(0, boxes)));
    for (std::size_t i = 0; i < out.size() && i < chars.size(); ++i)
        if (chars[i] != U' ')
            out[i] = QString::fromStdU32String(std::u32string(1, chars[i])).toStdString();
    return out;
}

bool IsBscAddress(const std::string& text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    // The cast to unsigned char is required: isspace and isxdigit are undefined for negative char
    // values, which bytes outside ASCII can be.
    while (from < to && std::isspace(static_cast<unsigned char>(text[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1])))
        --to;
    // The length test must come first, because it is what makes reading the two prefix characters
    // valid. Only the form is checked: letters of either case pass, with no checksum.
    if (to - from != 42 || text[from] != '0' || (text[from + 1] != 'x' && text[from + 1] != 'X'))
        return false;
    for (std::size_t i = from + 2; i < to; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

std::string PayoutCalculation(double balance, float networkFee, double tax)
{
    // The three numbers use different precision: 4 decimals for the balance, 7 significant digits
    // for the fee, 2 decimals for the tax. For 100, 0.5 and 1.25 the text is "100 - (0.5 (network
    // fee) + 1.25 (tax))".
    return FormatBalance2(balance) + " - (" + GeneralNumber(networkFee) + " (network fee) + " +
           FormatBalance(tax) + " (tax))";
}

std::string PayoutTotal(double balance, float networkFee, double tax)
{
    // The subtraction runs in double on the unrounded values and is rounded once at the end; 100,
    // 0.5 and 1.25 give "98.25".
    return FormatBalance2(balance - static_cast<double>(networkFee) - tax);
}

double SecondsToNextUtcMidnight(std::int64_t utcMilliseconds)
{
    constexpr std::int64_t kDay = 86'400'000;
    // Floor division, so a clock before 1970 still finds the midnight after it.
    std::int64_t days = utcMilliseconds / kDay;
    // Integer division rounds toward zero: -1 ms gives day 0 with remainder -1, and stepping back
    // to day -1 makes the next midnight 0, 0.001 seconds away. Exactly at midnight the result is a
    // full 86400.
    if (utcMilliseconds % kDay < 0)
        --days;
    return static_cast<double>((days + 1) * kDay - utcMilliseconds) / 1000.0;
}

std::string ItemPicture(const std::string& kind, const std::string& env, int count)
{
    bool ok = false;
    // Texts over 9 bytes skip the conversion and leave ok false, as a failed conversion does. The
    // picture is built from the parsed number, so " 3 " also gives key 3.
    const int key = env.size() > 9 ? 0 : QString::fromStdString(env).trimmed().toInt(&ok);
    return kind + "/" + std::to_string(ok && key >= 1 && key <= count ? key : 0);
}

std::string GetRankTier(const std::string& tier)
{
    return "rank/" + std::to_string(Hud::RankedTierImage(tier));
}

} // namespace Pellucor::Account
