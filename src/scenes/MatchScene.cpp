/*
 * Registers one match scene under three names, together with the prefabs that networked play
 * spawns. BuildMatch runs when one of those scenes is built and adds the table, the board, the
 * controls, the ball sync and the links to the session. The player is not among these objects: it
 * is a prefab that the network manager knows by name.
 */
#include "scenes/MatchScene.h"

#include "bot/seat/BotTemplates.h"
#include "connection/NetworkedGameState.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "match/balls/MatchTable.h"
#include "match/controls/ShotControlsHud.h"
#include "match/game/BilliardDataManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/MatchBoard.h"
#include "match/sync/MatchSync.h"
#include "match/view/TablePresenter.h"
#include "scenes/BootScene.h"
#include "scenes/MatchSessionLink.h"
#include "scenes/ResultShare.h"

namespace Pellucor {
namespace {

// Registered as the builder of the player prefab; it returns the object so that the caller gets
// the finished player with its network identity already attached.
SceneObject& BuildPlayer(Scene& scene)
{
    auto& player = scene.AddObject("PlayerNetwork");
    player.AddComponent<Net::NetworkObject>();
    player.AddComponent<Network::PlayerNetwork>();
    return player;
}

void BuildMatch(Scene& scene)
{
    AddGameSettings(scene);
    auto& game = scene.AddObject("GameManager");
    game.AddComponent<Net::NetworkObject>();
    // The bot list is assigned here, while the scene is being built, so it does not depend on
    // another object filling it in.
    game.AddComponent<Game::GameManager>().listBot = Bot::BotTemplateList();
    game.AddComponent<Data::BilliardDataManager>();
    Game::AddMatchTable(scene);
    Game::AddBoard(scene);
    scene.AddObject("ShotControls").AddComponent<Hud::ShotControlsHud>();
    Game::AddBallSync(scene);
    // What the 3D table draws: a dedicated server draws nothing, and publishing it every frame was a
    // tenth of the server's work.
    if (!scene.GetApp().IsDedicatedServerBuild())
        scene.AddObject("TablePresenter").AddComponent<Game::TablePresenter>();
    scene.AddObject("MatchSessionLink").AddComponent<MatchSessionLink>();
    scene.AddObject("ResultShare").AddComponent<ResultShare>();
    auto& clock = scene.AddObject("NetworkedGameState");
    clock.AddComponent<Net::NetworkObject>();
    clock.AddComponent<NetworkedGameState>();
}

} // namespace

void RegisterMatchScenes(App& app)
{
    // The network manager must already be a service when this runs, which BuildPeer ensures by
    // adding it first. Without one the prefabs are skipped, but the scenes are still registered.
    if (auto* network = app.Service<Net::NetworkManager>()) {
        // This name must equal the one registered on the next line, since the player prefab is
        // referred to by name only.
        network->playerPrefab = "PlayerNetwork";
        network->RegisterPrefab("PlayerNetwork", BuildPlayer);
        Bot::RegisterBotPrefabs(*network);
    }
    app.Scenes().Register("PvpScene", BuildMatch);
    app.Scenes().Register("TrainingScene", BuildMatch);
    app.Scenes().Register("Training", BuildMatch);
}

} // namespace Pellucor
