#pragma once

#include "bot/planning/BotTable.h"
#include "match/table/TableLayout.h"
#include "match/table/TableSpec.h"

#include <glm/vec2.hpp>

namespace Pellucor::Bot::Testing {

constexpr int kCue = 15;
constexpr int kEight = 7;

/// Our real table: its numbers and where everything lies.
const Table::TableSpec& Numbers();
const Table::TableLayout& Layout();

/// A ball of the real table at rest at the plane point (x, z), named as the board names it.
BotBall MakeBall(int index, glm::vec2 plane);

/// The real table with no ball on it, as the seat would capture it: pockets in call order, the cushion
/// lines of the table geometry, both placement areas, 12 m/s at full power.
BotTable EmptyTable();

/// Puts a ball on the table (the cue ball for index 15), keeping `inPlay` in index order, cue ball last.
BotTable& Put(BotTable& table, int index, glm::vec2 plane);

/// The rack as the break leaves it before the strike: fifteen balls on their spots, the cue ball on the
/// head spot.
BotTable RackedTable();

/// All fifteen balls spread over the bed on a 5 × 3 grid, most with open pots, and the cue ball behind the
/// head string: the busiest table to plan on.
BotTable SpreadTable();

glm::vec2 Plane(glm::vec3 p);
glm::vec2 PocketPoint(int pocket);

} // namespace Pellucor::Bot::Testing
