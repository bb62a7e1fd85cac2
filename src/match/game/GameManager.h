#pragma once

#include "connection/MatchAuthority.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Signal.h"
#include "match/game/GameState.h"
#include "match/game/Player.h"
#include "match/game/PlayerData.h"

#include <QJsonObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor::Network {
class PlayerNetwork;
}

namespace Pellucor::Game {

/// One difficulty of the computer opponent: the key a bot profile's "difficulty" or the training
/// environment names, and the networked prefab that makes its seat.
struct BotTemplate
{
    std::string botEnv;
    std::string prefab;
};

/// The spine of a match: fills the two seats, starts the match on every peer, keeps whose turn it
/// is, and ends a match that nobody can finish. One per match scene.
class GameManager : public Net::NetworkBehaviour, public MatchAuthority
{
public:
    static GameManager* Instance(App& app);

    GameState currentGameState = GameState::isGameOn;
    GameState CurrentGameState() const { return currentGameState; }

    std::unique_ptr<Player> firstPlayer, secondPlayer;
    /// The seat on turn: `firstPlayer`, `secondPlayer` or none.
    Player* currentPlayer = nullptr;
    Player* CurrentPlayer() const { return currentPlayer; }
    Player* winner = nullptr;
    /// The seats as this phone shows them: the local player's seat first on a pure client.
    Player* localFirstPlayer = nullptr;
    Player* localSecondPlayer = nullptr;
    Player* localCurrentPlayer = nullptr;
    int maxTimePerShot = 30;
    /// Server: the joined player objects, at most two, in the order of joining.
    std::vector<Handle<Network::PlayerNetwork>> players;
    /// Server: their seat records, same order.
    std::vector<Network::PlayerData> playerData;
    /// The local player's object (clients and the training host).
    Handle<Network::PlayerNetwork> player;
    Net::NetworkVariable<bool> isGameInit{*this, false};
    /// The computer opponent's difficulties, one template each (scene data).
    std::vector<BotTemplate> listBot;
    /// The program's flag that its game session was placed as a bot match.
    static constexpr const char* kBotMatchFlag = "--bot-match";
    /// Server: the game session was placed as a bot match (the services start the server with
    /// `kBotMatchFlag`). Only then may a phone ask for a bot seat: in a ranked or room match the
    /// second seat belongs to the other player.
    bool botMatchPlaced = false;

    void AddPlayer(Network::PlayerNetwork& joining, const Network::PlayerData& data);
    bool IsMyTurn() const;
    /// The states in which the seat on turn may aim and strike.
    static bool IsAimingState(GameState s)
    {
        return s == GameState::isReadyForStrike || s == GameState::isItResetCueballOn ||
               s == GameState::isItCueballBreak;
    }
    bool CheckGroupType(const std::string& ballName) const;
    void SwitchPlayerTurn();
    /// Server: the 8-ball back on its rack spot, or on the nearest free place when a ball lies there.
    void Reset8Ball();
    void RestartTimer();
    void SetMyTurn(bool myTurn);
    void SetState(GameState state) { currentGameState = state; }
    void CheckConditionDisconnect() override;
    bool SeatsFilled() const override { return players.size() >= 2; }
    bool IsSeat(const Player* p) const { return p && (p == firstPlayer.get() || p == secondPlayer.get()); }

