/*
 * Turns a seat record into bytes and back. Write and Read must handle the same fields in the same
 * order, since the bytes carry no field names; a new field goes into both.
 */
#include "match/game/PlayerData.h"

namespace Pellucor::Network {

void Write(Net::Writer& w, const PlayerData& d)
{
    w.RawString(d.username);
    w.RawString(d.gameId);
    w.RawString(d.uid);
    w.RawString(d.rank);
    w.I32(d.avatarEnv);
    w.I32(d.cueEnv);
    w.I32(d.tableEnv);
    w.I32(d.ballEnv);
    w.I32(d.matchType);
    w.Float(d.totalEarnings);
}

void Read(Net::Reader& r, PlayerData& d)
{
    d.username = r.RawString();
    d.gameId = r.RawString();
    d.uid = r.RawString();
    d.rank = r.RawString();
    d.avatarEnv = r.I32();
    d.cueEnv = r.I32();
    d.tableEnv = r.I32();
    d.ballEnv = r.I32();
    d.matchType = r.I32();
    d.totalEarnings = r.Float();
}

} // namespace Pellucor::Network
