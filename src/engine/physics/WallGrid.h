#pragma once

#include "engine/physics/Definitions.h"

#include <cstdint>
#include <vector>

namespace Pellucor::Physics {

/// A uniform grid over the plane that finds the walls near a box without looking at every wall.
/// Built when walls are added; a query allocates nothing.
class WallGrid
{
public:
    /// `boundsMin`/`boundsMax` per wall, already grown by whatever margin the queries need.
    void Build(const std::vector<Vec2>& boundsMin, const std::vector<Vec2>& boundsMax);
    /// Appends to `out` (reserved by the caller) every wall whose box meets [lo, hi], each once,
    /// in ascending order.
    void Query(Vec2 lo, Vec2 hi, std::vector<int>& out) const;

private:
    void CellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const;

    Vec2 origin_{0.0f};
    float cellSize_ = 1.0f;
    float inverseCell_ = 1.0f;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cellStart_; ///< columns × rows + 1 offsets into items_
    std::vector<int> items_;
    std::vector<Vec2> min_;
    std::vector<Vec2> max_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
};

} // namespace Pellucor::Physics
