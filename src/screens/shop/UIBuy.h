#pragma once

#include "online/backend/JsonNode.h"

#include <QVariantMap>

#include <string>
#include <utility>

namespace Pellucor {

/// What a shop row sells.
enum class TypeBuy
{
    Billiard = 0,
    Avatar = 1
};

/// One fixed row of the shop: an avatar or a billiard set (a cue, a table and a ball set of one
/// design) with its key, filled from the backend's list by that key. Until a record arrives the row
/// shows its picture only and cannot be bought.
class UIBuy
{
public:
    UIBuy(std::string env, TypeBuy typeBuy) : env(std::move(env)), typeBuy(typeBuy) {}

    /// The item's key: an avatar key or a set key, a small integer as text.
    const std::string& GetEnv() const { return env; }

    /// Takes a record of the list: "id", "price" (shown as it came), "name", "owned", "env".
    void SetData(const JsonNode& record);
    /// The purchase's reply: the owned mark from its "owned", the buy button gone.
    void UpdateBuyed(const JsonNode& data);

    bool HasRecord() const { return !dataBuy.Missing(); }
    bool Owned() const { return ownedObj; }
    /// Whether its buy button may be pressed: a record came, the item is not owned and no purchase
    /// of it is on its way.
    bool Buyable() const { return buyObj && !buying; }
    /// The picture key of the item: "avatar/N" or "set/N".
    std::string Picture() const;
    /// The row as the shop's list gives it to the view: env, picture, name, price, owned, buyable,
    /// buying, loaded.
    QVariantMap Row() const;

    std::string env;
    TypeBuy typeBuy;
    std::string id;
    std::string priceItem;
    JsonNode dataBuy;
    std::string nameText;
    std::string priceText;
    /// The owned mark (and its background) and the buy button.
    bool ownedObj = false;
    bool buyObj = false;
    /// A purchase of this item was sent and its reply has not come.
    bool buying = false;
};

} // namespace Pellucor
