/*
 * Runs the match HUD: shot clock, player panels, messages, emoji, result screen and settings.
 * Awake wires the controls and publishes them to the view; Start then loads the stored settings
 * and listens to the cue stick, the connection and GameManager, whose signals drive the redraws.
 * The seats and their balls belong to GameManager: the HUD reads them and writes back just the
 * seat's timer. Emoji and surrender requests are checked against the seat their sender owns before
 * they act. winnerId_ links the result steps: it is set when the match ends and read again when
 * the reward is shown.
 */
#include "match/hud/HudManager.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/Prefs.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/loading/LoadingScene.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/BallSet.h"
#include "match/cue/CueStickManager.h"
#include "match/game/BilliardDataManager.h"
#include "match/game/Equipment.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/rules/PocketCall.h"
#include "match/rules/SeatLookup.h"
#include "online/backend/APIManager.h"

#include <QLocale>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pellucor::Hud {

// The position in the list is the picture number, so the order matters: "QX4" gives 3. An unknown
// tier, "Bot" among them, gets 0, the same picture as "Rookie".
int RankedTierImage(const std::string& tier)
{
    static const char* const kTiers[] = {"Rookie", "QX", "QX3", "QX4", "QX5", "QX6", "QX7"};
    for (int i = 0; i < 7; ++i)
        if (tier == kTiers[i])
            return i;
    return 0;
}

// The narrowing to float comes first: a float 0.1 widened to double would otherwise print as
// 0.10000000149011612.
std::string NumberForm(double value)
{
    // The shortest text that reads back as the same float: points and fees arrive as floats.
    return fmt::format("{}", static_cast<float>(value));
}

// The sign is written apart from the digits, so the amount is passed on as a positive number:
// -12.5 gives "- 12.5". Zero, minus zero and NaN match neither test and give "0".
std::string SignedForm(double value)
{
    if (value > 0)
        return "+ " + NumberForm(value);
    if (value < 0)
        return "- " + NumberForm(-value);
    return "0";
}

// Groups thousands the English way whatever the phone's language, rounds to two decimals and drops
// those that are not needed: 1234.5 goes from "1,234.50" to "1,234.5", and 1200 from "1,200.00" to
// "1,200".
std::string AmountForm(double value)
{
    QString text = QLocale(QLocale::English).toString(value, 'f', 2);
    // Two decimals are written for a finite value, so the loop stops at the point at the latest
    // and cannot eat the zeros of 1,200.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A small loss such as -0.001 rounds to "-0.00" and would be left as "-0" by the trimming.
    if (text == "-0")
        text = "0";
    return text.toStdString();
}

// Numbers 2 to 6 name a set of their own; another number uses "default". Set 3 with ball 4 gives
// "ball/3/4", set 1 with ball 4 gives "ball/default/4".
std::string BallPicture(int ballSet, int ball)
{
    const std::string set = ballSet >= 2 && ballSet <= 6 ? std::to_string(ballSet) : std::string("default");
    const int picture = ball == Game::kEightBallIndex ? 7 : ball;
    return "ball/" + set + "/" + std::to_string(picture);
}

// Index 1 is the first entry, "emoji cry", and 11 the last. Index 0 and anything outside the list
// give "emoji astonished", so an index that arrives over the network cannot read past the array.
std::string EmojiState(int index)
{
    static const char* const kStates[] = {
        "emoji cry", "emoji laughing",  "emoji nerd",       "emoji rage",  "emoji raised", "emoji sleeping",
        "emoji sob", "emoji stuck out", "emoji sunglasses", "emoji sweet", "emoji symbol"};
    if (index >= 1 && index <= 11)
        return kStates[index - 1];
    return "emoji astonished";
}

HudManager* HudManager::Instance(App& app)
{
    return app.Singletons().Get<HudManager>();
}

Game::GameManager* HudManager::Match() const
{
    return Game::GameManager::Instance(GetApp());
}

void HudManager::Awake()
{
    GetApp().Singletons().Set(this);
    cueSensitivity.SetRange(0, 2);
    levelDiff.SetRange(0, 2);
    for (int index = 0; index < 12; ++index)
        emojiPicker.Append({{"index", index}, {"state", QString::fromStdString(EmojiState(index))}});
    WireButtons();
    // HudLayout calls this when a measure changed something, and Place then has to run with the
    // new size; without it the bar and the wheel would keep positions worked out for the old
    // canvas.
    layout.onMeasured = [this] { PowerbarLocation(); };
    Publish();
}

