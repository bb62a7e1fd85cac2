#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiPublication.h"
#include "screens/shop/SessionLinks.h"
#include "screens/shop/UIBuy.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class App;
class APIManager;

/// The lobby's shop: avatars and billiard sets bought with the shop balance. A part of
/// `UILobbyManager`, which forwards the shop's operations to it under their own names.
///
/// Every buy button does one thing: it buys the item its panel shows, once. Opening a panel arms it
/// with that item; the press disarms it (the confirmation closes, the set's detail stays open with
/// its button waiting), and the item cannot be offered again until the reply has come, so a second
/// press, a press on a panel of another item, or a reply that arrives later cannot buy anything else.
///
/// Publishes "lobby." + ButtonShop, shopPanel, CloseShop, ButtonShopAvatar, ButtonShopBilliard,
/// shopAvatarTab, shopSetTab, shopBalance, avatarBuy and setBilliardBuy (lists of rows, action
/// "buy"), confirmBuyPanel, confirmBuyImg, confirmBuyName, confirmBuyPrice, buyConfirm, CancelBuy,
/// detailBuyBilliardPanel, nameSetBilliard, cueDetailBuy, tableDetailBuy, ballDetailBuy,
/// priceSetBilliard, buyBilliard, detailOwned, CancelBuyDetail, successBuyAvatar,
/// successBuyAvatarImg, CloseSuccessBuyAvatar, successBuyBilliard, successBuyBilliardImg,
/// successBuyBilliardName, CloseSuccessBuyBilliard.
class LobbyShop
{
public:
    /// The fixed rows: avatars 1 to 8, and sets 2 to 6 (set 1 is everyone's first set).
    static constexpr int kAvatars = 8;
    static constexpr int kFirstSet = 2;
    static constexpr int kLastSet = 6;

    LobbyShop(App& app, APIManager& session);
    ~LobbyShop();
    LobbyShop(const LobbyShop&) = delete;
    LobbyShop& operator=(const LobbyShop&) = delete;

    // The entry and the tabs.
    void ButtonShop();
    void ButtonShopAvatar();
    void ButtonShopBilliard();
    void CloseShop();

    // Replies.
    void ListShopAvatar(const JsonNode& list);
    void ListShopBilliard(const JsonNode& list);
    void UpdateShopAvatar(const JsonNode& data);
    void UpdateShopBilliard(const JsonNode& data);

    // The purchase panels.
    void ShowConfirmBuyShop(UIBuy& row);
    void ShowDetailPanel(const JsonNode& record, UIBuy& row);
    void BuyShop(UIBuy& row);
    void CancelBuy();
    void CancelBuyDetail();
    void CloseSuccessBuyAvatar();
    void CloseSuccessBuyBilliard();

    /// The shop balance as the shop shows it: "#,##0.##".
    static std::string BalanceText(double balance);

    std::vector<UIBuy> avatarBuy;
    std::vector<UIBuy> setBilliardBuy;

    UiButton buttonShop;
    UiPanel shopPanel{false};
    UiButton closeShop;
    UiButton buttonShopAvatar;
    UiButton buttonShopBilliard;
    UiPanel shopAvatarTab{true};
    UiPanel shopSetTab{false};
    UiLabel shopBalance;
    UiList avatarList;
    UiList setList;

    UiPanel confirmBuyPanel{false};
    UiPicture confirmBuyImg;
    UiLabel confirmBuyName;
    UiLabel confirmBuyPrice;
    UiButton buyConfirm;
    UiButton cancelBuy;

    UiPanel detailBuyBilliardPanel{false};
    UiLabel nameSetBilliard;
    UiPicture cueDetailBuy;
    UiPicture tableDetailBuy;
    UiPicture ballDetailBuy;
    UiLabel priceSetBilliard;
    UiButton buyBilliard;
    UiPanel detailOwned{false};
    UiButton cancelBuyDetail;

    UiPanel successBuyAvatar{false};
    UiPicture successBuyAvatarImg;
    UiButton closeSuccessBuyAvatar;
    UiPanel successBuyBilliard{false};
    UiPicture successBuyBilliardImg;
    UiLabel successBuyBilliardName;
    UiButton closeSuccessBuyBilliard;

private:
    void Publish();
    void Wire();
    /// A request ended without its news: waits end, and purchases on their way are given up.
    void Refused();
    /// The detail panel's buy button and owned mark for the row it shows.
    void ShowDetailButton(const UIBuy& row);
    /// The set row the open detail panel shows, or null.
    UIBuy* DetailRow();
    void Sound(const char* name);
    /// Fills each row from the first record of `list` with the row's key; rows without one keep
    /// their state.
    void Fill(std::vector<UIBuy>& rows, UiList& view, const JsonNode& list);
    void Redraw(const std::vector<UIBuy>& rows, UiList& view);
    /// The row `index` of a list, when the view's index still names one.
    static UIBuy* RowAt(std::vector<UIBuy>& rows, int index);
    void RefreshBalance();

    App& app_;
    APIManager& session_;
    /// The avatar row the confirmation shows, by key; only its button's press buys it.
    std::optional<std::string> buySelect_;
    /// The set row the detail panel shows, by key, while its buy button is armed.
    std::optional<std::string> buyDetailSelect_;
    /// The set row the detail panel shows, by key, armed or not.
    std::optional<std::string> detailShown_;
    SessionLinks news_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
