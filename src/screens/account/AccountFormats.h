#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor::Account {

/// The earning balance: "#,##0.####" (thousands grouped, at most four decimals, no trailing zeros).
std::string FormatBalance2(double value);
/// The shop balance: "#,##0.##".
std::string FormatBalance(double value);
/// A number as a person writes it: the shortest text of its 15 significant digits ("20", "0.25",
/// "1e+20"), so that a difference of two balances does not show its binary rounding.
std::string GeneralNumber(double value);
/// A 32-bit number (the network fee) to its 7 significant digits.
std::string GeneralNumber(float value);
/// "#,##0" with `decimals` optional decimals (0 to 9): the one rounding every amount format shares.
std::string GroupedDecimal(double value, int decimals);

/// "7 of 9".
std::string WinsText(int wins, int played);
/// 100 x wins / played with "#,##0.#" and "%"; "0%" when no game was played.
std::string WinRateText(int wins, int played);
/// "current/maximum", each in the general number format.
std::string PointsText(double current, double maximum);
/// current / maximum for a bar, held within 0..1; 0 when the maximum is not above 0.
double PointsFill(double current, double maximum);

/// A history amount: "#,##0" when within 0.0001 of its nearest integer (ties to even), else
/// "#,##0.#####".
std::string HistoryAmount(double value);

/// A date of the backend ("2024-05-01T10:20:30.000Z", with or without milliseconds or offset) as the
/// player reads it in English: "May 1, 2024", or with `withTime` "May 1, 2024 12:20". A date that
/// carries an offset is moved to the device's local time by `localOffsetSeconds`. Nothing when the
/// text is not a date.
std::optional<std::string> DateText(const std::string& text, bool withTime, int localOffsetSeconds);
/// What a row shows for a date or an amount it cannot read.
inline constexpr const char* kUnknownDate = "\u2014";

/// Shortens `text` to its first `head` characters, "..." and its last width - (width - 3) / 2 - 3,
/// then pads it with spaces to the centre of `width` columns. A text no longer than `width` comes back
/// unchanged. Characters are code points, so an emoji is never cut in half.
std::string TruncateAndCenter(const std::string& text, int width, int head = 6);
/// The text URL-escaped, with every "+" then "%20".
std::string EscapeURL(const std::string& text);

/// The one-time password's boxes: box i holds character i of `text`, or nothing when the text is
/// shorter or the character is a space.
std::vector<std::string> PinBoxes(const std::string& text, int boxes);

/// A BSC wallet address as a withdrawal needs it: "0x" and 40 hexadecimal digits, blanks around it
/// aside.
bool IsBscAddress(const std::string& text);

/// The withdrawal calculation: "balance - (fee (network fee) + tax (tax))".
std::string PayoutCalculation(double balance, float networkFee, double tax);
/// What arrives: balance - fee - tax with "#,##0.####".
std::string PayoutTotal(double balance, float networkFee, double tax);

/// Seconds from `utcMilliseconds` to the next midnight in UTC (today's UTC date plus one day): in
/// (0, 86400].
double SecondsToNextUtcMidnight(std::int64_t utcMilliseconds);

/// The picture key of an item by its key text ("3" -> "cue/3"): `kind` "/" the key when it is a whole
/// number from 1 to `count`, else `kind` "/0", which every picture draws as an unknown item.
std::string ItemPicture(const std::string& kind, const std::string& env, int count);
/// The tier badge's picture key ("QX5" -> "rank/4").
std::string GetRankTier(const std::string& tier);

} // namespace Pellucor::Account
