#pragma once

namespace Pellucor {
class Scene;
}

namespace Pellucor::Game {

/// Adds ball synchronisation to a match scene that already holds its balls: the sender, and the
/// ball component on every ball.
void AddBallSync(Scene& scene);

} // namespace Pellucor::Game
