#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/UiValue.h"
#include "match/hud/HudLayout.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {
class APIManager;
class ConnectionManager;
struct IntSetting;
namespace Game {
struct Player;
class GameManager;
class CueStickManager;
} // namespace Game
} // namespace Pellucor

namespace Pellucor::Hud {

/// The badge index of a rank tier name: "Rookie" 0, "QX" 1, "QX3".."QX7" 2..6, anything else 0.
int RankedTierImage(const std::string& tier);
/// "+ 20", "- 2.5", "0": a gain or loss in the shortest decimal form.
std::string SignedForm(double value);
/// The shortest decimal form of a number ("30", "2.5").
std::string NumberForm(double value);
/// An amount in the form "#,##0.##": thousands grouped, at most two decimals, no trailing zeros.
std::string AmountForm(double value);
/// The picture key of a ball in a ball set: the 8-ball shows picture 7, ball n picture n - 1.
std::string BallPicture(int ballSet, int ball);
/// The emoji's animator state by its index.
std::string EmojiState(int index);

/// One emoji bubble: shown, the animator state it plays and its tweens "in" and "out".
struct EmojiBubble
{
    UiPanel panel{false};
    /// The animator state it plays ("emoji nerd"); the view draws the emoji it names.
    UiLabel animatorState;
    UiTween tween;
    int shows = 0;
};

/// The match HUD's state: the player panels, the shot clock, the centre message, the group labels and
/// ball rows, the emoji and the result screen. The view binds to it; the logic here runs on every peer,
/// the server included (without a view).
class HudManager : public Net::NetworkBehaviour
{
public:
    static HudManager* Instance(App& app);
    static constexpr int kBallSlots = 7;
    /// Seconds of real time a centre message stays.
    static constexpr double kMessageSeconds = 2.5;

    // Panels: panel 1 is this phone's own seat, panel 2 the opponent's (seat 1 and seat 2 on the server).
    UiLabel player1NameText, player2NameText;
    UiPicture Player1Avatar, Player2Avatar;
    UiPicture Player1Rank, Player2Rank;
    UiLabel player1BallTypeText, player2BallTypeText;
    std::array<UiPicture, kBallSlots> player1Balls, player2Balls;
    UiLabel totalEarnText;
    UiPicture cueStickImgs;
    UiLabel player1Timer, player2Timer;
    UiPicture Player1TimerImage, Player2TimerImage;
    UiPanel Player1TimerDark{false}, Player2TimerDark{false};
    /// The active panel's timer text and fill; null until a turn starts.
    UiLabel* TimerText = nullptr;
    UiPicture* TimerImage = nullptr;
    UiLabel messageText{false};
    /// Position 0 on the own side, 1 on the opponent's.
    std::array<EmojiBubble, 2> emoji;
    UiPanel aimingWheel{false};
    UiPanel cueSpinScreen{false};
    UiPanel cueBallIndicator{false};
    UiPanel panelReconnect{false};
    /// The reconnect panel's button.
    UiButton reconnectButton;
    /// Shown while it is this phone's turn (the pocket call's chooser is the player on turn).
    UiPanel localTurn{false};
    /// One row per emoji, {index, state}; the view activates a row with "send".
    UiList emojiPicker;
    UiButton surrenderButton;

    // Settings: each switch holds the stored state; the view flips it.
    UiToggle musicOn, soundOn, vibrating, tapToAim, aimingWheelOn;
    /// 0 slow, 1 normal, 2 fast; the view moves it to the chosen value.
    UiValue cueSensitivity;
    /// On: the power bar on the right, the aiming wheel on the left.
    UiToggle powerBarRight;
    /// On while the top camera shows; the camera button's label follows it.
    UiToggle camTransition;
    UiButton leaveButton;
    /// Only in training: a new practice match.
    UiButton tryAgainButton{false};
    /// In training: the computer opponent's difficulty, 0 easy .. 2 hard.
    UiValue levelDiff{false};
    /// The curtain drawn while the table is left.
    UiPanel transitionInPanel{false};
    /// The tutorial hands, until their first use.
    UiPanel tutorialRotate{false}, tutorialShot{false};
    /// Buttons of the view that only sound: "ButtonGeneral", "ButtonSmall", "Close", "Popupin",
    /// "Popupout", "Rankup".
    UiButton soundGeneral, soundSmall, soundClose, soundPopupIn, soundPopupOut, soundRankup;

