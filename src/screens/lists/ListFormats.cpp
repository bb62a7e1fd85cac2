/*
 * Turns amounts, row numbers and backend dates into list text, and reads the device's clock for
 * callers that need the time or the offset. Grouped amounts share one formatting step, which some
 * reach through a test for being close to an integer. Dates become UTC milliseconds first and are
 * shifted by the caller's offset only for display. Grouped amounts and dates use a fixed US
 * English locale, so the device's language does not change separators or month names.
 */
#include "screens/lists/ListFormats.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace Pellucor::ListFormats {

namespace {

const QLocale& English()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

/// Grouped, at most `decimals` decimals, no trailing zeros; never "-0". NaN and infinities read 0.
QString Grouped(double amount, int decimals)
{
    if (!std::isfinite(amount))
        amount = 0;
    QString text = English().toString(amount, 'f', decimals);
    // Zeros are cut only behind a decimal point, or "100" would shrink to "1". With two decimals
    // 1234.5 goes from "1,234.50" to "1,234.5", and 3.001 from "3.00" over "3." to "3".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative amount such as -0.001 can round down to this text at two decimals.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QString NearIntegerOr(double amount, int decimals)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    // nearbyint rounds halves to even in the default rounding mode.
    const double nearest = std::nearbyint(amount);
    // 5.00005 reads "5" here, while 5.0002 is too far off and keeps its decimals if `decimals`
    // allows them.
    if (std::fabs(amount - nearest) <= 0.0001)
        return Grouped(nearest, 0);
    return Grouped(amount, decimals);
}

} // namespace

QString AmountText(double amount)
{
    return NearIntegerOr(amount, 5);
}

QString AmountTextShort(double amount)
{
    return NearIntegerOr(amount, 2);
}

QString RewardText(double amount)
{
    return Grouped(amount, 2);
}

QString GeneralNumber(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    // Not grouped: this is the form the room's prize and the gain labels use too.
    QString text = QString::number(amount, 'g', 15);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString RowNumber(int number)
{
    // Widened before `abs`, because the lowest int has no positive counterpart in int. The sign is
    // added after the padding, so -5 reads "-05".
    const QString digits = QString::number(std::abs(static_cast<long long>(number)));
    return (number < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(2, QLatin1Char('0'));
}

bool ParseDate(std::string_view isoDate, long long& utcMilliseconds)
{
    const QString text = QString::fromUtf8(isoDate.data(), static_cast<qsizetype>(isoDate.size())).trimmed();
    if (text.isEmpty() || text.size() > 64)
        return false;
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return false;
    // A date without a zone is the backend's, which keeps UTC.
    if (date.timeSpec() == Qt::LocalTime)
        date.setTimeZone(QTimeZone::utc());
    // Written only on success; on false the caller's value is untouched.
    utcMilliseconds = date.toMSecsSinceEpoch();
    return true;
}

QString DateText(std::string_view isoDate, const QString& pattern, int localOffsetSeconds)
{
    long long ms = 0;
    if (!ParseDate(isoDate, ms))
        return QStringLiteral("-");
    // The offset can move the day as well as the hour: 23:30 UTC with an offset of 3600 is 00:30
    // on the next day.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toOffsetFromUtc(localOffsetSeconds);
    return English().toString(local, pattern);
}

int LocalOffset(App& app)
{
    const auto* device = app.Service<Device>();
    return device ? device->Now().localOffsetSeconds : 0;
}

long long UtcMilliseconds(App& app)
{
    const auto* device = app.Service<Device>();
    return device ? device->Now().utcMilliseconds : 0;
}

QString TruncateWithEllipsis(const QString& text, int n)
{
    if (n < 0)
        n = 0;
    if (text.size() <= n)
        return text;
    qsizetype cut = n;
    // Cutting behind a high surrogate would leave half a character, so the cut moves back by one.
    // `n` counts UTF-16 units: two letters and an emoji with `n` = 3 give the two letters and
    // "...".
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

} // namespace Pellucor::ListFormats
