#pragma once

#include "engine/runtime/NewsLinks.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPicture.h"
#include "engine/ui/UiPublication.h"
#include "online/backend/JsonNode.h"
#include "online/cloud/GameLiftTypes.h"

#include <QJsonValue>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class FlexMatchManager;
class UILobbyManager;
class UiRoot;

/// The ranked search panel: from a fee button to the game server's address. It asks whether the fee
/// may start, shows both cards, counts down, asks whether bots are on, measures the round trip and
/// searches (or places a bot match), shows the search time, fills the opponent's card and hands the
/// address to the connection manager 2.5 s later.
///
/// Every search has its own number. A reply, probe, placement or poll that belongs to an earlier
/// search, or arrives after a cancel, starts nothing: a cancelled search never becomes a paid match.
///
/// Publishes, under "lobby.": fees (rows {type, label, prize}; "play"), matchmakingPanel, countdownMatch,
/// timerMatch, nameEnemyMatch, closeMatchBtn, randAvatar (the shuffling picture's state, "Idle" or
/// "RandEnemy"), avatar1, username1, rank1, rank1_name, avatar2, avatar2Random, username2, rank2,
/// rank2_name, matchFee1, matchFee2, totalReward, searchSpinner, leaveFoundMatch (the way out of a
/// found match that never connects).
class RankedSearch
{
public:
    /// The entry fees offered, whole numbers, as the match types sent.
    static constexpr const char* kFees[] = {"1", "2", "5", "10"};
    /// Scaled seconds between a found match and the connection.
    static constexpr double kConnectDelay = 2.5;
    /// Scaled seconds a found match may wait for its opponent or its connection before the player is
    /// offered a way out.
    static constexpr double kNeverConnectsSeconds = 12;
    static constexpr int kProbeTimeoutMs = 200;

    explicit RankedSearch(UILobbyManager& owner);

    UiList fees;
    UiPanel matchmakingPanel{false};
    UiLabel countdownMatch{false};
    UiLabel timerMatch{false};
    UiPanel nameEnemyMatch{false};
    UiButton closeMatchBtn;
    UiLabel randAvatar;
    UiPicture avatar1, rank1;
    UiLabel username1, rank1_name;
    UiPicture avatar2, rank2;
    UiPanel avatar2Random;
    UiLabel username2, rank2_name;
    UiLabel matchFee1, matchFee2, totalReward;
    UiPanel searchSpinner{false};
    UiButton leaveFoundMatch{false};

    bool cancelMatch = false;
    bool matchFound = false;

    void ButtonPVPModeType(const std::string& type);
    void ShowPvPPanel(double fee, double prize);
    void CloseMatchPvP();
    void FindMatchmaker();
    void CheckEnemyBot(bool on);
    /// The bot status this search asked for was refused or never came: the search ends, under what
    /// the session has shown of the reason.
    void BotStatusFailed();
    void UpdateTimer(int seconds);
    void OnMatchSearchCompleted(const std::optional<GameSessionConnectionInfo>& info);
    void GenerateBotPvP();
    void OnGetDataPlayer(const QJsonValue& team);
    void PvPMatchFound(const JsonNode& opponent, bool isBot);
    void AvatarEnemyPvP(const std::string& env);
    /// Waits until the opponent is shown, then 2.5 s, then connects.
    void StartPvP(const std::string& address, std::uint16_t port, const std::string& playerSessionId);
    /// The same for a private room's match, whose opponent is known: it is a connection of its own,
    /// whatever became of an earlier search.
    void StartRoomPvP(const std::string& address, std::uint16_t port, const std::string& playerSessionId);
    /// The player's card from the session (also shown on the ranked mode's face).
    void FillOwnCard();
    /// The player leaves a search or a found match that never connected: everything stops.
    void LeaveSearch();
    /// A connection that the connection layer gave up on: the panel closes with a message.
    void ConnectionFailed();

    /// Whether the match shown is waiting for, or making, its connection.
    bool Connecting() const { return connecting_; }
    int SearchNumber() const { return search_; }
    /// True while `search` is the current one and was not cancelled.
    bool Live(int search) const { return search == search_ && !cancelMatch; }

    void Wire();
    void Publish(UiRoot& root, std::vector<UiPublication>& into);

private:
    Routine CountdownTimerPvP(int search);
    Routine ProbeAndSearch(int search);
    Routine StartPvPRoutine(int search, std::string address, std::uint16_t port, std::string playerSessionId);
    void WatchPlacing(FlexMatchManager& flex);

    UILobbyManager& owner_;
    int search_ = 0;
    /// The bot status is asked for this search; only its reply counts.
    int awaitingBotStatus_ = 0;
    /// A bot placement was fulfilled for this search; only its profile counts.
    int awaitingBotProfile_ = 0;
    bool connecting_ = false;
    /// The connection manager was asked to connect for the search shown.
    bool clientStarted_ = false;
    RoutineId Countdown;
    RoutineId probe_, startPvp_;
    NewsLinks placing_;
};

} // namespace Pellucor
