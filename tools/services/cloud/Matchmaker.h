#pragma once

#include "AwsError.h"
#include "Clock.h"
#include "GameSessions.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <variant>

namespace Pellucor::Services {

/// Who made a call: the identity its key was issued to, and the region its signature names.
struct Caller
{
    QString owner;
    QString region;
};

/// FlexMatch for one rule: two tickets of one player each and of one entry fee (the number
/// attribute "typeFee") make a game session of two; a ticket alone times out. A caller sees and
/// stops only its own tickets, since a completed ticket holds its player's session id.
class Matchmaker
{
public:
    using Reply = std::variant<QJsonObject, AwsError>;

    Matchmaker(GameSessions& sessions, Clock now, QString configurationName);

    Reply StartMatchmaking(const QJsonObject& request, const Caller& caller);
    Reply DescribeMatchmaking(const QJsonObject& request, const Caller& caller);
    Reply StopMatchmaking(const QJsonObject& request, const Caller& caller);

    static constexpr qint64 kSearchSeconds = 10;
    static constexpr qint64 kKeepEndedSeconds = 600;
    static constexpr int kMaxTickets = 512;

private:
    struct Ticket
    {
        QString id;
        QString owner;
        QString configurationArn;
        QString status = "QUEUED";
        QString statusReason;
        QString statusMessage;
        QDateTime start;
        QDateTime end;
        QJsonObject player; // as sent, checked
        QString playerId;
        double fee = 0;
        QString gameSessionId;
        QString playerSessionId;
        quint16 port = 0;
    };

    void Sweep();
    void Finish(Ticket& ticket, const QString& status, const QString& reason, const QString& message);
    void TryMatch(Ticket& ticket, const Caller& caller);
    static QString MatchmakerData(const QString& configurationArn, const QList<const Ticket*>& tickets);
    QJsonObject ToJson(const Ticket& ticket) const;

    GameSessions& sessions_;
    Clock now_;
    QString configurationName_;
    std::map<QString, Ticket> tickets_;
};

} // namespace Pellucor::Services
