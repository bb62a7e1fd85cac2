#pragma once

#include <QString>

#include <string_view>

namespace Pellucor {

class App;

/// How the account screen's lists write amounts, numbers, dates and spans. Every function is total:
/// input that does not parse gives a sensible text, never a crash or an exception.
namespace ListFormats {

/// "#,##0" when the amount lies within 0.0001 of its nearest integer (ties to even), else
/// "#,##0.#####": history, referral and conversion rows.
QString AmountText(double amount);
/// The same with at most two decimals ("#,##0.##"): the conversion row.
QString AmountTextShort(double amount);
/// "#,##0.##" without the near-integer rule: rewards of a mission row.
QString RewardText(double amount);
/// The general number format: the shortest decimal text (up to 15 digits), without thousands
/// separators: 12345 reads "12345".
QString GeneralNumber(double amount);
/// "0#": at least two digits (01, 02, ... 10, 100).
QString RowNumber(int number);

/// A backend date (ISO 8601, with or without milliseconds and zone; no zone reads as UTC) in the
/// device's local time, written with `pattern` in US English ("MMMM d, yyyy"). Text that is not a
/// date reads as "-".
QString DateText(std::string_view isoDate, const QString& pattern, int localOffsetSeconds);
/// The device's local time minus UTC, in seconds; 0 without a device.
int LocalOffset(App& app);
/// Milliseconds since 1970 by the device's clock; 0 without a device.
long long UtcMilliseconds(App& app);
/// A backend date as milliseconds since 1970 UTC; false when it is not a date.
bool ParseDate(std::string_view isoDate, long long& utcMilliseconds);

/// The first `n` characters and "..." when the text is longer, else the text. A character is never
/// split: a pair of UTF-16 surrogates stays whole.
QString TruncateWithEllipsis(const QString& text, int n);

} // namespace ListFormats
} // namespace Pellucor
