/*
 * Serialises ball records, keeps them in time order and turns them into a pose for a given moment,
 * and grades how hard a simulated ball must be corrected. Push maintains the ascending timestamps
 * that At relies on.
 */
#include "match/sync/BallSnapshot.h"

#include <algorithm>

namespace Pellucor::Game {

void Write(Net::Writer& w, const BallSnapshot& s)
{
    w.U64(s.NetworkObjectId);
    w.Vec3(s.Position);
    w.Quat(s.Rotation);
    w.Vec3(s.Velocity);
    w.Float(s.Timestamp);
    w.I32(s.ServerTick);
}

void Read(Net::Reader& r, BallSnapshot& s)
{
    s.NetworkObjectId = r.U64();
    s.Position = r.Vec3();
    s.Rotation = r.Quat();
    s.Velocity = r.Vec3();
    s.Timestamp = r.Float();
    s.ServerTick = r.I32();
}

void SnapshotBuffer::Push(const BallSnapshot& record)
{
    records_.push_back(record);
    const std::size_t n = records_.size();
    // The buffer was sorted before this append, so comparing with the previous last record is
    // enough. The stable sort keeps records with equal timestamps in order of arrival.
    if (n >= 2 && records_[n - 2].Timestamp > record.Timestamp)
        std::stable_sort(records_.begin(), records_.end(), [](const BallSnapshot& a, const BallSnapshot& b) {
            return a.Timestamp < b.Timestamp;
        });
    // Runs after the sort, so a late record older than everything in a full buffer is itself the
    // one dropped.
    while (records_.size() > capacity_)
        records_.erase(records_.begin());
}

std::optional<SnapshotBuffer::Sample> SnapshotBuffer::At(float renderTime, float maxExtrapolate) const
{
    if (records_.empty())
        return std::nullopt;
    const BallSnapshot* older = nullptr;
    const BallSnapshot* newer = nullptr;
    // With ascending timestamps this leaves the last record at or before the render time and the
    // first one after it.
    for (const auto& r : records_) {
        if (r.Timestamp <= renderTime)
            older = &r;
        else if (!newer)
            newer = &r;
    }
    Sample s;
    if (!older) {
        s.position = records_.front().Position;
        s.rotation = records_.front().Rotation;
        s.velocity = records_.front().Velocity;
        s.kind = Sample::Kind::BeforeFirst;
        return s;
    }
    if (newer) {
        const float span = newer->Timestamp - older->Timestamp;
        // Records at 1.00 and 1.05 sampled at 1.02 give 0.4.
        const float t = span > 0 ? std::clamp((renderTime - older->Timestamp) / span, 0.0f, 1.0f) : 1.0f;
        s.position = older->Position + (newer->Position - older->Position) * t;
        s.velocity = older->Velocity + (newer->Velocity - older->Velocity) * t;
        s.rotation = glm::slerp(older->Rotation, newer->Rotation, t);
        s.kind = Sample::Kind::Between;
        return s;
    }
    // The cap stops a ball from running on when records cease: with 0.25 s allowed, a ball at 2
    // m/s drifts at most 0.5 m.
    const float ahead = std::clamp(renderTime - older->Timestamp, 0.0f, maxExtrapolate);
    s.position = older->Position + older->Velocity * ahead;
    s.rotation = older->Rotation;
    s.velocity = older->Velocity;
    s.kind = Sample::Kind::PastNewest;
    return s;
}

Correction ChooseCorrection(float positionError, float velocityError, const CorrectionThresholds& t)
{
    // Either error alone can force a snap. With the default thresholds, 0.05 m off but 3 m/s apart
    // snaps, since 3 exceeds 2.4; 0.3 m off and 1 m/s apart blends.
    if (positionError > t.posTeleport || velocityError > 2.0f * t.velSnap)
        return Correction::Snap;
    if (positionError > t.posSmooth)
        return Correction::Blend;
    return Correction::Nudge;
}

} // namespace Pellucor::Game
