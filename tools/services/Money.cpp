/*
 * Turns the text of an amount into exact units without going through floating point.
 */
#include "Money.h"

#include <QRegularExpression>

namespace Pellucor::Services {

std::optional<Units> ParseAmount(const QString& text, Units maximum)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,7})(?:\\.([0-9]{1,4}))?$"));
    const auto match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const Units whole = match.captured(1).toLongLong();
    // Padding on the right gives the digits their place value: "0.5" yields "5000", and a missing
    // fraction yields "0000".
    const QString fraction = match.captured(2).leftJustified(4, QLatin1Char('0'));
    const Units units = whole * kUnitsPerCoin + fraction.toLongLong();
    if (units <= 0 || units > maximum) {
        return std::nullopt;
    }
    return units;
}

} // namespace Pellucor::Services
