#include "scenes/MatchScene.h"

#include "connection/NetworkedGameState.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"

namespace Pellucor {
namespace {

void BuildMatch(Scene& scene)
{
    auto& clock = scene.AddObject("NetworkedGameState");
    clock.AddComponent<Net::NetworkObject>();
    clock.AddComponent<NetworkedGameState>();
}

} // namespace

void RegisterMatchScenes(App& app)
{
    app.Scenes().Register("PvpScene", BuildMatch);
    app.Scenes().Register("TrainingScene", BuildMatch);
    app.Scenes().Register("Training", BuildMatch);
}

} // namespace Pellucor
