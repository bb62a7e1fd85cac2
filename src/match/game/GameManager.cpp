/*
 * Carries a match from the wait for two seats to its end. On the server, players and playerData
 * fill together, SetupGame waits for both seats and sends their records, and OnInitializeGame
 * builds the seats and draws who breaks. SetMyTurn then applies a turn for the local player, and
 * OnGameState a phase. The raw seat pointers own nothing: they point into firstPlayer and
 * secondPlayer, so code that replaces a seat must set them again. A returning client regains its
 * seats through Rejoin, OnRequestDataPlayers and OnReconnectPlayer.
 */
#include "match/game/GameManager.h"

#include "engine/device/Prefs.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/VibrationManager.h"
#include "foundation/loading/LoadingScene.h"
#include "foundation/logging/GameLogger.h"
#include "match/balls/Rack.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/BilliardDataManager.h"
#include "match/game/Equipment.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardTable.h"
#include "match/sync/BallSnapshotReceiver.h"
#include "online/backend/APIManager.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace Pellucor::Game {

GameManager* GameManager::Instance(App& app)
{
    return app.Singletons().Get<GameManager>();
}

void GameManager::Awake()
{
    GetApp().Singletons().Set(this);
    // Registered a second time under the interface, so that code can ask for the authority without
    // knowing this class. OnDestroy has to take back both entries.
    GetApp().Singletons().Set<MatchAuthority>(this, Life());
    const auto& arguments = GetApp().Arguments();
    // The process arguments alone decide this, and SpawnBot refuses every request when the flag is
    // absent. A client's word is not enough to get a bot.
    botMatchPlaced = std::find(arguments.begin(), arguments.end(), kBotMatchFlag) != arguments.end();
    winner = nullptr;
    currentGameState = GameState::isGameOn;
}

void GameManager::Start()
{
    App& app = GetApp();
    if (app.Role() != MultiplayerRole::Client)
        return; // a dedicated server shows no loading screen and plays no music
    // The match covers itself until it begins (or a rejoin completes).
    if (auto* loading = LoadingScene::instance(app))
        loading->LoadingPanel(true);
    const auto* session = APIManager::instance(app);
    // Training is tested first, so a session with both flags set gets the training bot and sends
    // no request.
    if (session && session->isBotTrain) {
        SpawnBotTrain(session->botTrainEnv);
    } else if (session && session->isBotPvp) {
        // Bot data that is not an object becomes an empty text, which SpawnBot turns down with a
        // warning.
        const QString profile =
            session->botData.isObject()
                ? QString::fromUtf8(QJsonDocument(session->botData.toObject()).toJson(QJsonDocument::Compact))
                : QString();
        // The manager and the text are passed as parameters rather than captured. The closure is a
        // temporary that is gone after this statement, while the routine resumes later and reads
        // its parameters from its own frame.
        StartRoutine([](GameManager& self, QString json) -> Routine {
            // The request has to wait for the spawn, since Start can run before this object is on
            // the network.
            co_await WaitUntil{[&self] { return self.IsSpawned(); }};
            self.SendSpawnBotRpc(json);
        }(*this, profile));
    }
    GlobalAudio::PlayBGM(app, session && session->isBotTrain ? "Training" : "Gameplay");
}

// The first template with this name wins. The result points into listBot, so it holds only while
// that list is unchanged; a miss gives null and an index of -1.
const BotTemplate* GameManager::FindTemplate(const std::string& env, int* index) const
{
    for (std::size_t i = 0; i < listBot.size(); ++i)
        if (listBot[i].botEnv == env) {
            if (index)
                *index = static_cast<int>(i);
            return &listBot[i];
        }
    if (index)
        *index = -1;
    return nullptr;
}

