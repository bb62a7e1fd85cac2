#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/NewsLinks.h"
#include "engine/ui/UiPublication.h"
#include "screens/account/AccountActions.h"
#include "screens/account/EquipmentView.h"
#include "screens/account/HistoryView.h"
#include "screens/account/ProfileScreen.h"
#include "screens/account/ProfileView.h"
#include "screens/account/WalletView.h"
#include "screens/lists/AccountLists.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class APIManager;
class JsonNode;

/// The lobby scene's account screen, one per scene (`UIUserManager::instance(app)`): the profile, the
/// avatars and the equipment, the account actions, the wallet and its histories. It keeps its
/// operations' names but is made of small parts, one job each (see each part for what it publishes,
/// all under "account."). While it exists it listens to the session's news; the links go with it.
class UIUserManager : public Component
{
public:
    UIUserManager();
    ~UIUserManager() override;

    /// The account screen of this App, or null when none exists.
    static UIUserManager* instance(App& app);

    /// The session, taken when the screen is created; null when there is none.
    APIManager* Api() const { return api_.Get(); }

    /// Plays a UI sound on the one-shot source ("plays").
    void PlayOne(const std::string& name);
    /// Plays a UI sound on a new source ("on a new sound source").
    void PlayNew(const std::string& name);

    // The profile and its redraws.
    void RefreshUIBalance();
    void RefreshUIBalanceGame() { profile.RefreshUIBalanceGame(); }
    static std::string FormatBalance2(double value);
    static std::string FormatBalance(double value);
    void AddUIBalanceAnim(double value) { profile.AddUIBalanceAnim(value); }
    void AddUIBalanceUSDTAnim(double value) { profile.AddUIBalanceUSDTAnim(value); }
    void RefreshUIUsername() { profile.RefreshUIUsername(); }
    void RefreshUILevel() { profile.RefreshUILevel(); }
    void RefreshUIStats() { profile.RefreshUIStats(); }
    void RefreshBindGoogle(bool linked) { profile.RefreshBindGoogle(linked); }
    void RefreshUIGetCountMessage(bool unread) { profile.RefreshUIGetCountMessage(unread); }
    /// The tier badge's picture key of a tier name.
    static std::string GetRankTier(const std::string& tier);
    static int RankedTierImage(const std::string& tier);
    static std::string TruncateAndCenter(const std::string& text, int width);
    static std::string EscapeURL(const std::string& text);

    // Avatars and equipment.
    void ChangeAvatar(const std::string& key) { equipment.ChangeAvatar(key); }
    void ChangeCue(const std::string& key) { equipment.ChangeCue(key); }
    void ChangeTable(const std::string& key) { equipment.ChangeTable(key); }
    void ChangeBall(const std::string& key) { equipment.ChangeBall(key); }
    void SetListAvatars(const JsonNode& list) { equipment.SetListAvatars(list); }
    void UpdateOwnAvatar(const JsonNode& data) { equipment.UpdateOwnAvatar(data); }
    void SetListOwnBilliard(const JsonNode& list) { equipment.SetListOwnBilliard(list); }
    void UpdateOwnSetBilliard(const JsonNode& data) { equipment.UpdateOwnSetBilliard(data); }
    void GetAvatarButton() { equipment.GetAvatarButton(); }
    void GetOwnedBilliard() { equipment.GetOwnedBilliard(); }
    void ChangeAvatarButton(const std::string& id, const std::string& key)
    {
        equipment.ChangeAvatarButton(id, key);
    }
    void ChangeCueButton(const std::string& id) { equipment.ChangeCueButton(id); }
    void ChangeTableButton(const std::string& id) { equipment.ChangeTableButton(id); }
    void ChangeBallButton(const std::string& id) { equipment.ChangeBallButton(id); }

    // The account's actions.
    void SaveUsernameAccount() { screen->SaveUsernameAccount(); }
    void ButtonLogout() { actions.ButtonLogout(); }
    void DeleteAccount() { actions.DeleteAccount(); }
    void ExitGame() { actions.ExitGame(); }
    void ShowDemoPanel() { actions.ShowDemoPanel(); }

    // The wallet and its histories.
    void ButtonNetworkSetting() { wallet->ButtonNetworkSetting(); }
    void GetNetworkButton(const std::string& network) { wallet->GetNetworkButton(network); }
    void SetNetworkPayButton(int index) { wallet->SetNetworkPayButton(index); }
    void ButtonTOTPCashout() { wallet->ButtonTOTPCashout(); }
    void SetCashoutTOTPData(const TotpSetup& data) { wallet->SetCashoutTOTPData(data); }
    void OnValueInputPIN(const std::string& text) { wallet->OnValueInputPIN(text); }
    void MaxInputPayout() { wallet->MaxInputPayout(); }
    void OnValueWalletPayout(const std::string& text) { wallet->OnValueWalletPayout(text); }
    void ResetMaxCashout() { wallet->ResetMaxCashout(); }
    void PayoutBalanceButton() { wallet->PayoutBalanceButton(); }
    void ResetPINClose() { wallet->ResetPINClose(); }
    void SuccessPayout() { wallet->SuccessPayout(); }
    void SuccessDeposit() { wallet->SuccessDeposit(); }
    void SetNetworkDepoButton(int index) { wallet->SetNetworkDepoButton(index); }
    void DepositCheckButton() { wallet->DepositCheckButton(); }
    void StartListenerDeposit() { wallet->StartListenerDeposit(); }
    void PayoutHistoryButton() { history->PayoutHistoryButton(); }
    void DepositHistoryButton() { history->DepositHistoryButton(); }
    void SetPayoutHistory(const PagedRows& page) { history->SetPayoutHistory(page); }
    void SetDepositHistory(const PagedRows& page) { history->SetDepositHistory(page); }

    // Buttons that only make a sound.
    void ButtonSound() { PlayOne("ButtonGeneral"); }
    void ButtonSound2() { PlayOne("ButtonSmall"); }
    void CancelSound() { PlayOne("Close"); }
    void ButtonPopupin() { PlayOne("Popupin"); }
    void ButtonPopupout() { PlayOne("Popupout"); }

    ProfileView profile{*this};
    EquipmentView equipment{*this};
    AccountActions actions{*this};
    // Made when the screen wakes: their copy buttons and page selectors need the App.
    std::unique_ptr<ProfileScreen> screen;
    std::unique_ptr<WalletView> wallet;
    std::unique_ptr<HistoryView> history;

    // The inbox, referrals, sharing and rows.
    /// Made when the screen starts, on the session it found.
    std::unique_ptr<AccountLists> lists;
    // (end of the inbox, referrals, sharing and rows)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ListenToNews();
    /// Nothing is on its way: a request was refused or failed.
    void StopWaiting();
    /// A locked item's shop button: the profile gives way to the lobby's shop.
    void OpenShop();

    Handle<APIManager> api_;
    NewsLinks news_;
    std::vector<QMetaObject::Connection> panelLinks_;
    // Last: withdrawn before the state they publish goes.
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
