#pragma once

#include "engine/net/Serialize.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Pellucor::Game {

inline constexpr std::int32_t kOnTable = -1;
inline constexpr std::int32_t kInPocket = -2;

/// One ball as the server left it when the table came to rest.
struct RestingBall
{
    /// The ball's place in the tray, 0 the first; -1 on the table; -2 dropped into a pocket and hidden
    /// there (the 8-ball that ended the match, or the cue ball potted by that shot). The cue ball is
    /// never in the tray.
    std::int32_t traySlot = -1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const RestingBall&) const = default;
};

/// The server's table at a turn completion, which every client takes as its own.
/// Wire form: an array (presence byte, i32 count) of 16 balls in index order, each a packed i32 tray
/// slot, a vector and a quaternion; then an array of the packed i32 indices of the balls that dropped
/// in this shot, in the order they dropped (they glide to the tray after the completion).
struct TableRest
{
    std::vector<RestingBall> balls;
    std::vector<std::int32_t> shotPotted;
    bool operator==(const TableRest&) const = default;
};

void Write(Net::Writer& w, const RestingBall& b);
void Read(Net::Reader& r, RestingBall& b);
void Write(Net::Writer& w, const TableRest& t);
/// Spoils the reader unless there are exactly 16 balls, every slot is -2..14 (the cue ball's -2 or -1)
/// and every potted index names an object ball in the tray.
void Read(Net::Reader& r, TableRest& t);

} // namespace Pellucor::Game
