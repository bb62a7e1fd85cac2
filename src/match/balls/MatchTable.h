#pragma once

#include "match/table/TableSpec.h"

namespace Pellucor {
class Scene;
}

namespace Pellucor::Game {

/// Adds the table in motion to a match scene: the physics, the 16 networked balls on their rack spots
/// (the cue ball on the head spot), the cue stick with its manager, the cue ball in hand, the table
/// geometry and the aim line.
void AddMatchTable(Scene& scene, const Table::TableSpec& numbers = {});

} // namespace Pellucor::Game
