/*
 * Puts the resting table on the wire and reads it back, checking it before any of it reaches the
 * caller. Both arrays are read into locals, tested against the ball count, the slot range and each
 * other, and moved into the target only while the reader is still good, so a refused message
 * leaves the target as it was.
 */
#include "match/rules/TableRest.h"

#include "match/balls/BallSet.h"

#include <optional>

namespace Pellucor::Game {

void Write(Net::Writer& w, const RestingBall& b)
{
    Net::Write(w, b.traySlot);
    w.Vec3(b.position);
    w.Quat(b.rotation);
}

void Read(Net::Reader& r, RestingBall& b)
{
    Net::Read(r, b.traySlot);
    b.position = r.Vec3();
    b.rotation = r.Quat();
}

void Write(Net::Writer& w, const TableRest& t)
{
    Net::Write(w, std::optional<std::vector<RestingBall>>(t.balls));
    Net::Write(w, std::optional<std::vector<std::int32_t>>(t.shotPotted));
}

void Read(Net::Reader& r, TableRest& t)
{
    std::optional<std::vector<RestingBall>> balls;
    std::optional<std::vector<std::int32_t>> potted;
    Net::Read(r, balls);
    Net::Read(r, potted);
    // The size is settled before the checks below, which index the array by ball number.
    if (!r.Ok() || !balls || !potted || balls->size() != static_cast<std::size_t>(kBallCount)) {
        r.Fail();
        return;
    }
    for (const auto& b : *balls)
        if (b.traySlot < kInPocket || b.traySlot >= kObjectBallCount)
            r.Fail();
    // The cue ball never goes to the tray.
    if ((*balls)[static_cast<std::size_t>(kCueBallIndex)].traySlot >= 0)
        r.Fail();
    for (std::int32_t ball : *potted)
        if (!IsObjectBall(ball) || (*balls)[static_cast<std::size_t>(ball)].traySlot < 0)
            r.Fail();
    if (!r.Ok())
        return;
    t.balls = std::move(*balls);
    t.shotPotted = std::move(*potted);
}

} // namespace Pellucor::Game
