/*
 * Builds RIFF files byte by byte and checks what WavFile::Decode makes of them, so the expected
 * layout does not lean on WavFile::Encode. Small writers append fields and chunks to a byte
 * buffer, and Riff wraps the finished chunks in the outer header. Sizes and format fields are
 * taken as given, which is how the refusal cases get headers that contradict their contents. The
 * round trip and the truncation sweep go through Encode instead.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Pellucor;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x1234 goes out as 34 12.
void U16(Bytes& b, std::uint16_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void U32(Bytes& b, std::uint32_t v)
{
    // Shifts by 0, 8, 16 and 24 bits, so 22050 (0x5622) becomes 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 0xFF);
}
void Tag(Bytes& b, const char* t)
{
    // Copies exactly four characters, so a shorter name must carry its own padding, like the space
    // in "fmt ".
    b.insert(b.end(), t, t + 4);
}

// The defaults describe 16-bit mono integer PCM, and a case overrides just what it needs. Fields
// are not derived from each other: changing channels or bits means setting blockAlign by hand.
struct Format
{
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
};

void FmtChunk(Bytes& b, const Format& f, std::uint32_t size = 16)
{
    Tag(b, "fmt ");
    U32(b, size);
    U16(b, f.tag);
    U16(b, f.channels);
    U32(b, f.rate);
    U32(b, f.rate * f.blockAlign);
    U16(b, f.blockAlign);
    U16(b, f.bits);
    // Zero-fills the body beyond the 16 basic bytes. A size below 16 would still write all 16, so
    // a short format chunk has to be assembled by hand.
    for (std::uint32_t i = 16; i < size; ++i)
        b.push_back(0);
}

// The declared size and the bytes written are separate so that the two can disagree. No pad byte
// is added after an odd size.
void DataChunk(Bytes& b, std::uint32_t declared, std::size_t actual)
{
    Tag(b, "data");
    U32(b, declared);
    for (std::size_t i = 0; i < actual; ++i)
        b.push_back(static_cast<std::uint8_t>(i));
}

Bytes Riff(const Bytes& chunks)
{
    Bytes b;
    Tag(b, "RIFF");
    // Counts the "WAVE" tag and the chunks but not the first eight bytes. For WithFormat's
    // defaults that is 4 + 24 + 16 = 44.
    U32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    Tag(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

Bytes WithFormat(const Format& f, std::uint32_t dataBytes = 8)
{
    Bytes chunks;
    FmtChunk(chunks, f);
    DataChunk(chunks, dataBytes, dataBytes);
    return Riff(chunks);
}

} // namespace

TEST(WavFile, EncodedPcmDecodesToTheSameSamples)
{
    for (int channels : {1, 2}) {
        // The same eight values, with both 16-bit extremes among them, make eight mono frames or
        // four stereo ones.
        Pcm pcm{44100, channels, {0, 1, -1, 32767, -32768, 1234, -4321, 7}};
        const auto decoded = WavFile::Decode(WavFile::Encode(pcm));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_EQ(decoded.pcm.sampleRate, 44100);
        EXPECT_EQ(decoded.pcm.channels, channels);
        EXPECT_EQ(decoded.pcm.samples, pcm.samples);
    }
}

TEST(WavFile, SkipsForeignChunksWithTheirPaddingAndReadsTheExtensibleHeader)
{
    Bytes chunks;
    Tag(chunks, "LIST");
    U32(chunks, 3); // odd: one pad byte follows
    chunks.insert(chunks.end(), {'a', 'b', 'c', 0});
    // An extensible header whose sub-format begins with the integer PCM tag.
    Format f{.tag = 0xFFFE, .channels = 2, .rate = 48000, .blockAlign = 4, .bits = 16};
    FmtChunk(chunks, f, 40);
    // The 40-byte body is the last thing in the buffer, so size - 40 is its start, and offset 24
    // is the first byte of the sub-format.
    chunks[chunks.size() - 40 + 24] = 1;
    // Declares four bytes but writes none; the two U16 calls below supply them as one stereo
    // frame.
    DataChunk(chunks, 4, 0);
    U16(chunks, 100);
    U16(chunks, static_cast<std::uint16_t>(-100));
    const auto decoded = WavFile::Decode(Riff(chunks));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.pcm.channels, 2);
    EXPECT_EQ(decoded.pcm.sampleRate, 48000);
    EXPECT_EQ(decoded.pcm.samples, (std::vector<std::int16_t>{100, -100}));
}

TEST(WavFile, DamagedOrUnsupportedFilesGiveAClearErrorAndNoSamples)
{
    Bytes dataFirst;
    DataChunk(dataFirst, 2, 2);
    FmtChunk(dataFirst, Format{});
    Bytes formatOnly;
    FmtChunk(formatOnly, Format{});
    Bytes shortFormat;
    Tag(shortFormat, "fmt ");
    U32(shortFormat, 8);
    shortFormat.resize(shortFormat.size() + 8, 0);
    Bytes overlong;
    FmtChunk(overlong, Format{});
    // The largest 32-bit size: adding it to an offset in 32 bits would wrap to a small number and
    // seem to fit.
    DataChunk(overlong, 0xFFFFFFFFu, 16);
    Bytes halfFrame;
    FmtChunk(halfFrame, Format{});
    // Three bytes at two bytes per frame leave half a sample over.
    DataChunk(halfFrame, 3, 3);
    Bytes empty;
    FmtChunk(empty, Format{});
    DataChunk(empty, 0, 0);
    Bytes notWave = WithFormat(Format{});
    std::memcpy(notWave.data() + 8, "AVI ", 4);

    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"nothing at all", {}, "shorter than a RIFF header"},
        {"another RIFF kind", notWave, "no RIFF/WAVE header"},
        {"a header and no chunks", Riff({}), "no format chunk"},
        {"float samples", WithFormat({.tag = 3, .blockAlign = 4, .bits = 32}), "not integer PCM"},
        {"8-bit samples", WithFormat({.blockAlign = 1, .bits = 8}), "8-bit samples"},
        {"six channels", WithFormat({.channels = 6, .blockAlign = 12}), "6 channels"},
        {"no sample rate", WithFormat({.rate = 0}), "sample rate 0"},
        {"an absurd sample rate", WithFormat({.rate = 10000000}), "sample rate 10000000"},
        {"block alignment that lies", WithFormat({.blockAlign = 4}), "block alignment"},
        {"a format chunk too short", Riff(shortFormat), "format chunk too short"},
        {"data before the format", Riff(dataFirst), "data before the format chunk"},
        {"a format and no data", Riff(formatOnly), "no data chunk"},
        {"data longer than the file", Riff(overlong), "runs past the end"},
        {"data ending inside a frame", Riff(halfFrame), "inside a sample frame"},
        {"empty data", Riff(empty), "no samples"},
    };
    // The message is checked as well as the refusal, so the order of checks matters: the
    // six-channel case has 8 data bytes for a 12-byte frame, yet must be refused for its channels.
    for (const Case& c : cases) {
        const auto decoded = WavFile::Decode(c.bytes);
        EXPECT_FALSE(decoded.Ok()) << c.what;
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.what << ": " << decoded.error;
        EXPECT_TRUE(decoded.pcm.samples.empty()) << c.what;
    }
}

TEST(WavFile, EveryTruncationOfAGoodFileIsRefused)
{
    const Bytes whole = WavFile::Encode(Pcm{22050, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
    // Stops one byte short of the whole file, so even a cut inside the last sample has to be
    // noticed.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto decoded = WavFile::Decode(std::span(whole.data(), length));
        EXPECT_FALSE(decoded.Ok()) << "cut at " << length;
    }
}
