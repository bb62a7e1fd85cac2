#pragma once

#include "engine/runtime/Handle.h"

#include <string>
#include <vector>

namespace Pellucor::Network {
class PlayerNetwork;
}

namespace Pellucor::Game {

/// The match-side record of a seat. Every peer builds its own two from `InitializeGameRpc`.
struct Player
{
    std::string name;
    /// The seat's game id; every comparison between seats, turns and calls uses it.
    std::string id;
    int avatarId = 1;
    std::string rank = "Rookie";
    int cueEnv = 1;
    int tableEnv = 1;
    int ballEnv = 1;
    /// "" while the table is open, then "Solid" or "Stripe".
    std::string ballGroupType;
    /// Indices (0..14) of the seat's balls still to pot; the 8-ball (7) once the group is down.
    std::vector<int> remainingBalls;
    /// Whole seconds left on the seat's shot clock.
    int timer = 0;
    /// The seat's networked player object; set on the server only.
    Handle<Network::PlayerNetwork> playerNetwork;
};

} // namespace Pellucor::Game