// Checks the request in full before anything is created, so a refusal leaves the match as it was
// and a later, valid request can still succeed.
bool GameManager::SpawnBot(const QString& profileJson)
{
    App& app = GetApp();
    auto* network = app.Service<Net::NetworkManager>();
    if (!IsServer() || !network)
        return false;
    if (!botMatchPlaced) {
        GameLogger::LogWarning(app, "No bot spawned: this match was not placed as a bot match.");
        return false;
    }
    // One opponent per match: a repeated or late request must not displace a seat.
    if (botRequested_ || bot_.Get() || players.size() >= 2) {
        GameLogger::Log(app, "A bot was asked for, but the match has its bot or both seats already.");
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(profileJson.toUtf8(), &error);
    if (profileJson.isEmpty() || error.error != QJsonParseError::NoError || !doc.isObject()) {
        GameLogger::LogWarning(app, "No bot spawned: the bot profile is not a JSON object.");
        return false;
    }
    // The difficulty may come as a number or as text: 3 and "3" both look for the template "3". A
    // number that is not whole reads as 0, and a missing entry as empty text.
    const QJsonValue difficulty = doc.object().value("difficulty");
    const std::string env =
        difficulty.isDouble() ? std::to_string(difficulty.toInt()) : difficulty.toString().toStdString();
    const BotTemplate* found = FindTemplate(env);
    if (!found) {
        GameLogger::LogWarning(app, "No bot spawned: the profile's difficulty \"" + env +
                                        "\" names no bot template.");
        return false;
    }
    const QJsonObject profile = doc.object();
    // The server owns this bot, unlike the training bot, which belongs to the host's local client.
    if (!SpawnBotSeat(*found, Net::kServerClientId, &profile)) {
        GameLogger::LogError(app, "No bot spawned: its template \"" + found->prefab + "\" makes no seat.");
        return false;
    }
    return true;
}

// Creates the bot object, gives it its profile and then spawns it. Returns false when the prefab
// gives no object or one without the two components it needs; the caller decides what to log.
bool GameManager::SpawnBotSeat(const BotTemplate& bot, Net::ClientId owner, const QJsonObject* profile)
{
    App& app = GetApp();
    auto* network = app.Service<Net::NetworkManager>();
    SceneObject* object = network ? network->Instantiate(bot.prefab, Object().Position()) : nullptr;
    auto* seat = object ? object->GetComponent<Network::PlayerNetwork>() : nullptr;
    auto* networked = object ? object->GetComponent<Net::NetworkObject>() : nullptr;
    if (!seat || !networked)
        return false;
    // The data goes in before the spawn, so the seat already knows who it is when it appears on
    // the network. The training bot passes no profile and keeps what its prefab has.
    if (profile)
        seat->SetData(*profile);
    // Set once the object has proved usable, so a bad template does not use up the match's one
    // bot, and before the spawn, so that a request arriving from then on is refused.
    botRequested_ = true;
    bot_ = GuardOf(seat);
    networked->SpawnWithOwnership(owner);
    GameLogger::Log(app, "Add bot");
    return true;
}

void GameManager::SpawnBotTrain(const std::string& env)
{
    int index = -1;
    // Only the index is kept, since the routine started below runs later and looks the template up
    // again.
    FindTemplate(env, &index);
    GameLogger::Log(GetApp(), "SpawnBotTrainRpc: " + env + " index: " + std::to_string(index));
    if (index >= 0)
        StartRoutine(SpawnBotWhenHosting(static_cast<std::size_t>(index)));
}

Routine GameManager::SpawnBotWhenHosting(std::size_t templateIndex)
{
    App& app = GetApp();
    // The practice table is loaded first and the host started on it afterwards.
    co_await WaitUntil{[this] { return IsSpawned() && IsHost(); }};
    auto* network = app.Service<Net::NetworkManager>();
    // Everything is checked again after the wait: by now the seats may be full, another bot may
    // have been asked for, or the list may be shorter.
    if (!network || templateIndex >= listBot.size() || botRequested_ || players.size() >= 2)
        co_return;
    SpawnBotSeat(listBot[templateIndex], network->LocalClientId(), nullptr);
}

void GameManager::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
    GetApp().Singletons().ClearIf<MatchAuthority>(this);
}

// A host is server and client at once and runs both parts. The rack is set before SetupGame
// starts, so the balls lie ready well before the seats are announced.
void GameManager::OnNetworkSpawn()
{
    if (IsServer()) {
        // A fresh random rack; the clients get the positions with the balls' initial state.
        SettingBallServer(GetApp());
        StartRoutine(SetupGame());
    }
    if (IsClient())
        if (auto* stick = CueStickManager::Instance(GetApp()))
            // From a strike until the turn completes, the server's records correct this client loosely.
            stick->strikeApplied.Connect([&app = GetApp()] {
                auto* network = app.Service<Net::NetworkManager>();
                // A host is left out, because its own simulation is the one that the records come
                // from.
                if (network && !network->IsServer())
                    BallSnapshotReceiver::Of(app).SetAuthorCorrect(true);
            });
}

