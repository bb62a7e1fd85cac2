#pragma once

#include "engine/physics/Definitions.h"
#include "match/table/TableSpec.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Pellucor::Table {

using Physics::Vec2;
using Physics::Vec3;

/// User keys of the table's static parts in the physics world. Negative, so that they never meet the
/// game's own keys for balls.
namespace Keys {
constexpr std::int64_t kCushion = -1; ///< cushion noses and jaw facings: the "BoardSides"
constexpr std::int64_t kBed = -2;
constexpr std::int64_t kLiner = -3; ///< the leather at the back of a pocket
constexpr std::int64_t kFirstPocket = -100;
constexpr std::int64_t Pocket(int index)
{
    return kFirstPocket - index;
}
/// The pocket index of a pocket sensor's key.
std::optional<int> PocketOf(std::int64_t key);
} // namespace Keys

constexpr int kPocketCount = 6;
constexpr int kRackSize = 15;

struct Pocket
{
    Vec3 centre{0.0f}; ///< the hole's centre at bed height: the point to aim a ball at
    Vec2 jawA{0.0f};   ///< the two jaw tips, where the cushion noses end
    Vec2 jawB{0.0f};
    bool side = false;
};

/// A cushion piece as a box: world centre and full size, with its nose on the face toward the bed.
struct CushionBox
{
    Vec3 centre{0.0f};
    Vec3 size{0.0f};
};

/// An axis-aligned region of the bed for a ball's centre, given as centre and half extents.
struct Area
{
    Vec3 centre{0.0f};
    Vec3 extents{0.0f};
    bool Contains(Vec3 p) const;
    Vec3 Clamp(Vec3 p) const;
};

/// Where everything on the table is, derived from a TableSpec.
struct TableLayout
{
    /// In pocket-index order (the 8-ball call's numbers): 0 head-left corner (−x, −z), 1 left side
    /// (0, −z), 2 foot-left corner (+x, −z), 3 foot-right corner (+x, +z), 4 right side (0, +z),
    /// 5 head-right corner (−x, +z).
    std::array<Pocket, kPocketCount> pockets{};
    /// The six cushion pieces in the order the table geometry lists its cushion lines: the long pieces
    /// +z/−x, −z/−x, −z/+x, +z/+x, then the −x short piece and the +x short piece. The first and fourth
    /// face the bed with their −z side, the second and third with their +z side, the fifth with its +x
    /// side and the sixth with its −x side.
    std::array<CushionBox, 6> cushions{};
    /// Rack spots, one per ball index: 0 and 8 the two back corners (one ball of each group goes
    /// there), 7 the middle of the third row (the 8-ball), 14 the apex on the foot spot.
    std::array<Vec3, kRackSize> rackSpots{};
    Vec3 footSpot{0.0f};
    Vec3 headSpot{0.0f}; ///< the cue ball's spawn point for the break
    Vec3 centre{0.0f};   ///< the middle of the bed at ball height
    float headStringX = 0.0f;
    Area headStringArea;  ///< where the cue ball may be placed for the break
    Area floorArea;       ///< where the cue ball may be placed after a foul
    Vec3 trayStart{0.0f}; ///< where a potted ball first shows
    Vec3 trayEnd{0.0f};   ///< the first tray place; the next ones follow along +z, one diameter apart
    float ballRadius = 0.0f;
    float restHeight = 0.0f; ///< y of a ball's centre lying on the bed
};

TableLayout MakeLayout(const TableSpec& numbers);

/// Every wall of the table: cushion noses, jaw facings and pocket liners.
std::vector<Physics::WallDef> MakeWalls(const TableSpec& numbers);
Physics::BedDef MakeBed(const TableSpec& numbers);
/// One sensor per pocket, in pocket order: a box under the hole that a ball reaches only once it has
/// dropped far enough to be held there.
std::array<Physics::SensorDef, kPocketCount> MakePocketSensors(const TableSpec& numbers);

} // namespace Pellucor::Table