// The controls are fields of the HUD, and a connection ends with its sender, so these lambdas can
// hold this without being disconnected in OnDestroy.
void HudManager::WireButtons()
{
    QObject::connect(&reconnectButton, &UiButton::clicked, [this] { ReconnectPvpButton(); });
    QObject::connect(&surrenderButton, &UiButton::clicked, [this] { OnSurrenderButtonClicked(); });
    QObject::connect(&leaveButton, &UiButton::clicked, [this] { OnLeaveGameButtonClicked(); });
    QObject::connect(&tryAgainButton, &UiButton::clicked, [this] { TryAgainGameButtonClicked(); });
    QObject::connect(&emojiPicker, &UiList::activated, [this](int index, const QString& action) {
        if (action == "send")
            SendingEmoji(index);
    });
    QObject::connect(&musicOn, &UiToggle::toggled, [this](bool on) { OnMuteMusicEffect(on); });
    QObject::connect(&soundOn, &UiToggle::toggled, [this](bool on) { OnMuteSoundEffect(on); });
    QObject::connect(&vibrating, &UiToggle::toggled, [this](bool on) { OnVibratingButton(on); });
    QObject::connect(&tapToAim, &UiToggle::toggled, [this](bool on) { OnTapToAimButton(on); });
    QObject::connect(&aimingWheelOn, &UiToggle::toggled, [this](bool on) { OnAimingWheelButton(on); });
    QObject::connect(&powerBarRight, &UiToggle::toggled, [this](bool on) { OnPowerBarLocationButton(on); });
    // The slider reports a double; it is rounded to the nearest of the steps 0 to 2, so 1.6
    // selects 2.
    QObject::connect(&cueSensitivity, &UiValue::moved, [this](double value) {
        OnCueSensitivitySlowButton(static_cast<int>(std::lround(value)));
    });
    const std::pair<UiButton*, const char*> sounds[] = {
        {&soundGeneral, "ButtonGeneral"}, {&soundSmall, "ButtonSmall"}, {&soundClose, "Close"},
        {&soundPopupIn, "Popupin"},       {&soundPopupOut, "Popupout"}, {&soundRankup, "Rankup"}};
    for (const auto& [button, sound] : sounds)
        QObject::connect(button, &UiButton::clicked, [this, name = std::string(sound)] { PlayUi(name); });
}

// Does nothing without a UiRoot, so the HUD's logic also runs without a view. The view looks
// states up by these texts, so a changed name needs the same change there.
void HudManager::Publish()
{
    auto* root = GetApp().Service<UiRoot>();
    if (!root)
        return;
    const std::pair<std::string, QObject*> named[] = {
        {"player1NameText", &player1NameText},
        {"player2NameText", &player2NameText},
        {"Player1Avatar", &Player1Avatar},
        {"Player2Avatar", &Player2Avatar},
        {"Player1Rank", &Player1Rank},
        {"Player2Rank", &Player2Rank},
        {"player1BallTypeText", &player1BallTypeText},
        {"player2BallTypeText", &player2BallTypeText},
        {"totalEarnText", &totalEarnText},
        {"cueStickImgs", &cueStickImgs},
        {"player1Timer", &player1Timer},
        {"player2Timer", &player2Timer},
        {"Player1TimerImage", &Player1TimerImage},
        {"Player2TimerImage", &Player2TimerImage},
        {"Player1TimerDark", &Player1TimerDark},
        {"Player2TimerDark", &Player2TimerDark},
        {"messageText", &messageText},
        {"aimingWheel", &aimingWheel},
        {"cueSpinScreen", &cueSpinScreen},
        {"cueBallIndicator", &cueBallIndicator},
        {"panelReconnect", &panelReconnect},
        {"winnerScreen", &winnerScreen},
        {"resultWon", &resultWon},
        {"rewardCounting", &rewardCounting},
        {"winnerAva", &winnerAva},
        {"losserAva", &losserAva},
        {"winnerNameText", &winnerNameText},
        {"loserNameText", &loserNameText},
        {"maincurrExpPerMax", &maincurrExpPerMax},
        {"mainExpFill", &mainExpFill},
        {"addExp", &addExp},
        {"UpTierPanel", &UpTierPanel},
        {"rankTierImg", &rankTierImg},
        {"rewardMatch", &rewardMatch},
        {"rewardEffect", &rewardEffect},
        {"shareButton", &shareButton},
        {"rewardSS", &rewardSS},
        {"nameLoserSS", &nameLoserSS},
        {"reconnectButton", &reconnectButton},
        {"localTurn", &localTurn},
        {"emojiPicker", &emojiPicker},
        {"surrenderButton", &surrenderButton},
        {"musicOn", &musicOn},
        {"soundOn", &soundOn},
        {"vibrating", &vibrating},
        {"tapToAim", &tapToAim},
        {"aimingWheelOn", &aimingWheelOn},
        {"cueSensitivity", &cueSensitivity},
        {"powerBarRight", &powerBarRight},
        {"camTransition", &camTransition},
        {"leaveButton", &leaveButton},
        {"tryAgainButton", &tryAgainButton},
        {"transitionInPanel", &transitionInPanel},
        {"levelDiff", &levelDiff},
        {"tutorialRotate", &tutorialRotate},
        {"tutorialShot", &tutorialShot},
        {"soundGeneral", &soundGeneral},
        {"soundSmall", &soundSmall},
        {"soundClose", &soundClose},
        {"soundPopupIn", &soundPopupIn},
        {"soundPopupOut", &soundPopupOut},
        {"soundRankup", &soundRankup},
        {"layout", &layout},
    };
    // The view finds the HUD under "hud.<field>"; rows and bubbles carry their position.
    for (const auto& [name, state] : named)
        publications_.push_back(root->Publish("hud." + name, *state));
    for (std::size_t k = 0; k < kBallSlots; ++k) {
        publications_.push_back(root->Publish("hud.player1Balls." + std::to_string(k), player1Balls[k]));
        publications_.push_back(root->Publish("hud.player2Balls." + std::to_string(k), player2Balls[k]));
    }
    for (std::size_t side = 0; side < emoji.size(); ++side) {
        publications_.push_back(root->Publish("hud.emoji." + std::to_string(side), emoji[side].panel));
        publications_.push_back(
            root->Publish("hud.emoji." + std::to_string(side) + ".tween", emoji[side].tween));
        publications_.push_back(
            root->Publish("hud.emoji." + std::to_string(side) + ".state", emoji[side].animatorState));
    }
}

