#pragma once

#include <QString>
#include <QVariantMap>

#include <string>

namespace Pellucor {

/// A row of a conversion history: when, what was paid and what arrived after the fee. No screen
/// lists conversions yet.
class UIConvertHistory
{
public:
    QString dateText;
    QString payText;
    QString receive;

    /// The date ("MMMM d, yyyy HH:mm"), the amount paid and the amount received less the fee, both
    /// with the near-integer rule and at most two decimals.
    void SetShowData(const std::string& date, double paid, double received, double fee,
                     int localOffsetSeconds = 0);

    /// {date, pay, receive}
    QVariantMap Row() const;
};

} // namespace Pellucor
