#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "match/game/GameState.h"
#include "match/rules/BoardTable.h"
#include "match/rules/ShotRules.h"
#include "match/rules/TableRest.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor::Game {

class MatchPhysics;
struct Player;

/// The board of a match: what dropped where, the first contact, the server's decision when the table
/// rests, groups and the balls each seat still has to pot, the tray and the turn markers. Every peer
/// records the balls that drop into its pockets; the server alone decides, and at every completion
/// each client takes the server's resting table as its own.
class BoardManager : public Net::NetworkBehaviour
{
public:
    static BoardManager* Instance(App& app);
    static constexpr int kMarkerCount = 14;

    /// The solids and stripes still on the table, in index order.
    std::vector<int> solidBallList, stripeBallList;
    /// The object balls (8-ball included) that dropped in the current shot, in the order they dropped.
    std::vector<int> currentlyPottedBalls;
    /// Every potted object ball but the 8-ball, for the whole match, in tray order.
    std::vector<int> pottedBalls;
    /// The object balls out of play, as the server last decided.
    BallBits potted;
    std::optional<int> firstHitBall;
    int hitBallsCount = 0;
    bool cueBallPotted = false;
    bool playerGroupBallPotted = false;
    int indexPocketed8Ball = -1;
    /// Balls sent to the tray so far.
    int pottedBallcounter = 0;

    struct TurnMarker
    {
        bool shown = false;
        glm::vec3 position{0.0f};
    };
    /// The markers on the balls the seat on turn must pot, used in order.
    std::array<TurnMarker, kMarkerCount> ballsEffect{};

    /// Every peer: a ball dropped into pocket `pocketIndex` (ball 0..14, or the cue ball 15).
    void PocketedBallDetails(int ball, int pocketIndex);
    /// Server: the cue ball started touching object ball `ball`.
    void AddHitBallsCount(int ball);
    /// Server: whether the first contact was legal for the seat on turn; forgets the contacts.
    bool CheckHitGameRules();
    /// Server, after the break: turn and ball in hand; an 8-ball that dropped goes back on its spot.
    void CheckBreakShotRules();
    /// Server, after any other shot that did not end the match: turn, ball in hand, groups and lists.
    void CheckGameRules();
    /// Server: whether the shot ended the match; the winner is then `GameManager::winner`.
    bool CheckForGameOver();
    /// Every peer: a potted ball stops and hides where it dropped.
    void UpdatePottedBallInTray(int ball);
    void UpdatePottedBallInTrayForBreakShot(int ball);
    /// Server: the table came to rest in a rolling state; runs the turn completion once.
    void StartTurnCompletion(GameState triggeringState);
    bool IsProcessingTurnCompletion() const { return processing_; }
    void ShowTurnEffectBall();
    void TurnOffEffectBall();
    void SetRemainingBallsKinematic(bool kinematic);
    /// Every phone, when the power bar changes side: the tray's balls move to world x `x`.
    void changePottedBallsPosition(float x);
    /// Server: ends the match, once, announcing the winner everywhere. False when it had already ended.
    bool EndMatch(const std::string& winnerId);
    bool MatchOver() const { return matchEnded_; }
    /// The seat as the rules see it, from this peer's lists.
    Shooter ShooterOf(const Player& seat) const;
    /// The tray place of the `slot`th potted ball.
    glm::vec3 TraySpot(int slot) const;
    /// What the server sends at a completion: every ball's resting pose or tray place.
    TableRest CaptureRest() const;

