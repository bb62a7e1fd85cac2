/*
 * Runs the profile panel: opening and closing it, switching its three tabs and sending a new
 * username. Button signals wired in the constructor lead into the public methods, which play
 * sounds through the owner and reach the session through owner_.Api(). A username goes out in
 * SaveUsernameAccount, and the field is emptied only when the owner calls UsernameSaved on the
 * session's news.
 */
#include "screens/account/ProfileScreen.h"

#include "online/backend/APIManager.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"

namespace Pellucor {

// The copy buttons are built on labels inside owner.profile, so that part must exist before this
// screen does. The lambdas capture this, so the object must stay at one address while its buttons
// can fire.
ProfileScreen::ProfileScreen(UIUserManager& owner)
    : copyPlayerId(owner.GetApp(), owner.profile.playerId, "account.copyPlayerId"),
      copyReferral(owner.GetApp(), owner.profile.referralCode, "account.copyProfileReferral"), owner_(owner)
{
    changeUsername.SetMaxLength(kUsernameLength);
    changeUsername.SetPlaceholder(std::string_view("New username"));
    QObject::connect(&openProfile, &UiButton::clicked, [this] { OpenProfile(); });
    QObject::connect(&closeProfile, &UiButton::clicked, [this] { CloseProfile(); });
    QObject::connect(&infoButton, &UiButton::clicked, [this] {
        owner_.PlayOne("ButtonSmall");
        ShowTab(ProfileTab::Info);
    });
    QObject::connect(&avatarButton, &UiButton::clicked, [this] {
        ShowTab(ProfileTab::Avatars);
        owner_.equipment.GetAvatarButton();
    });
    QObject::connect(&equipmentButton, &UiButton::clicked, [this] {
        ShowTab(ProfileTab::Equipment);
        owner_.equipment.GetOwnedBilliard();
    });
    QObject::connect(&saveUsername, &UiButton::clicked, [this] { SaveUsernameAccount(); });
    // Submitting from the keyboard takes the same path as the save button, but only while the
    // field accepts input.
    QObject::connect(&changeUsername, &UiTextField::submitted, [this] {
        if (changeUsername.AcceptsInput())
            SaveUsernameAccount();
    });
}

void ProfileScreen::OpenProfile()
{
    owner_.PlayOne("Popupin");
    ShowTab(ProfileTab::Info);
    profilePanel.Show();
}

void ProfileScreen::CloseProfile()
{
    owner_.PlayOne("Popupout");
    profilePanel.Hide();
}

// Every panel is compared with the same value, so showing one page hides the other two.
void ProfileScreen::ShowTab(ProfileTab tab)
{
    tab_ = tab;
    infoTab.SetShown(tab == ProfileTab::Info);
    avatarTab.SetShown(tab == ProfileTab::Avatars);
    equipmentTab.SetShown(tab == ProfileTab::Equipment);
}

void ProfileScreen::SaveUsernameAccount()
{
    owner_.PlayNew("Yes");
    APIManager* api = owner_.Api();
    // Trimming serves this test only: the text that is sent comes from the field itself.
    if (!api)
        return;
    // A name of spaces alone reads as no name at all.
    if (changeUsername.Text().trimmed().isEmpty()) {
        api->SetShowInformation("Username cannot be empty");
        return;
    }
    api->UpdateUsername(changeUsername.TextUtf8());
}

// Clearing waits for the confirmed change, so a refused name stays in the field to be corrected.
void ProfileScreen::UsernameSaved()
{
    changeUsername.SetText(QString());
}

// The two copy buttons are not in this table because the constructor already gave them their full
// names.
void ProfileScreen::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"OpenProfile", &openProfile},
                    {"profilePanel", &profilePanel},
                    {"closeProfile", &closeProfile},
                    {"ProfileInfoButton", &infoButton},
                    {"GetAvatarButton", &avatarButton},
                    {"GetOwnedBilliard", &equipmentButton},
                    {"profileInfoTab", &infoTab},
                    {"profileAvatarTab", &avatarTab},
                    {"profileEquipmentTab", &equipmentTab},
                    {"changeUsername", &changeUsername},
                    {"SaveUsernameAccount", &saveUsername}});
}

} // namespace Pellucor
