#pragma once

#include "match/table/TableLayout.h"
#include "match/table/TableSpec.h"

namespace Pellucor {
class Scene;
class SceneObject;
} // namespace Pellucor

namespace Pellucor::Game {

/// The cue stick's objects: the pivot on the head spot, the stick on it, the visible cue at rest and the
/// aim dummy a metre ahead.
struct StickObjects
{
    SceneObject& parent;
    SceneObject& stick;
    SceneObject& cue;
    SceneObject& dummy;
};
StickObjects AddStickObjects(Scene& scene, const Table::TableLayout& layout);

/// Adds the table in motion to a match scene: the physics, the 16 networked balls on their rack spots
/// (the cue ball on the head spot), the cue stick with its manager, the cue ball in hand, the table
/// geometry and the aim line.
void AddMatchTable(Scene& scene, const Table::TableSpec& numbers = {});

} // namespace Pellucor::Game
