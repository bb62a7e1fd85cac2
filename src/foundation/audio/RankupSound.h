#pragma once

#include "engine/runtime/Component.h"

namespace Pellucor {

/// Lets the rank-up screen's animation play its transition sound.
class RankupSound : public Component
{
public:
    void RankupTransSound();
};

} // namespace Pellucor
