#pragma once

#include "engine/net/Serialize.h"

#include <QString>

#include <cstdint>

namespace Pellucor::Network {

/// The seat record that travels from a phone to the server and from the server to every peer.
/// Wire order is field order: four strings (u32 length in UTF-16 code units, then the units, with no
/// presence flag), four i32, one i32 match type, one f32.
struct PlayerData
{
    QString username;
    QString gameId;
    QString uid;
    QString rank;
    std::int32_t avatarEnv = 1;
    std::int32_t cueEnv = 1;
    std::int32_t tableEnv = 1;
    std::int32_t ballEnv = 1;
    std::int32_t matchType = 0;
    float totalEarnings = 0;

    bool operator==(const PlayerData&) const = default;
};

void Write(Net::Writer& w, const PlayerData& d);
/// Spoils the reader on a truncated record or a non-finite float.
void Read(Net::Reader& r, PlayerData& d);

} // namespace Pellucor::Network
