/*
 * Keeps the table of game sessions and follows the server process behind each. Create stores a
 * session as ACTIVATING and asks the pool for a server; the pool's callbacks arrive later, find
 * the session again by id and move it to ACTIVE and then TERMINATED, or to ERROR if the server
 * never listened. Ended sessions stay readable until a later Create prunes them.
 */
#include "GameSessions.h"

#include "Crypto.h"

#include <algorithm>

namespace Pellucor::Services {

GameSessions::GameSessions(GameServerPool& servers, Clock now) : servers_(servers), now_(std::move(now))
{}

QString GameSessions::NewPlayerSessionId()
{
    return "psess-" + Crypto::RandomUuid();
}

void GameSessions::Prune()
{
    const QDateTime now = now_();
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        const bool ended = it->second.terminated.isValid();
        // A session without an end time is never dropped. One that ended 600 seconds ago is still
        // kept, at 601 it goes, but only when Create next runs.
        if (ended && it->second.terminated.secsTo(now) > kKeepEndedSeconds)
            it = sessions_.erase(it);
        else
            ++it;
    }
}

QString GameSessions::Create(GameSession draft, OnActive onActive, OnFailed onFailed, QString* error)
{
    Prune();
    if (static_cast<int>(sessions_.size()) >= kMaxSessions) {
        *error = "too many game sessions are kept";
        return {};
    }
    draft.id = QStringLiteral("arn:aws:gamelift:%1::gamesession/%2/gsess-%3")
                   .arg(draft.region, QLatin1String(kFleetId), Crypto::RandomUuid());
    draft.status = "ACTIVATING";
    draft.created = now_();
    const QString id = draft.id;
    sessions_.emplace(id, std::move(draft));

    // The draft has been moved from by now, so the flag is read from the stored session.
    const QStringList arguments = sessions_.at(id).botMatch ? QStringList{"--bot-match"} : QStringList{};
    auto started = servers_.Start(
        arguments,
        [this, id, onActive](quint16 port) {
            // The callbacks hold the id rather than a pointer, so a session erased in the meantime
            // is simply not found.
            const auto found = sessions_.find(id);
            if (found == sessions_.end())
                return;
            found->second.status = "ACTIVE";
            found->second.port = port;
            onActive(found->second);
        },
        [this, id, onFailed](const QString& reason, bool hadListened) {
            const auto found = sessions_.find(id);
            if (found == sessions_.end())
                return;
            // An end after listening is a normal one and is not reported to the caller; onFailed
            // is only for a server that ended before it listened, so it never follows onActive.
            found->second.status = hadListened ? "TERMINATED" : "ERROR";
            found->second.statusReason =
                hadListened ? QStringLiteral("NORMAL") : QStringLiteral("INTERRUPTED");
            found->second.terminated = now_();
            if (!hadListened)
                onFailed(reason);
        });
    // When Start returns a reason, neither callback runs: the entry is taken out again and the
    // caller learns of the failure through the empty id and *error.
    if (const auto* why = std::get_if<QString>(&started)) {
        sessions_.erase(id);
        *error = *why;
        return {};
    }
    return id;
}

bool GameSessions::StartedFor(const QStringList& playerIds, bool botMatch) const
{
    for (const auto& [id, session] : sessions_) {
        // A server that never listened had no players.
        const bool ran =
            session.status == QLatin1String("ACTIVE") || session.status == QLatin1String("TERMINATED");
        if (!ran || session.botMatch != botMatch)
            continue;
        // Extra players in the session do not matter. An empty playerIds is true for any session,
        // so then the botMatch flag and the status alone decide.
        const bool all = std::all_of(playerIds.begin(), playerIds.end(), [&](const QString& player) {
            return std::any_of(session.players.begin(), session.players.end(),
                               [&](const PlayerSession& p) { return p.playerId == player; });
        });
        if (all)
            return true;
    }
    return false;
}

// The pointer leads into sessions_ and is valid until that session is erased, which a later Create
// may do; use it at once and do not keep it.
const GameSession* GameSessions::Find(const QString& id) const
{
    const auto found = sessions_.find(id);
    return found == sessions_.end() ? nullptr : &found->second;
}

// Gives the number of players but not their player session ids, which are credentials.
QJsonObject GameSessions::ToJson(const GameSession& s)
{
    QJsonObject json{
        {"GameSessionId", s.id},
        {"FleetId", QLatin1String(kFleetId)},
        {"FleetArn", QStringLiteral("arn:aws:gamelift:%1::fleet/%2").arg(s.region, QLatin1String(kFleetId))},
        {"CreationTime", EpochSeconds(s.created)},
        {"CurrentPlayerSessionCount", static_cast<int>(s.players.size())},
        {"MaximumPlayerSessionCount", s.maxPlayers},
        {"Status", s.status},
        {"PlayerSessionCreationPolicy", "ACCEPT_ALL"},
        {"Location", s.region},
    };
    if (!s.name.isEmpty())
        json["Name"] = s.name;
    if (s.terminated.isValid())
        json["TerminationTime"] = EpochSeconds(s.terminated);
    if (!s.statusReason.isEmpty())
        json["StatusReason"] = s.statusReason;
    // The port is 0 until the server listens, so an ACTIVATING session shows no address.
    if (s.port != 0) {
        json["IpAddress"] = "127.0.0.1";
        json["Port"] = s.port;
    }
    if (!s.gameProperties.isEmpty())
        json["GameProperties"] = s.gameProperties;
    if (!s.gameSessionData.isEmpty())
        json["GameSessionData"] = s.gameSessionData;
    if (!s.matchmakerData.isEmpty())
        json["MatchmakerData"] = s.matchmakerData;
    return json;
}

} // namespace Pellucor::Services
