#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiTextField.h"
#include "screens/lists/ButtonCopy.h"

#include <string>
#include <vector>

namespace Pellucor {

class UIUserManager;
class UiRoot;
class UiPublication;

/// Which page of the profile is in front.
enum class ProfileTab
{
    Info,
    Avatars,
    Equipment
};

/// The profile panel over the lobby: its three pages (the player's facts, the avatars, the
/// equipment), the username change, and the copy buttons of the game id and the referral code.
///
/// Publishes under "account.": `OpenProfile` (the bottom bar's entry), `profilePanel`,
/// `closeProfile`, `ProfileInfoButton`, `GetAvatarButton`, `GetOwnedBilliard` (the page buttons),
/// `profileInfoTab`, `profileAvatarTab`, `profileEquipmentTab` (UiPanel, one shown), `changeUsername`
/// (UiTextField; Submit saves), `SaveUsernameAccount`, `copyPlayerId`, `copyProfileReferral`.
class ProfileScreen
{
public:
    /// Longest username the field takes, in UTF-16 code units.
    static constexpr int kUsernameLength = 24;

    explicit ProfileScreen(UIUserManager& owner);

    UiButton openProfile;
    UiPanel profilePanel{false};
    UiButton closeProfile;
    UiButton infoButton, avatarButton, equipmentButton;
    UiPanel infoTab{true}, avatarTab{false}, equipmentTab{false};
    UiTextField changeUsername;
    UiButton saveUsername;
    ButtonCopy copyPlayerId;
    ButtonCopy copyReferral;

    void OpenProfile();
    void CloseProfile();
    void ShowTab(ProfileTab tab);
    ProfileTab Tab() const { return tab_; }
    /// The save button: an empty name is refused with a message; anything else is sent.
    void SaveUsernameAccount();
    /// The name was changed: the field is emptied for the next one.
    void UsernameSaved();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    UIUserManager& owner_;
    ProfileTab tab_ = ProfileTab::Info;
};

} // namespace Pellucor
