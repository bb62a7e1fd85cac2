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

/// The state's name as the console writes it ("isStrikeDone").
inline const char* GameStateName(GameState state)
{
    switch (state) {
    case GameState::isGameOn:
        return "isGameOn";
    case GameState::isGamePaused:
        return "isGamePaused";
    case GameState::isReadyForStrike:
        return "isReadyForStrike";
    case GameState::isItResetCueballOn:
        return "isItResetCueballOn";
    case GameState::isItCueballBreak:
        return "isItCueballBreak";
    case GameState::isGameOver:
        return "isGameOver";
    case GameState::isStrikeDone:
        return "isStrikeDone";
    case GameState::isItCueballBreakDone:
        return "isItCueballBreakDone";
    }
    return "?";
}

} // namespace Pellucor::Game
