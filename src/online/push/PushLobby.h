#pragma once

#include "online/backend/JsonNode.h"

namespace Pellucor {

/// What the push channel hands the lobby. The lobby registers itself as the App's `PushLobby` while
/// it exists (`app.Singletons().Set<PushLobby>(this, Life())`); the channel knows no screen, and a
/// lobby that is not there is simply not called.
class PushLobby
{
public:
    virtual ~PushLobby() = default;
    /// The private room's record (a "room" push).
    virtual void StatusPvPRoom(const JsonNode& room) = 0;
    /// The game server of a room match, for the guest (a "pvp-server-ip" push): "ip", "port" (a whole
    /// number from 1 to 65535) and "playerSessionId", checked before it is handed over.
    virtual void CallbackPvpData(const JsonNode& data) = 0;
};

} // namespace Pellucor
