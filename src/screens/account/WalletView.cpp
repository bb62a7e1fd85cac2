/*
 * Drives the wallet's deposit and withdrawal: the constructor wires the widgets' signals to the
 * methods, which send requests through `owner_.Api()` and copy session values into labels. A
 * withdrawal goes in stages: withdraw-all sets `p_IsMax`, an address is typed, `RedrawCovers`
 * lifts the cover, `OpenPinPayout` checks address and authenticator, and `PayoutBalanceButton`
 * sends address and code. `p_IsMax` and the address text are shared by these stages, so a change
 * to either must be followed by `RedrawCovers`. The API pointer may be null and is tested before
 * each use.
 */
#include "screens/account/WalletView.h"

#include "online/backend/APIManager.h"
#include "online/backend/SessionNews.h"
#include "screens/account/AccountFormats.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"
#include "screens/shop/PictureCheck.h"

#include <QByteArray>

namespace Pellucor {

// The copy buttons connect to `walletText` and `keyCodeCashout` while being built, so those labels
// must stay declared before them in the class. `owner_` is declared last and is not yet bound at
// that point, hence the use of the parameter `owner`.
WalletView::WalletView(UIUserManager& owner)
    : copyWallet(owner.GetApp(), walletText, "account.copyWalletAddress"),
      copyTotpKey(owner.GetApp(), keyCodeCashout, "account.copyTotpKey"), owner_(owner)
{
    networkDepoLabel.SetText(networkDepo);
    // The limit is wider than the 42 characters of an address (0x and 40 hex digits), so it does
    // not vet the input; `OpenPinPayout` checks the form.
    walletPayout.SetMaxLength(128);
    walletPayout.SetPlaceholder(std::string_view("Your BSC wallet address (0x...)"));
    pinTotp.SetMaxLength(kPinLength);
    pinTotp.SetPlaceholder(std::string_view("000000"));
    TronCalculationPayout.SetText("0");
    TronPayoutTotal.SetText("0");
    // Both redraws are needed before any input: the first gives the list its six empty boxes, the
    // second turns off `openPinPayout` to match the cover that starts out shown.
    RedrawPin();
    RedrawCovers();

    QObject::connect(&openWallet, &UiButton::clicked, [this] { OpenWallet(); });
    QObject::connect(&closeWallet, &UiButton::clicked, [this] {
        owner_.PlayOne("Popupout");
        walletPanel.Hide();
    });
    QObject::connect(&depositTabButton, &UiButton::clicked, [this] {
        owner_.PlayOne("ButtonSmall");
        ShowDeposit();
    });
    QObject::connect(&withdrawTabButton, &UiButton::clicked, [this] {
        owner_.PlayOne("ButtonSmall");
        ShowWithdraw();
    });
    QObject::connect(&depositCheckButton, &UiButton::clicked, [this] { DepositCheckButton(); });
    QObject::connect(&closeSuccessDeposit, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        successDeposit.Hide();
    });
    QObject::connect(&walletPayout, &UiTextField::textChanged,
                     [this] { OnValueWalletPayout(walletPayout.TextUtf8()); });
    // Enter in the address goes on to the password, when the withdrawal may go ahead.
    QObject::connect(&walletPayout, &UiTextField::submitted, [this] { openPinPayout.Click(); });
    QObject::connect(&maxInputPayout, &UiButton::clicked, [this] { MaxInputPayout(); });
    QObject::connect(&openPinPayout, &UiButton::clicked, [this] { OpenPinPayout(); });
    // Takes the same path as the wallet's own binding button; the key panel opens only when
    // `SetCashoutTOTPData` gets the reply.
    QObject::connect(&setUpTotp, &UiButton::clicked, [this] {
        totpMissingPanel.Hide();
        ButtonTOTPCashout();
    });
    QObject::connect(&closeTotpMissing, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        totpMissingPanel.Hide();
    });
    QObject::connect(&pinTotp, &UiTextField::textChanged, [this] { OnValueInputPIN(pinTotp.TextUtf8()); });
    QObject::connect(&pinTotp, &UiTextField::submitted, [this] { PayoutBalanceButton(); });
    QObject::connect(&payoutBalanceButton, &UiButton::clicked, [this] { PayoutBalanceButton(); });
    QObject::connect(&closePin, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        ResetPINClose();
        pinPanel.Hide();
    });
    QObject::connect(&closeSuccessPayout, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        successPayout.Hide();
    });
    QObject::connect(&buttonTOTPCashout, &UiButton::clicked, [this] { ButtonTOTPCashout(); });
    QObject::connect(&closeTotp, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        totpPanel.Hide();
    });
}

