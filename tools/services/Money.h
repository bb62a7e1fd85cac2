#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Pellucor::Services {

/// Amounts are whole ten-thousandths of a coin, so that sums, fees and taxes stay exact; the wire
/// shows them as JSON numbers.
using Units = qint64;
inline constexpr Units kUnitsPerCoin = 10000;

inline double ToNumber(Units units)
{
    return static_cast<double>(units) / kUnitsPerCoin;
}

/// A positive decimal with at most four decimals and at most `maximum` coins, or nothing.
std::optional<Units> ParseAmount(const QString& text, Units maximum);

} // namespace Pellucor::Services
