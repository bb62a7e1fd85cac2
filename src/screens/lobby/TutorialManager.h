#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiTween.h"

#include <string>
#include <vector>

namespace Pellucor {

struct IntSetting;

/// The step-by-step overlays of a tutorial: one step panel and one character a step, an interaction
/// overlay that a step may spotlight, and the pointing hand. It hides itself when finished or
/// skipped and stores its flag, which keeps it hidden from then on.
///
/// Publishes, under `prefix` ("lobby.tutorial"): the tutorial object itself, step.N, character.N,
/// spot (the overlay's key, shown while there is one), hand, handAnim, next, skip, and events (one
/// row a step; the view activates row N with "appeared" once step N is on screen).
class TutorialManager : public Component
{
public:
    /// `steps` names the overlay each step spotlights ("" for none); one character a step.
    TutorialManager(std::string prefix, std::vector<std::string> steps);

    static TutorialManager* instance(App& app);

    UiPanel tutorialObject{false};
    std::vector<UiPanel> stepPanel;
    std::vector<UiPanel> character;
    std::vector<std::string> stepInteract;
    UiLabel selectStep{false};
    UiPanel hand{false};
    UiTween handAnim;
    UiButton next, skip;
    UiList events;
    int index = 0;
    int indexChar = 0;

    /// Shows the tutorial from its first step, with the alert.
    void Show();
    void NextMenuButton();
    void SkipMenuButton();
    void NextGameButton();
    void SkipGameButton();
    void ShowInteractPanel(int i);
    void CloseInteractPanel();
    void ShowStepMenuPanel();
    void ShowStepGamePanel() { ShowStepMenuPanel(); }

    /// Whether the lobby tutorial drives the menu flag ("TutorialMenuDisplay") or the match's.
    bool forMenu = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Advance(const IntSetting& flag);
    void Skip(const IntSetting& flag);
    void StoreFlag(const IntSetting& flag);

    std::string prefix_;
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor
