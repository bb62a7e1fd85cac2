/*
 * Checks how ball snapshots are written to the wire, kept in time order and sampled, how an error
 * is turned into a correction, and how the clock offset is smoothed. The buffer and correction
 * cases work on plain values, while the clock case needs an App to get its receiver from. At
 * builds the records for the buffer cases, which share one object id and differ in time, x
 * position and x velocity.
 */
#include "match/sync/BallSnapshot.h"
#include "match/sync/BallSnapshotReceiver.h"

#include <gtest/gtest.h>

using namespace Pellucor;
using namespace Pellucor::Game;

namespace {
BallSnapshot At(float t, float x, float vx = 0)
{
    BallSnapshot s;
    s.NetworkObjectId = 3;
    s.Position = {x, 0, 0};
    s.Velocity = {vx, 0, 0};
    s.Timestamp = t;
    return s;
}
} // namespace

TEST(BallSnapshot, IsFiftySixBytesOnTheWireAndRoundTrips)
{
    // The fields add up to 8 + 12 + 16 + 12 + 4 + 4 = 56 bytes. Each byte of the id differs, so
    // the first byte written shows the byte order.
    BallSnapshot s{0x0102030405060708ULL, {1, 2, 3}, glm::quat(0.5f, 0.5f, 0.5f, 0.5f), {4, 5, 6}, 7.5f, -9};
    Net::Writer w;
    Write(w, s);
    ASSERT_EQ(w.Bytes().size(), kBallSnapshotBytes);
    EXPECT_EQ(w.Bytes()[0], 0x08) << "little-endian";
    Net::Reader r(w.Bytes());
    BallSnapshot back;
    Read(r, back);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(back.NetworkObjectId, s.NetworkObjectId);
    EXPECT_EQ(back.Position, s.Position);
    EXPECT_EQ(back.ServerTick, -9);
    // A batch: presence, count, records, then the server's time.
    Net::Writer batch;
    Write(batch, std::optional<std::vector<BallSnapshot>>(std::vector<BallSnapshot>{s, s}));
    Write(batch, 1.0f);
    // 1 + 4 + 112 + 4 = 121 bytes for two records.
    EXPECT_EQ(batch.Bytes().size(), 1 + 4 + 2 * kBallSnapshotBytes + 4);
    // A damaged count cannot make the reader allocate what the message does not hold.
    Net::Writer lying;
    lying.Bool(true);
    // Nothing follows the count, so the read has to fail instead of making room for a million
    // records.
    lying.I32(1'000'000);
    Net::Reader reader(lying.Bytes());
    std::optional<std::vector<BallSnapshot>> records;
    Read(reader, records);
    EXPECT_FALSE(reader.Ok());
}

TEST(SnapshotBuffer, SortsLateRecordsAndKeepsTheNewestEight)
{
    SnapshotBuffer buffer;
    // The record for 2.0 arrives last but has to end up between the other two, at index 1.
    for (float t : {1.0f, 3.0f, 2.0f})
        buffer.Push(At(t, t));
    EXPECT_EQ(buffer.Records()[1].Timestamp, 2.0f);
    // These six bring the total to nine, one more than the buffer keeps, so 1.0 drops out.
    for (int i = 4; i <= 9; ++i)
        buffer.Push(At(float(i), float(i)));
    ASSERT_EQ(buffer.Records().size(), 8u);
    EXPECT_EQ(buffer.Records().front().Timestamp, 2.0f) << "the ninth record pushed out the oldest";
}

TEST(SnapshotBuffer, HoldsInterpolatesAndExtrapolatesAtMostAQuarterSecond)
{
    SnapshotBuffer buffer;
    buffer.Push(At(1.0f, 0.0f, 2.0f));
    buffer.Push(At(2.0f, 2.0f, 2.0f));
    struct Case
    {
        float time;
        float x;
        SnapshotBuffer::Sample::Kind kind;
    };
    using K = SnapshotBuffer::Sample::Kind;
    // 0.5 holds the first record and 1.5 is halfway from 0 to 2. Past the newest, x runs on at 2
    // m/s: 2 + 2 × 0.1 = 2.2, but at 3.0 the full second is cut to 0.25 s, giving 2.5.
    for (const Case& c : {Case{0.5f, 0.0f, K::BeforeFirst}, Case{1.5f, 1.0f, K::Between},
                          Case{2.1f, 2.2f, K::PastNewest}, Case{3.0f, 2.5f, K::PastNewest}}) {
        auto s = buffer.At(c.time, 0.25f);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->position.x, c.x, 1e-5) << c.time;
        EXPECT_EQ(s->kind, c.kind) << c.time;
    }
    EXPECT_FALSE(SnapshotBuffer().At(1, 0.25f));
}

TEST(Correction, RelaxedThresholdsBlendWhatStrictOnesSnap)
{
    const CorrectionThresholds strict{0.8f, 0.15f, 1.2f};
    const CorrectionThresholds relaxed{4.0f, 0.75f, 1.2f};
    // 0.9 exceeds the strict 0.8 and snaps, but lies between the relaxed 0.75 and 4.0 and so
    // blends.
    EXPECT_EQ(ChooseCorrection(0.9f, 0, strict), Correction::Snap);
    EXPECT_EQ(ChooseCorrection(0.9f, 0, relaxed), Correction::Blend);
    EXPECT_EQ(ChooseCorrection(0.1f, 2.5f, relaxed), Correction::Snap)
        << "a velocity error over 2.4 m/s snaps";
    EXPECT_EQ(ChooseCorrection(0.1f, 0.5f, strict), Correction::Nudge);
    EXPECT_EQ(ChooseCorrection(0.2f, 0, strict), Correction::Blend);
}

TEST(ClockOffset, TheFirstSampleIsTakenAndLaterOnesMoveItATenth)
{
    App app;
    auto& receiver = BallSnapshotReceiver::Of(app);
    receiver.UpdateTimeOffsetEstimate(2.0f);
    EXPECT_FLOAT_EQ(receiver.timeOffset, 2.0f);
    // A tenth of the way from 2.0 to 3.0 is 2.1.
    receiver.UpdateTimeOffsetEstimate(3.0f);
    EXPECT_FLOAT_EQ(receiver.timeOffset, 2.1f);
    // After a reset the next sample is taken whole again; without it, −1.0 would only move 2.1 to
    // 1.79.
    receiver.ResetTimeOffset();
    receiver.UpdateTimeOffsetEstimate(-1.0f);
    EXPECT_FLOAT_EQ(receiver.timeOffset, -1.0f);
}
