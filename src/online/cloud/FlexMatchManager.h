#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "online/cloud/GameLiftTypes.h"

#include <QJsonValue>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class GameLiftClient;

/// The lobby's client of the cloud's matchmaking and placement: a ranked search polled until its
/// ticket ends, a bot match and a room match placed through the game-session queue, and the matchmaker
/// data of a matched session. Results go back through the callbacks the lobby passes; the component
/// knows no screen. It lives in the lobby scene, and its routines (and the calls they wait for) die
/// with it.
class FlexMatchManager : public Component
{
public:
    /// A connection record, or nothing when the search or placement failed. A record for which
    /// `IsBot()` holds means the ticket timed out and a bot match is to be placed.
    using MatchSearchCompleted = std::function<void(const std::optional<GameSessionConnectionInfo>&)>;
    /// Whole seconds searched so far, once a poll.
    using MatchmakerTicked = std::function<void(int)>;
    using GenerateBot = std::function<void()>;
    /// The first team of a matched session's matchmaker data.
    using SessionData = std::function<void(const QJsonValue&)>;

    static constexpr const char* kBotPlaceholder = "BOT_PLACEHOLDER";

    /// Replaced by ConfigFlexMatch and GameSessionQueue when the component starts.
    std::string configurationName = "YourMatchConfig";
    std::string gameSessionQueueName = "YourMatchConfig";
    /// Scaled seconds before every status request.
    float pollingInterval = 1;
    /// Tickets are made in one region, game sessions placed in another.
    std::string ticketRegion = "ap-northeast-1";
    std::string placementRegion = "ap-southeast-1";

    FlexMatchManager();
    ~FlexMatchManager() override;

    /// Starts a search for the players (the lobby passes one), unless one is under way.
    void FindMatch(std::vector<MatchmakingPlayer> players, MatchSearchCompleted onMatchSearchCompleted,
                   MatchmakerTicked onMatchmakerTicked);
    /// Ends the search and the bot placement, and asks the service to stop the ticket. A room
    /// placement goes on.
    void StopSearch();
    /// Places a bot match; `isGenerateBot` runs just before a successful result is delivered.
    void CreateBotMatch(MatchSearchCompleted onMatchSearchCompleted, GenerateBot isGenerateBot);
    /// Places a room match for the given user ids, with room for at least two.
    void CreateRoomMatch(std::vector<std::string> playerIdsToInvite,
                         MatchSearchCompleted onMatchSearchCompleted);
    /// Delivers the first team of the session's matchmaker data; on any failure the callback is not
    /// called (the reason is logged).
    void GetGameSessionData(const GameSessionConnectionInfo& record, SessionData callbackData);

    bool Searching() const { return searching_; }
    void SetSearching(bool searching) { searching_ = searching; }
    const std::string& TicketId() const { return ticketId_; }
    bool IsPlacing() const { return isPlacing_; }

    /// The search's ticket is being placed: it can no longer be closed, so the lobby hides its close
    /// button (`closeMatchBtn`). Raised once a search.
    Signal<> ticketPlacing;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine SearchRoutine(std::vector<MatchmakingPlayer> players, MatchSearchCompleted done,
                          MatchmakerTicked ticked);
    Routine PollRoutine(MatchSearchCompleted done, MatchmakerTicked ticked);
    Routine CancelRoutine(std::string ticketId);
    struct PlacementStyle;
    Routine PlacementRoutine(PlacementRequest request, const PlacementStyle& style, MatchSearchCompleted done,
                             GenerateBot generateBot);
    Routine SessionDataRoutine(std::string gameSessionId, SessionData callback);
    /// A new placement id: a random GUID in its standard text form.
    std::string NewPlacementId();

    std::unique_ptr<GameLiftClient> gamelift_T;
    std::unique_ptr<GameLiftClient> gamelift_S;
    bool searching_ = false;
    bool isPlacing_ = false;
    std::string ticketId_;
    std::string cancelling_;
    RoutineId searchRoutine_, pollRoutine_, botPlacementRoutine_;
};

} // namespace Pellucor
