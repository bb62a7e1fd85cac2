#pragma once

namespace Pellucor {
class Scene;
}

namespace Pellucor::Game {

/// Adds the board, its pockets, the pocket call, the end of the match, the rules and the HUD to a match
/// scene. Call it after the match manager's object is added.
void AddBoard(Scene& scene);

} // namespace Pellucor::Game
