#pragma once

#include "engine/runtime/App.h"
#include "match/sync/BallSnapshot.h"

#include <map>
#include <optional>
#include <vector>

namespace Pellucor::Game {

class BallNetwork;

/// The client's side of ball synchronisation: the map of balls and the estimate of the offset
/// between this client's clock and the server's, shared by all balls of the App.
class BallSnapshotReceiver : public AppService
{
public:
    explicit BallSnapshotReceiver(App& app) : app_(app) {}
    static BallSnapshotReceiver& Of(App& app) { return app.EnsureService<BallSnapshotReceiver>(); }

    void RegisterClientBall(BallNetwork& ball);
    void UnregisterClientBall(BallNetwork& ball);
    void SetIsClientAuthor(bool allow);
    void SetAuthorCorrect(bool relax);
    /// `current`: the table as the server holds it now, which lifts a ball's hold at rest.
    void HandleIncomingSnapshotBatch(const std::optional<std::vector<BallSnapshot>>& records, float serverNow,
                                     bool current = false);

    /// Client time minus server time, seconds.
    float timeOffset = 0;
    bool timeOffsetInitialized = false;
    void UpdateTimeOffsetEstimate(float sample);
    void ResetTimeOffset()
    {
        timeOffset = 0;
        timeOffsetInitialized = false;
    }
    std::size_t MappedBalls() const { return clientBallMap.size(); }

private:
    App& app_;
    std::map<std::uint64_t, Handle<BallNetwork>> clientBallMap;
};

} // namespace Pellucor::Game
