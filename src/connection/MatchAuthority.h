#pragma once

#include "engine/net/NetworkBehaviour.h"

namespace Pellucor {

/// What the connection code asks of the match it serves. The match manager registers itself
/// under this type in the App's single instances.
class MatchAuthority
{
public:
    virtual ~MatchAuthority() = default;
    /// Ends a match that nobody can finish any more: game over, with a winner chosen by the match.
    virtual void CheckConditionDisconnect() = 0;
    /// Both seats are taken: a player the server has never seen cannot join any more.
    virtual bool SeatsFilled() const = 0;
};

/// The connection side of a player's networked object: the GUID that identifies its player across
/// reconnects, and the call that hands the object back to a returning owner.
class NetworkedPlayer : public Net::NetworkBehaviour
{
public:
    Net::NetworkVariable<Net::FixedString128> PlayerGuid{*this};
    /// Tells the new owner that the object is theirs again.
    virtual void SendReconnectOwner() = 0;
};

} // namespace Pellucor
