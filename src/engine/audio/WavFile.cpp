/*
 * Converts between interleaved 16-bit samples and the bytes of a RIFF/WAVE file. Encoding appends
 * a fixed header and then the samples through the little-endian Put helpers. Decoding walks the
 * chunks from byte 12, takes the channels and rate from the format chunk and returns at the first
 * data chunk, so the format has to come first. The U16, U32 and TagIs readers do no bounds checks;
 * Decode makes sure the bytes are there before it calls them.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace Pellucor {

namespace {

// Layout (all little-endian):
//   "RIFF" u32 size "WAVE"
//   chunks: 4-byte id, u32 size, body, one pad byte when size is odd
//   "fmt ": u16 format (1 = PCM, 0xFFFE = extensible), u16 channels, u32 rate, u32 bytes/s,
//           u16 block align, u16 bits per sample [, u16 extension size, extension]
//   "data": the interleaved samples

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxRate = 192000;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Each byte is widened to unsigned 32 bits before its shift; as a plain int, a byte of 0x80 or
    // more shifted by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag)
{
    return std::memcmp(&b[at], tag, 4) == 0;
}

// Pairs an empty Pcm with a text that is never empty, which is what makes Ok() false.
WavFile::Decoded Fail(std::string why)
{
    return {Pcm{}, "not a usable WAV file: " + std::move(why)};
}

} // namespace

std::vector<std::uint8_t> WavFile::Encode(const Pcm& pcm)
{
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. With 100
    // samples, dataBytes is 200 and this field holds 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400, and the block align below is
    // 4.
    PutU32(out, static_cast<std::uint32_t>(pcm.sampleRate) * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is stored as FE
    // FF. Decode casts it back.
    for (std::int16_t s : pcm.samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

WavFile::Decoded WavFile::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12)
        return Fail("shorter than a RIFF header");
    if (!TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        return Fail("no RIFF/WAVE header");

    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    // A tail of fewer than 8 bytes cannot hold a chunk header, so it ends the walk without an
    // error of its own.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whatever
        // size the chunk claims.
        if (size > bytes.size() - body)
            return Fail("a chunk runs past the end of the file");
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16)
                return Fail("format chunk too short");
            std::uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            const std::uint16_t blockAlign = U16(bytes, body + 12);
            const std::uint16_t bits = U16(bytes, body + 14);
            // Offset 24 is 16 base bytes, the 2-byte extension size and 6 extension bytes that
            // precede the GUID; a size of 40 covers the whole GUID.
            if (format == kFormatExtensible && size >= 40)
                format = U16(bytes, body + 24); // the sub-format GUID begins with the plain tag
            if (format != kFormatPcm)
                return Fail("samples are not integer PCM (format " + std::to_string(format) + ")");
            if (bits != 16)
                return Fail(std::to_string(bits) + "-bit samples; only 16-bit are read");
            if (channels != 1 && channels != 2)
                return Fail(std::to_string(channels) + " channels; only mono and stereo are read");
            if (rate == 0 || rate > kMaxRate)
                return Fail("sample rate " + std::to_string(rate) + " out of range");
            if (blockAlign != channels * 2)
                return Fail("block alignment does not match the channels");
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            // channels stays 0 until a format chunk has been accepted, so this check also keeps
            // the remainder below from dividing by zero.
            if (!haveFormat)
                return Fail("data before the format chunk");
            // A stereo frame is 4 bytes: 10 bytes of data are refused, while 8 bytes give 2
            // frames, or 4 samples.
            if (size % (channels * 2u) != 0)
                return Fail("data ends inside a sample frame");
            if (size == 0)
                return Fail("no samples");
            Decoded result;
            result.pcm.sampleRate = static_cast<int>(rate);
            result.pcm.channels = channels;
            result.pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < result.pcm.samples.size(); ++i)
                result.pcm.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            return result;
        }
        // Steps over the pad byte after an odd body: a 5-byte chunk at 12 has its body at 20 and
        // the next header at 26. If the file ends without the pad, the loop simply stops.
        at = body + size + (size & 1u);
    }
    return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

} // namespace Pellucor
