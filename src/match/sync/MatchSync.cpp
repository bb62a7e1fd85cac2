/*
 * Adds the snapshot sender to a scene and attaches BallNetwork to its balls.
 */
#include "match/sync/MatchSync.h"

#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/BallSet.h"
#include "match/sync/BallNetwork.h"
#include "match/sync/BallSnapshotManager.h"

namespace Pellucor::Game {

void AddBallSync(Scene& scene)
{
    auto& sender = scene.AddObject("BallSnapshotManager");
    sender.AddComponent<Net::NetworkObject>();
    sender.AddComponent<BallSnapshotManager>();
    // A ball that is absent or has no NetworkObject yet is skipped silently, so network objects
    // must be on the balls first.
    for (int i = 0; i < kBallCount; ++i)
        if (SceneObject* ball = scene.Find(BallName(i)); ball && ball->GetComponent<Net::NetworkObject>())
            ball->AddComponent<BallNetwork>();
}

} // namespace Pellucor::Game
