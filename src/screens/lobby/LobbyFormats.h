#pragma once

#include "online/backend/JsonNode.h"
#include "online/cloud/GameLiftTypes.h"

#include <optional>
#include <string>

namespace Pellucor::Lobby {

/// "Will be searching enemy in 3".
std::string CountdownText(int count);
/// "Finding the enemy 01:15": whole seconds as minutes and seconds, two digits each (minutes grow
/// past 99 rather than wrap). A negative span reads as 00:00.
std::string SearchTimeText(int seconds);
/// The fee and prize of the ranked search: "#,##0.##"; a value that is not finite reads as 0.
std::string SearchAmount(double value);
/// The room's prize: the shortest decimal text that gives the value back ("20", "0.2"); a value that
/// is not finite reads as 0.
std::string RoomAmount(double value);
/// The picture key of an avatar key given as text ("3" -> "avatar/3"); a key that is not a whole
/// number from 1 to `count` shows the first.
std::string AvatarPicture(const std::string& env, int count = 8);
/// The badge key of a tier name ("QX3" -> "rank/2").
std::string RankPicture(const std::string& tier);
/// A room's "player2" holds a guest: a player with a uid, not absent, null or the text "null".
bool HasGuest(const JsonNode& player2);

/// The player session this player presents: the one matched to `playerId`, or the first when none
/// is (a bot placement names only its placeholder). Empty when the record holds none.
std::string PlayerSessionFor(const GameSessionConnectionInfo& info, const std::string& playerId);

/// Seconds from the rejoin record's time ("M/d/yyyy h:mm:ss AP", local) to `nowUtcMs`, with the
/// local offset the device gives; nothing when the text is not such a time.
std::optional<double> SecondsSince(const std::string& localTime, long long nowUtcMs, int localOffsetSeconds);

/// A fee chosen from a button: a decimal number above 0; the text itself is sent.
bool IsFeeText(const std::string& text);

} // namespace Pellucor::Lobby
