#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiTextField.h"
#include "screens/lists/ButtonCopy.h"

#include <string>
#include <vector>

namespace Pellucor {

class UIUserManager;
class UiRoot;
class UiPublication;
struct TotpSetup;

/// The wallet panel: the deposit of USDT to the player's address (credited to the shop balance), and
/// the withdrawal of the whole earning balance, guarded by a one-time password of an authenticator
/// the player binds first.
///
/// Publishes under "account.": `OpenWallet` (the bottom bar's entry), `walletPanel`, `closeWallet`,
/// `DepositTabButton`, `WithdrawTabButton`, `depositTab`, `withdrawTab`; the deposit's `walletText`,
/// `walletTruncDepo`, `networkDepo`, `copyWalletAddress`, `DepositCheckButton`, `successDeposit`,
/// `closeSuccessDeposit`; the withdrawal's `TronPayout`, `walletPayout` (UiTextField),
/// `MaxInputPayout`, `p_maxBtnDisable`, `TronCalculationPayout`, `TronPayoutTotal`, `OpenPinPayout`,
/// `payoutBtnDisable`, `pinPanel`, `pinTotp` (UiTextField, Submit withdraws), `ShowPINText` (UiList of
/// {digit}), `PayoutBalanceButton`, `closePin`, `successPayout`, `closeSuccessPayout`; the binding's
/// `ButtonTOTPCashout`, `totpPanel`, `barcodeCashout`, `keyCodeCashout`, `copyTotpKey`, `closeTotp`;
/// `payoutProblem` (why the withdrawal did not go on), `totpMissingPanel` with `setUpTotp` and
/// `closeTotpMissing`; and `guestWallet`, shown in a guest or test session, which has no wallet.
class WalletView
{
public:
    static constexpr int kPinLength = 6;

    explicit WalletView(UIUserManager& owner);

    UiButton openWallet;
    UiPanel walletPanel{false};
    UiButton closeWallet;
    UiButton depositTabButton, withdrawTabButton;
    UiPanel depositTab{true}, withdrawTab{false};

    /// A guest or test session: no address to deposit to, nothing to withdraw.
    UiPanel guestWallet{false};

    // Deposit.
    UiLabel walletText, walletTruncDepo;
    UiLabel networkDepoLabel;
    std::string networkDepo = "BSC";
    ButtonCopy copyWallet;
    UiButton depositCheckButton;
    UiPanel successDeposit{false};
    UiButton closeSuccessDeposit;

    // Withdrawal.
    UiLabel TronPayout, TronCalculationPayout, TronPayoutTotal;
    UiTextField walletPayout;
    bool p_IsMax = false;
    UiButton maxInputPayout;
    UiPanel p_maxBtnDisable{false};
    UiButton openPinPayout;
    UiPanel payoutBtnDisable{true};
    /// Why a press on withdraw asked for no code (an address that is not one); empty otherwise.
    UiLabel payoutProblem;
    /// A withdrawal needs an authenticator's code: without one set up, this says so first.
    UiPanel totpMissingPanel{false};
    UiButton setUpTotp;
    UiButton closeTotpMissing;
    UiPanel pinPanel{false};
    UiTextField pinTotp;
    std::vector<std::string> ShowPINText = std::vector<std::string>(kPinLength);
    UiList pinBoxes;
    UiButton payoutBalanceButton;
    UiButton closePin;
    UiPanel successPayout{false};
    UiButton closeSuccessPayout;

    // The authenticator binding.
    UiButton buttonTOTPCashout;
    UiPanel totpPanel{false};
    UiPicture barcodeCashout;
    UiLabel keyCodeCashout;
    ButtonCopy copyTotpKey;
    UiButton closeTotp;

    void OpenWallet();
    void ShowDeposit();
    void ShowWithdraw();
    void ButtonNetworkSetting();
    void GetNetworkButton(const std::string& network);
    void SetNetworkPayButton(int index);
    void ButtonTOTPCashout();
    void SetCashoutTOTPData(const TotpSetup& data);
    void OnValueInputPIN(const std::string& text);
    void MaxInputPayout();
    void OnValueWalletPayout(const std::string& text);
    /// The withdraw button: the address is checked, then the authenticator, and only then is the
    /// code asked for; the request itself is the code panel's.
    void OpenPinPayout();
    void ResetMaxCashout();
    void PayoutBalanceButton();
    void ResetPINClose();
    void SuccessPayout();
    void SuccessDeposit();
    void SetNetworkDepoButton(int index);
    /// Every wallet label from the session's address, the short one centred in 13 columns.
    void RefreshAddress();
    void DepositCheckButton();
    void StartListenerDeposit();
    /// The withdrawal screen's balance: "#,##0.####".
    void RefreshBalance();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    void RedrawCovers();
    void RedrawPin();

    UIUserManager& owner_;
};

} // namespace Pellucor
