#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiTween.h"

#include <glm/vec3.hpp>

namespace Pellucor::Game {

/// A pocket: its number (the one the 8-ball call uses) and its effect. The table reports each ball that
/// drops into it here.
class PocketInfo : public Component
{
public:
    explicit PocketInfo(int index = 0, glm::vec3 where = glm::vec3(0.0f))
        : pocketIndex(index), position(where)
    {}
    int pocketIndex = 0;
    glm::vec3 position{0.0f};
    /// The pocket's particle effect: restarted ("play") at every drop.
    UiTween effectIn;

    /// A ball (0..14, or the cue ball 15) dropped into this pocket: the board records it, and the effect,
    /// the sound and a short vibration follow.
    void OnBallEntered(int ball);
};

} // namespace Pellucor::Game
