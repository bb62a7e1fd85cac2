#pragma once

#include <cstdint>

namespace Pellucor {

/// One peer's sense of time. Nothing here reads a wall clock: the owner of the `App` advances it.
/// All values are seconds.
struct Clock
{
    double realTime = 0;     ///< real seconds since the App started; never scaled or clamped
    double time = 0;         ///< scaled seconds of game time
    double unscaledTime = 0; ///< like `time` but ignoring `timeScale`
    double fixedTime = 0;    ///< scaled time of the last fixed step
    float deltaTime = 0;     ///< scaled length of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// The longest frame the game logic is shown; a stall beyond it slows the game rather than
    /// running dozens of fixed steps at once.
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
};

} // namespace Pellucor
