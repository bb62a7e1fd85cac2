// OpenAL Soft's wave writer stands in for a sound card: the backend plays into a file that the test
// then reads back. The writer mixes at the pace of real time, so the one test that uses it waits for
// the clip to finish (bounded, polling); nothing here measures how long anything takes.
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace Pellucor;
namespace fs = std::filesystem;

namespace {

/// Chooses the wave writer for the whole process before OpenAL reads its configuration.
struct WaveOutput
{
    fs::path folder;
    fs::path file;
    WaveOutput()
    {
        std::string pattern = (fs::temp_directory_path() / "pellucor-openal-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        file = folder / "out.wav";
        const fs::path conf = folder / "alsoft.conf";
        std::ofstream(conf)
            << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
               "[wave]\nfile = "
            << file.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
    }
    ~WaveOutput()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};
const WaveOutput kWave;

Pcm Sine(double seconds, double hz, int rate = 22050)
{
    Pcm pcm{rate, 1, {}};
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < count; ++i) {
        const double fade = std::min({1.0, i / 200.0, (count - 1 - i) / 200.0});
        pcm.samples.push_back(
            static_cast<std::int16_t>(16000 * fade * std::sin(2 * 3.14159265358979 * hz * i / rate)));
    }
    return pcm;
}

} // namespace

TEST(OpenAlBackend, APlayedClipReachesTheOutputAsSound)
{
    LogSink log;
    log.SetCapture(true);
    {
        OpenAlBackend backend(log);
        ASSERT_TRUE(backend.HasDevice()) << "the wave writer should open";
        const ClipId clip = backend.CreateClip("tone", Sine(0.3, 440));
        ASSERT_NE(clip, 0u);
        const VoiceId voice = backend.CreateVoice();
        backend.SetClip(voice, clip);
        backend.SetVolume(voice, 1.0f);
        backend.Play(voice);
        EXPECT_TRUE(backend.IsPlaying(voice) || backend.Finished(voice));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!backend.Finished(voice) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(backend.Finished(voice));
        backend.DestroyVoice(voice);
        backend.DestroyClip(clip);
    } // closing the device completes the file
    EXPECT_EQ(log.Count("[Audio]"), 0);

    std::ifstream in(kWave.file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = WavFile::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    int loud = 0;
    int peak = 0;
    for (std::int16_t s : decoded.pcm.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        loud += std::abs(static_cast<int>(s)) > 3000;
    }
    EXPECT_GT(peak, 8000) << "the tone should arrive at about half of full scale";
    // A 440 Hz sine is above 3000 for most of each cycle: well over a tenth of 0.3 s.
    EXPECT_GT(loud, decoded.pcm.sampleRate * 0.3 * decoded.pcm.channels * 0.1);
}

TEST(OpenAlBackend, WithNoDeviceItWarnsOnceAndPlaysOnSilently)
{
    LogSink log;
    log.SetCapture(true);
    OpenAlBackend backend(log, "Pellucor test: no such device");
    EXPECT_FALSE(backend.HasDevice());
    EXPECT_EQ(log.Count("[Audio] no sound device could be opened"), 1);

    const ClipId clip = backend.CreateClip("tone", Sine(0.2, 440));
    EXPECT_NE(clip, 0u) << "clips are still accepted, so that loading does not fail";
    const VoiceId voice = backend.CreateVoice();
    backend.SetClip(voice, clip);
    backend.SetSpatial(voice, true, 4.0f);
    backend.SetPosition(voice, {1, 0, 0});
    backend.SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    backend.Play(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.Finished(voice));
    backend.DestroyVoice(voice);
    backend.DestroyClip(clip);
    EXPECT_EQ(log.Captured().size(), 1u);
}
