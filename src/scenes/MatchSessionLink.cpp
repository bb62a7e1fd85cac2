/*
 * Connects the signals of the match to the backend session and back. Start makes the connections,
 * and OnDestroy takes back the two made on the session, which would otherwise pile up with each
 * match played. Handlers look up the session or hold a guard on the result screen, because either
 * may be gone when a signal fires.
 */
#include "scenes/MatchSessionLink.h"

#include "engine/runtime/App.h"
#include "match/hud/HudManager.h"
#include "match/rules/MatchEnd.h"
#include "online/backend/APIManager.h"
#include "online/backend/MatchResultReporter.h"

namespace Pellucor {

void MatchSessionLink::Start()
{
    App& app = GetApp();
    // Both signals belong to this scene's objects and go with them.
    if (auto* end = Game::MatchEnd::Instance(app))
        end->resultReported.Connect([&app](const Game::MatchReport& r) {
            // The reporter exists only on a server, where the boot scene adds it; on other peers
            // the report ends here.
            if (auto* reporter = MatchResultReporter::Instance(app))
                reporter->ResultPvP(r.uid1, r.uid2, r.winner, r.matchType);
        });
    auto* hud = Hud::HudManager::Instance(app);
    if (hud)
        hud->latestRewardRequested.Connect([&app, h = GuardOf(hud)] {
            if (auto* session = APIManager::instance(app))
                session->GetLatestReward();
            else if (h)
                h->RewardUnavailable(); // nobody to ask
        });
    // Kept as a guarded handle so that OnDestroy can tell whether the session still exists before
    // it disconnects.
    session_ = GuardOf(APIManager::instance(app));
    if (session_ && hud)
        rewardId_ =
            session_->news.gameOverRewardArrived.Connect([h = GuardOf(hud)](float points, bool nextTier) {
                if (h)
                    h->DisplayGameOverReward(points, nextTier);
            });
    if (session_ && hud)
        rewardFailedId_ = session_->news.gameOverRewardFailed.Connect([h = GuardOf(hud)] {
            if (h)
                h->RewardUnavailable();
        });
}

// An id of 0 means that Start never made that connection, so there is nothing to undo.
void MatchSessionLink::OnDestroy()
{
    // The session outlives the match.
    if (session_ && rewardId_)
        session_->news.gameOverRewardArrived.Disconnect(rewardId_);
    if (session_ && rewardFailedId_)
        session_->news.gameOverRewardFailed.Disconnect(rewardFailedId_);
}

} // namespace Pellucor