void HudManager::Start()
{
    LoadSettings();
    if (auto* stick = Game::CueStickManager::Instance(GetApp())) {
        stick_ = GuardOf(stick);
        // A strike freezes this peer's clock through stopTimer and takes the wheel away while the
        // balls roll.
        strikeSlot_ = stick->strikeApplied.Connect([this] {
            stopTimer = true;
            aimingWheel.Hide();
            // The first shot of this phone's own ends the pull-to-shoot hint for good.
            auto* m = Match();
            if (m && m->IsMyTurn() && Stored(SettingsKeys::kTutorialShotHand) == 0) {
                Store(SettingsKeys::kTutorialShotHand, 1);
                tutorialShot.Hide();
            }
        });
        cameraSlot_ = stick->cameraChanged.Connect([this](bool top) { UpdateTextCam(top); });
        resetSlot_ = stick->stickReset.Connect([this] {
            ResetCueSpinPosition();
            ResetAimingWheelPosition();
        });
        rotateSlot_ = stick->rotateTutorialDone.Connect([this] { tutorialRotate.Hide(); });
        // The signal reports changes, so the camera that is active now has to be read once by
        // hand.
        UpdateTextCam(stick->isOnTopCameraActive);
    }
    if (auto* entry = ApplicationEntryPoint::Singleton(GetApp()))
        if (auto* connection = entry->GetConnectionManager()) {
            connection_ = GuardOf(connection);
            reconnectSlot_ = connection->reconnectPanelRequested.Connect([this] { panelReconnect.Show(); });
        }
    auto* gm = Match();
    if (!gm)
        return;
    seatsSlot_ = gm->seatsBuilt.Connect([this] {
        auto* m = Match();
        UpdateMaxTimePerShot(m->maxTimePerShot);
        DisplayPlayers();
        RefreshGroupLabels();
        // There may be no seat on turn yet; the clock display then waits for the first
        // turnChanged.
        if (m->currentPlayer)
            RestartDisplayTimer(m->currentPlayer->id);
        localTurn.SetShown(m->IsMyTurn());
    });
    turnSlot_ = gm->turnChanged.Connect([this](bool mine) {
        auto* m = Match();
        localTurn.SetShown(mine);
        EnableAimingWheel(mine);
        if (m->localCurrentPlayer)
            RestartDisplayTimer(m->localCurrentPlayer->id);
    });
    // Rebuilds from the seats what the returning phone missed. The panel is hidden last, once
    // labels, rows and clock show the restored match.
    restoredSlot_ = gm->seatsRestored.Connect([this] {
        auto* m = Match();
        // A client that dropped out during a shot missed the reset that restarts its clock.
        stopTimer = !Game::GameManager::IsAimingState(m->CurrentGameState());
        if (m->CurrentGameState() == Game::GameState::isGameOver)
            EnableAimingWheel(false);
        UpdateMaxTimePerShot(m->maxTimePerShot);
        RefreshGroupLabels();
        UpdatePlayer1BallListDisplay();
        UpdatePlayer2BallListDisplay();
        if (m->localCurrentPlayer)
            RestartDisplayTimer(m->localCurrentPlayer->id);
        localTurn.SetShown(m->IsMyTurn());
        panelReconnect.Hide();
    });
    messageSlot_ = gm->localMessage.Connect([this](const std::string& text) { SetMessage(text); });
}

// The other objects can be destroyed before the HUD, so each is looked up through its guard or the
// singleton list and skipped when gone. A slot left connected would call into a destroyed HUD.
void HudManager::OnDestroy()
{
    App& app = GetApp();
    app.Singletons().ClearIf(this);
    publications_.clear();
    if (auto* stick = stick_.Get()) {
        stick->strikeApplied.Disconnect(strikeSlot_);
        stick->cameraChanged.Disconnect(cameraSlot_);
        stick->rotateTutorialDone.Disconnect(rotateSlot_);
        stick->stickReset.Disconnect(resetSlot_);
    }
    if (auto* connection = connection_.Get())
        connection->reconnectPanelRequested.Disconnect(reconnectSlot_);
    if (auto* gm = Match()) {
        gm->seatsBuilt.Disconnect(seatsSlot_);
        gm->turnChanged.Disconnect(turnSlot_);
        gm->localMessage.Disconnect(messageSlot_);
        gm->seatsRestored.Disconnect(restoredSlot_);
    }
}

void HudManager::Update()
{
    // Unscaled time, so a changed time scale does not stretch or shorten a turn.
    TickTimer(GetApp().Time().unscaledDeltaTime);
}

