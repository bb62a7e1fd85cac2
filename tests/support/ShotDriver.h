#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Random.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Pellucor::Testing {

/// A ball that the seat on turn may play, as the server sees the table, chosen at random among those
/// still on it (any ball when none is legal); none when the table is empty.
std::optional<glm::vec3> RandomTarget(App& server, Random& random);
/// The phone on turn answers a running pocket call at random, sets a random power and strikes toward
/// `target` with random spin, through the calls its screen would send. False when it cannot aim.
bool StrikeToward(App& phone, glm::vec3 target, Random& random);
/// A shot is rolling or its completion is being decided (server).
bool Rolling(App& server);
bool Over(App& server);

} // namespace Pellucor::Testing
