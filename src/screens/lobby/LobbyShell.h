#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/UiValue.h"

#include <array>
#include <string>
#include <vector>

namespace Pellucor {

class UILobbyManager;
class UiRoot;
class TutorialManager;
class QualityControl;

/// The lobby's shell: what happens when the lobby starts (transition, music, the username prompt, the
/// settings switches, the version line, the first-run tutorial, the rejoin offer), the settings
/// panel, the username prompt, the training buttons and the rejoin buttons.
///
/// The switches show the true state from the first frame: music and sound on while they play, the
/// reminder on while reminders are on.
///
/// Publishes, under "lobby.": settingsPanel, openSettings, closeSettings, musicOn, soundOn,
/// reminderOn, quality.0 .. quality.2 (on: the chosen level), appVersion, usernamePanel,
/// usernamePanelAnim, inputUsername, saveUsername, training (rows {env, name}; "play"),
/// panelRejoinPvp, rejoinButton, declineRejoinButton, transitionOut, transitionOutAnim,
/// transitionOutLevel (how dark the transition still is, 1 to 0 over its scaled time).
class LobbyShell
{
public:
    static constexpr int kMaxUsername = 24;
    /// Scaled seconds the transition plays.
    static constexpr double kTransitionSeconds = 0.6;
    /// The training opponents: the id passed to the match and its name.
    static constexpr std::array<std::pair<const char*, const char*>, 3> kTrainingLevels{
        {{"1", "Easy"}, {"2", "Normal"}, {"3", "Hard"}}};
    static constexpr int kQualityLevels = 3;

    explicit LobbyShell(UILobbyManager& owner);

    UiPanel settingsPanel{false};
    UiButton openSettings, closeSettings;
    UiToggle musicOn, soundOn, reminderOn;
    std::array<UiToggle, kQualityLevels> quality;
    UiLabel appVersion;
    UiPanel usernamePanel{false};
    UiTween usernamePanelAnim;
    UiTextField inputUsername;
    UiButton saveUsername;
    UiList training;
    UiPanel panelRejoinPvp{false};
    UiButton rejoinButton, declineRejoinButton;
    UiPanel transitionOut{false};
    UiTween transitionOutAnim;
    UiValue transitionOutLevel;

    bool isInputUsername = false;

    /// The lobby start, in its order.
    void Start();

    void PlayMuteMusicEffect(bool on);
    void PlayMuteSoundEffect(bool on);
    /// `on`: the switch that turns the daily reminder off is on.
    void SetNotificationButton(bool on);
    void SaveUsernameAccount();
    void ButtonTraining(const std::string& env);
    void RejoinPvpButton();
    void DeleteDataRejoinPvp();
    void CallbackInputUsername();
    void CheckRejoinPvP();
    void ChangeQuality(int level);

    /// The scene's tutorial and quality markers, set when the scene is built.
    void SetTutorial(TutorialManager* tutorial);
    void SetQuality(QualityControl* control);

    void Wire();
    void Publish(UiRoot& root, std::vector<UiPublication>& into);

private:
    Routine TransitionOut();
    void ShowTutorialIfDue();
    void ShowQuality();

    UILobbyManager& owner_;
    Handle<TutorialManager> tutorial_;
    Handle<QualityControl> quality_;
};

} // namespace Pellucor