// ---------------------------------------------------------------- the shot clock

void HudManager::TickTimer(float unscaledDelta)
{
    // Counts down one second for the seat on turn, on the server and on clients alike. The server
    // sends the value before lowering it: a turn of 30 sends 30 on the first tick and 1 on the
    // thirtieth, which is the tick that times out.
    auto* gm = Match();
    if (!gm || !gm->currentPlayer || !gm->isGameInit.Value())
        return;
    tempTime += unscaledDelta;
    if (stopTimer || tempTime <= 1.0f)
        return;
    const auto state = gm->currentGameState;
    // A rolling shot or a finished match holds the tick, so the first frame after a completion ticks.
    if (state == Game::GameState::isGameOver || state == Game::GameState::isStrikeDone ||
        state == Game::GameState::isItCueballBreakDone)
        return;
    // Reset to 0, not lowered by 1: time keeps gathering during a hold, and after a shot that
    // rolled for six seconds this costs the seat one second, not six.
    tempTime = 0;
    Game::Player& seat = *gm->currentPlayer;
    if (IsServer())
        SetTimerRpc(static_cast<float>(seat.timer), maxTimePerShot);
    const int before = seat.timer;
    seat.timer = std::max(0, seat.timer - 1);
    // True for the step from 1 to 0 alone. A timer that stays at 0 does not time out again, and a
    // client leaves the decision to the server.
    if (before == 1 && IsServer()) {
        if (auto* table = GetApp().Singletons().Get<Game::BoardTable>())
            table->ResetCueStick();
        SetMessageRpc(QString("Time Out!"));
    }
}

// Sends the time left at once, without waiting for the next tick and without using up a second.
void HudManager::SendShotClock()
{
    auto* gm = Match();
    if (IsServer() && gm && gm->currentPlayer)
        SetTimerRpc(static_cast<float>(gm->currentPlayer->timer), maxTimePerShot);
}

void HudManager::OnTimer(float secondsLeft, float turnLength)
{
    // The server's clock is the one that passes the turn; a client's own count follows it.
    if (auto* gm = Match(); gm && gm->currentPlayer && !IsServer())
        gm->currentPlayer->timer = std::max(0, static_cast<int>(std::lround(secondsLeft)));
    // The pair is chosen by RestartDisplayTimer. Before its first call there is nothing to draw
    // on, but a client has already taken over the server's count above.
    if (!TimerText || !TimerImage)
        return;
    TimerText->SetText(NumberForm(secondsLeft));
    // The ring shows the share left: 15 of 30 seconds fills half, and a turn length of 0 empties
    // it instead of dividing by zero.
    TimerImage->SetFillAmount(turnLength > 0 ? secondsLeft / turnLength : 0.0);
}

// Points TimerText and TimerImage at the side on turn, so OnTimer need not know the seat; the
// other side goes back to a full ring and "-". An id other than the local first seat's counts as
// the second seat.
void HudManager::RestartDisplayTimer(const std::string& currentPlayerId)
{
    auto* gm = Match();
    const bool first = gm && gm->localFirstPlayer && gm->localFirstPlayer->id == currentPlayerId;
    Player1TimerDark.SetShown(first);
    Player2TimerDark.SetShown(!first);
    TimerText = first ? &player1Timer : &player2Timer;
    TimerImage = first ? &Player1TimerImage : &Player2TimerImage;
    UiLabel& idleText = first ? player2Timer : player1Timer;
    UiPicture& idleImage = first ? Player2TimerImage : Player1TimerImage;
    idleImage.SetFillAmount(1);
    idleText.SetText("-");
}

// ---------------------------------------------------------------- panels, messages, rows

void HudManager::DisplayPlayers()
{
    App& app = GetApp();
    auto* gm = Match();
    if (!gm || !gm->localFirstPlayer || !gm->localSecondPlayer)
        return;
    const Game::Player& own = *gm->localFirstPlayer;
    const Game::Player& other = *gm->localSecondPlayer;
    player1NameText.SetText(own.name);
    player2NameText.SetText(other.name);
    Player1Avatar.SetSource("avatar/" + std::to_string(own.avatarId));
    Player2Avatar.SetSource("avatar/" + std::to_string(other.avatarId));
    Player1Rank.SetSource("rank/" + std::to_string(RankedTierImage(own.rank)));
    // A computer opponent wears the player's own badge.
    const std::string& otherTier = other.rank == "Bot" ? own.rank : other.rank;
    Player2Rank.SetSource("rank/" + std::to_string(RankedTierImage(otherTier)));
    if (const auto* local = gm->player.Get())
        totalEarnText.SetText(AmountForm(local->TotalEarnings()));
    if (const auto* api = APIManager::instance(app)) {
        // The session's text may name no cue we have: the first stands in.
        bool ok = false;
        const int cue = QString::fromStdString(api->cueEnv).toInt(&ok);
        cueStickImgs.SetSource("cue/" + std::to_string(Game::ItemOrFirst(ok ? cue : 1, Game::kCueCount)));
    }
}

