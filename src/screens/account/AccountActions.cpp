/*
 * Turns the account screen's buttons into calls on the session, the App and the panels. The
 * constructor wires every button to a method or a small handler, and Publish makes the same
 * widgets available to the view. The deletion keeps its state in selectedReason: opening the panel
 * clears it, the list sets it, and the delete button reads it. Quitting plans a reminder as a
 * plain value first and then hands it to the session.
 */
#include "screens/account/AccountActions.h"

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/logging/GameLogger.h"
#include "online/auth/AuthBind.h"
#include "online/backend/APIManager.h"
#include "screens/account/AccountFormats.h"
#include "screens/account/AccountPart.h"
#include "screens/account/UIUserManager.h"

namespace Pellucor {

// The position in this list is the value that selectedReason holds, and the text at that position
// is what DeactivateAccount receives.
const std::vector<std::string>& AccountActions::Reasons()
{
    static const std::vector<std::string> reasons = {"I do not play anymore", "I have another account",
                                                     "I am worried about my data",
                                                     "The game is not what I expected", "Something else"};
    return reasons;
}

// Only the value 1 turns the reminder off; any other value, including the 0 used when there are no
// stored settings, schedules it. At 22:00 UTC the delay is 7200 seconds.
QuitReminder PlanQuitReminder(int notifOff, std::int64_t utcMilliseconds)
{
    if (notifOff == 1)
        return {};
    return {true, Account::SecondsToNextUtcMidnight(utcMilliseconds)};
}

AccountActions::AccountActions(UIUserManager& owner) : owner_(owner)
{
    // Fills the list at once, so it has its rows before the panel is first opened.
    RedrawReasons();
    // This class is not a QObject, so the connections have no receiver to end them. They end with
    // their senders, which are members of this object and are destroyed with it.
    QObject::connect(&buttonLogout, &UiButton::clicked, [this] { ButtonLogout(); });
    QObject::connect(&openDeleteAccount, &UiButton::clicked, [this] { OpenDeleteAccount(); });
    QObject::connect(&reasonDeleteAcc, &UiList::activated, [this](int index, const QString& action) {
        // Other actions on a row are ignored and leave the choice as it was.
        if (action == QLatin1String("select"))
            SelectReason(index);
    });
    QObject::connect(&deleteAccount, &UiButton::clicked, [this] { DeleteAccount(); });
    QObject::connect(&cancelDeleteAccount, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        deleteAccountPanel.Hide();
    });
    QObject::connect(&openQuit, &UiButton::clicked, [this] {
        owner_.PlayOne("Popupin");
        quitPanel.Show();
    });
    QObject::connect(&exitGame, &UiButton::clicked, [this] { ExitGame(); });
    QObject::connect(&cancelQuit, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        quitPanel.Hide();
    });
    QObject::connect(&closeDemoPanel, &UiButton::clicked, [this] {
        owner_.PlayOne("Close");
        demoPanel.Hide();
    });
}

void AccountActions::ButtonLogout()
{
    owner_.PlayOne("ButtonGeneral");
    if (APIManager* api = owner_.Api())
        api->SignOut();
}

void AccountActions::OpenDeleteAccount()
{
    owner_.PlayOne("Popupin");
    // Forgets the choice from an earlier visit, so a reason must be picked again each time the
    // panel opens; the redraw then removes the old mark.
    selectedReason = -1;
    RedrawReasons();
    deleteAccountPanel.Show();
}

void AccountActions::SelectReason(int index)
{
    // With five reasons, 0 to 4 are accepted. An index outside that range changes nothing and
    // plays no sound, which keeps selectedReason usable as an index later.
    if (index < 0 || index >= static_cast<int>(Reasons().size()))
        return;
    owner_.PlayOne("ButtonSmall");
    selectedReason = index;
    RedrawReasons();
}

void AccountActions::DeleteAccount()
{
    owner_.PlayOne("ButtonGeneral");
    // Logged before the checks, so a press without a choice appears as reason -1.
    GameLogger::Log(owner_.GetApp(), "Delete account reason " + std::to_string(selectedReason));
    APIManager* api = owner_.Api();
    // Without a session nothing can be sent, so the panel stays open and the choice is kept.
    if (!api)
        return;
    // Must come before the cast below: -1 converted to size_t would become a huge index.
    if (selectedReason < 0) {
        api->SetShowInformation("Choose the reason for Deleting the account");
        return;
    }
    deleteAccountPanel.Hide();
    api->DeactivateAccount(Reasons()[static_cast<std::size_t>(selectedReason)]);
}

void AccountActions::ExitGame()
{
    App& app = owner_.GetApp();
    const auto* prefs = app.Service<Prefs>();
    const auto* device = app.Service<Device>();
    // Missing services give 0 for both values. A plan made from the substitute time is never used,
    // because the next check also requires the device.
    const QuitReminder reminder = PlanQuitReminder(prefs ? prefs->GetInt(SettingsKeys::kNotifOff) : 0,
                                                   device ? device->Now().utcMilliseconds : 0);
    if (reminder.scheduled && device) {
        if (APIManager* api = owner_.Api())
            api->SchudleNotification("Ferndrift..", "Come on, check your business now", "", "reminder",
                                     reminder.delaySeconds, "reminder");
    }
    // Runs whether or not a reminder was scheduled, so a missing session or device cannot keep the
    // game open.
    app.Quit(0);
}

void AccountActions::ShowDemoPanel()
{
    owner_.PlayOne("Alert");
    demoPanel.Show();
}

// Looks up the binding component on each call, so it need not exist when this object is made; if
// there is none, the press does nothing.
void AccountActions::BindGoogle()
{
    if (auto* bind = owner_.Object().GetComponentInChildren<AuthBind>())
        bind->SignInWithGoogle();
}

// Rebuilds all rows from selectedReason, so at most one is marked. With -1 no index matches and
// none is selected.
void AccountActions::RedrawReasons()
{
    QList<QVariantMap> rows;
    for (std::size_t i = 0; i < Reasons().size(); ++i)
        rows.append({{"label", QString::fromStdString(Reasons()[i])},
                     {"selected", static_cast<int>(i) == selectedReason}});
    reasonDeleteAcc.SetRows(rows);
}

// The view finds the widgets by these names, which can differ from the members: openQuit is
// published as "OpenQuitGame". Renaming a member is harmless to the view, but changing a string is
// not.
void AccountActions::Publish(UiRoot& root, std::vector<UiPublication>& publications)
{
    PublishAccount(root, publications,
                   {{"ButtonLogout", &buttonLogout},
                    {"OpenDeleteAccount", &openDeleteAccount},
                    {"deleteAccountPanel", &deleteAccountPanel},
                    {"reasonDeleteAcc", &reasonDeleteAcc},
                    {"DeleteAccount", &deleteAccount},
                    {"CancelDeleteAccount", &cancelDeleteAccount},
                    {"OpenQuitGame", &openQuit},
                    {"quitPanel", &quitPanel},
                    {"ExitGame", &exitGame},
                    {"CancelQuitGame", &cancelQuit},
                    {"demoTop", &demoTop},
                    {"demoPanel", &demoPanel},
                    {"closeDemoPanel", &closeDemoPanel}});
}

} // namespace Pellucor