// The order of joining fixes the seats: the first to join becomes firstPlayer. A second call for
// the same object and a third player are both ignored.
void GameManager::AddPlayer(Network::PlayerNetwork& joining, const Network::PlayerData& data)
{
    for (const auto& p : players)
        if (p.Get() == &joining)
            return;
    if (players.size() >= 2)
        return;
    // Both lists must grow together, because the same index has to mean the same seat in each;
    // OnInitializeGame links players[0] to the seat built from the first record.
    players.push_back(GuardOf(&joining));
    playerData.push_back(data);
}

Routine GameManager::SetupGame()
{
    App& app = GetApp();
    GameLogger::Log(app, "Waiting for players...");
    int elapsed = 0;
    while (players.size() < 2) {
        co_await RealSeconds(1);
        // The wait never gives up. From second 361 on it logs an error every second until the
        // other player arrives.
        if (++elapsed > 360)
            GameLogger::LogError(app, "Long time, Current player only : " + std::to_string(players.size()));
    }
    co_await RealSeconds(3.2);
    co_await WaitUntil{[this] { return !playerData.empty(); }};
    InitializeGameRpc(playerData[0], playerData[1], maxTimePerShot);
}

std::unique_ptr<Player> GameManager::SeatFrom(const Network::PlayerData& d, int maxTime)
{
    auto seat = std::make_unique<Player>();
    seat->name = d.username.toStdString();
    seat->id = d.gameId.toStdString();
    seat->avatarId = ItemOrFirst(d.avatarEnv, kAvatarCount);
    seat->rank = d.rank.toStdString();
    seat->cueEnv = ItemOrFirst(d.cueEnv, kCueCount);
    seat->tableEnv = ItemOrFirst(d.tableEnv, kTableCount);
    // The ball set is taken over as it came; SetupBilliard brings it into range, whereas the other
    // numbers are checked here.
    seat->ballEnv = d.ballEnv;
    seat->timer = maxTime;
    return seat;
}

void GameManager::OnInitializeGame(const Network::PlayerData& a, const Network::PlayerData& b,
                                   std::int32_t maxTime)
{
    App& app = GetApp();
    firstPlayer = SeatFrom(a, maxTime);
    secondPlayer = SeatFrom(b, maxTime);
    // This pointed into the seats just replaced. The server picks a new one below, and a client
    // stays without one until its turn message arrives.
    currentPlayer = nullptr;
    maxTimePerShot = maxTime;
    GameLogger::Log(app, "First PlayerId : " + firstPlayer->id + " Second PlayerId : " + secondPlayer->id);
    if (auto* local = player.Get()) {
        // For a player, the local first seat is their own, whichever seat that is in the match. If
        // the local id equals the second record's, the two pointers are swapped.
        const bool first = local->Id().toStdString() == firstPlayer->id;
        localFirstPlayer = first ? firstPlayer.get() : secondPlayer.get();
        localSecondPlayer = first ? secondPlayer.get() : firstPlayer.get();
    }
    if (IsServer()) {
        // The server keeps the match's own order instead, and on a host this replaces the
        // assignment above.
        localFirstPlayer = firstPlayer.get();
        localSecondPlayer = secondPlayer.get();
        if (players.size() >= 2) {
            // The links have to be in place before the draw below, which reaches the chosen player
            // through them.
            firstPlayer->playerNetwork = players[0];
            secondPlayer->playerNetwork = players[1];
        }
        // A draw of 1 lets the first seat break, anything else the second.
        currentPlayer = app.Rng().Range(1, 3) == 1 ? firstPlayer.get() : secondPlayer.get();
        if (auto* net = currentPlayer->playerNetwork.Get())
            net->SetMyTurnRpc(Net::kServerClientId);
        isGameInit.SetValue(true);
    }
    if (auto* data = Data::BilliardDataManager::Instance(app))
        data->SetupBilliard(firstPlayer->tableEnv, firstPlayer->ballEnv, firstPlayer->cueEnv,
                            secondPlayer->cueEnv);
    // Sent after the seats, the local pointers and the equipment are set, so listeners can read
    // all of them.
    seatsBuilt();
    if (IsClient())
        StartRoutine(StartOfMatch());
    currentGameState = GameState::isItCueballBreak;
}