// Joins again with the address, port and player session id kept in the settings. The panel stays
// up here; seatsRestored hides it when the match data is back.
void HudManager::ReconnectPvpButton()
{
    App& app = GetApp();
    const auto* prefs = app.Service<Prefs>();
    auto* entry = ApplicationEntryPoint::Singleton(app);
    auto* connection = entry ? entry->GetConnectionManager() : nullptr;
    if (!prefs || !connection)
        return;
    connection->StartClient(prefs->GetString(SettingsKeys::kRejoinIp),
                            static_cast<std::uint16_t>(prefs->GetInt(SettingsKeys::kRejoinPort)),
                            prefs->GetString(SettingsKeys::kRejoinPlayerSessionId));
}

Routine HudManager::HideMessageAfter(double seconds)
{
    co_await RealSeconds(seconds);
    messageText.Hide();
}

void HudManager::SetMessage(const std::string& text)
{
    messageText.SetText(text);
    messageText.Show();
    // Each message gets its full time: a newer one restarts the hiding.
    StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(HideMessageAfter(kMessageSeconds));
}

// On the server the text goes out by RPC; a client shows it on its own screen alone. A seat named
// Guest with the group "Solid" gives "Guest Balls are Solid".
void HudManager::DisplayBallGroupTypeDetails(const std::string& name, const std::string& group)
{
    const std::string text = name + " Balls are " + group;
    if (IsServer())
        SetMessageRpc(QString::fromStdString(text));
    else
        SetMessage(text);
}

void HudManager::RefreshGroupLabels()
{
    auto* gm = Match();
    if (!gm)
        return;
    if (gm->localFirstPlayer)
        UpdatePlayer1BallType(gm->localFirstPlayer->ballGroupType);
    if (gm->localSecondPlayer)
        UpdatePlayer2BallType(gm->localSecondPlayer->ballGroupType);
}

void HudManager::DrawRow(std::array<UiPicture, kBallSlots>& row, const Game::Player* seat)
{
    auto* gm = Match();
    // Both rows use the ball set of this phone's own seat.
    const int ballSet = gm && gm->localFirstPlayer ? gm->localFirstPlayer->ballEnv : 1;
    // Slots fill from the front: with three balls left, slots 0 to 2 show them and the rest are
    // emptied and made transparent. A null seat clears the whole row.
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (seat && k < seat->remainingBalls.size()) {
            row[k].SetSource(BallPicture(ballSet, seat->remainingBalls[k]));
            row[k].SetOpacity(1);
        } else {
            row[k].Clear();
            row[k].SetOpacity(0);
        }
    }
}

// Follows the local seat order, not firstPlayer, so that the row matches the name panel
// DisplayPlayers fills. Without a match the null seat empties the row.
void HudManager::UpdatePlayer1BallListDisplay()
{
    auto* gm = Match();
    DrawRow(player1Balls, gm ? gm->localFirstPlayer : nullptr);
}

void HudManager::UpdatePlayer2BallListDisplay()
{
    auto* gm = Match();
    DrawRow(player2Balls, gm ? gm->localSecondPlayer : nullptr);
}

// The stored setting has the last word when showing; hiding works whatever it says.
void HudManager::EnableAimingWheel(bool enable)
{
    const auto* prefs = GetApp().Service<Prefs>();
    const int setting =
        prefs ? prefs->GetInt(SettingsKeys::kAimingWheel) : SettingsKeys::kAimingWheel.defaultValue;
    aimingWheel.SetShown(enable && setting != 0);
}

// Can show the wheel but does not hide it: when one of the conditions fails, the wheel stays as
// the last caller left it.
void HudManager::ResetAimingWheelPosition()
{
    const auto* prefs = GetApp().Service<Prefs>();
    const int setting =
        prefs ? prefs->GetInt(SettingsKeys::kAimingWheel) : SettingsKeys::kAimingWheel.defaultValue;
    auto* gm = Match();
    // A finished match keeps it hidden, and so does a pocket call (which shows it again after the choice).
    const auto* call = Game::PocketCall::Instance(GetApp());
    if (setting == 1 && gm && gm->IsMyTurn() && gm->CurrentGameState() != Game::GameState::isGameOver &&
        !(call && call->AwaitingChoice()))
        aimingWheel.Show();
}

void HudManager::PlayUi(const std::string& sound)
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, sound);
}

// ---------------------------------------------------------------- emoji and surrender

bool HudManager::SenderHasSeat(Net::ClientId sender) const
{
    // The server's own id passes without a seat. A client must own one of the two, and before the
    // seats are built no client does.
    if (sender == Net::kServerClientId)
        return true;
    auto* gm = Match();
    if (!gm)
        return false;
    for (const Game::Player* seat : {gm->firstPlayer.get(), gm->secondPlayer.get()})
        if (seat && Game::SenderOwnsSeat(GetApp(), sender, seat->id))
            return true;
    return false;
}

void HudManager::SendingEmoji(int index)
{
    auto* gm = Match();
    const auto* local = gm ? gm->player.Get() : nullptr;
    if (!local)
        return;
    SendEmojiRpc(index, local->Id());
    GameLogger::Log(GetApp(), "Emoji from " + local->Id().toStdString());
}