void WalletView::OpenWallet()
{
    owner_.PlayOne("Popupin");
    walletPanel.Show();
    ShowDeposit();
}

// The order matters: `SetNetworkDepoButton` sets `networkDepo` and refreshes the address, and
// `StartListenerDeposit` then sends that network.
void WalletView::ShowDeposit()
{
    depositTab.Show();
    withdrawTab.Hide();
    SetNetworkDepoButton(0);
    StartListenerDeposit();
}

void WalletView::ShowWithdraw()
{
    withdrawTab.Show();
    depositTab.Hide();
    // The balance is drawn at once from what the session already holds; the fee is only requested
    // afterwards, so `RefreshBalance` has to run again for a new fee to show.
    RefreshBalance();
    ButtonNetworkSetting();
}

void WalletView::ButtonNetworkSetting()
{
    if (APIManager* api = owner_.Api())
        api->GetNetworkFee();
}

void WalletView::GetNetworkButton(const std::string& /*network*/)
{
    ButtonNetworkSetting();
}

// Writes the session's `network`, which is separate from `networkDepo`, the value the deposit
// requests carry.
void WalletView::SetNetworkPayButton(int /*index*/)
{
    // BSC is the only network there is.
    if (APIManager* api = owner_.Api())
        api->network = "BSC";
}

void WalletView::ButtonTOTPCashout()
{
    if (APIManager* api = owner_.Api())
        api->GetBindTOTP();
    owner_.PlayOne("ButtonSmall");
}

void WalletView::SetCashoutTOTPData(const TotpSetup& data)
{
    // From here on `OpenPinPayout` no longer stops at the missing-authenticator notice.
    if (APIManager* api = owner_.Api())
        api->isTotpBound = true;
    keyCodeCashout.SetText(data.key);
    // Anything that is not a whole picture leaves the last good code in place.
    const QByteArray bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(data.image),
                                                            QByteArray::AbortOnBase64DecodingErrors)
                                 .decoded;
    // Base64 spends 4 characters on 3 bytes: with a limit of 300 bytes the bound is 300 * 4 / 3 +
    // 4 = 404, and 300 bytes take 400; the extra 4 covers rounding and padding. Text with a stray
    // character decodes to nothing under the abort option and fails `isEmpty`.
    if (!data.image.empty() && data.image.size() <= kMaxPictureBytes * 4 / 3 + 4 && !bytes.isEmpty()) {
        const std::string raw = bytes.toStdString();
        const PictureFacts facts = InspectPicture(raw);
        if (facts.Usable())
            barcodeCashout.SetSource(PictureAddress(raw, facts));
    }
    // Opens whether or not the picture was usable, since the key in `keyCodeCashout` can still be
    // copied.
    totpPanel.Show();
}

// The boxes are rebuilt from the whole text at each change, so deleting or pasting needs no case
// of its own.
void WalletView::OnValueInputPIN(const std::string& text)
{
    ShowPINText = Account::PinBoxes(text, kPinLength);
    RedrawPin();
}

void WalletView::MaxInputPayout()
{
    owner_.PlayOne("ButtonGeneral");
    // Must be set before `RefreshBalance`, which works out the sums only while this flag is true;
    // `RedrawCovers` then locks this button and may free the withdraw button.
    p_IsMax = true;
    RefreshBalance();
    RedrawCovers();
}

