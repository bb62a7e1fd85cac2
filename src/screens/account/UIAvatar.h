#pragma once

#include <QVariantMap>

#include <string>

namespace Pellucor {

class JsonNode;

/// One avatar row of the profile: its key, the backend's id and price, and whether the player owns it
/// and has it on. It shows one of three marks: `locked` (not owned: the shop button), `use` (owned:
/// the use button) or `used` (in use).
class UIAvatar
{
public:
    explicit UIAvatar(std::string key) : env(std::move(key)) {}

    std::string env;
    std::string id;
    float price = 0;

    /// From the avatar list: keeps id and price; owned rows offer the use button, others the shop.
    void SetDataButton(const std::string& rowId, float rowPrice, bool owned);
    /// Marks the row in use, or not.
    void IsUsed(bool inUse);
    /// After a purchase: ownership from "owned".
    void UpdateBuyed(const JsonNode& data);

    bool Owned() const { return owned_; }
    bool InUse() const { return inUse_; }
    /// An avatar in use is the player's whatever the list said, so it never shows the shop button;
    /// one not owned never offers "use".
    bool Locked() const { return !owned_ && !inUse_; }
    bool Use() const { return owned_ && !inUse_; }
    bool Used() const { return inUse_; }

    /// What the view draws: "env", "id", "picture", "price", "locked", "use", "used".
    QVariantMap Row() const;

private:
    bool owned_ = false;
    bool inUse_ = false;
};

} // namespace Pellucor