    Net::Rpc<std::int32_t> CurrentGameStateRpc{
        *this,
        "CurrentGameStateRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, std::int32_t s) { OnGameState(s); }};
    Net::Rpc<Network::PlayerData, Network::PlayerData, std::int32_t> InitializeGameRpc{
        *this,
        "InitializeGameRpc",
        {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, Network::PlayerData a, Network::PlayerData b, std::int32_t t) {
            OnInitializeGame(a, b, t);
        }};

    /// The seat on turn has the cue ball in hand (after a foul or a scratch); the board shows it.
    Net::Rpc<> SetCueBallInHandRpc{*this,
                                   "SetCueBallInHandRpc",
                                   {Net::To::Everyone, Net::Delivery::Reliable, Net::From::Server},
                                   [this](const Net::RpcContext&) { cueBallInHand(); }};
    Signal<> cueBallInHand;
    /// A phone in a bot match asks for its opponent with the session's bot profile (JSON text).
    Net::Rpc<QString> SendSpawnBotRpc{*this,
                                      "SendSpawnBotRpc",
                                      {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone},
                                      [this](const Net::RpcContext&, QString json) { SpawnBot(json); }};
    /// Server: spawns the bot that the profile's "difficulty" names, unless the match was not placed
    /// as a bot match, or a bot or both seats are there already. False (with the reason logged) when
    /// nothing was spawned.
    bool SpawnBot(const QString& profileJson);
    /// Training host: spawns the bot of training environment `env` as its own networked object, once
    /// the host runs.
    void SpawnBotTrain(const std::string& env);
    /// A rejoining client asks for the seats; only for its own seat.
    Net::Rpc<QString, bool> RequestDataPlayersRpc{
        *this,
        "RequestDataPlayersRpc",
        {Net::To::Server, Net::Delivery::Reliable, Net::From::Anyone,
         [this](Net::ClientId sender) { return SenderOwnsSeatRequest(sender); }},
        [this](const Net::RpcContext& c, QString id, bool board) {
            OnRequestDataPlayers(c.sender, id, board);
        }};
    Net::Rpc<QString, Network::PlayerData, Network::PlayerData, std::int32_t, QString> ReconnectPlayerRpc{
        *this,
        "ReconnectPlayerRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, QString id, Network::PlayerData a, Network::PlayerData b,
               std::int32_t t, QString onTurn) { OnReconnectPlayer(id, a, b, t, onTurn); }};

    /// Server: the seats went out to a returning player's client; the board, the clock and the pocket
    /// call follow from here. The flag is set when it asked for the board as well (its record was empty).
    Signal<Net::ClientId, const std::string&, bool> rejoinServed;
    /// The returning client's seats are back (the board and HUD restore their rows from here).
    Signal<> seatsRestored;

    /// The rebinding of a returning client's player object: fills an empty seat record from the
    /// session and asks the server for the match data.
    void Rejoin(Network::PlayerNetwork& own);

    /// News for the HUD and the table: the seats were built, the turn changed, a local message.
    Signal<> seatsBuilt;
    Signal<bool> turnChanged;
    Signal<const std::string&> localMessage;
    /// The stale-match end: the id of the winner, for the board to announce everywhere.
    Signal<const std::string&> staleMatchEnded;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnNetworkSpawn() override;
    void Update() override;

private:
    void OnGameState(std::int32_t state);
    bool SenderOwnsSeatRequest(Net::ClientId sender) const;
    void OnRequestDataPlayers(Net::ClientId sender, const QString& id, bool board);
    void OnReconnectPlayer(const QString& id, const Network::PlayerData& a, const Network::PlayerData& b,
                           std::int32_t maxTime, const QString& onTurn);
    Net::ClientId pendingRequester_ = 0;
    void OnInitializeGame(const Network::PlayerData& a, const Network::PlayerData& b, std::int32_t maxTime);
    Routine SetupGame();
    Routine SpawnBotWhenHosting(std::size_t templateIndex);
    const BotTemplate* FindTemplate(const std::string& env, int* index = nullptr) const;
    /// Makes the template's seat, gives it the profile when there is one, and spawns it for `owner`.
    /// False when the template makes no seat.
    bool SpawnBotSeat(const BotTemplate& bot, Net::ClientId owner, const QJsonObject* profile);
    /// The spawned bot's object, so that a second request spawns nothing.
    Handle<Network::PlayerNetwork> bot_;
    bool botRequested_ = false;
    Routine StartOfMatch();
    void NotifyTurn(Player& seat);
    static std::unique_ptr<Player> SeatFrom(const Network::PlayerData& data, int maxTime);
};

} // namespace Pellucor::Game
