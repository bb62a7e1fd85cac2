#pragma once

#include "engine/net/NetworkTypes.h"

#include <string>

namespace Pellucor {
class App;
namespace Network {
class PlayerNetwork;
}
} // namespace Pellucor

namespace Pellucor::Game {

/// The player object of the seat with game id `id`, on any peer: by its seat record where this peer has
/// it (the server, the owner) and by the GUID that the server gave it otherwise. Null when none.
Network::PlayerNetwork* SeatObject(App& app, const std::string& id);
/// Whether `sender` owns the player object of the seat `id`.
bool SenderOwnsSeat(App& app, Net::ClientId sender, const std::string& id);

} // namespace Pellucor::Game
