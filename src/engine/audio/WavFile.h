#pragma once

#include "engine/audio/Pcm.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Pellucor {

/// The RIFF/WAVE container for 16-bit PCM, the only kind the game packs.
class WavFile
{
public:
    struct Decoded
    {
        Pcm pcm;
        std::string error; ///< empty on success
        bool Ok() const { return error.empty(); }
    };

    /// A canonical 44-byte header and the samples, little-endian.
    static std::vector<std::uint8_t> Encode(const Pcm& pcm);
    /// Reads 16-bit PCM, mono or stereo, skipping chunks it does not need. Anything else, and any
    /// damaged or truncated file, gives an error that says what is wrong and no samples.
    static Decoded Decode(std::span<const std::uint8_t> bytes);
};

} // namespace Pellucor
