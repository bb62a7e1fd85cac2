#pragma once

#include "engine/net/Serialize.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Pellucor::Game {

/// One ball's state as the server saw it. On the wire 56 bytes, little-endian, no padding:
///   0  u64   network object id
///   8  3×f32 position (m)
///  20  4×f32 rotation (x, y, z, w)
///  36  3×f32 velocity (m/s)
///  48  f32   server game time when the record was built (s)
///  52  i32   the server's batch counter
struct BallSnapshot
{
    std::uint64_t NetworkObjectId = 0;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Velocity{0.0f};
    float Timestamp = 0;
    std::int32_t ServerTick = 0;
};

inline constexpr std::size_t kBallSnapshotBytes = 56;

void Write(Net::Writer& w, const BallSnapshot& s);
void Read(Net::Reader& r, BallSnapshot& s);

/// The records of one ball, oldest first, at most `capacity`.
class SnapshotBuffer
{
public:
    explicit SnapshotBuffer(std::size_t capacity = 8) : capacity_(capacity)
    {
        records_.reserve(capacity + 1);
    }

    /// Appends, sorts a late record into place, and drops the oldest beyond the capacity.
    void Push(const BallSnapshot& record);
    void Clear() { records_.clear(); }
    bool Empty() const { return records_.empty(); }
    const std::vector<BallSnapshot>& Records() const { return records_; }
    std::size_t Capacity() const { return capacity_; }

    struct Sample
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 velocity{0.0f};
        enum class Kind
        {
            BeforeFirst,
            Between,
            PastNewest
        } kind = Kind::BeforeFirst;
    };
    /// The pose at `renderTime`: held at the first record before it, interpolated between two, and
    /// extrapolated along the newest's velocity for at most `maxExtrapolate` seconds past it.
    /// Nothing when the buffer is empty.
    std::optional<Sample> At(float renderTime, float maxExtrapolate) const;

private:
    std::size_t capacity_;
    std::vector<BallSnapshot> records_;
};

/// How a client's simulated ball is brought to the server's pose.
enum class Correction
{
    Snap,
    Blend,
    Nudge
};

struct CorrectionThresholds
{
    float posTeleport = 0.8f;
    float posSmooth = 0.15f;
    float velSnap = 1.2f;
};

/// `positionError` in metres, `velocityError` in m/s.
Correction ChooseCorrection(float positionError, float velocityError, const CorrectionThresholds& t);

} // namespace Pellucor::Game
