#pragma once

#include <cstdint>

namespace Pellucor {

/// A seeded generator whose sequence is the same on every machine and standard library
/// (std::uniform_*_distribution is not), so a failing match replays from its seed.
class Random
{
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    /// Uniform in [0, 1).
    double NextDouble();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint64_t state_[4] = {};
};

} // namespace Pellucor
