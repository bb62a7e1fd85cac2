/*
 * Takes a player from the network spawn of their object to a seat in the match. On the owning
 * phone the spawn starts the join routine, which builds the seat record from the session and sends
 * it to the server; there the record is checked against the approved id before GameManager gets
 * the player. Turn notices and the return after a dropped connection also arrive here and are
 * handed on to GameManager.
 */
#include "match/game/PlayerNetwork.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "online/backend/APIManager.h"

#include <fmt/format.h>

namespace Pellucor::Network {
namespace {
// The whole text must be a decimal integer that fits an int: "3" gives 3, while "", "2.5" and "3a"
// give the fallback.
std::int32_t Number(const std::string& text, std::int32_t fallback)
{
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

PlayerData PlayerNetwork::DataFromSession(const APIManager& session)
{
    PlayerData d;
    d.username = QString::fromStdString(session.username);
    d.gameId = QString::fromStdString(session.gameId);
    d.uid = QString::fromStdString(session.uid);
    d.rank = QString::fromStdString(session.rankedTier);
    d.avatarEnv = Number(session.avatarEnv, 1);
    d.cueEnv = Number(session.cueEnv, 1);
    d.tableEnv = Number(session.tableEnv, 1);
    d.ballEnv = Number(session.ballEnv, 1);
    d.matchType = Number(session.typeFee, 0);
    d.totalEarnings = session.totalEarnings;
    return d;
}

void PlayerNetwork::OnNetworkSpawn()
{
    App& app = GetApp();
    gameManager = Game::GameManager::Instance(app);
    api = APIManager::instance(app);
    auto* nm = Manager();
    const bool ownedClient = IsOwner() && !IsServer();
    // A host also owns the bots it spawns, so isBot keeps a bot from sending the host's session as
    // its own.
    const bool hostLocal = IsHost() && nm && nm->LocalClientId() == OwnerClientId() && !isBot;
    if (!(ownedClient || hostLocal) || joinStarted_)
        return;
    if (gameManager)
        gameManager->player = GuardOf(this);
    joinStarted_ = true;
    StartRoutine(JoinRoutine());
}

void PlayerNetwork::Start()
{
    // The power bar waits for this phone's turn.
    if (IsClient() && IsOwner())
        if (auto* stick = Game::CueStickManager::Instance(GetApp()))
            stick->EnableIndicator(false);
}

Routine PlayerNetwork::JoinRoutine()
{
    co_await WaitUntil{[this] { return Manager() && Manager()->IsClient(); }};
    if (api)
        playerData = DataFromSession(*api);
    SendDataServerRpc(playerData);
    // The phone tells the backend itself that its match has begun; practice is no match.
    if (api && IsOwner() && !api->isBotTrain)
        api->StartMatchPvP();
}

void PlayerNetwork::OnSendData(PlayerData data)
{
    App& app = GetApp();
    auto* gm = Game::GameManager::Instance(app);
    // A seat record is taken once, and only for the player the server approved on this object:
    // otherwise a client could seat itself under someone else's id and collect their result.
    if (dataTaken_)
        return;
    // Without an approved id the record passes on a host alone; otherwise its game id must equal
    // the approved one.
    const QString& approved = PlayerGuid.Value().value;
    if (approved.isEmpty() ? !IsHost() : data.gameId != approved) {
        app.Log().Warning("A seat record for another player's id was refused.");
        return;
    }
    // Turns and results are told apart by game id, so two seats with one id could not be
    // distinguished.
    if (gm)
        for (const auto& seated : gm->players)
            if (seated && seated.Get() != this && seated->Id() == data.gameId) {
                app.Log().Warning("A seat record for an id that is already seated was refused.");
                return;
            }
    // Set after the checks, so a refused record does not use up the one that counts.
    dataTaken_ = true;
    playerData = std::move(data);
    if (gm)
        gm->AddPlayer(*this, playerData);
}

void PlayerNetwork::OnSetMyTurn(std::uint64_t turnOwnerClientId)
{
    App& app = GetApp();
    auto* nm = Manager();
    const std::uint64_t local = nm ? nm->LocalClientId() : 0;
    app.Log().Info(fmt::format("SetMyTurnRpc: turnOwner={} local={} owner={}", turnOwnerClientId, local,
                               OwnerClientId()));
    if (turnOwnerClientId == local && !IsHost())
        return;
    auto* gm = Game::GameManager::Instance(app);
    if (!gm)
        return;
    // Owning the object is not enough on a host, which owns the bot's too; the object must also be
    // the local player's.
    const bool mine = IsOwner() && gm->player.Get() == this;
    gm->SetMyTurn(mine);
}

void PlayerNetwork::OnReconnectOwner()
{
    App& app = GetApp();
    gameManager = Game::GameManager::Instance(app);
    api = APIManager::instance(app);
    if (gameManager)
        gameManager->Rejoin(*this);
    reconnected(*this);
    app.Log().Info("Reconnected to the game session.");
}

} // namespace Pellucor::Network
