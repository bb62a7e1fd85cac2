#pragma once

#include <array>

namespace Pellucor {
class App;
}

namespace Pellucor::Game {

/// The server's rack, when the match's networked objects spawn: one ball of each group on the two back
/// corners, the 8-ball on its spot, the rest drawn with the App's generator; each ball is placed at rest on
/// its spot. Returns, for each rack spot, the index of the ball put there (`ballInPos`); all −1 when the
/// App has no table. The clients get the positions with the ball states.
std::array<int, 15> SettingBallServer(App& app);

} // namespace Pellucor::Game