void HudManager::OnEmoji(const Net::RpcContext& context, std::int32_t index, const QString& id)
{
    App& app = GetApp();
    const std::string seatId = id.toStdString();
    // Only the seat's own phone may speak for it.
    if (context.sender != Net::kServerClientId && !Game::SenderOwnsSeat(app, context.sender, seatId))
        return;
    auto* gm = Match();
    const int side = gm && gm->localFirstPlayer && gm->localFirstPlayer->id == seatId ? 0 : 1;
    // An earlier bubble on the same side is cancelled first. Otherwise an emoji sent 1.5 seconds
    // after another would be closed by the older routine after half a second.
    StopRoutine(emojiRoutines_[static_cast<std::size_t>(side)]);
    emojiRoutines_[static_cast<std::size_t>(side)] = StartRoutine(EmojiRoutine(side, index));
}

Routine HudManager::EmojiRoutine(int side, int index)
{
    EmojiBubble& bubble = emoji[static_cast<std::size_t>(side)];
    bubble.panel.Show();
    bubble.animatorState.SetText(EmojiState(index));
    ++bubble.shows;
    bubble.tween.Restart("in");
    co_await RealSeconds(2);
    bubble.tween.Restart("out");
}

void HudManager::OnSurrenderButtonClicked()
{
    App& app = GetApp();
    auto* gm = Match();
    if (const auto* local = gm ? gm->player.Get() : nullptr)
        ReqSurrenderRpc(local->Id());
    GlobalAudio::PlayOneSound(app, TypeAudio::UI, "ButtonGeneral");
}

// Ends the match in favour of the other seat. Nothing happens before both seats exist or once the
// match is over, so a late or repeated request cannot replace the result.
void HudManager::OnSurrender(const Net::RpcContext& context, const std::string& id)
{
    App& app = GetApp();
    auto* gm = Match();
    auto* board = Game::BoardManager::Instance(app);
    if (!gm || !board || !gm->firstPlayer || !gm->secondPlayer || board->MatchOver())
        return;
    if (id != gm->firstPlayer->id && id != gm->secondPlayer->id)
        return;
    // The id comes from the message, so it has to belong to the sender; otherwise a client naming
    // the other seat would win by that seat's surrender.
    if (!Game::SenderOwnsSeat(app, context.sender, id)) {
        app.Log().Warning("Surrender refused: the sender does not own that seat.");
        return;
    }
    const auto& winner = id == gm->firstPlayer->id ? gm->secondPlayer : gm->firstPlayer;
    board->EndMatch(winner->id);
}

// ---------------------------------------------------------------- the result screen

bool HudManager::LocalWon() const
{
    // Relies on winnerId_, so it is meaningful after DisplayGameOverDetails has run. Without a
    // local player the answer is false.
    auto* gm = Match();
    const auto* local = gm ? gm->player.Get() : nullptr;
    return local && local->Id().toStdString() == winnerId_;
}

void HudManager::DisplayGameOverDetails(const Game::Player& winner)
{
    auto* gm = Match();
    if (!gm || !gm->firstPlayer || !gm->secondPlayer)
        return;
    winnerId_ = winner.id;
    // Compares addresses, not ids: the caller has to pass the seat object that GameManager holds.
    // A copy of the first seat would count as the second, and the first would then appear as its
    // own loser.
    const Game::Player& loser = &winner == gm->firstPlayer.get() ? *gm->secondPlayer : *gm->firstPlayer;
    winnerAva.SetSource("avatar/" + std::to_string(winner.avatarId));
    winnerNameText.SetText(winner.name);
    losserAva.SetSource("avatar/" + std::to_string(loser.avatarId));
    loserNameText.SetText(loser.name);
    StartRoutine(RewardAfter(1.5));
}

Routine HudManager::RewardAfter(double seconds)
{
    co_await Seconds(seconds);
    GetRewardClient();
}

void HudManager::GetRewardClient()
{
    App& app = GetApp();
    const auto* api = APIManager::instance(app);
    const bool training = api && api->isBotTrain;
    // The counting sign goes up before the request, so that a listener answering at once can take
    // it down again through RewardUnavailable or DisplayGameOverReward. Training asks for no
    // reward.
    if (IsClient() && !training) {
        rewardCounting.Show();
        latestRewardRequested();
    }
    winnerScreen.Show();
    GlobalAudio::SetBGMStop(app, true);
    resultWon.SetShown(LocalWon());
    if (IsClient())
        GlobalAudio::PlayOneSound(app, TypeAudio::UI, LocalWon() ? "Win" : "Lose");
}

void HudManager::RewardUnavailable()
{
    rewardCounting.Hide();
}

