#pragma once

#include "engine/device/ConfigResource.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPublication.h"

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class APIManager;
class App;

namespace ConfigKeys {
/// The web front end's base address, which the invitation link begins with.
inline constexpr ConfigKey kWebFrontEnd{"WEB_FRONTEND"};
} // namespace ConfigKeys

/// The account screen's invitation: the text with the player's referral code offered to other apps,
/// and the product's web page. One share runs at a time.
///
/// Publishes:
///   account.ShareTextButton   UiButton  shares the invitation
///   account.OpenPlayStore     UiButton  opens the product's web page
///   account.shareTextNotice   UiLabel   a short word on what happened (hidden after 2.5 s)
class InvitationShare
{
public:
    InvitationShare(App& app, APIManager& session);
    ~InvitationShare();
    InvitationShare(const InvitationShare&) = delete;
    InvitationShare& operator=(const InvitationShare&) = delete;

    UiButton shareButton;
    UiButton storeButton;
    UiLabel notice{false};
    bool isFocus = true;
    bool isProcessing = false;

    void ShareTextButton();
    void OpenPlayStore();

    /// The two lines of the invitation: "Yay, I got a reward from referral code CODE" and
    /// "Register Now BASE/invitation?ref=CODE".
    static std::string InvitationText(const std::string& referralCode, const std::string& webFrontEnd);

private:
    Routine ShareTextInAnroid(); // spelled so
    void Notice(const std::string& text);
    Routine HideNotice();

    App& app_;
    APIManager& session_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    std::uint64_t focusConnection_ = 0;
    RoutineId noticeRoutine_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
