#pragma once

#include "Backend.h"
#include "RouteTable.h"

#include <map>

namespace Pellucor::Services {

/// "pvp/..." and "ranks/...": the checks and start of a ranked match, its result report from the
/// game server, the latest reward, the bot opponents and the leaderboard.
class PvpRoutes
{
public:
    /// How long "pvp/latest-reward/" waits for a result that has not arrived: longer than a report
    /// takes, shorter than the client's own time-out.
    static constexpr qint64 kRewardWaitSeconds = 8;

    explicit PvpRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

    Answer CanStart(const Call& call);
    Answer Setting(const Call& call);
    Answer StartMatch(const Call& call);
    RouteTable::Later LatestReward(const Call& call);
    Answer BotStatus(const Call& call);
    Answer RandomBot(const Call& call);
    Answer FinishMatch(const Call& call);
    Answer Leaderboard(const Call& call);

private:
    /// Refuses a report that names a player who was not in a match the services started.
    void CheckPlayersOfReport(const QString& uid1, const QString& uid2);

    Backend& b_;
    /// The bot each account was last given as its opponent, by account.
    std::map<qint64, QString> handedBots_;
};

} // namespace Pellucor::Services
