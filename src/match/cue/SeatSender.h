#pragma once

#include "engine/net/NetworkTypes.h"

#include <string>

namespace Pellucor {
class App;
}

namespace Pellucor::Game {

/// The client that owns a seat's player object, found by the seat's id: on the server through the seat's
/// object, on a client through the players' GUIDs. None when no spawned player object carries the id.
bool SenderOwnsSeat(App& app, Net::ClientId sender, const std::string& seatId);
/// The server itself (the computer opponent, its own resets), or the client of the seat on turn.
bool IsSeatOnTurnSender(App& app, Net::ClientId sender);
/// The server, or the client of either seat.
bool IsAnySeatSender(App& app, Net::ClientId sender);

} // namespace Pellucor::Game
