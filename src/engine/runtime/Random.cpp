/*
 * Expands one seed into four state words and draws both integers and floats from that single
 * stream, so one extra draw shifts every later result.
 */
#include "engine/runtime/Random.h"

namespace Pellucor {
namespace {
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::Seed(std::uint64_t seed)
{
    for (auto& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64()
{
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

double Random::NextDouble()
{
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range does not advance the stream.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened before subtracting because the span can exceed an int. For Range(3, 8) the span is
    // 5, and a draw of 12 gives 3 + 2 = 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextU64() % span));
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + static_cast<float>(NextDouble()) * (maxInclusive - minInclusive);
}

} // namespace Pellucor
