#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Signal.h"

#include <optional>
#include <string>

namespace Pellucor::Game {

/// The result the server reports to the backend's finish-match endpoint.
struct MatchReport
{
    std::string uid1; ///< the first seat record the server received
    std::string uid2;
    std::string winner; ///< "player1" when the first record's game id won, else "player2"
    int matchType = 0;  ///< the first record's match type
    bool operator==(const MatchReport&) const = default;
};

/// The end of a match on every peer: the winner, the server's result report and the end of its session
/// 30 s of real time later, and the result screen.
class MatchEnd : public Component
{
public:
    static MatchEnd* Instance(App& app);
    /// Seconds of real time from the game over to the end of the server's session.
    static constexpr double kShutdownSeconds = 30;

    /// Runs once per match on every peer, from the board's game-over call.
    void GameOver(const std::string& winnerId);

    std::optional<MatchReport> report;
    /// Server, outside training: the result to send to the backend.
    Signal<const MatchReport&> resultReported;
    bool ShutdownRequested() const { return shutdownRequested_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine ShutdownAfter(double seconds);
    bool IsTraining() const;
    bool over_ = false;
    bool shutdownRequested_ = false;
};

} // namespace Pellucor::Game