Routine GameManager::StartOfMatch()
{
    if (auto* loading = LoadingScene::instance(GetApp()))
        loading->LoadingPanel(false);
    // On a plain client OnInitializeGame leaves this null, so the routine waits until SetMyTurn or
    // OnReconnectPlayer names the seat on turn. A host has it from the draw already.
    co_await WaitUntil{[this] { return currentPlayer != nullptr; }};
    localCurrentPlayer = (localFirstPlayer && localFirstPlayer->id == currentPlayer->id) ? localFirstPlayer
                                                                                         : localSecondPlayer;
    GameLogger::Log(GetApp(), "Current Id : " + currentPlayer->id +
                                  " Player Id : " + (player ? player->Id().toStdString() : std::string()));
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->ChangeCueStick(currentPlayer == firstPlayer.get());
    // The breaker has the cue ball in hand behind the head string.
    if (auto* hand = CueBallManager::Instance(GetApp()))
        hand->ShowHandImage(true);
    if (auto* hud = Hud::HudManager::Instance(GetApp()); hud && localCurrentPlayer)
        hud->DisplayBreakShotDetails(localCurrentPlayer->name);
    // From here on this client simulates every shot itself, and the server's records correct it.
    BallSnapshotReceiver::Of(GetApp()).SetIsClientAuthor(true);
}

void GameManager::Reset8Ball()
{
    auto* table = GetApp().Singletons().Get<BoardTable>();
    if (!table)
        return;
    const glm::vec3 spot = table->RackSpot(kEightBallIndex);
    // If no free place is found, the ball goes onto the spot itself. Its rotation is kept, so the
    // picture does not jump to another face.
    const glm::vec3 where = table->FreeSpotNear(kEightBallIndex, spot).value_or(spot);
    table->PlaceAtRest(kEightBallIndex, BallPose{where, table->Pose(kEightBallIndex).rotation});
}

bool GameManager::IsMyTurn() const
{
    const auto* local = player.Get();
    // Compares ids, not pointers, and is false while either the turn or the local player is
    // unknown.
    return currentPlayer && local && currentPlayer->id == local->Id().toStdString();
}

bool GameManager::CheckGroupType(const std::string& ballName) const
{
    if (!currentPlayer)
        return false;
    // The eight counts as the player's ball only when 7 is the one entry left: with 3 and 7
    // remaining the answer is no, with 7 alone it is yes. This comes before the group test, so it
    // also holds while no group is set.
    if (ballName.find("8Ball") != std::string::npos)
        return currentPlayer->remainingBalls.size() == 1 && currentPlayer->remainingBalls.front() == 7;
    if (!currentPlayer->ballGroupType.empty())
        return ballName.find(currentPlayer->ballGroupType) != std::string::npos;
    // With no group assigned yet, every ball but the eight is allowed.
    return true;
}

void GameManager::NotifyTurn(Player& seat)
{
    if (auto* net = seat.playerNetwork.Get())
        net->SetMyTurnRpc(Net::kServerClientId);
}

void GameManager::SwitchPlayerTurn()
{
    if (!firstPlayer || !secondPlayer)
        return;
    // With nobody on turn yet, the first seat gets it.
    currentPlayer = currentPlayer == firstPlayer.get() ? secondPlayer.get() : firstPlayer.get();
    NotifyTurn(*currentPlayer);
    // The clock is refilled after the switch, so it is the new player's time that is set and not
    // that of the one who just finished.
    currentPlayer->timer = maxTimePerShot;
    if (auto* stick = CueStickManager::Instance(GetApp()))
        stick->ResetCueStickServer();
}

// Gives the same seat another full turn, for which the player is notified again just as after a
// switch. The stick is not reset here.
void GameManager::RestartTimer()
{
    if (!currentPlayer)
        return;
    NotifyTurn(*currentPlayer);
    currentPlayer->timer = maxTimePerShot;
}

