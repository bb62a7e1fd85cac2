/*
 * Holds one avatar's data and two flags, owned and in use, from which the header's tests derive
 * exactly one of three marks for Row() to hand to the view.
 */
#include "screens/account/UIAvatar.h"

#include "online/backend/JsonNode.h"
#include "screens/account/AccountFormats.h"

namespace Pellucor {

void UIAvatar::SetDataButton(const std::string& rowId, float rowPrice, bool owned)
{
    id = rowId;
    price = rowPrice;
    owned_ = owned;
}

void UIAvatar::IsUsed(bool inUse)
{
    inUse_ = inUse;
}

// Only ownership changes; id, price and the in-use flag stay.
void UIAvatar::UpdateBuyed(const JsonNode& data)
{
    owned_ = data["owned"].Bool();
}

QVariantMap UIAvatar::Row() const
{
    return {{"env", QString::fromStdString(env)},
            {"id", QString::fromStdString(id)},
            {"picture", QString::fromStdString(Account::ItemPicture("avatar", env, 8))},
            {"price", QString::fromStdString(Account::FormatBalance(price))},
            {"locked", Locked()},
            {"use", Use()},
            {"used", Used()}};
}

} // namespace Pellucor
