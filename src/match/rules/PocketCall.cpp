/*
 * Runs the 8-ball pocket call as a small state machine that each peer keeps for itself: no call, a
 * call awaiting its choice, or a choice made. The server broadcasts the start and the cancel,
 * while a choice travels from a button through SelectPocket8Ball to an RPC and takes effect in
 * OnChoice. A returning client gets the current state replayed through the same handlers. The
 * buttons hold no state of the call and follow it by polling.
 */
#include "match/rules/PocketCall.h"

#include "engine/device/Prefs.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/device/VibrationManager.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallSet.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/rules/SeatLookup.h"

namespace Pellucor::Game {
namespace {
int Setting(App& app, const IntSetting& setting)
{
    const auto* prefs = app.Service<Prefs>();
    return prefs ? prefs->GetInt(setting) : setting.defaultValue;
}
} // namespace

PocketCall* PocketCall::Instance(App& app)
{
    return app.Singletons().Get<PocketCall>();
}

void PocketCall::Awake()
{
    GetApp().Singletons().Set(this);
    // Hidden before they are published, so the view does not start with markers on pockets nobody
    // called.
    for (auto& marker : SelectedPocket8Ball)
        marker.Hide();
    if (auto* root = GetApp().Service<UiRoot>()) {
        publications_.push_back(root->Publish("pocketCall.ChoosePocket8Ball", ChoosePocket8Ball));
        for (std::size_t i = 0; i < SelectedPocket8Ball.size(); ++i)
            publications_.push_back(
                root->Publish("pocketCall.SelectedPocket8Ball." + std::to_string(i), SelectedPocket8Ball[i]));
    }
}

void PocketCall::OnDestroy()
{
    publications_.clear();
    GetApp().Singletons().ClearIf(this);
}

Player* PocketCall::Chooser() const
{
    auto* gm = GameManager::Instance(GetApp());
    if (!gm || p_selectPocket.empty())
        return nullptr;
    // The stored id outlives a cancelled call, so a seat returned here does not prove that a call
    // is running.
    for (Player* seat : {gm->firstPlayer.get(), gm->secondPlayer.get()})
        if (seat && seat->id == p_selectPocket)
            return seat;
    return nullptr;
}

bool PocketCall::LocalChooses() const
{
    if (!AwaitingChoice() || MatchOver())
        return false;
    const auto* gm = GameManager::Instance(GetApp());
    const auto* local = gm ? gm->player.Get() : nullptr;
    return local && local->Id().toStdString() == p_selectPocket;
}

void PocketCall::CheckSelectPocketLastBall()
{
    if (!IsServer())
        return;
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    const auto* board = BoardManager::Instance(app);
    if (!gm || (board && board->MatchOver()) || gm->currentGameState == GameState::isGameOver)
        return;
    const Player* seat = gm->currentPlayer;
    // The eight must be the only ball left. If a call is already running it is sent again, and
    // OnCallStart then clears the earlier choice, so each such check asks for a new pocket.
    if (seat && seat->remainingBalls.size() == 1 && seat->remainingBalls.front() == kEightBallIndex)
        SendSelectPocketRpc(QString::fromStdString(seat->id));
    else if (selectPocket8Ball)
        SendDisablePocket8BallRpc();
}

bool PocketCall::MatchOver() const
{
    const auto* gm = GameManager::Instance(GetApp());
    // Without a game manager the match counts as over, which makes choices be refused.
    return !gm || gm->currentGameState == GameState::isGameOver;
}

void PocketCall::SelectPocket8Ball(int index)
{
    if (index < 0 || index >= kPocketCount || !selectPocket8Ball || choosedPocket8Ball || MatchOver())
        return;
    auto* gm = GameManager::Instance(GetApp());
    const auto* local = gm ? gm->player.Get() : nullptr;
    // Stops a local player who is not the chooser, except on the host. A peer with no local player
    // passes, and MaySendChoice still judges the sender.
    if (local && local->Id().toStdString() != p_selectPocket && !IsHost())
        return;
    SelectPocket8BallRpc(index);
}

bool PocketCall::MaySendChoice(Net::ClientId sender) const
{
    return sender == Net::kServerClientId || SenderOwnsSeat(GetApp(), sender, p_selectPocket);
}

void PocketCall::HideMarkers()
{
    for (auto& marker : SelectedPocket8Ball)
        marker.Hide();
}

void PocketCall::OnCallStart(const std::string& id)
{
    App& app = GetApp();
    auto* gm = GameManager::Instance(app);
    if (!gm || !gm->firstPlayer || !gm->secondPlayer || gm->currentGameState == GameState::isGameOver)
        return;
    HideMarkers();
    choosedPocket8Ball = false;
    // Any id other than the first player's selects the second seat, so the stored id is taken from
    // the seat and not from the argument.
    const Player& seat = id == gm->firstPlayer->id ? *gm->firstPlayer : *gm->secondPlayer;
    p_selectPocket = seat.id;
    GameLogger::Log(app, "Select Pocket " + seat.name);
    selectPocket8Ball = true;
    auto* table = app.Singletons().Get<BoardTable>();
    // Touch and cue go off on every peer, not just the chooser's, because no strike may be played
    // until the choice is made.
    if (table) {
        table->ShowTouchLayer(false);
        table->EnableCue(false);
    }
    ChoosePocket8Ball.Show();
    auto* hud = Hud::HudManager::Instance(app);
    if (hud) {
        hud->EnableAimingWheel(false);
        hud->SetMessage(seat.name + " Choose a Pocket, Pot 8 ball");
    }
    // The vibration and the camera change below are only for the player on turn.
    if (!gm->IsMyTurn())
        return;
    if (Setting(app, SettingsKeys::kVibrating) == 1)
        VibrationManager::VibrateLong(app);
    if (table && !table->TopCameraActive()) {
        // Remembers that the call moved the camera, so that OnChoice moves it back only in that
        // case.
        isCam3D = true;
        table->CameraTransition();
    }
}

void PocketCall::OnCallCancel()
{
    selectPocket8Ball = false;
    choosedPocket8Ball = false;
    ChoosePocket8Ball.Hide();
    HideMarkers();
}

void PocketCall::OnChoice(std::int32_t index)
{
    // Out of range, repeated, with no call running, or after the end (a surrender during the call):
    // dropped without a message. A late choice would bring the controls back over the result.
    if (index < 0 || index >= kPocketCount || !selectPocket8Ball || choosedPocket8Ball || MatchOver())
        return;
    App& app = GetApp();
    selectedPocketIndex = index;
    choosedPocket8Ball = true;
    auto* table = app.Singletons().Get<BoardTable>();
    if (table)
        table->EnableCue(true);
    ChoosePocket8Ball.Hide();
    SelectedPocket8Ball[static_cast<std::size_t>(index)].Show();
    auto* gm = GameManager::Instance(app);
    // The cue has come back on every peer; the touch layer, the aiming wheel and the camera return
    // only for the player on turn, and the wheel only if the setting is 1.
    if (!gm || !gm->IsMyTurn())
        return;
    if (table)
        table->ShowTouchLayer(true);
    if (auto* hud = Hud::HudManager::Instance(app); hud && Setting(app, SettingsKeys::kAimingWheel) == 1)
        hud->EnableAimingWheel(true);
    // A player who has already left the top view during the call is not moved again.
    if (table && isCam3D && table->TopCameraActive()) {
        isCam3D = false;
        table->CameraTransition();
    }
}

void PocketCall::ResumeFor(Net::ClientId client)
{
    if (!IsServer())
        return;
    // The two values encode three states: no call sends an empty id and -1, a waiting call sends
    // the id and -1, and a call with pocket 3 chosen sends the id and 3.
    const QString chooser = selectPocket8Ball ? QString::fromStdString(p_selectPocket) : QString();
    ResumeCallRpc.SendTo({client}, chooser,
                         selectPocket8Ball && choosedPocket8Ball ? selectedPocketIndex : -1);
}

void PocketCall::OnResume(const std::string& id, std::int32_t pocket)
{
    // The server already holds the call, and replaying the start here would reset its choice.
    if (IsServer())
        return;
    if (id.empty()) {
        OnCallCancel();
        return;
    }
    // The same steps as the live call, so the chooser's panel, camera and controls come back alike.
    OnCallStart(id);
    // This must follow OnCallStart, since OnChoice drops an index while no call is running.
    if (pocket >= 0)
        OnChoice(pocket);
}

void SelectPocket::Awake()
{
    auto* root = GetApp().Service<UiRoot>();
    for (std::size_t i = 0; i < pocketButtons.size(); ++i) {
        UiButton& button = pocketButtons[i];
        button.Hide();
        // The number is captured by value, so each button keeps its own pocket after the loop has
        // moved on.
        QObject::connect(&button, &UiButton::clicked,
                         [this, number = static_cast<int>(i)] { SelectPocketButton(number); });
        if (root)
            publications_.push_back(root->Publish("pocketCall.pocketButtons." + std::to_string(i), button));
    }
}

void SelectPocket::Update()
{
    // Follows the call every frame, so a call resumed after a rejoin brings its buttons back too.
    const auto* call = PocketCall::Instance(GetApp());
    const bool mine = call && call->LocalChooses();
    for (auto& button : pocketButtons)
        button.SetShown(mine);
}

void SelectPocket::OnDestroy()
{
    publications_.clear();
}

void SelectPocket::SelectPocketButton(int pocketNumber)
{
    App& app = GetApp();
    if (auto* call = PocketCall::Instance(app))
        call->SelectPocket8Ball(pocketNumber);
    // Logged even when SelectPocket8Ball drops the press, so this entry does not prove that a
    // pocket was called.
    GameLogger::Log(app, "Selected Pocket: " + std::to_string(pocketNumber));
}

} // namespace Pellucor::Game