// The call says only whether the turn is the local player's, so the seat follows from that and
// from where the local player sits. Someone in the second seat who is told false puts the first
// seat on turn. Without a local player, the second seat is taken as the local one.
void GameManager::SetMyTurn(bool myTurn)
{
    if (!firstPlayer || !secondPlayer)
        return;
    const auto* local = player.Get();
    const bool localIsFirst = local && local->Id().toStdString() == firstPlayer->id;
    if (localIsFirst)
        currentPlayer = myTurn ? firstPlayer.get() : secondPlayer.get();
    else
        currentPlayer = myTurn ? secondPlayer.get() : firstPlayer.get();
    localCurrentPlayer = (localFirstPlayer && localFirstPlayer->id == currentPlayer->id) ? localFirstPlayer
                                                                                         : localSecondPlayer;
    GameLogger::Log(GetApp(), "SetMyTurn: " + currentPlayer->name +
                                  " myTurn: " + (myTurn ? "True" : "False") +
                                  " my id: " + (local ? local->Id().toStdString() : std::string()));
    currentPlayer->timer = maxTimePerShot;
    if (auto* data = Data::BilliardDataManager::Instance(GetApp()))
        data->ChangeCueStick(currentPlayer == firstPlayer.get());
    // Only the phone on turn gets the power bar and the touch layer.
    if (auto* stick = CueStickManager::Instance(GetApp()))
        stick->EnableIndicator(myTurn);
    if (auto* table = GetApp().Singletons().Get<BoardTable>())
        table->ShowTouchLayer(myTurn);
    turnChanged(myTurn);
    if (myTurn) {
        App& app = GetApp();
        // Vibration is on unless the player has switched it off, but without a store there is
        // none.
        if (auto* prefs = app.Service<Prefs>(); prefs && prefs->GetInt("vibrating", 1) == 1)
            VibrationManager::VibrateMedium(app);
        GlobalAudio::PlayOneSound(app, TypeAudio::UI, "YouTurn");
        localMessage("Your Turn");
    }
}

void GameManager::OnGameState(std::int32_t state)
{
    // Game over is final: a state sent by a routine that was still running changes nothing.
    if (currentGameState == GameState::isGameOver)
        return;
    // The number arrives from outside, so it is checked before the cast; an unknown one leaves the
    // state as it is.
    if (!IsValidGameState(state))
        return;
    currentGameState = static_cast<GameState>(state);
    // Outside the in-hand states the ball is nobody's to place: a turn that passed on the clock with the
    // ball in hand, or a returning client that saw the ball given, must not keep showing the hint.
    if (currentGameState == GameState::isReadyForStrike || currentGameState == GameState::isStrikeDone ||
        currentGameState == GameState::isItCueballBreakDone || currentGameState == GameState::isGameOver)
        if (auto* hand = CueBallManager::Instance(GetApp()))
            hand->ShowHandImage(false);
}

void GameManager::Update()
{}

void GameManager::CheckConditionDisconnect()
{
    // A match that never seated both players has nobody to announce; the callers still shut down.
    if (currentGameState == GameState::isGameOver || !firstPlayer || !secondPlayer)
        return;
    // Set before the result goes out. A second call then stops at the check above, so the end is
    // announced once, and OnGameState accepts no later state.
    currentGameState = GameState::isGameOver;
    const auto* second = secondPlayer->playerNetwork.Get();
    std::string winnerId;
    // A bot in the second seat wins whoever was on turn. Between two people the one on turn wins:
    // if that is the first seat, its id is sent, and in any other case, even with nobody on turn,
    // the second seat's.
    if (second && second->IsBot())
        winnerId = secondPlayer->id;
    else
        winnerId = currentPlayer == firstPlayer.get() ? firstPlayer->id : secondPlayer->id;
    staleMatchEnded(winnerId);
}

} // namespace Pellucor::Game

