/*
 * Takes batches of ball snapshots on the client and hands each record to the ball with its network
 * id. Balls enter clientBallMap by registering or, failing that, when a record names a spawned
 * object that has a BallNetwork. Each batch that isn't empty also feeds the shared clock offset
 * before its records are handed out. The two author setters pass their flag to the balls mapped at
 * that moment, so a ball mapped later doesn't get it from them.
 */
#include "match/sync/BallSnapshotReceiver.h"

#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/sync/BallNetwork.h"

#include <fmt/format.h>

namespace Pellucor::Game {

void BallSnapshotReceiver::RegisterClientBall(BallNetwork& ball)
{
    // A ball whose reset throws is logged and still mapped below, so it goes on receiving
    // snapshots.
    try {
        ball.ClearClientState();
    } catch (const std::exception& error) {
        app_.Log().Warning(fmt::format("RegisterClientBall: ClearClientState() gagal untuk ball {} -> {}",
                                       ball.NetworkObjectId(), error.what()));
    }
    clientBallMap[ball.NetworkObjectId()] = GuardOf(&ball);
}

void BallSnapshotReceiver::UnregisterClientBall(BallNetwork& ball)
{
    clientBallMap.erase(ball.NetworkObjectId());
}

void BallSnapshotReceiver::SetIsClientAuthor(bool allow)
{
    for (auto& [id, handle] : clientBallMap)
        if (auto* ball = handle.Get())
            ball->AllowClientPhysics(allow);
}

void BallSnapshotReceiver::SetAuthorCorrect(bool relax)
{
    for (auto& [id, handle] : clientBallMap)
        if (auto* ball = handle.Get())
            ball->SetAuthorCorrect(relax);
}

void BallSnapshotReceiver::UpdateTimeOffsetEstimate(float sample)
{
    if (!timeOffsetInitialized) {
        timeOffset = sample;
        timeOffsetInitialized = true;
        return;
    }
    // Moves a tenth of the way to the sample, which damps jitter: from 2.0, a sample of 2.5 gives
    // 2.05.
    timeOffset += 0.1f * (sample - timeOffset);
}

void BallSnapshotReceiver::HandleIncomingSnapshotBatch(
    const std::optional<std::vector<BallSnapshot>>& records, float serverNow, bool current)
{
    if (!records || records->empty())
        return;
    UpdateTimeOffsetEstimate(static_cast<float>(app_.Time().time) - serverNow);
    auto* network = app_.Service<Net::NetworkManager>();
    for (const BallSnapshot& record : *records) {
        BallNetwork* ball = nullptr;
        if (auto it = clientBallMap.find(record.NetworkObjectId); it != clientBallMap.end())
            ball = it->second.Get();
        // Also replaces an entry whose handle has gone null.
        if (!ball && network)
            if (auto* object = network->FindSpawned(record.NetworkObjectId))
                if ((ball = object->Object().GetComponent<BallNetwork>()))
                    clientBallMap[record.NetworkObjectId] = GuardOf(ball);
        if (!ball)
            continue;
        if (current)
            ball->ReleaseRestHold();
        ball->PushSnapshot(record);
    }
}

} // namespace Pellucor::Game