void HudManager::DisplayGameOverReward(float add, bool isNextTier)
{
    App& app = GetApp();
    rewardCounting.Hide();
    auto* gm = Match();
    if (const auto* api = APIManager::instance(app)) {
        maincurrExpPerMax.SetText(NumberForm(api->currentExp) + "/" + NumberForm(api->maxExp));
        mainExpFill.SetFillAmount(api->maxExp > 0 ? api->currentExp / api->maxExp : 0.0);
        // The new tier is celebrated for a gain alone; points lost with the flag set show no
        // panel.
        if (isNextTier && add > 0) {
            rankTierImg.SetSource("rank/" + std::to_string(RankedTierImage(api->rankedTier)));
            UpTierPanel.Show();
        }
    }
    addExp.SetText(SignedForm(add));
    const auto* local = gm ? gm->player.Get() : nullptr;
    const float fee = local ? local->MatchFee() : 0.0f;
    const bool won = LocalWon();
    // A winner is shown twice the fee and a loser minus the fee: a fee of 5 gives 10 or -5. A free
    // match gives 0 either way, since SignedForm prints minus zero as "0".
    const float reward = won ? 2.0f * fee : -fee;
    rewardMatch.SetText(SignedForm(reward));
    rewardEffect.SetShown(reward > 0);
    if (reward > 0 && gm && gm->localFirstPlayer && gm->localSecondPlayer) {
        shareButton.Show();
        rewardSS.SetText(NumberForm(reward));
        const bool firstWon = gm->localFirstPlayer->id == winnerId_;
        nameLoserSS.SetText(firstWon ? gm->localSecondPlayer->name : gm->localFirstPlayer->name);
    } else {
        shareButton.Hide();
    }
}

// ---------------------------------------------------------------- settings, layout and leaving

int HudManager::Stored(const IntSetting& setting) const
{
    const auto* prefs = GetApp().Service<Prefs>();
    return prefs ? prefs->GetInt(setting) : setting.defaultValue;
}

void HudManager::Store(const IntSetting& setting, int value)
{
    if (auto* prefs = GetApp().Service<Prefs>())
        prefs->SetInt(setting.key, value);
}

void HudManager::LoadSettings()
{
    App& app = GetApp();
    // Every switch shows the stored state: on means the feature is on (music playing, not muted).
    musicOn.SetOn(Stored(SettingsKeys::kMusicMute) == 0);
    soundOn.SetOn(Stored(SettingsKeys::kSoundMute) == 0);
    vibratingFlag = Stored(SettingsKeys::kVibrating);
    // Written back at once, so that the setting is present in the store even before the player
    // touches the switch.
    Store(SettingsKeys::kVibrating, vibratingFlag);
    vibrating.SetOn(vibratingFlag == 1);
    auto* data = Data::BilliardDataManager::Instance(app);
    // The data manager's copy wins over the store here, which is why OnTapToAimButton has to
    // update both.
    tapToAimFlag = data ? data->TapToAimFlag : Stored(SettingsKeys::kTapToAim);
    tapToAim.SetOn(tapToAimFlag == 1);
    auto* stick = Game::CueStickManager::Instance(app);
    aimingWheelFlag = stick ? stick->GetAimingWheelFlag() : Stored(SettingsKeys::kAimingWheel);
    aimingWheelOn.SetOn(aimingWheelFlag == 1);
    // The wheel is the aiming control of this phone's own turn.
    auto* gm = Match();
    aimingWheel.SetShown(aimingWheelFlag == 1 && gm && gm->IsMyTurn());
    powerBarLocationFlag = stick ? stick->GetPowerBarLocationFlag() : Stored(SettingsKeys::kPowerbarLocation);
    powerBarRight.SetOn(powerBarLocationFlag == 1);
    PowerbarLocation();
    // A stored value outside the three steps is pulled to the nearest end, so 7 becomes 2.
    cueSensitivityFlag = std::clamp(Stored(SettingsKeys::kCueSensitivity), 0, 2);
    cueSensitivity.SetValue(cueSensitivityFlag);
    if (stick)
        stick->SetCueSensitivity(cueSensitivityFlag);
    tutorialRotate.SetShown(Stored(SettingsKeys::kTutorialRotateHand) == 0);
    tutorialShot.SetShown(Stored(SettingsKeys::kTutorialShotHand) == 0);
    const auto* api = APIManager::instance(app);
    tryAgainButton.SetShown(api && api->isBotTrain);
    if (api && api->isBotTrain) {
        bool ok = false;
        const int level = QString::fromStdString(api->botTrainEnv).toInt(&ok);
        // Levels count from 1 and the control from 0: "2" selects position 1. A text that is no
        // number selects 0.
        levelDiff.SetValue(ok ? level - 1 : 0);
        levelDiff.Show();
    }
}

// The switch and the store run in opposite senses: on means playing, so on clears the mute and
// stores 0.
void HudManager::OnMuteMusicEffect(bool on)
{
    App& app = GetApp();
    GlobalAudio::SetBGMMute(app, !on);
    Store(SettingsKeys::kMusicMute, on ? 0 : 1);
    musicOn.SetOn(on);
    PlayUi("ButtonGeneral");
}

void HudManager::OnMuteSoundEffect(bool on)
{
    App& app = GetApp();
    GlobalAudio::SetSoundMute(app, !on);
    Store(SettingsKeys::kSoundMute, on ? 0 : 1);
    soundOn.SetOn(on);
    PlayUi("ButtonGeneral");
}

void HudManager::OnVibratingButton(bool on)
{
    vibratingFlag = on ? 1 : 0;
    Store(SettingsKeys::kVibrating, vibratingFlag);
    vibrating.SetOn(on);
    PlayUi("ButtonGeneral");
}

