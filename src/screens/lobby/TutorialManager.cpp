/*
 * Walks the player through a fixed list of steps, showing one panel and one character at a time.
 * Show starts at step 0, the next button goes through Advance and the skip button through Skip;
 * both endings store the flag and hide the tutorial. A step's spotlight opens separately, when the
 * view reports through events that the step has appeared, and closes again on each step change.
 * The index and indexChar counters hold the progress and move together.
 */
#include "screens/lobby/TutorialManager.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"

#include <QVariantMap>

namespace Pellucor {

// Members are initialised in the order the class declares them, so both size() calls read steps
// before stepInteract takes its content by move. Declaring stepInteract ahead of the two panel
// lists would leave them empty.
TutorialManager::TutorialManager(std::string prefix, std::vector<std::string> steps)
    : stepPanel(steps.size()), character(steps.size()), stepInteract(std::move(steps)),
      prefix_(std::move(prefix))
{
    for (auto& panel : stepPanel)
        panel.Hide();
    for (auto& face : character)
        face.Hide();
    next.SetText(QStringLiteral("Next"));
    skip.SetText(QStringLiteral("Skip"));
    QList<QVariantMap> rows;
    for (std::size_t i = 0; i < stepInteract.size(); ++i)
        rows.push_back({{"index", static_cast<int>(i)}, {"spot", QString::fromStdString(stepInteract[i])}});
    events.SetRows(rows);
}

TutorialManager* TutorialManager::instance(App& app)
{
    return app.Singletons().Get<TutorialManager>();
}

void TutorialManager::Awake()
{
    App& app = GetApp();
    app.Singletons().Set(this);
    // forMenu is read at the click and not here, so it can still be set after Awake.
    QObject::connect(&next, &UiButton::clicked, [this] { forMenu ? NextMenuButton() : NextGameButton(); });
    QObject::connect(&skip, &UiButton::clicked, [this] { forMenu ? SkipMenuButton() : SkipGameButton(); });
    // The index alone is not enough as a test: it is 0 before the first Show and keeps its last
    // value after a skip, so a report for that row could otherwise open an overlay with the
    // tutorial hidden.
    QObject::connect(&events, &UiList::activated, [this](int i, const QString& action) {
        // Only the step on screen may open its overlay.
        if (action == "appeared" && i == index && tutorialObject.Shown())
            ShowInteractPanel(i);
    });
    auto* root = app.Service<UiRoot>();
    if (!root)
        return;
    publications_.push_back(root->Publish(prefix_, tutorialObject));
    for (std::size_t i = 0; i < stepPanel.size(); ++i) {
        // Steps are numbered from 0, as in the rows of events: with the prefix "lobby.tutorial"
        // the first panel is "lobby.tutorial.step.0".
        publications_.push_back(root->Publish(prefix_ + ".step." + std::to_string(i), stepPanel[i]));
        publications_.push_back(root->Publish(prefix_ + ".character." + std::to_string(i), character[i]));
    }
    const std::pair<const char*, QObject*> named[] = {
        {".spot", &selectStep}, {".hand", &hand}, {".handAnim", &handAnim},
        {".next", &next},       {".skip", &skip}, {".events", &events},
    };
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish(prefix_ + name, *state));
}

void TutorialManager::OnDestroy()
{
    publications_.clear();
    GetApp().Singletons().ClearIf(this);
}

void TutorialManager::Show()
{
    GlobalAudio::PlaySound(GetApp(), TypeAudio::UI, "Alert");
    // Both counters go back to the start before anything is shown, so a tutorial that was finished
    // or skipped halfway can be run again from its first step.
    index = 0;
    indexChar = 0;
    tutorialObject.Show();
    ShowStepMenuPanel();
}

void TutorialManager::NextMenuButton()
{
    Advance(SettingsKeys::kTutorialMenuDisplay);
}

void TutorialManager::NextGameButton()
{
    Advance(SettingsKeys::kTutorialGameDisplay);
}

void TutorialManager::SkipMenuButton()
{
    Skip(SettingsKeys::kTutorialMenuDisplay);
}

void TutorialManager::SkipGameButton()
{
    Skip(SettingsKeys::kTutorialGameDisplay);
}

void TutorialManager::StoreFlag(const IntSetting& flag)
{
    // Without a Prefs service the flag is not stored, but the callers still close the overlay.
    if (Prefs* prefs = GetApp().Service<Prefs>())
        prefs->SetInt(flag, 1);
}

void TutorialManager::Advance(const IntSetting& flag)
{
    // A click that arrives once the tutorial is hidden must not move the counters or store the
    // flag.
    if (!tutorialObject.Shown())
        return;
    GlobalAudio::PlaySound(GetApp(), TypeAudio::UI, "ButtonGeneral");
    // With three steps, the first two clicks lead to indexes 1 and 2; the third gives 3, which
    // equals the panel count and ends the tutorial.
    ++index;
    ++indexChar;
    if (index < static_cast<int>(stepPanel.size())) {
        ShowStepMenuPanel();
    } else {
        CloseInteractPanel();
        StoreFlag(flag);
        tutorialObject.Hide();
    }
    if (indexChar < static_cast<int>(character.size())) {
        ShowStepMenuPanel();
    } else {
        CloseInteractPanel();
        StoreFlag(flag);
    }
}

void TutorialManager::Skip(const IntSetting& flag)
{
    GlobalAudio::PlaySound(GetApp(), TypeAudio::UI, "ButtonGeneral");
    CloseInteractPanel();
    StoreFlag(flag);
    tutorialObject.Hide();
}

void TutorialManager::ShowInteractPanel(int i)
{
    // A step with an empty name has no spotlight, so its "appeared" report changes nothing on
    // screen.
    if (i < 0 || i >= static_cast<int>(stepInteract.size()) ||
        stepInteract[static_cast<std::size_t>(i)].empty())
        return;
    // The key is set before the overlay is shown, so the view does not see it shown with an empty
    // or earlier key; CloseInteractPanel hides first and clears afterwards for the same reason.
    selectStep.SetText(stepInteract[static_cast<std::size_t>(i)]);
    selectStep.Show();
    hand.Show();
    handAnim.Restart("point");
}

void TutorialManager::CloseInteractPanel()
{
    selectStep.Hide();
    selectStep.SetText(QString());
    hand.Hide();
    handAnim.Pause();
}

void TutorialManager::ShowStepMenuPanel()
{
    // Every panel is set, not just the old and the new one, so the result depends only on index
    // and not on what was shown before.
    for (std::size_t i = 0; i < stepPanel.size(); ++i)
        stepPanel[i].SetShown(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < character.size(); ++i)
        character[i].SetShown(static_cast<int>(i) == indexChar);
    // The spotlight of the step being left must go; the new step gets its own only after the view
    // reports it on screen.
    CloseInteractPanel();
}

} // namespace Pellucor
