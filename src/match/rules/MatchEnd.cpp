#include "match/rules/MatchEnd.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"
#include "match/cue/CueBallManager.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"
#include "online/backend/APIManager.h"

namespace Pellucor::Game {

MatchEnd* MatchEnd::Instance(App& app)
{
    return app.Singletons().Get<MatchEnd>();
}

void MatchEnd::Awake()
{
    GetApp().Singletons().Set(this);
}

void MatchEnd::OnDestroy()
{
    GetApp().Singletons().ClearIf(this);
}

bool MatchEnd::IsTraining() const
{
    const auto* api = APIManager::instance(GetApp());
    const auto* scene = Object().OwnerScene();
    return (api && api->isBotTrain) || (scene && scene->Name().rfind("Training", 0) == 0);
}

void MatchEnd::GameOver(const std::string& winnerId)
{
    if (over_)
        return;
    over_ = true;
    App& app = GetApp();
    // With the match over nobody has the ball in hand, whatever this peer last heard of it.
    if (auto* hand = CueBallManager::Instance(app))
        hand->ShowHandImage(false);
    auto* gm = GameManager::Instance(app);
    auto* network = app.Service<Net::NetworkManager>();
    // An ended match's server goes in every case, also when a seat never came to be.
    if (network && network->IsServer())
        StartRoutine(ShutdownAfter(kShutdownSeconds));
    if (!gm || !gm->firstPlayer || !gm->secondPlayer)
        return;
    gm->winner = winnerId == gm->firstPlayer->id ? gm->firstPlayer.get() : gm->secondPlayer.get();
    if (network && network->IsServer()) {
        // The dedicated server holds no sign-in session, yet its word is the one that pays: it
        // reports every result but a practice one.
        if (!IsTraining() && gm->playerData.size() >= 2) {
            MatchReport r;
            r.uid1 = gm->playerData[0].uid.toStdString();
            r.uid2 = gm->playerData[1].uid.toStdString();
            r.winner = winnerId == gm->playerData[0].gameId.toStdString() ? "player1" : "player2";
            r.matchType = gm->playerData[0].matchType;
            report = r;
            GameLogger::Log(app, "Match result: " + r.winner);
            resultReported(r);
        }
    }
    if (auto* hud = Hud::HudManager::Instance(app))
        hud->DisplayGameOverDetails(*gm->winner);
}

Routine MatchEnd::ShutdownAfter(double seconds)
{
    co_await RealSeconds(seconds);
    shutdownRequested_ = true;
    auto* entry = ApplicationEntryPoint::Singleton(GetApp());
    if (auto* connection = entry ? entry->GetConnectionManager() : nullptr)
        connection->RequestShutdown();
}

} // namespace Pellucor::Game
