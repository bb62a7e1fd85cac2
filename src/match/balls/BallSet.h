#pragma once

#include <array>
#include <string>

namespace Pellucor::Game {

/// Object balls 0..6 are the solids, 7 the 8-ball, 8..14 the stripes; the cue ball is 15. The index is
/// also the ball's body key in the physics world.
constexpr int kObjectBallCount = 15;
constexpr int kEightBallIndex = 7;
constexpr int kCueBallIndex = 15;
constexpr int kBallCount = 16;

/// "Solid1".."Solid7", "8Ball", "Stripe9".."Stripe15", and "CueBall" for index 15; the rules find a ball's
/// group by these names alone.
std::string BallName(int index);
/// The index of a ball name, or -1.
int BallIndexOf(const std::string& name);

inline bool IsObjectBall(int index)
{
    return index >= 0 && index < kObjectBallCount;
}

} // namespace Pellucor::Game
