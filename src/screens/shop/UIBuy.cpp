/*
 * Copies a backend record into the fields a shop row displays, and derives the picture key and the
 * view's row from them.
 */
#include "screens/shop/UIBuy.h"

namespace Pellucor {

void UIBuy::SetData(const JsonNode& record)
{
    id = record["id"].Text();
    priceItem = record["price"].Text();
    nameText = record["name"].Text();
    priceText = priceItem;
    ownedObj = record["owned"].Bool();
    buyObj = !ownedObj;
    // Keeping the record is what makes HasRecord() true. `buying` is left alone, so a list
    // arriving during a purchase does not reopen the buy button.
    dataBuy = record;
}

void UIBuy::UpdateBuyed(const JsonNode& data)
{
    ownedObj = data["owned"].Bool();
    buyObj = false;
    buying = false;
}

std::string UIBuy::Picture() const
{
    return (typeBuy == TypeBuy::Avatar ? "avatar/" : "set/") + env;
}

QVariantMap UIBuy::Row() const
{
    return {{"env", QString::fromStdString(env)},
            {"picture", QString::fromStdString(Picture())},
            {"name", QString::fromStdString(nameText)},
            {"price", QString::fromStdString(priceText)},
            {"owned", ownedObj},
            {"buyable", Buyable()},
            {"buying", buying},
            {"loaded", HasRecord()}};
}

} // namespace Pellucor
