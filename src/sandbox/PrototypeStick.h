#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Pellucor::Sandbox {

/// Where a prototype cue lies on its table: the pivot over the ball, the cue's centre drawn back along the
/// aim by its local x (in the pivot's local units), and its tip half a cue ahead of the centre.
struct StickPlacement
{
    glm::vec3 pivot{0.0f};
    float yaw = 0.0f;         ///< degrees; at 0 the cue aims along +x
    float localX = 0.0f;      ///< the cue's local x, negative behind the pivot
    float localUnit = 0.1f;   ///< metres per local unit of the pivot: the scene's scale
    float halfLength = 0.75f; ///< m
    float radius = 0.02f;     ///< m, the cue's thickness at the tip

    glm::vec3 Aim() const;
    glm::vec3 Centre() const;
    glm::vec3 Tip() const;
    glm::vec3 Butt() const;
    /// The cue's up axis: along its length, from the tip towards the butt.
    glm::vec3 Up() const { return -Aim(); }
};

/// The two contact pushes of the early cues, which the table's physics does not know: touching the cue's
/// body pushes the cue ball from the cue's centre towards the first contact point, and entering the
/// trigger about its tip pushes it along the cue's negative up axis taken in the ball's own axes. Both
/// push with the cue's current force, for one physics step, and only on the step the touch begins.
class StickContact
{
public:
    struct Push
    {
        std::optional<glm::vec3> collision; ///< N, world
        std::optional<glm::vec3> trigger;   ///< N, world
    };

    Push Step(const StickPlacement& stick, glm::vec3 ball, float ballRadius, const glm::quat& ballRotation,
              float force);

private:
    bool touching_ = false;
    bool inTrigger_ = false;
};

} // namespace Pellucor::Sandbox
