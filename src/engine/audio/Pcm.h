#pragma once

#include <cstdint>
#include <vector>

namespace Pellucor {

/// Uncompressed sound: signed 16-bit samples, channels interleaved.
struct Pcm
{
    int sampleRate = 0; ///< frames per second
    int channels = 1;   ///< 1 or 2; only mono clips can be placed in space
    std::vector<std::int16_t> samples;

    std::size_t Frames() const
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Length in seconds; 0 for a clip without a rate.
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

} // namespace Pellucor
