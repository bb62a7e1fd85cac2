/*
 * Writes the strike's console lines, and for the contact point and the spin also does the step
 * that the line describes. LoggedContactOffset comes first, because its result is the offset that
 * ApplySpinAfterImpulse needs.
 */
#include "match/cue/StrikeLog.h"

#include "foundation/logging/GameLogger.h"
#include "match/cue/StrikeMath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Pellucor::Game {

std::string VecText(glm::vec3 v)
{
    return LogText("(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                   static_cast<double>(v.z));
}

void LogStrikeInputs(App& app, float torqueZ, float torqueX)
{
    GameLogger::Log(app, LogText("torqueZValue: %g", static_cast<double>(torqueZ)) +
                             LogText(" torqueXValue: %g", static_cast<double>(torqueX)));
}

glm::vec3 LoggedContactOffset(App& app, glm::vec3 aim, float torqueZ, float torqueX, float radius)
{
    const glm::vec3 offset = ContactOffset(aim, torqueZ, torqueX, radius);
    // The line shows the clamped inputs beside the distance really used: inputs of 1 and 1 print
    // as Z 1.00 and X 1.00, but the offset is 99.0%. The floor under the radius keeps a zero
    // radius from dividing by zero.
    GameLogger::Log(app,
                    LogText("EXTREME CONTACT - Offset: %.1f%% ",
                            static_cast<double>(100.0f * glm::length(offset) / std::max(radius, 1e-6f))) +
                        LogText("(Z: %.2f, X: %.2f)", static_cast<double>(std::clamp(torqueZ, -1.0f, 1.0f)),
                                static_cast<double>(std::clamp(torqueX, -1.0f, 1.0f))));
    return offset;
}

void ApplySpinAfterImpulse(App& app, Physics::World& world, Physics::BodyId cue, glm::vec3 impulse,
                           glm::vec3 offset, float radius, float maxOmega)
{
    const float mass = world.Mass(cue);
    const float inertia = 0.4f * mass * radius * radius;
    // Worked out here for the log alone; SpinAfterImpulse computes its own. A ball without mass or
    // radius logs zero.
    const glm::vec3 delta = inertia > 0.0f ? glm::cross(offset, impulse) / inertia : glm::vec3{0.0f};
    world.SetAngularVelocity(
        cue, SpinAfterImpulse(world.AngularVelocity(cue), impulse, offset, mass, radius, maxOmega));
    // The last value is read back from the body after the spin was set, so it includes the earlier
    // spin and the cap.
    GameLogger::Log(app, LogText("ApplySpinAfterImpulse - Δω_phys:%.1f scaled:%.2f angVel:%.2f",
                                 static_cast<double>(glm::length(delta)),
                                 static_cast<double>(glm::length(0.025f * delta)),
                                 static_cast<double>(glm::length(world.AngularVelocity(cue)))));
}

void LogStrikePower(App& app, float force, float cueSpeed)
{
    GameLogger::Log(app, LogText("strike: power=%.2f, vel=%.2f", static_cast<double>(std::max(0.0f, force)),
                                 static_cast<double>(cueSpeed)));
}

} // namespace Pellucor::Game
