/*
 * Builds BotTable values for the planner tests straight from the real table's spec and layout,
 * with no physics world behind them. EmptyTable lays down pockets, cushion lines and placement
 * areas, Put adds balls to such a table or moves them, and the racked and spread tables are made
 * from those two. The spec and the layout are built on first use and then shared, so every table
 * in a test run agrees on the same numbers.
 */
#include "BotTableFixture.h"

#include "match/aim/Geometry2D.h"
#include "match/balls/BallSet.h"

#include <algorithm>

namespace Pellucor::Bot::Testing {

const Table::TableSpec& Numbers()
{
    static const Table::TableSpec numbers;
    return numbers;
}

const Table::TableLayout& Layout()
{
    static const Table::TableLayout layout = Table::MakeLayout(Numbers());
    return layout;
}

// The plane's second coordinate becomes world z; y is the height of a ball resting on the bed.
BotBall MakeBall(int index, glm::vec2 plane)
{
    const auto& ball = Numbers().ball;
    return BotBall{index,
                   Game::BallName(index),
                   {plane.x, Layout().restHeight, plane.y},
                   ball.radius,
                   ball.mass,
                   ball.linearDamping,
                   ball.angularDamping};
}

BotTable EmptyTable()
{
    BotTable table;
    for (const auto& pocket : Layout().pockets)
        table.pockets.push_back(pocket.centre);
    // The table geometry's cushion lines: each piece's listed face pushed out by 0.995 of a ball radius.
    static constexpr Game::CushionFace kFaces[6] = {
        Game::CushionFace::NegativeZ, Game::CushionFace::PositiveZ, Game::CushionFace::PositiveZ,
        Game::CushionFace::NegativeZ, Game::CushionFace::PositiveX, Game::CushionFace::NegativeX};
    // The faces are matched to the cushions by index alone, so kFaces must follow the layout's
    // cushion order and cover each of its cushions.
    for (std::size_t i = 0; i < Layout().cushions.size(); ++i)
        table.rails.push_back(Game::CushionLine(Layout().cushions[i].centre, Layout().cushions[i].size,
                                                kFaces[i], Numbers().ball.radius * 0.995f));
    table.ballRadius = Numbers().ball.radius;
    table.cueColliderRadius = Numbers().ball.radius;
    // The extents count as half sizes: a centre of 1 with an extent of 2 spans -1 to 3.
    const auto area = [](const Table::Area& a) {
        return PlacementArea{{a.centre.x - a.extents.x, a.centre.z - a.extents.z},
                             {a.centre.x + a.extents.x, a.centre.z + a.extents.z}};
    };
    table.headStringArea = area(Layout().headStringArea);
    table.floorArea = area(Layout().floorArea);
    table.maxTargetSpeed = 12.0f;
    return table;
}

// Putting an index that is already on the table moves that ball, since the old entry is erased
// first. The cue ball is held twice, in `cueBall` and in `inPlay`, and both copies are written
// here.
BotTable& Put(BotTable& table, int index, glm::vec2 plane)
{
    const BotBall ball = MakeBall(index, plane);
    if (index == kCue)
        table.cueBall = ball;
    std::erase_if(table.inPlay, [&](const BotBall& b) { return b.index == index; });
    table.inPlay.push_back(ball);
    std::stable_sort(table.inPlay.begin(), table.inPlay.end(), [](const BotBall& a, const BotBall& b) {
        return (a.index == kCue ? 99 : a.index) < (b.index == kCue ? 99 : b.index);
    });
    return table;
}

BotTable RackedTable()
{
    BotTable table = EmptyTable();
    for (int i = 0; i < Table::kRackSize; ++i)
        Put(table, i, Plane(Layout().rackSpots[static_cast<std::size_t>(i)]));
    Put(table, kCue, Plane(Layout().headSpot));
    return table;
}

BotTable SpreadTable()
{
    // Column is i % 5 and row is i / 5, so ball 7 lands in column 2 of row 1, at (0, 0).
    BotTable table = EmptyTable();
    for (int i = 0; i < Table::kRackSize; ++i)
        Put(table, i, {-2.4f + 1.2f * static_cast<float>(i % 5), -0.9f + 0.9f * static_cast<float>(i / 5)});
    Put(table, kCue, {-3.0f, 0.45f});
    return table;
}

glm::vec2 Plane(glm::vec3 p)
{
    return {p.x, p.z};
}

glm::vec2 PocketPoint(int pocket)
{
    return Plane(Layout().pockets[static_cast<std::size_t>(pocket)].centre);
}

} // namespace Pellucor::Bot::Testing
