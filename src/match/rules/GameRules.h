#pragma once

#include "engine/runtime/Component.h"

namespace Pellucor::Game {

/// A rules component that the match scene carries; the board decides every shot, and nothing asks this.
class GameRules : public Component
{
public:
    int ValidateCurrentStrike() const { return 1; }
};

} // namespace Pellucor::Game
