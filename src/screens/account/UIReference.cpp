/*
 * Turns one history record into display values, following the template's switches for number, id
 * and date.
 */
#include "screens/account/UIReference.h"

#include "screens/account/AccountFormats.h"

namespace Pellucor {

std::string UIReference::TruncateAndCenter(const std::string& text, int width)
{
    return Account::TruncateAndCenter(text, width, 20);
}

// Matching is exact, so "Accepted" gives -1 just as an unknown word does.
int UIReference::StatusIndex(const std::string& status)
{
    if (status == "accepted")
        return 0;
    if (status == "pending")
        return 1;
    if (status == "rejected")
        return 2;
    return -1;
}

void UIReference::SetShowData(std::optional<double> amount, const std::string& date, const std::string& id,
                              const std::string& status, std::optional<int> number, int localOffsetSeconds)
{
    // Clearing first keeps a key such as "numb" from surviving out of an earlier record.
    row_.clear();
    if (hasNumb && number)
        row_["numb"] = *number;
    if (hasId) {
        if (useTrunc) {
            // Here "id" carries the shortened text and "idTrunc" the full one.
            row_["id"] = QString::fromStdString(TruncateAndCenter(id, trunc));
            row_["idTrunc"] = QString::fromStdString(id);
        } else {
            row_["id"] = QString::fromStdString(id);
        }
    }
    row_["amount"] = QString::fromStdString(amount ? Account::HistoryAmount(*amount) : Account::kUnknownDate);
    // An empty date and one that DateText cannot turn into text end in the same mark.
    if (!date.empty())
        row_["date"] = QString::fromStdString(
            Account::DateText(date, dateWithTime, localOffsetSeconds).value_or(Account::kUnknownDate));
    else
        row_["date"] = QString::fromUtf8(Account::kUnknownDate);
    row_["status"] = status.empty() ? -1 : StatusIndex(status);
}

} // namespace Pellucor