void HudManager::OnTapToAimButton(bool on)
{
    tapToAimFlag = on ? 1 : 0;
    Store(SettingsKeys::kTapToAim, tapToAimFlag);
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->TapToAimFlag = tapToAimFlag;
    tapToAim.SetOn(on);
    PlayUi("ButtonGeneral");
}

void HudManager::OnAimingWheelButton(bool on)
{
    aimingWheelFlag = on ? 1 : 0;
    // EnableAimingWheel and ResetAimingWheelPosition read the stored setting, not aimingWheelFlag,
    // so without this line the next turn would use the old choice.
    Store(SettingsKeys::kAimingWheel, aimingWheelFlag);
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->AimingWheelFlag = aimingWheelFlag;
    aimingWheelOn.SetOn(on);
    // On this phone's turn the wheel follows at once; a rolling shot keeps it hidden until the reset.
    auto* gm = Match();
    if (gm && gm->IsMyTurn() && !stopTimer)
        aimingWheel.SetShown(on);
    PlayUi("ButtonGeneral");
}

void HudManager::OnCueSensitivitySlowButton(int flag)
{
    // An unknown step is ignored, whereas LoadSettings clamps: a call outside 0 to 2 leaves
    // everything as it was.
    if (flag < 0 || flag > 2)
        return;
    cueSensitivityFlag = flag;
    Store(SettingsKeys::kCueSensitivity, flag);
    cueSensitivity.SetValue(flag);
    if (auto* stick = Game::CueStickManager::Instance(GetApp()))
        stick->SetCueSensitivity(flag);
}

void HudManager::OnPowerBarLocationButton(bool right)
{
    powerBarLocationFlag = right ? 1 : 0;
    Store(SettingsKeys::kPowerbarLocation, powerBarLocationFlag);
    powerBarRight.SetOn(right);
    PowerbarLocation();
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->PowerBarLocationFlag = powerBarLocationFlag;
    PlayUi("ButtonGeneral");
}

void HudManager::PowerbarLocation()
{
    App& app = GetApp();
    if (app.IsDedicatedServerBuild())
        return;
    const bool right = powerBarLocationFlag == 1;
    // The tray goes to the wheel's side, the end of the table away from the bar.
    if (auto* table = app.Singletons().Get<Game::BoardTable>()) {
        const float trayX = table->Tray().end.x;
        // Mirrors when the tray stands on the bar's side, the right being positive x: with the bar
        // on the right, a tray at 1.5 moves over and one at -1.5 stays. A repeated call therefore
        // leaves the tray alone, which matters because each changed measure leads here.
        if ((right && trayX > 0) || (!right && trayX < 0)) {
            table->MirrorTray();
            if (auto* board = Game::BoardManager::Instance(app))
                board->changePottedBallsPosition(table->Tray().end.x);
        }
    }
    // Place works from the last measured canvas: on a width of 1280 the bar's centre stands 640 -
    // 72 = 568 from the middle and the wheel at 568 on the other side. A tray reaching to 540
    // pushes the wheel out to 600, since 640 - 72 - 32 = 536 is less than 540 + 8.
    layout.Place(right);
}

// The transition panel is shown first, then one of three ways out is taken: training stops its
// local host and loads the lobby, an offline client loads the lobby itself, and a connected one
// asks the connection to shut down.
void HudManager::OnLeaveGameButtonClicked()
{
    App& app = GetApp();
    transitionInPanel.Show();
    PlayUi("TransitionIn");
    auto* api = APIManager::instance(app);
    auto* entry = ApplicationEntryPoint::Singleton(app);
    if (api && api->isBotTrain) {
        if (entry)
            entry->StopHostLocal();
        if (auto* loading = LoadingScene::instance(app))
            loading->LoadScene("LobbyMenu");
    } else {
        auto* connection = entry ? entry->GetConnectionManager() : nullptr;
        // With the server already gone (the reconnect panel) no disconnect will take the player to the
        // lobby: go there directly.
        if (connection && &connection->CurrentState() == &connection->Offline()) {
            if (auto* loading = LoadingScene::instance(app))
                loading->LoadScene("LobbyMenu");
        } else if (connection) {
            connection->RequestShutdown();
        }
        if (api)
            api->isPlayingPvp = false;
    }
    // Runs after each of the ways out; the listening check in the routine skips the shutdown when
    // the network has already stopped by then.
    StartRoutine(ShutDownNetworkAfter(0.7));
}

Routine HudManager::ShutDownNetworkAfter(double seconds)
{
    co_await Seconds(seconds);
    if (auto* network = GetApp().Service<Net::NetworkManager>(); network && network->IsListening())
        network->Shutdown();
}

void HudManager::TryAgainGameButtonClicked()
{
    App& app = GetApp();
    const auto* api = APIManager::instance(app);
    if (!api || !api->isBotTrain)
        return;
    auto* entry = ApplicationEntryPoint::Singleton(app);
    if (!entry)
        return;
    // Training alone gets this far. The running local host is stopped before a new one starts in
    // TrainingScene.
    entry->StopHostLocal();
    transitionInPanel.Show();
    PlayUi("TransitionIn");
    entry->StartHostLocal("TrainingScene");
}

} // namespace Pellucor::Hud
