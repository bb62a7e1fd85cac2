#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Routine.h"
#include "online/cloud/AwsJsonCall.h"
#include "online/cloud/CloudTask.h"
#include "online/cloud/GameLiftTypes.h"
#include "online/cloud/WebRequestMessageHandler.h"

#include <string>
#include <vector>

namespace Pellucor {

/// GameLift's six calls for one region, signed with the App's anonymous credentials and sent through
/// the bridge. Each returns a task that completes with the reply read into its type, or fails with a
/// reason fit for the log (a reply whose needed members are missing or wrongly typed is a failure).
/// Replies hold no reference to the client, so one may go while its calls are out.
///
/// A call that meets a passing fault is tried again as the cloud SDK's standard retry mode does: at
/// most three attempts in all, the wait before each retry drawn at random between 0 and 1 s, then 0
/// and 2 s (doubling, at most 20 s), on real time. Passing faults are no reply at all (a transport
/// error or a time-out), the statuses 500, 502, 503 and 504, and the throttling and time-out error
/// names (`AwsJsonCall::Retryable`). Anything else fails at once.
class GameLiftClient
{
public:
    static constexpr int kMaxAttempts = 3;
    static constexpr double kMaxBackoffSeconds = 20;

    /// The address is GAMELIFT_URL with "{region}" replaced by `region`. An address with a path, a
    /// query or no host is refused: every call then fails with the reason, which is also logged.
    GameLiftClient(App& app, std::string region);

    /// The wait before the retry that follows failed attempt `failedAttempt` (1 for the first), for a
    /// uniform `random01` in [0, 1): full jitter under 2^(failedAttempt - 1) s, at most 20 s.
    static double BackoffSeconds(int failedAttempt, double random01);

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
    /// Signs and sends one call, with its retries; the task completes with the reply's object.
    CloudTaskPtr<QJsonObject> Call(const std::string& operation, QJsonObject body);
    static Routine Attempts(App& app, std::weak_ptr<CloudTask<QJsonObject>> task, AwsJsonRequest call,
                            std::shared_ptr<WebRequestMessageHandler::Task> sent);

    App& app_;
    std::string region_;
    std::string url_;
    /// Why the address cannot be used; empty when it can.
    std::string urlError_;
};

} // namespace Pellucor
