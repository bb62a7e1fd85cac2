/*
 * Places the cue's centre, tip and butt along its aim and turns the moments it meets the ball into
 * pushes. `Step` compares each contact with the flag its previous call left, so it depends on
 * being called in step order.
 */
#include "sandbox/PrototypeStick.h"

#include "match/balls/BallRules.h"
#include "match/cue/StrikeMath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Pellucor::Sandbox {

glm::vec3 StickPlacement::Aim() const
{
    return Game::AimOfYaw(yaw);
}

glm::vec3 StickPlacement::Centre() const
{
    return pivot + Aim() * (localX * localUnit);
}

glm::vec3 StickPlacement::Tip() const
{
    return Centre() + Aim() * halfLength;
}

glm::vec3 StickPlacement::Butt() const
{
    return Centre() - Aim() * halfLength;
}

StickContact::Push StickContact::Step(const StickPlacement& stick, glm::vec3 ball, float ballRadius,
                                      const glm::quat& ballRotation, float force)
{
    Push push;
    const glm::vec3 tip = stick.Tip();
    const glm::vec3 butt = stick.Butt();
    const glm::vec3 along = tip - butt;
    const float lengthSqr = glm::dot(along, along);
    // Projects the ball onto the butt-to-tip segment, clamped to its ends; a cue of zero length
    // yields the butt instead of dividing by zero.
    const float s =
        lengthSqr > 0.0f ? std::clamp(glm::dot(ball - butt, along) / lengthSqr, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 closest = butt + s * along;
    const bool touching = glm::length(closest - ball) <= ballRadius + stick.radius;
    if (touching && !touching_) {
        const glm::vec3 contact = ball + Game::NormalizedOrZero(closest - ball) * ballRadius;
        push.collision = Game::NormalizedOrZero(contact - stick.Centre()) * force;
    }
    touching_ = touching;

    const bool inTrigger = glm::length(tip - ball) <= ballRadius;
    if (inTrigger && !inTrigger_)
        push.trigger = ballRotation * (-stick.Up()) * force;
    // Overwritten only after the test above: a ball staying inside gets no second push, one that
    // leaves and returns does.
    inTrigger_ = inTrigger;
    return push;
}

} // namespace Pellucor::Sandbox
