#pragma once

#include "engine/runtime/App.h"
#include "online/cloud/CloudTask.h"
#include "online/cloud/GameLiftTypes.h"

#include <string>
#include <vector>

namespace Pellucor {

/// GameLift's six calls for one region, signed with the App's anonymous credentials and sent through
/// the bridge. Each returns a task that completes with the reply read into its type, or fails with a
/// reason fit for the log (a reply whose needed members are missing or wrongly typed is a failure).
/// Replies hold no reference to the client, so one may go while its calls are out.
class GameLiftClient
{
public:
    /// The address is GAMELIFT_URL with "{region}" replaced by `region`.
    GameLiftClient(App& app, std::string region);

    CloudTaskPtr<MatchmakingTicket> StartMatchmaking(const std::string& configurationName,
                                                     const std::vector<MatchmakingPlayer>& players);
    /// The tickets the service knows of the given ids; an unknown id is left out.
    CloudTaskPtr<std::vector<MatchmakingTicket>>
    DescribeMatchmaking(const std::vector<std::string>& ticketIds);
    CloudTaskPtr<bool> StopMatchmaking(const std::string& ticketId);
    CloudTaskPtr<GameSessionPlacement> StartGameSessionPlacement(const PlacementRequest& request);
    CloudTaskPtr<GameSessionPlacement> DescribeGameSessionPlacement(const std::string& placementId);
    CloudTaskPtr<std::vector<GameSession>> DescribeGameSessions(const std::string& gameSessionId);

    const std::string& Region() const { return region_; }
    const std::string& Url() const { return url_; }

private:
    /// Signs and sends one call; the task completes with the reply's object.
    CloudTaskPtr<QJsonObject> Call(const std::string& operation, QJsonObject body);

    App& app_;
    std::string region_;
    std::string url_;
};

} // namespace Pellucor
