/*
 * Writes a referral's texts once in SetShowData and hands them out as a map in Row, so redrawing
 * the row formats nothing again; before SetShowData runs the texts are empty.
 */
#include "screens/lists/UIReferral.h"

#include "screens/lists/ListFormats.h"

namespace Pellucor {

void UIReferral::SetShowData(const QString& number, const std::string& gameId, const std::string& name,
                             double total)
{
    numb = number;
    idText = QString::fromStdString(gameId);
    nameText = QString::fromStdString(name);
    amount = ListFormats::AmountText(total);
}

QVariantMap UIReferral::Row() const
{
    return {{QStringLiteral("number"), numb},
            {QStringLiteral("gameId"), idText},
            {QStringLiteral("name"), nameText},
            {QStringLiteral("amount"), amount}};
}

} // namespace Pellucor
