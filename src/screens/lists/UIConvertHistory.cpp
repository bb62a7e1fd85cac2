/*
 * Formats one conversion for display and hands it to the view as a map.
 */
#include "screens/lists/UIConvertHistory.h"

#include "screens/lists/ListFormats.h"

namespace Pellucor {

void UIConvertHistory::SetShowData(const std::string& date, double paid, double received, double fee,
                                   int localOffsetSeconds)
{
    dateText = ListFormats::DateText(date, QStringLiteral("MMMM d, yyyy HH:mm"), localOffsetSeconds);
    payText = ListFormats::AmountTextShort(paid);
    // The fee is taken off before formatting, so only the final amount is rounded: 10 received
    // with a fee of 0.5 is formatted as 9.5.
    receive = ListFormats::AmountTextShort(received - fee);
}

QVariantMap UIConvertHistory::Row() const
{
    return {{QStringLiteral("date"), dateText},
            {QStringLiteral("pay"), payText},
            {QStringLiteral("receive"), receive}};
}

} // namespace Pellucor
