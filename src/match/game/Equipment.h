#pragma once

namespace Pellucor::Game {

/// How many of each item the game has; numbers are 1-based keys ("env").
inline constexpr int kTableCount = 6;
inline constexpr int kCueCount = 6;
inline constexpr int kBallSetCount = 6;
inline constexpr int kAvatarCount = 8;

/// An item number out of range stands for the first item: a seat record is outside input.
inline int ItemOrFirst(int number, int count)
{
    return number >= 1 && number <= count ? number : 1;
}

} // namespace Pellucor::Game