    // The result screen.
    UiPanel winnerScreen{false};
    /// Shown with the result screen when this phone's player won.
    UiPanel resultWon{false};
    UiPicture winnerAva, losserAva;
    UiLabel winnerNameText, loserNameText;
    UiLabel maincurrExpPerMax;
    UiPicture mainExpFill;
    UiLabel addExp;
    UiPanel UpTierPanel{false};
    UiPicture rankTierImg;
    UiLabel rewardMatch;
    /// Shown from the reward request until its reply, or until it is known that none will come.
    UiPanel rewardCounting{false};
    UiPanel rewardEffect{false};
    UiPanel shareButton{false};
    UiLabel rewardSS, nameLoserSS;

    /// Seconds gathered toward the next tick of the shot clock (real time).
    float tempTime = 0;
    float maxTimePerShot = 30;
    /// Paused from a strike until the stick is reset for the next shot.
    bool stopTimer = false;
    bool isCueBallPressed = false;
    bool StopTimer() const { return stopTimer; }
    void SetStopTimer(bool stop) { stopTimer = stop; }
    bool IsCueBallPressed() const { return isCueBallPressed; }
    void SetIsCueBallPressed(bool pressed) { isCueBallPressed = pressed; }

    void RestartDisplayTimer(const std::string& currentPlayerId);
    /// Server: the seat on turn's seconds left, at once (a returning client shows them right away).
    void SendShotClock();
    void UpdateMaxTimePerShot(int seconds) { maxTimePerShot = static_cast<float>(seconds); }
    void DisplayPlayers();
    /// The centre message, hidden 2.5 s of real time later.
    void SetMessage(const std::string& text);
    void DisplayBreakShotDetails(const std::string& name) { SetMessage(name + " Breaks!"); }
    /// Server: announced on the clients and the host.
    void DisplayBallGroupTypeDetails(const std::string& name, const std::string& group);
    void DisplayCueBallInHandMessage(const std::string& name) { SetMessage(name + " has cue ball in hand!"); }
    void UpdatePlayer1BallType(const std::string& text) { player1BallTypeText.SetText(text); }
    void UpdatePlayer2BallType(const std::string& text) { player2BallTypeText.SetText(text); }
    /// Both group labels from this peer's seats.
    void RefreshGroupLabels();
    void UpdatePlayer1BallListDisplay();
    void UpdatePlayer2BallListDisplay();
    void EnableAimingWheel(bool enable);
    /// The cue stick's reset: the aiming wheel again on the phone on turn when the setting is on.
    void ResetAimingWheelPosition();
    /// The cue stick's reset: the spin picker back to the centre.
    void ResetCueSpinPosition() { cueSpinReset(); }
    Signal<> cueSpinReset;
    void OnCueSpinClicked() { cueSpinScreen.SetShown(!cueSpinScreen.Shown()); }
    void EnableCueBallIndicator(bool enable) { cueBallIndicator.SetShown(enable); }

    // Button sounds, each one UI sound once.
    void ButtonSound() { PlayUi("ButtonGeneral"); }
    void ButtonSound2() { PlayUi("ButtonSmall"); }
    void CancelSound() { PlayUi("Close"); }
    void ButtonPopupin() { PlayUi("Popupin"); }
    void ButtonPopupout() { PlayUi("Popupout"); }
    void RankupSound() { PlayUi("Rankup"); }

    /// An emoji button on this phone.
    void SendingEmoji(int index);
    /// The surrender button on this phone.
    void OnSurrenderButtonClicked();
    /// The reconnect panel's button: back to the stored match as the stored player session.
    void ReconnectPvpButton();

