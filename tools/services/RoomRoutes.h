#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "pvp/...room..." : private rooms. Every change reaches the other player as a "room" push with
/// the room's record; the host's game-server address reaches the guest as "pvp-server-ip".
class RoomRoutes
{
public:
    explicit RoomRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

    /// A message from a push socket: the host's "sent-ip" is passed to its room's guest, and
    /// anything else is ignored.
    void OnPushRequest(qint64 accountId, const QJsonObject& request);

private:
    struct Room
    {
        QString code;
        qint64 host = 0;
        qint64 guest = 0; ///< 0 while the room has none
        Units fee = 0;
        bool ready = false;
        bool started = false; ///< the host has placed its match: the fee and the players are fixed
    };
    std::optional<Room> Find(const QString& code);
    Room Require(const QString& code);
    QJsonObject Record(const Room& room);
    /// Sends the room's record to whichever of its players `except` is not.
    void Tell(const Room& room, qint64 except);
    /// Takes the account out of every room it is in, telling the other players.
    void LeaveAll(qint64 accountId);
    void RequireAffords(qint64 accountId, Units fee);

    Answer Create(const Call& call);
    Answer ChangeType(const Call& call);
    Answer Out(const Call& call);
    Answer Join(const Call& call);
    Answer Ready(const Call& call);
    Answer Kick(const Call& call);
    Answer Start(const Call& call);

    Backend& b_;
};

} // namespace Pellucor::Services