namespace Pellucor::Game {

void GameManager::Rejoin(Network::PlayerNetwork& own)
{
    player = GuardOf(&own);
    bool filled = false;
    // An empty id means the client was started afresh and has lost its record, so the session
    // supplies one. The flag travels with the request to tell this case from a client that kept
    // its data.
    if (own.playerData.gameId.isEmpty()) {
        if (auto* session = APIManager::instance(GetApp()))
            own.playerData = Network::PlayerNetwork::DataFromSession(*session);
        filled = true;
    }
    RequestDataPlayersRpc(own.playerData.gameId, filled);
}

bool GameManager::SenderOwnsSeatRequest(Net::ClientId sender) const
{
    // The id inside the call is checked in the handler; here only that the sender has a player object.
    for (const auto& p : players)
        if (p && p->OwnerClientId() == sender)
            return true;
    return false;
}

void GameManager::OnRequestDataPlayers(Net::ClientId sender, const QString& id, bool board)
{
    // Before both seats are filled there is no match to return to, and the request gets no answer.
    if (playerData.size() < 2)
        return;
    // Match data goes only to the player whose seat it names.
    bool own = false;
    for (const auto& p : players)
        if (p && p->OwnerClientId() == sender && p->Id() == id)
            own = true;
    if (!own) {
        GetApp().Log().Warning("A request for another seat's match data was refused.");
        return;
    }
    // Stays empty when nobody is on turn.
    const QString onTurn = currentPlayer ? QString::fromStdString(currentPlayer->id) : QString();
    // The state first, so that the returning client restores its seats into the right phase (its turn
    // controls, or none during a shot or after the end). Every other peer already holds this state.
    CurrentGameStateRpc(static_cast<std::int32_t>(currentGameState));
    ReconnectPlayerRpc(id, playerData[0], playerData[1], maxTimePerShot, onTurn);
    rejoinServed(sender, id.toStdString(), board);
}

void GameManager::OnReconnectPlayer(const QString& id, const Network::PlayerData& a,
                                    const Network::PlayerData& b, std::int32_t maxTime, const QString& onTurn)
{
    auto* local = player.Get();
    if (local && local->Id() != id)
        return; // the other client in the match hears it too, and ignores it
    // The server's copy of this player's seat record is the one the match is played and settled with.
    // A client started again filled its own from a session that no longer knows the match's type and
    // prize, so the result screen would show a reward of nothing: the server's copy replaces it.
    if (local)
        for (const Network::PlayerData* record : {&a, &b})
            if (record->gameId == id)
                local->playerData = *record;
    App& app = GetApp();
    // A client that merely lost its connection still has its seats, with their groups and
    // remaining balls, so only missing ones are built. Rebuilding them all would throw that
    // progress away.
    if (!firstPlayer || !secondPlayer) {
        if (!firstPlayer)
            firstPlayer = SeatFrom(a, maxTime);
        if (!secondPlayer)
            secondPlayer = SeatFrom(b, maxTime);
        maxTimePerShot = maxTime;
        if (local) {
            // Same rule as in OnInitializeGame: the local first seat is the player's own.
            const bool first = local->Id().toStdString() == firstPlayer->id;
            localFirstPlayer = first ? firstPlayer.get() : secondPlayer.get();
            localSecondPlayer = first ? secondPlayer.get() : firstPlayer.get();
        }
        if (auto* data = Data::BilliardDataManager::Instance(app))
            data->SetupBilliard(firstPlayer->tableEnv, firstPlayer->ballEnv, firstPlayer->cueEnv,
                                secondPlayer->cueEnv);
        seatsBuilt();
    }
    GameLogger::Log(app,
                    "Reconnected PlayerId : " + firstPlayer->id + " Second PlayerId : " + secondPlayer->id);
    // Any id other than the first seat's, an empty one included, puts the second seat on turn.
    currentPlayer = firstPlayer->id == onTurn.toStdString() ? firstPlayer.get() : secondPlayer.get();
    localCurrentPlayer =
        localFirstPlayer && localFirstPlayer->id == currentPlayer->id ? localFirstPlayer : localSecondPlayer;
    if (auto* data = Data::BilliardDataManager::Instance(app))
        data->ChangeCueStick(currentPlayer == firstPlayer.get());
    if (auto* loading = LoadingScene::instance(app))
        loading->LoadingPanel(false);
    if (auto* stick = CueStickManager::Instance(app))
        stick->ResetStickPos();
    seatsRestored();
    // The returning client simulates shots itself again, as it does after StartOfMatch.
    BallSnapshotReceiver::Of(app).SetIsClientAuthor(true);
    if (localFirstPlayer && localSecondPlayer)
        GameLogger::Log(app, "local first player Id : " + localFirstPlayer->id +
                                 " local second player Id : " + localSecondPlayer->id);
    // Between shots the seat on turn gets its controls back as at any turn start; during a shot they
    // wait for the next turn, and after the end nobody gets them.
    if (IsAimingState(currentGameState))
        SetMyTurn(IsMyTurn());
}

} // namespace Pellucor::Game
