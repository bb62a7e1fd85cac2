#pragma once

#include <cstdint>

namespace Pellucor::Game {

/// The match state; the values travel in `CurrentGameStateRpc`.
enum class GameState : std::int32_t
{
    isGameOn = 0,             ///< scene started, match not yet initialised
    isGamePaused = 1,         ///< never set
    isReadyForStrike = 2,     ///< a shot may be played, the cue ball stays where it lies
    isItResetCueballOn = 3,   ///< cue ball in hand anywhere on the table
    isItCueballBreak = 4,     ///< the break: cue ball in hand behind the head string
    isGameOver = 5,           ///< the match has ended
    isStrikeDone = 6,         ///< a shot other than the break is rolling
    isItCueballBreakDone = 7, ///< the break shot is rolling
};

inline bool IsValidGameState(std::int32_t v)
{
    return v >= 0 && v <= 7;
}

} // namespace Pellucor::Game
