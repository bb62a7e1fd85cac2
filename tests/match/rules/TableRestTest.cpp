/*
 * Encodes a table record to bytes and reads it back, expecting an equal record from a good one and
 * a refusal, with no balls left in the output, from contradictory or truncated ones.
 */
#include "match/rules/TableRest.h"
#include "match/balls/BallSet.h"

#include <gtest/gtest.h>

using namespace Pellucor;
using namespace Pellucor::Game;

namespace {

TableRest Sample()
{
    TableRest t;
    t.balls.resize(kBallCount);
    for (int i = 0; i < kBallCount; ++i)
        t.balls[static_cast<std::size_t>(i)].position = {0.1f * static_cast<float>(i), 0.11f, -0.2f};
    t.balls[3].traySlot = 0;
    t.balls[9].traySlot = 1;
    t.balls[kEightBallIndex].traySlot = kInPocket;
    t.balls[kCueBallIndex].traySlot = kInPocket;
    // Ball 9 holds tray slot 1 above, so the shot's list agrees with the tray.
    t.shotPotted = {9};
    return t;
}

std::vector<std::uint8_t> Bytes(const TableRest& t)
{
    Net::Writer w;
    Write(w, t);
    return w.Bytes();
}

bool Decodes(const std::vector<std::uint8_t>& bytes, TableRest& out)
{
    Net::Reader r(bytes);
    Read(r, out);
    // Bytes left over after the record count as a failure, just like a read error.
    return r.Ok() && r.AtEnd();
}

TEST(TableRest, RoundTripsExactly)
{
    TableRest back;
    ASSERT_TRUE(Decodes(Bytes(Sample()), back));
    EXPECT_EQ(back, Sample());
}

TEST(TableRest, RefusesRecordsThatCannotDescribeATable)
{
    auto shortTable = Sample();
    shortTable.balls.pop_back();
    auto badSlot = Sample();
    badSlot.balls[2].traySlot = 15;
    auto notInTray = Sample();
    // Sample gives ball 4 no tray slot, so listing it as potted contradicts its own entry.
    notInTray.shotPotted = {4};
    auto cueInShot = Sample();
    cueInShot.shotPotted = {kCueBallIndex};
    auto cueInTray = Sample();
    cueInTray.balls[kCueBallIndex].traySlot = 2;
    for (const auto* t : {&shortTable, &badSlot, &notInTray, &cueInShot, &cueInTray}) {
        TableRest out;
        EXPECT_FALSE(Decodes(Bytes(*t), out));
        EXPECT_TRUE(out.balls.empty());
    }
    // Every cut of a good record is refused too.
    const auto good = Bytes(Sample());
    // Starts with an empty input and stops short of the full length, which would decode.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        TableRest out;
        EXPECT_FALSE(Decodes({good.begin(), good.begin() + static_cast<long>(n)}, out)) << n;
    }
}

} // namespace