// A refusal spoke of the old text, so any edit clears it. The cover is redrawn because the first
// character typed or the last one deleted can change it.
void WalletView::OnValueWalletPayout(const std::string& /*text*/)
{
    payoutProblem.SetText(std::string_view());
    RedrawCovers();
}

void WalletView::OpenPinPayout()
{
    // The cover is the rule: no withdrawal before withdraw-all and an address.
    if (payoutBtnDisable.Shown())
        return;
    // Both are told here, before a code is asked for: the code is the last step, not a first check.
    if (!Account::IsBscAddress(walletPayout.TextUtf8())) {
        owner_.PlayOne("Alert");
        payoutProblem.SetText(
            std::string_view("That is not a BSC address: it is 0x followed by 40 letters a-f and digits."));
        return;
    }
    const APIManager* api = owner_.Api();
    if (api && api->isTotpBound == false) {
        owner_.PlayOne("Popupin");
        totpMissingPanel.Show();
        return;
    }
    owner_.PlayOne("Popupin");
    // Wiped before the panel shows, so digits of an earlier attempt never appear in it.
    ResetPINClose();
    pinPanel.Show();
}

// Returns to the state before withdraw-all. The typed address stays, but the withdraw button is
// covered again until withdraw-all is pressed.
void WalletView::ResetMaxCashout()
{
    TronCalculationPayout.SetText("0");
    TronPayoutTotal.SetText("0");
    p_IsMax = false;
    RedrawCovers();
}

void WalletView::PayoutBalanceButton()
{
    // One press, one request: the panel closes with it, so a second press finds nothing to send.
    if (!pinPanel.Shown() || payoutBtnDisable.Shown())
        return;
    pinPanel.Hide();
    if (APIManager* api = owner_.Api())
        api->CreatePayoutsBalance(walletPayout.TextUtf8(), pinTotp.TextUtf8());
    // Must come after the request: it empties `pinTotp`, and run earlier it would send an empty
    // code.
    ResetPINClose();
}

void WalletView::ResetPINClose()
{
    pinTotp.SetText(QString());
    // The boxes are emptied directly as well, so they are right even if setting the text announces
    // no change; assigning `kPinLength` empty strings keeps six of them.
    ShowPINText.assign(kPinLength, std::string());
    RedrawPin();
}

void WalletView::SuccessPayout()
{
    owner_.PlayNew("Success");
    successPayout.Show();
}

void WalletView::SuccessDeposit()
{
    owner_.PlayNew("Success");
    successDeposit.Show();
}

// The index is ignored. `ShowDeposit` also relies on this call to refresh the address labels.
void WalletView::SetNetworkDepoButton(int /*index*/)
{
    networkDepo = "BSC";
    networkDepoLabel.SetText(networkDepo);
    RefreshAddress();
}

void WalletView::RefreshAddress()
{
    const APIManager* api = owner_.Api();
    if (!api)
        return;
    // A guest's "address" is the word "guest": no one could send anything there, so none is shown.
    const bool guest = api->IsGuest();
    guestWallet.SetShown(guest);
    depositCheckButton.SetShown(!guest);
    // `copyWallet` copies this label's text, so it must hold the full address; the shortened form
    // in `walletTruncDepo` is for reading only.
    walletText.SetText(guest ? std::string() : api->walletSolAddress);
    walletTruncDepo.SetText(guest ? std::string() : Account::TruncateAndCenter(api->walletSolAddress, 13));
}

void WalletView::DepositCheckButton()
{
    owner_.PlayNew("ButtonGeneral");
    if (APIManager* api = owner_.Api())
        api->DepositUSDTAuto(networkDepo);
}

// `ShowDeposit` calls this each time the tab is chosen, so `ListenerDeposit` can be called
// repeatedly with the same network.
void WalletView::StartListenerDeposit()
{
    if (APIManager* api = owner_.Api())
        api->ListenerDeposit(networkDepo);
}

