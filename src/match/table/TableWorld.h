#pragma once

#include "engine/physics/World.h"
#include "match/table/TableLayout.h"

#include <array>
#include <vector>

namespace Pellucor::Table {

enum class BallKind
{
    Cue,
    Object
};

/// A world sized for a table; ball-to-ball contacts at the aim line's distance.
Physics::WorldDef MakeWorldDef(const TableSpec& numbers);

/// A ball at rest at `position`, asleep until something touches it. Only the cue ball has two-way cloth
/// friction: an object ball's spin follows its motion and never drives it, so it runs along the line the aim
/// line draws.
Physics::BodyDef MakeBallDef(const TableSpec& numbers, BallKind kind, Vec3 position,
                             std::int64_t userKey = 0);

/// The table's ids in a world. The world owns them; they last as long as it does.
struct BuiltTable
{
    std::vector<Physics::WallId> walls;
    std::array<Physics::SensorId, kPocketCount> pocketSensors{};
};

/// Adds the bed, the walls and the pocket sensors of the table to `world`.
BuiltTable BuildTable(Physics::World& world, const TableSpec& numbers);

} // namespace Pellucor::Table
