#pragma once

// The strike's console lines and the two steps of it that write them, shared by every table that strikes
// the cue ball with the match's contact point and spin.

#include "engine/physics/World.h"

#include <QString>
#include <glm/vec3.hpp>

#include <string>

namespace Pellucor {
class App;
}

namespace Pellucor::Game {

/// printf-style text for a console line.
template <class... Values>
std::string LogText(const char* format, Values... values)
{
    return QString::asprintf(format, values...).toStdString();
}

/// A vector as the strike lines write it: "(x.xx, y.yy, z.zz)".
std::string VecText(glm::vec3 v);

/// "torqueZValue: … torqueXValue: …": the spin inputs a strike was asked for.
void LogStrikeInputs(App& app, float torqueZ, float torqueX);

/// The contact point's offset from the cue ball's centre (`ContactOffset`), writing how far out it lies.
glm::vec3 LoggedContactOffset(App& app, glm::vec3 aim, float torqueZ, float torqueX, float radius);

/// The cue ball's spin right after the strike's impulse (`SpinAfterImpulse`), set on the body and
/// written to the console. `offset` is the contact point less the ball's centre.
void ApplySpinAfterImpulse(App& app, Physics::World& world, Physics::BodyId cue, glm::vec3 impulse,
                           glm::vec3 offset, float radius, float maxOmega);

/// "strike: power=…, vel=…": the base force (not below 0) and the cue ball's speed.
void LogStrikePower(App& app, float force, float cueSpeed);

} // namespace Pellucor::Game
