/*
 * Finds the walls near a box by sorting wall boxes into a coarse grid of cells. Build copies the
 * boxes, sizes the grid and packs the per-cell lists into one array; Query visits the cells under
 * its box and tests the walls listed there. Both map boxes through CellRange, so boxes that
 * overlap share a cell. Query writes the shared stamps although it is const, so two queries must
 * not run at once on one grid.
 */
#include "engine/physics/WallGrid.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::Physics {

void WallGrid::Build(const std::vector<Vec2>& boundsMin, const std::vector<Vec2>& boundsMax)
{
    min_ = boundsMin;
    max_ = boundsMax;
    seen_.assign(min_.size(), 0);
    stamp_ = 0;
    columns_ = rows_ = 0;
    cellStart_.clear();
    items_.clear();
    if (min_.empty())
        return;
    Vec2 lo = min_[0];
    Vec2 hi = max_[0];
    for (std::size_t i = 1; i < min_.size(); ++i) {
        lo = glm::min(lo, min_[i]);
        hi = glm::max(hi, max_[i]);
    }
    // About four walls' worth of cells along the longer side keeps both the lists and the cell count short.
    const Vec2 size = hi - lo;
    const float longer = std::max(size.x, size.y);
    // Walls spanning 4 m give 0.25 m cells and 17 columns, the last one holding the far edge. The
    // lower limit keeps the inverse finite when the walls have no extent.
    cellSize_ = std::max(longer / 16.0f, 1e-3f);
    inverseCell_ = 1.0f / cellSize_;
    origin_ = lo;
    columns_ = static_cast<int>(size.x / cellSize_) + 1;
    rows_ = static_cast<int>(size.y / cellSize_) + 1;

    std::vector<int> counts(static_cast<std::size_t>(columns_ * rows_), 0);
    for (std::size_t i = 0; i < min_.size(); ++i) {
        int x0, y0, x1, y1;
        CellRange(min_[i], max_[i], x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++counts[static_cast<std::size_t>(y * columns_ + x)];
    }
    // Counts 2, 0 and 3 become starts 0, 2, 2 and 5: a cell owns the items from its start up to
    // the next cell's, so an empty cell owns none.
    cellStart_.assign(counts.size() + 1, 0);
    for (std::size_t c = 0; c < counts.size(); ++c)
        cellStart_[c + 1] = cellStart_[c] + counts[c];
    items_.assign(static_cast<std::size_t>(cellStart_.back()), 0);
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < min_.size(); ++i) {
        int x0, y0, x1, y1;
        CellRange(min_[i], max_[i], x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                items_[static_cast<std::size_t>(fill[static_cast<std::size_t>(y * columns_ + x)]++)] =
                    static_cast<int>(i);
    }
}

void WallGrid::CellRange(Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) const
{
    // Values outside the grid land in its edge cells; the box test in Query then rejects walls
    // that are not really near.
    auto cell = [this](float value, float start, int count) {
        const float c = (value - start) * inverseCell_;
        if (!(c >= 0.0f)) // also catches NaN
            return 0;
        // Truncation is the floor here: c is not negative.
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c);
    };
    x0 = cell(lo.x, origin_.x, columns_);
    x1 = cell(hi.x, origin_.x, columns_);
    y0 = cell(lo.y, origin_.y, rows_);
    y1 = cell(hi.y, origin_.y, rows_);
}

void WallGrid::Query(Vec2 lo, Vec2 hi, std::vector<int>& out) const
{
    if (columns_ == 0)
        return;
    // A new stamp outdates the old marks without clearing them. After the counter wraps to 0 they
    // could match again, so they are wiped.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const std::size_t first = out.size();
    int x0, y0, x1, y1;
    CellRange(lo, hi, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = y * columns_ + x;
            for (int k = cellStart_[static_cast<std::size_t>(cell)];
                 k < cellStart_[static_cast<std::size_t>(cell) + 1]; ++k) {
                const int wall = items_[static_cast<std::size_t>(k)];
                if (seen_[static_cast<std::size_t>(wall)] == stamp_)
                    continue;
                const Vec2 wmin = min_[static_cast<std::size_t>(wall)];
                const Vec2 wmax = max_[static_cast<std::size_t>(wall)];
                if (wmin.x > hi.x || wmax.x < lo.x || wmin.y > hi.y || wmax.y < lo.y)
                    continue;
                seen_[static_cast<std::size_t>(wall)] = stamp_;
                // The list never grows here: once it is full, further walls are left out.
                if (out.size() < out.capacity())
                    out.push_back(wall);
            }
        }
    }
    if (out.size() - first > 1)
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

} // namespace Pellucor::Physics
