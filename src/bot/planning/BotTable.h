#pragma once

#include "match/aim/Geometry2D.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor::Bot {

/// A ball at rest as the planner sees it. Metres, kilograms, 1/s.
struct BotBall
{
    int index = -1; ///< the board's ball index (0..14, 7 the 8-ball; 15 the cue ball)
    std::string name;
    glm::vec3 position{0.0f};
    float radius = 0.028575f; ///< world radius of its collider
    float mass = 0.17f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
};

/// World x,z bounds of a placement area, before the planner's inset.
struct PlacementArea
{
    glm::vec2 min{0.0f}, max{0.0f};
};

/// The table at rest as the bot sees it, captured by the seat just before it plans. Nothing here refers
/// back into the match: planning is a function of this value, the tuning and the random generator.
struct BotTable
{
    std::optional<BotBall> cueBall;
    /// The board's balls in play in index order, the cue ball last when in play: the set of balls that
    /// block a path, and the targets when `targets` is empty.
    std::vector<BotBall> inPlay;
    /// The current player's remaining balls (indices 0..14; 7 is the 8-ball); may be empty.
    std::vector<int> targets;
    /// Pocket centres in geometry order, which is the numbering of the 8-ball call. The planner aims at
    /// them in the plane of the ball centres, whatever their height (the bed's, for our table).
    std::vector<glm::vec3> pockets;
    std::vector<Game::LineSegment2D> rails; ///< the cushion lines, as the table geometry lists them
    float ballRadius = 0.028575f;           ///< the cue ball's world radius
    float cueColliderRadius = 0.05f;        ///< half the placement clearance between ball centres
    /// Whether the current player may aim at the named ball; unset allows every ball.
    std::function<bool(const std::string&)> checkGroupType;
    std::optional<PlacementArea> headStringArea, floorArea;
    bool breakState = false;     ///< the cue ball is placed for the break: the head-string area is used
    float maxTargetSpeed = 4.0f; ///< cue ball speed at full power (m/s)

    /// The ball with that index in play (the cue ball too), or nullptr.
    const BotBall* Ball(int index) const;
    /// The cue ball's index: the one it carries, or the board's when it is missing.
    int CueIndex() const;
    const BotBall* Cue() const { return cueBall ? &*cueBall : nullptr; }
    /// The cue ball's position, the origin without one.
    glm::vec3 CuePosition() const { return cueBall ? cueBall->position : glm::vec3{0.0f}; }
    bool MayAimAt(const BotBall& ball) const { return !checkGroupType || checkGroupType(ball.name); }
};

} // namespace Pellucor::Bot
