#pragma once

#include "match/table/TableSpec.h"

#include <functional>

namespace Pellucor {
class Scene;
class SceneObject;
namespace Game {
class MatchPhysics;
class TablePresenter;
} // namespace Game
} // namespace Pellucor

namespace Pellucor::Sandbox {

/// The match's table in motion without the match: its physics and the 16 balls on their rack spots (the
/// cue ball on the head spot), tagged as the match tags them, each decorated by the caller.
Game::MatchPhysics& AddTableBalls(Scene& scene, const Table::TableSpec& numbers,
                                  const std::function<void(SceneObject& ball, int index)>& decorate);

/// The presenter of the 3D table, last in the scene so that it reads each step after the table's.
Game::TablePresenter& AddTablePresenter(Scene& scene);

/// The offline sandbox: the table with a `BallHandler` on every ball, the stick, the in-hand marker, the
/// table geometry and the match's aim line (aiming at the sandbox's stick), `GameplayTest`, and the
/// presenter reading the sandbox's stick, hand and guide.
void AddSandbox(Scene& scene, const Table::TableSpec& numbers = {});

} // namespace Pellucor::Sandbox
