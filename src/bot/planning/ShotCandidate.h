#pragma once

#include <glm/vec3.hpp>

namespace Pellucor::Bot {

/// One planned pot: the object ball, the pocket, and where the cue ball's centre is when it makes contact.
struct ShotCandidate
{
    int ball = -1;   ///< ball index of the object ball
    int pocket = -1; ///< index into the table's pockets
    glm::vec3 ghostPos{0.0f};
    float score = 0.0f;      ///< higher is better
    float dCueGhost = 0.0f;  ///< m from the cue ball to `ghostPos`
    float dObjPocket = 0.0f; ///< m straight from the object ball to the pocket, for bank shots too
};

/// The outcome of one rollout.
struct SimShotResult
{
    bool pocketed = false; ///< the target came within the acceptance radius of a pocket centre
    glm::vec3 finalTargetPos{0.0f};
};

} // namespace Pellucor::Bot