    // The settings panel; each stores its value and shows it.
    void OnMuteMusicEffect(bool on);
    void OnMuteSoundEffect(bool on);
    void OnCueSensitivitySlowButton(int flag);
    void OnVibratingButton(bool on);
    void OnTapToAimButton(bool on);
    void OnAimingWheelButton(bool on);
    void OnPowerBarLocationButton(bool right);
    void UpdateTextCam(bool isOnTop) { camTransition.SetOn(isOnTop); }
    /// The power bar on its stored side, the tray and the aiming wheel on the other, the wheel pushed out
    /// to the edge when it would stand over the tray. Nothing on a dedicated server.
    void PowerbarLocation();
    /// Where the bar and the wheel stand; the view reports the canvas and the tray into it.
    HudLayout layout;
    int cueSensitivityFlag = 1, vibratingFlag = 1, tapToAimFlag = 0, aimingWheelFlag = 0,
        powerBarLocationFlag = 0;
    /// Leaves the table: in training back to the lobby, otherwise the session ends as the player's
    /// own disconnect (no automatic reconnect, no rejoin offer).
    void OnLeaveGameButtonClicked();
    /// Training only: a new practice match.
    void TryAgainGameButtonClicked();

    // The result screen.
    void DisplayGameOverDetails(const Game::Player& winner);
    void GetRewardClient();
    /// The latest-reward reply: rank points gained and whether the tier name changed.
    void DisplayGameOverReward(float add, bool isNextTier);
    /// The reward request failed: the screen keeps the names, the avatars and the sound, and shows
    /// no points or reward. A reward that did arrive stays.
    void RewardUnavailable();
    /// Raised on a client outside training when the result screen wants the latest reward.
    Signal<> latestRewardRequested;

    Net::Rpc<float, float> SetTimerRpc{
        *this,
        "SetTimerRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, float left, float length) { OnTimer(left, length); }};
    Net::Rpc<QString> SetMessageRpc{
        *this,
        "SetMessageRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, QString text) { SetMessage(text.toStdString()); }};
    /// From a phone; passed on only when the sender owns a seat, and shown only when the id it names is
    /// that seat's.
    Net::Rpc<std::int32_t, QString> SendEmojiRpc{
        *this,
        "SendEmojiRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return SenderHasSeat(sender); }},
        [this](const Net::RpcContext& c, std::int32_t index, QString id) { OnEmoji(c, index, id); }};
    Net::Rpc<QString> ReqSurrenderRpc{
        *this,
        "ReqSurrenderRpc",
        {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone},
        [this](const Net::RpcContext& c, QString id) { OnSurrender(c, id.toStdString()); }};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TickTimer(float unscaledDelta);
    void LoadSettings();
    void WireButtons();
    int Stored(const IntSetting& setting) const;
    void Store(const IntSetting& setting, int value);
    Routine ShutDownNetworkAfter(double seconds);
    void PlayUi(const std::string& sound);
    void OnTimer(float secondsLeft, float turnLength);
    void OnEmoji(const Net::RpcContext& context, std::int32_t index, const QString& id);
    void OnSurrender(const Net::RpcContext& context, const std::string& id);
    bool SenderHasSeat(Net::ClientId sender) const;
    void DrawRow(std::array<UiPicture, kBallSlots>& row, const Game::Player* seat);
    Routine HideMessageAfter(double seconds);
    Routine EmojiRoutine(int side, int index);
    Routine RewardAfter(double seconds);
    Game::GameManager* Match() const;
    bool LocalWon() const;

    std::string winnerId_;
    RoutineId hideRoutine_;
    std::array<RoutineId, 2> emojiRoutines_{};
    std::uint64_t turnSlot_ = 0, messageSlot_ = 0, seatsSlot_ = 0, restoredSlot_ = 0, strikeSlot_ = 0;
    std::uint64_t cameraSlot_ = 0, rotateSlot_ = 0, reconnectSlot_ = 0, resetSlot_ = 0;
    Handle<ConnectionManager> connection_;
    Handle<Game::CueStickManager> stick_;
    void Publish();
    /// Last, so that the state is withdrawn from the view before it goes.
    std::vector<UiPublication> publications_;
};

} // namespace Pellucor::Hud
