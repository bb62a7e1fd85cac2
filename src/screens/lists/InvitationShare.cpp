/*
 * Hands the player's referral invitation to the device for sharing and opens the product's page,
 * with a short notice on the outcome. A press on the share button starts a routine that builds the
 * text, passes it to the device and keeps `isProcessing` set until its wait ends, so a press in
 * the meantime plays its sound and starts nothing. The routine waits on `isFocus`, which the
 * device's focus signal feeds from the constructor on. The destructor ends the routines and that
 * connection, because both use this object.
 */
#include "screens/lists/InvitationShare.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"
#include "online/backend/BackendConfig.h"

namespace Pellucor {

InvitationShare::InvitationShare(App& app, APIManager& session) : app_(app), session_(session)
{
    shareButton.SetText(QStringLiteral("Share invitation"));
    storeButton.SetText(QStringLiteral("Rate us"));
    // Without a product page to open the button would do nothing, so there is none.
    storeButton.SetShown(!ConfigValue(app_, ConfigKeys::kStorePage).empty());
    QObject::connect(&shareButton, &UiButton::clicked, [this] { ShareTextButton(); });
    QObject::connect(&storeButton, &UiButton::clicked, [this] { OpenPlayStore(); });
    if (auto* device = app_.Service<Device>()) {
        // The signal reports changes only from here on, so the present state is read first.
        // Without a device `isFocus` keeps its initial true.
        isFocus = device->HasFocus();
        focusConnection_ = device->focusChanged.Connect([this](bool focus) { isFocus = focus; });
    }
    if (auto* root = app_.Service<UiRoot>()) {
        publications_.push_back(root->Publish("account.ShareTextButton", shareButton));
        publications_.push_back(root->Publish("account.OpenPlayStore", storeButton));
        publications_.push_back(root->Publish("account.shareTextNotice", notice));
    }
}

InvitationShare::~InvitationShare()
{
    life_->alive = false;
    app_.Routines().StopAllOf(this);
    if (auto* device = app_.Service<Device>())
        device->focusChanged.Disconnect(focusConnection_);
}

std::string InvitationShare::InvitationText(const std::string& referralCode, const std::string& webFrontEnd)
{
    return "Yay, I got a reward from referral code " + referralCode + "\n" + "Register Now " + webFrontEnd +
           "/invitation?ref=" + referralCode;
}

void InvitationShare::ShareTextButton()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
    if (isProcessing)
        return;
    app_.Routines().Start(ShareTextInAnroid(), this, life_);
}

Routine InvitationShare::ShareTextInAnroid()
{
    std::string base = ConfigValue(app_, ConfigKeys::kWebFrontEnd);
    // InvitationText adds its own slash, so those at the end come off: "host//" becomes "host" and
    // the link reads "host/invitation?ref=CODE".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string text = InvitationText(session_.referralCode, base);
    // Stays set through the wait below. A DeviceError is caught, so a failed share still reaches
    // the line that clears it.
    isProcessing = true;
    auto* device = app_.Service<Device>();
    bool shared = false;
    if (device) {
        try {
            device->ShareText("Orbisk!", text, "Share game");
            shared = true;
        } catch (const DeviceError& e) {
            app_.Log().Warning(std::string("[Share] The invitation was not shared: ") + e.what());
        }
    }
    const bool handheld = device && device->IsHandheld();
    if (!shared)
        Notice("The invitation could not be shared.");
    else if (!handheld)
        Notice("Invitation copied to the clipboard.");
    // A phone's share sheet has the focus until the player is done with it.
    if (shared && handheld)
        co_await WaitUntil{[this] { return isFocus; }};
    else
        co_await NextFrame{};
    isProcessing = false;
}

void InvitationShare::OpenPlayStore()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
    session_.OpenPlayStore();
}

void InvitationShare::Notice(const std::string& text)
{
    notice.SetText(text);
    notice.Show();
    // An earlier notice may still be counting down. Left running, it would hide the new text too
    // soon: with notices at 0 s and 2 s, the second would go at 2.5 s instead of 4.5 s.
    app_.Routines().Stop(noticeRoutine_);
    noticeRoutine_ = app_.Routines().Start(HideNotice(), this, life_);
}

Routine InvitationShare::HideNotice()
{
    co_await RealSeconds(2.5);
    notice.Hide();
}

} // namespace Pellucor
