/*
 * Finds the rank tier for a number of points in a fixed table.
 */
#include "RankTable.h"

#include <array>

namespace Pellucor::Services {
namespace {

// Must stay in ascending order of minPoint, since ForPoints() searches from the end: 250 points
// give QX3, not QX.
const std::array<RankTable::Tier, 7> kTiers{{
    {"Rookie", 0, 100},
    {"QX", 100, 250},
    {"QX3", 250, 500},
    {"QX4", 500, 1000},
    {"QX5", 1000, 2000},
    {"QX6", 2000, 4000},
    {"QX7", 4000, 10000},
}};

} // namespace

RankTable::Tier RankTable::ForPoints(int points)
{
    for (auto it = kTiers.rbegin(); it != kTiers.rend(); ++it) {
        if (points >= it->minPoint) {
            return *it;
        }
    }
    // Reached only by negative points, as the first tier starts at 0.
    return kTiers.front();
}

QJsonObject RankTable::Describe(int points)
{
    const Tier tier = ForPoints(points);
    return {{"name", tier.name}, {"currentPoint", points}, {"maxPoint", tier.maxPoint}};
}

} // namespace Pellucor::Services