// Sends nothing, only redraws from the session. Until withdraw-all is pressed the two sums keep
// the "0" set by the constructor or `ResetMaxCashout`.
void WalletView::RefreshBalance()
{
    const APIManager* api = owner_.Api();
    if (!api)
        return;
    TronPayout.SetText(Account::FormatBalance2(api->GetCoin()));
    // A fee that arrives after withdraw-all was pressed belongs in the sum that is shown.
    if (p_IsMax) {
        TronCalculationPayout.SetText(
            Account::PayoutCalculation(api->GetCoin(), api->networkFee, api->taxPayout));
        TronPayoutTotal.SetText(Account::PayoutTotal(api->GetCoin(), api->networkFee, api->taxPayout));
    }
}

void WalletView::RedrawCovers()
{
    p_maxBtnDisable.SetShown(p_IsMax);
    maxInputPayout.SetInteractable(!p_IsMax);
    // Both conditions must be met: with an address typed but `p_IsMax` false the cover stays, and
    // pressing withdraw-all then lifts it. The next line reads this cover back, so it has to
    // follow.
    payoutBtnDisable.SetShown(walletPayout.Text().isEmpty() || !p_IsMax);
    openPinPayout.SetInteractable(!payoutBtnDisable.Shown());
}

// Empty entries get a row too, so the number of boxes does not shrink when the code is cleared.
void WalletView::RedrawPin()
{
    QList<QVariantMap> rows;
    for (const std::string& digit : ShowPINText)
        rows.append({{"digit", QString::fromStdString(digit)}});
    pinBoxes.SetRows(rows);
}

// The two copy buttons are absent because they publish themselves when built. Some names differ
// from their members: `networkDepo` is the label `networkDepoLabel`, and `ShowPINText` is the list
// `pinBoxes`, not the vector.
void WalletView::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"OpenWallet", &openWallet},
                    {"walletPanel", &walletPanel},
                    {"closeWallet", &closeWallet},
                    {"DepositTabButton", &depositTabButton},
                    {"WithdrawTabButton", &withdrawTabButton},
                    {"depositTab", &depositTab},
                    {"withdrawTab", &withdrawTab},
                    {"walletText", &walletText},
                    {"walletTruncDepo", &walletTruncDepo},
                    {"networkDepo", &networkDepoLabel},
                    {"DepositCheckButton", &depositCheckButton},
                    {"successDeposit", &successDeposit},
                    {"closeSuccessDeposit", &closeSuccessDeposit},
                    {"TronPayout", &TronPayout},
                    {"walletPayout", &walletPayout},
                    {"MaxInputPayout", &maxInputPayout},
                    {"p_maxBtnDisable", &p_maxBtnDisable},
                    {"TronCalculationPayout", &TronCalculationPayout},
                    {"TronPayoutTotal", &TronPayoutTotal},
                    {"OpenPinPayout", &openPinPayout},
                    {"payoutBtnDisable", &payoutBtnDisable},
                    {"payoutProblem", &payoutProblem},
                    {"totpMissingPanel", &totpMissingPanel},
                    {"setUpTotp", &setUpTotp},
                    {"closeTotpMissing", &closeTotpMissing},
                    {"guestWallet", &guestWallet},
                    {"pinPanel", &pinPanel},
                    {"pinTotp", &pinTotp},
                    {"ShowPINText", &pinBoxes},
                    {"PayoutBalanceButton", &payoutBalanceButton},
                    {"closePin", &closePin},
                    {"successPayout", &successPayout},
                    {"closeSuccessPayout", &closeSuccessPayout},
                    {"ButtonTOTPCashout", &buttonTOTPCashout},
                    {"totpPanel", &totpPanel},
                    {"barcodeCashout", &barcodeCashout},
                    {"keyCodeCashout", &keyCodeCashout},
                    {"closeTotp", &closeTotp}});
}

} // namespace Pellucor
