#pragma once

#include "Matchmaker.h"

#include <QJsonArray>
#include <QSet>

namespace Pellucor::Services {

/// Game-session placement through the one queue, and the session lookup. A placement is seen
/// only by the identity that made it; a session only by the identities it was made for.
class Placements
{
public:
    using Reply = std::variant<QJsonObject, AwsError>;

    Placements(GameSessions& sessions, Clock now, QString queueName);

    Reply StartGameSessionPlacement(const QJsonObject& request, const Caller& caller);
    Reply DescribeGameSessionPlacement(const QJsonObject& request, const Caller& caller);
    Reply DescribeGameSessions(const QJsonObject& request, const Caller& caller);

    /// The one desired player of a bot match.
    static constexpr char kBotPlaceholder[] = "BOT_PLACEHOLDER";
    static constexpr int kMaxPlacements = 512;
    static constexpr int kMaxPlayers = 200;

private:
    struct Placement
    {
        QString id;
        QString owner;
        QString queueArn;
        QString status = "PENDING";
        QString region;
        int maxPlayers = 1;
        QString gameSessionName;
        QString gameSessionData;
        QJsonArray gameProperties;
        QJsonArray playerLatencies;
        QList<PlayerSession> players;
        QString gameSessionId;
        quint16 port = 0;
        QDateTime start;
        QDateTime end;
    };

    void Prune();
    QJsonObject ToJson(const Placement& placement) const;

    GameSessions& sessions_;
    Clock now_;
    QString queueName_;
    std::map<QString, Placement> placements_;
    // Placement ids are never reused, also after their record is forgotten.
    QSet<QString> usedIds_;
};

} // namespace Pellucor::Services
