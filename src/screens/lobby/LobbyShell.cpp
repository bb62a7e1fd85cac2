/*
 * Runs the lobby's general controls: settings, username prompt, training, rejoin offer and opening
 * transition. The constructor fills in texts and rows, Wire connects the controls to the methods,
 * Publish exposes them to the view, and Start brings them in line with the account, the audio
 * player and the stored preferences. The prompt and the tutorial take turns: while the prompt is
 * open, the tutorial waits for CallbackInputUsername to close it. Services and scene parts may be
 * absent, so they are checked before use.
 */
#include "screens/lobby/LobbyShell.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/QualityControl.h"
#include "foundation/device/SettingsKeys.h"
#include "online/backend/APIManager.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"

#include <QVariantMap>

#include <algorithm>

namespace Pellucor {

LobbyShell::LobbyShell(UILobbyManager& owner) : owner_(owner)
{
    openSettings.SetText(QStringLiteral("Settings"));
    closeSettings.SetText(QStringLiteral("Close"));
    musicOn.SetText(QStringLiteral("Music"));
    soundOn.SetText(QStringLiteral("Sound effects"));
    reminderOn.SetText(QStringLiteral("Daily reminder"));
    const char* levels[kQualityLevels] = {"Low", "Medium", "High"};
    for (int level = 0; level < kQualityLevels; ++level)
        quality[static_cast<std::size_t>(level)].SetText(QString::fromLatin1(levels[level]));
    inputUsername.SetPlaceholder(QStringLiteral("Choose a username"));
    inputUsername.SetMaxLength(kMaxUsername);
    saveUsername.SetText(QStringLiteral("Save"));
    QList<QVariantMap> rows;
    for (const auto& [env, name] : kTrainingLevels)
        rows.push_back({{"env", env}, {"name", name}});
    training.SetRows(rows);
    training.SetEmptyText(QStringLiteral("No training opponents"));
    rejoinButton.SetText(QStringLiteral("Rejoin"));
    declineRejoinButton.SetText(QStringLiteral("Not now"));
}

void LobbyShell::Wire()
{
    QObject::connect(&openSettings, &UiButton::clicked, [this] {
        settingsPanel.Show();
        owner_.PlayOne("Popupin");
    });
    QObject::connect(&closeSettings, &UiButton::clicked, [this] {
        if (!settingsPanel.Shown())
            return;
        settingsPanel.Hide();
        owner_.PlayOne("Popupout");
    });
    QObject::connect(&musicOn, &UiToggle::toggled, [this](bool on) { PlayMuteMusicEffect(on); });
    QObject::connect(&soundOn, &UiToggle::toggled, [this](bool on) { PlayMuteSoundEffect(on); });
    // The switch reads as the player expects, on while reminders come; the stored flag is the reverse.
    QObject::connect(&reminderOn, &UiToggle::toggled, [this](bool on) { SetNotificationButton(!on); });
    for (int level = 0; level < kQualityLevels; ++level)
        QObject::connect(&quality[static_cast<std::size_t>(level)], &UiToggle::toggled,
                         [this, level](bool on) {
                             if (on)
                                 ChangeQuality(level);
                             else
                                 ShowQuality(); // a chosen level cannot be unchosen, only replaced
                         });
    QObject::connect(&saveUsername, &UiButton::clicked, [this] { SaveUsernameAccount(); });
    QObject::connect(&inputUsername, &UiTextField::submitted, [this] { SaveUsernameAccount(); });
    // The list reports a row index and an action name; the row's env, such as "2" for Normal, is
    // what ButtonTraining needs.
    QObject::connect(&training, &UiList::activated, [this](int index, const QString& action) {
        if (action == "play")
            ButtonTraining(training.Row(index).value("env").toString().toStdString());
    });
    QObject::connect(&rejoinButton, &UiButton::clicked, [this] { RejoinPvpButton(); });
    QObject::connect(&declineRejoinButton, &UiButton::clicked, [this] { DeleteDataRejoinPvp(); });
}

void LobbyShell::Publish(UiRoot& root, std::vector<UiPublication>& into)
{
    const std::pair<const char*, QObject*> named[] = {
        {"settingsPanel", &settingsPanel},
        {"openSettings", &openSettings},
        {"closeSettings", &closeSettings},
        {"musicOn", &musicOn},
        {"soundOn", &soundOn},
        {"reminderOn", &reminderOn},
        {"appVersion", &appVersion},
        {"usernamePanel", &usernamePanel},
        {"usernamePanelAnim", &usernamePanelAnim},
        {"inputUsername", &inputUsername},
        {"saveUsername", &saveUsername},
        {"training", &training},
        {"panelRejoinPvp", &panelRejoinPvp},
        {"rejoinButton", &rejoinButton},
        {"declineRejoinButton", &declineRejoinButton},
        {"transitionOut", &transitionOut},
        {"transitionOutAnim", &transitionOutAnim},
        {"transitionOutLevel", &transitionOutLevel},
    };
    for (const auto& [name, state] : named)
        into.push_back(root.Publish(std::string("lobby.") + name, *state));
    for (int level = 0; level < kQualityLevels; ++level)
        into.push_back(
            root.Publish("lobby.quality." + std::to_string(level), quality[static_cast<std::size_t>(level)]));
}

void LobbyShell::SetTutorial(TutorialManager* tutorial)
{
    // Held through a handle, so ShowTutorialIfDue can ask each time whether the tutorial still
    // exists.
    tutorial_ = GuardOf(tutorial);
}

void LobbyShell::SetQuality(QualityControl* control)
{
    quality_ = GuardOf(control);
}

void LobbyShell::Start()
{
    App& app = owner_.GetApp();
    APIManager* api = owner_.Api();
    // loadIn is used up here: the start that finds it set skips the transition, and later ones
    // play it. With no APIManager the transition plays too.
    if (api && api->loadIn)
        api->loadIn = false; // the first lobby after a sign-in has no transition
    else
        owner_.StartRoutine(TransitionOut());
    GlobalAudio::PlayBGM(app, "Lobby");

    // A missing name can come as an empty string or as the text "null". isInputUsername, set
    // below, is what lets CallbackInputUsername close the prompt later.
    if (api && (api->username.empty() || api->username == "null")) {
        usernamePanel.Show();
        usernamePanelAnim.Restart("in");
        isInputUsername = true;
    }

    // Each switch shows what is true now: on while the music plays, on while effects play.
    const Prefs* prefs = app.Service<Prefs>();
    // While an audio player exists its own mute state counts; the stored flags stand in only
    // without one.
    const bool player = GlobalAudio::audioManager(app) != nullptr;
    const auto stored = [prefs](const IntSetting& key) { return prefs && prefs->GetInt(key) == 1; };
    musicOn.SetOn(!(player ? GlobalAudio::IsMusicMute(app) : stored(SettingsKeys::kMusicMute)));
    soundOn.SetOn(!(player ? GlobalAudio::IsSoundMute(app) : stored(SettingsKeys::kSoundMute)));
    // kNotifOff holds 1 for reminders off, so another value, or no store at all, shows the switch
    // on.
    reminderOn.SetOn(!prefs || prefs->GetInt(SettingsKeys::kNotifOff) != 1);
    ShowQuality();

    appVersion.SetText("Version : " + UiRoot::Version().toStdString());

    if (!usernamePanel.Shown())
        ShowTutorialIfDue();
    CheckRejoinPvP();
    // Clears the marks of an earlier bot match, so the next match does not inherit them;
    // ButtonTraining sets isBotTrain again.
    if (api) {
        api->isBotTrain = false;
        api->isBotPvp = false;
    }
}

Routine LobbyShell::TransitionOut()
{
    const Clock& clock = owner_.GetApp().Time();
    const double start = clock.time;
    transitionOutLevel.SetValue(1);
    transitionOut.Show();
    transitionOutAnim.Restart("out");
    owner_.PlayNew("TransitionOut");
    // Lifts each frame on the lobby's clock, easing in: slow at first, quick at the end.
    co_await WaitUntil{[this, &clock, start] {
        // Halfway, at 0.3 s, done is 0.5 and the darkness 1 - 0.25 = 0.75; at 0.6 s it is 0. The
        // cap at 1 keeps a long last frame from pushing the level below 0.
        const double done = std::min(1.0, (clock.time - start) / kTransitionSeconds);
        transitionOutLevel.SetValue(1 - done * done);
        return done >= 1;
    }};
    transitionOut.Hide();
}

void LobbyShell::ShowTutorialIfDue()
{
    const Prefs* prefs = owner_.GetApp().Service<Prefs>();
    TutorialManager* tutorial = tutorial_.Get();
    // The tutorial is due while the stored value is 0. The value is only read here, so showing the
    // tutorial does not mark it as seen.
    if (tutorial && prefs && prefs->GetInt(SettingsKeys::kTutorialMenuDisplay) == 0)
        tutorial->Show();
}

// on means that music is heard, while the player and the store keep the opposite, muted: true
// unmutes and stores 0, false mutes and stores 1.
void LobbyShell::PlayMuteMusicEffect(bool on)
{
    App& app = owner_.GetApp();
    owner_.PlayOne("ButtonGeneral");
    GlobalAudio::SetBGMMute(app, !on);
    if (Prefs* prefs = app.Service<Prefs>())
        prefs->SetInt(SettingsKeys::kMusicMute, on ? 0 : 1);
    musicOn.SetOn(on);
}

void LobbyShell::PlayMuteSoundEffect(bool on)
{
    App& app = owner_.GetApp();
    // The click is requested before the mute state changes, so it is asked for under the old
    // setting.
    owner_.PlayOne("ButtonGeneral");
    GlobalAudio::SetSoundMute(app, !on);
    if (Prefs* prefs = app.Service<Prefs>())
        prefs->SetInt(SettingsKeys::kSoundMute, on ? 0 : 1);
    soundOn.SetOn(on);
}

// The parameter runs against the switch: true stores 1, reminders off, and turns reminderOn off.
// That is why Wire negates the switch's value.
void LobbyShell::SetNotificationButton(bool on)
{
    App& app = owner_.GetApp();
    owner_.PlayOne("ButtonGeneral");
    if (Prefs* prefs = app.Service<Prefs>())
        prefs->SetInt(SettingsKeys::kNotifOff, on ? 1 : 0);
    reminderOn.SetOn(!on);
}

void LobbyShell::ChangeQuality(int level)
{
    if (QualityControl* control = quality_.Get())
        control->ChangeQuality(level);
    owner_.PlayOne("ButtonSmall");
    // The switches are set from the stored or current level, not from the argument, so a change
    // that was not taken up leaves the old choice lit.
    ShowQuality();
}

void LobbyShell::ShowQuality()
{
    App& app = owner_.GetApp();
    const Prefs* prefs = app.Service<Prefs>();
    // The app's current level stands in when no level is stored. One number is compared with each
    // index, so at most one switch is on; a number outside 0 to 2 turns all of them off.
    const int chosen = prefs ? prefs->GetInt(SettingsKeys::kQuality, app.qualityLevel) : app.qualityLevel;
    for (int level = 0; level < kQualityLevels; ++level)
        quality[static_cast<std::size_t>(level)].SetOn(level == chosen);
}

void LobbyShell::SaveUsernameAccount()
{
    APIManager* api = owner_.Api();
    owner_.PlayNew("Yes");
    if (!api)
        return;
    // Spaces alone are no name either.
    const std::string text = inputUsername.Text().trimmed().toStdString();
    if (text.empty()) {
        api->SetShowInformation("Username cannot be empty");
        return;
    }
    // Only asks for the change. The prompt stays open until CallbackInputUsername runs, so the
    // player can still edit the name and send it again.
    api->UpdateUsername(text);
}

void LobbyShell::CallbackInputUsername()
{
    // The flag makes this act once per prompt; a call with no prompt open neither plays the
    // animation nor starts the tutorial.
    if (!isInputUsername)
        return;
    usernamePanelAnim.Restart("out");
    // The prompt has done its job; the view plays "out" and the panel takes no more input.
    usernamePanel.Hide();
    isInputUsername = false;
    ShowTutorialIfDue();
}

void LobbyShell::ButtonTraining(const std::string& env)
{
    App& app = owner_.GetApp();
    owner_.PlayNew("ButtonGeneral");
    // The training mark and the opponent are set before the host starts, so they are in place for
    // the match it opens.
    if (APIManager* api = owner_.Api()) {
        api->isBotTrain = true;
        api->botTrainEnv = env;
    }
    if (auto* entry = ApplicationEntryPoint::Singleton(app))
        entry->StartHostLocal("TrainingScene");
}

void LobbyShell::RejoinPvpButton()
{
    App& app = owner_.GetApp();
    const Prefs* prefs = app.Service<Prefs>();
    ConnectionManager* connection = owner_.Connection();
    owner_.PlayOne("ButtonGeneral");
    if (!prefs || !connection)
        return;
    const int port = prefs->GetInt(SettingsKeys::kRejoinPort);
    // The range is checked before the cast to 16 bits, which would turn 70000 into 4464. A port
    // that fails the check leaves the offer on screen.
    if (port <= 0 || port > 65535)
        return;
    panelRejoinPvp.Hide();
    connection->StartClient(prefs->GetString(SettingsKeys::kRejoinIp), static_cast<std::uint16_t>(port),
                            prefs->GetString(SettingsKeys::kRejoinPlayerSessionId));
}

void LobbyShell::DeleteDataRejoinPvp()
{
    // Hiding the panel alone would not be enough: CheckRejoinPvP offers the match again as long as
    // the stored port reads non-zero.
    if (Prefs* prefs = owner_.GetApp().Service<Prefs>())
        for (std::string_view key : SettingsKeys::kRejoinKeys)
            prefs->DeleteKey(key);
    panelRejoinPvp.Hide();
    owner_.PlayOne("Close");
}

void LobbyShell::CheckRejoinPvP()
{
    const APIManager* api = owner_.Api();
    const Prefs* prefs = owner_.GetApp().Service<Prefs>();
    // Both sides must agree: the account says a match is running, and this device still holds a
    // port to reach it.
    if (api && prefs && api->isPlayingPvp && prefs->GetInt(SettingsKeys::kRejoinPort) != 0)
        panelRejoinPvp.Show();
}

} // namespace Pellucor
