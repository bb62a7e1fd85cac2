#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPublication.h"

namespace Pellucor {

/// Lets the rank-up screen's animation play its transition sound: the screen presses the button
/// it finds as "rankupTransSound" when its badge begins to rise.
class RankupSound : public Component
{
public:
    void Awake() override;
    void OnDestroy() override;

    void RankupTransSound();

    UiButton play;

private:
    UiPublication publication_;
};

} // namespace Pellucor
