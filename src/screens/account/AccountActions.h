#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellucor {

class UIUserManager;
class UiRoot;
class UiPublication;

/// The account's actions: the Google binding, sign-out, the deletion with its reasons, quitting the
/// game with the reminder for the next day, and the guest's mark and notice.
///
/// Publishes under "account.": `ButtonLogout`, `OpenDeleteAccount`, `deleteAccountPanel`,
/// `reasonDeleteAcc` (UiList of {label, selected}; Activate(row, "select") chooses one),
/// `DeleteAccount`, `CancelDeleteAccount`, `OpenQuitGame`, `quitPanel`, `ExitGame`, `CancelQuitGame`,
/// `demoTop`, `demoPanel`, `closeDemoPanel`. The Google link button is `googleBindBtn` of the profile.
class AccountActions
{
public:
    static const std::vector<std::string>& Reasons();

    explicit AccountActions(UIUserManager& owner);

    UiButton buttonLogout;
    UiButton openDeleteAccount;
    UiPanel deleteAccountPanel{false};
    UiList reasonDeleteAcc;
    UiButton deleteAccount;
    UiButton cancelDeleteAccount;
    UiButton openQuit;
    UiPanel quitPanel{false};
    UiButton exitGame;
    UiButton cancelQuit;
    UiPanel demoTop{false};
    UiPanel demoPanel{false};
    UiButton closeDemoPanel;

    /// The drop-down's choice; -1 while none is chosen.
    int selectedReason = -1;

    void ButtonLogout();
    void OpenDeleteAccount();
    void SelectReason(int index);
    void DeleteAccount();
    void ExitGame();
    void ShowDemoPanel();
    /// The Google link button: the binding's sign-in in the browser.
    void BindGoogle();

    void Publish(UiRoot& root, std::vector<UiPublication>& publications);

private:
    void RedrawReasons();

    UIUserManager& owner_;
};

/// What the quit button schedules, as a value a test can read: nothing with "NotifOff" 1, otherwise
/// the reminder due at the next midnight in UTC.
struct QuitReminder
{
    bool scheduled = false;
    double delaySeconds = 0;
};
QuitReminder PlanQuitReminder(int notifOff, std::int64_t utcMilliseconds);

} // namespace Pellucor
