#pragma once

#include "Clock.h"
#include "GameServerPool.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>

namespace Pellucor::Services {

struct PlayerSession
{
    QString playerId;
    QString playerSessionId; // "psess-<uuid>": a credential, shown only to whoever it was made for
};

/// One game session and the server process behind it.
struct GameSession
{
    QString id; // the session's ARN, which is also its id
    QString name;
    QString region;
    QString gameSessionData;
    QString matchmakerData; // JSON text; only for sessions that matchmaking made
    QJsonArray gameProperties;
    int maxPlayers = 2;
    QList<PlayerSession> players;
    /// Placed for one player against a bot: its server is told so, and seats a bot only then.
    bool botMatch = false;
    QSet<QString> viewers; // the identities that may look the session up
    QString status = "ACTIVATING";
    QString statusReason;
    QDateTime created;
    QDateTime terminated;
    quint16 port = 0;
};

/// The fleet: sessions are created with a server each, become ACTIVE once it listens and
/// TERMINATED when it exits. Ended sessions are forgotten after a while.
class GameSessions
{
public:
    using OnActive = std::function<void(const GameSession&)>;
    using OnFailed = std::function<void(const QString& reason)>;

    GameSessions(GameServerPool& servers, Clock now);

    /// Starts a server for `draft` (its id, status and times are set here); the session's id, or
    /// an empty id with `error` set. Exactly one of the callbacks follows later.
    QString Create(GameSession draft, OnActive onActive, OnFailed onFailed, QString* error);
    const GameSession* Find(const QString& id) const;
    /// Whether a session whose server ran was started for all of `playerIds` (a bot match's
    /// players are its placeholder, so a bot match is asked for by `botMatch` alone).
    bool StartedFor(const QStringList& playerIds, bool botMatch) const;
    /// The wire form of a Session.
    static QJsonObject ToJson(const GameSession& session);
    static QString NewPlayerSessionId();

    static constexpr int kMaxSessions = 256;
    static constexpr qint64 kKeepEndedSeconds = 600;
    static constexpr char kFleetId[] = "fleet-pellucor-local";

private:
    void Prune();

    GameServerPool& servers_;
    Clock now_;
    std::map<QString, GameSession> sessions_;
};

} // namespace Pellucor::Services