    Net::Rpc<> OnTurnCompletionRpc{*this,
                                   "OnTurnCompletionRpc",
                                   {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
                                   [this](const Net::RpcContext&) { OnTurnCompletion(); }};
    Net::Rpc<QString> OnDisplayGameOverRpc{
        *this,
        "OnDisplayGameOverRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, QString winner) { OnDisplayGameOver(winner.toStdString()); }};
    Net::Rpc<bool, QString, QString> SetBallTypeForPlayersRpc{
        *this,
        "SetBallTypeForPlayersRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, bool first, QString a, QString b) { OnBallTypes(first, a, b); }};
    Net::Rpc<std::int32_t> RemoveSolidBallListRpc{
        *this,
        "RemoveSolidBallListRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, std::int32_t i) { RemoveAt(solidBallList, i); }};
    Net::Rpc<std::int32_t> RemoveStripeBallListRpc{
        *this,
        "RemoveStripeBallListRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, std::int32_t i) { RemoveAt(stripeBallList, i); }};
    Net::Rpc<bool, std::int32_t> UpdateRemainingBallRpc{
        *this,
        "UpdateRemainingBallRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, bool first, std::int32_t i) { OnUpdateRemaining(first, i); }};
    /// Sent to every client just before `OnTurnCompletionRpc` (and before the game over of a shot), and
    /// to a returning client alone when it rejoins between shots: the server's resting table, which no
    /// other call carries. A client whose own simulation potted another ball, that lost the last
    /// ball-state batch, or that comes back into a fresh scene becomes equal to the server here.
    Net::Rpc<TableRest> RestingTableRpc{*this,
                                        "RestingTableRpc",
                                        {Net::To::Group, Net::Delivery::Reliable, Net::From::Server},
                                        [this](const Net::RpcContext&, TableRest t) { ApplyRest(t); }};

    /// A rejoining client's board: both group words and both seats' remaining balls, by networked id.
    Net::Rpc<QString, bool, QString, QString, std::optional<std::vector<Net::ObjectRef>>,
             std::optional<std::vector<Net::ObjectRef>>>
        UpdateRemainingBallsRpc{
            *this,
            "UpdateRemainingBallsRpc",
            {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
            [this](const Net::RpcContext&, QString id, bool first, QString a, QString b,
                   std::optional<std::vector<Net::ObjectRef>> ra,
                   std::optional<std::vector<Net::ObjectRef>> rb) {
                StartRoutine(WaitUpdateRemainingBalls(id.toStdString(), first, a.toStdString(),
                                                      b.toStdString(), ConvertNetworkRefsToGameObjects(ra),
                                                      ConvertNetworkRefsToGameObjects(rb)));
            }};
    /// Server: sends a rejoining player the board's groups and lists.
    void SendBoardData(const std::string& id);
    /// Server: everything of the running match that a returning client cannot have kept: the board
    /// when it asked for it, the resting table with the tray, the shot clock, the pocket call and the
    /// result of an ended match.
    void RestoreRejoinedClient(Net::ClientId client, const std::string& id, bool board);
    /// The balls of the references that resolve, in order.
    std::vector<int>
    ConvertNetworkRefsToGameObjects(const std::optional<std::vector<Net::ObjectRef>>& refs) const;

    /// Rebuilds both group lists and both seats' lists from the groups and `potted`, and redraws the rows.
    void RefreshLists();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine ProcessTurnCompletionRoutine(GameState triggeringState);
    Routine SetBallPositionInTray(std::vector<int> balls);
    Routine CueResetRoutine();
    Routine WaitUpdateRemainingBalls(std::string id, bool isFirstPlayer, std::string ballType1,
                                     std::string ballType2, std::vector<int> first, std::vector<int> second);
    void FinishCompletion();
    /// Server: the resting table to every connected client.
    void SendRest();
    void OnTurnCompletion();
    void OnDisplayGameOver(const std::string& winnerId);
    void OnCueBallInHand();
    void OnBallTypes(bool seatOnTurnIsFirst, const QString& first, const QString& second);
    void OnUpdateRemaining(bool firstSeat, std::int32_t index);
    void RemoveAt(std::vector<int>& list, std::int32_t index);
    void ApplyRest(const TableRest& rest);
    void UpdateBallTypeForPlayers(std::optional<Group> groupForSeatOnTurn);
    void UpdateRemainingBallListForPlayers(int ball);
    Verdict JudgeShot(bool isBreak) const;
    /// The turn, the ball in hand and the console word of a decided shot; the contacts are forgotten.
    void ApplyTurn(const Verdict& verdict);
    void CheckShotClock();
    void RedrawRows();
    BoardTable* Table() const;

    bool processing_ = false;
    bool matchEnded_ = false;
    bool gameOverShown_ = false;
    /// Server: the winner announced by `EndMatch`, for a client that returns after the end.
    std::string winnerId_;
    Handle<MatchPhysics> physics_;
    std::uint64_t pocketSlot_ = 0, hitSlot_ = 0, restSlot_ = 0, turnSlot_ = 0, seatsSlot_ = 0, staleSlot_ = 0,
                  boardSlot_ = 0, restoredSlot_ = 0, handSlot_ = 0, markersSlot_ = 0;
};

} // namespace Pellucor::Game
