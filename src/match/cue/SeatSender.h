#pragma once

#include "engine/net/NetworkTypes.h"

#include <string>

namespace Pellucor {
class App;
}

namespace Pellucor::Game {

/// The server itself (the computer opponent, its own resets), or the client of the seat on turn.
bool IsSeatOnTurnSender(App& app, Net::ClientId sender);
/// The server, or the client of either seat.
bool IsAnySeatSender(App& app, Net::ClientId sender);

} // namespace Pellucor::Game
