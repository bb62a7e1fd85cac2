/*
 * Drives the vibration functions against a device that records each call and can be told to fail
 * by call name. Most tests compare the recorded calls and the captured log lines with what a given
 * device should produce. The two tables of cases cover the choice between newer and older platform
 * calls, the fallback to the default vibration and the path taken off a phone. The remaining tests
 * cover preset lengths, rejected arguments, cancelling, the SDK level, text output and the
 * separation of two apps.
 */
#include "foundation/device/VibrationManager.h"
#include "engine/device/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

struct VibrationManagerTest : ::testing::Test
{
    App app;
    // Registered under the Device type, which is what the tested code looks up, then cast back to
    // reach the recorder's extra fields. The cast holds because the object was created as a
    // RecordingDevice on this same line.
    RecordingDevice& device =
        static_cast<RecordingDevice&>(app.AddService<Device>(std::make_unique<RecordingDevice>()));

    VibrationManagerTest() { app.Log().SetCapture(true); }

    // Keeps only the text of each captured line, so a whole log can be compared with a plain list
    // of strings. The level is dropped; the cancel test reads it directly.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const auto& line : app.Log().Captured())
            lines.push_back(line.text);
        return lines;
    }
};

// One row of a case table: how the device is set up, then the exact calls and log lines expected,
// in order. Names in failing are device calls without their arguments.
struct Branch
{
    const char* name;
    bool handheld;
    int sdkLevel;
    bool vibrator;
    std::set<std::string> failing;
    std::vector<std::string> calls;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(VibrationManagerTest, VibrateTakesTheBranchOfItsDevice)
{
    const std::string error = "[VibrationManager] Vibrate exception: ";
    // The expected route is: off a phone, only a log line; otherwise ask for the vibrator service,
    // then the SDK level, then vibrate. From 26 the effect call is used, below that the duration
    // call. A failed SDK lookup logs nothing and counts as an old device, so 30 still ends in
    // VibrateDuration(50). Other failures log one line and try VibrateDefault() once; if that
    // fails as well, a second line is logged and nothing more is tried.
    const Branch branches[] = {
        {"effect from SDK 26",
         true,
         26,
         true,
         {},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateOneShot(50, -1)"},
         {}},
        {"direct call on SDK 25",
         true,
         25,
         true,
         {},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateDuration(50)"},
         {}},
        {"no vibrator service", true, 26, false, {}, {"HasVibratorService()", "VibrateDefault()"}, {}},
        {"unreadable SDK level takes the direct call",
         true,
         30,
         true,
         {"AndroidSdkLevel"},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateDuration(50)"},
         {}},
        {"the service lookup fails",
         true,
         26,
         true,
         {"HasVibratorService"},
         {"HasVibratorService()", "VibrateDefault()"},
         {error + "HasVibratorService failed on the recording device"}},
        {"the effect fails",
         true,
         26,
         true,
         {"VibrateOneShot"},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateOneShot(50, -1)", "VibrateDefault()"},
         {error + "VibrateOneShot failed on the recording device"}},
        {"the fallback fails too",
         true,
         26,
         true,
         {"VibrateOneShot", "VibrateDefault"},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateOneShot(50, -1)", "VibrateDefault()"},
         {error + "VibrateOneShot failed on the recording device",
          error + "VibrateDefault failed on the recording device"}},
        {"off a phone", false, 26, true, {}, {}, {"[VibrationManager] Vibrate (Editor): 50 ms"}},
    };
    for (const Branch& branch : branches) {
        SCOPED_TRACE(branch.name);
        // All rows share one device and one log, so both records are emptied and all four device
        // settings overwritten. Without that, a row would see its predecessor's calls or failures.
        device.calls.clear();
        app.Log().ClearCaptured();
        device.handheld = branch.handheld;
        device.sdkLevel = branch.sdkLevel;
        device.vibratorService = branch.vibrator;
        device.failing = branch.failing;

        VibrationManager::VibrateShort(app);
        EXPECT_EQ(device.calls, branch.calls);
        EXPECT_EQ(Lines(), branch.lines);
    }
}

TEST_F(VibrationManagerTest, ThePresetsHaveTheirLengths)
{
    // The device settings are left alone, so this test depends on the recorder's defaults leading
    // to the effect call.
    VibrationManager::VibrateShort(app);
    VibrationManager::VibrateMedium(app);
    VibrationManager::VibrateLong(app);
    EXPECT_EQ(device.Count("VibrateOneShot(50, -1)"), 1);
    EXPECT_EQ(device.Count("VibrateOneShot(150, -1)"), 1);
    EXPECT_EQ(device.Count("VibrateOneShot(250, -1)"), 1);
}

TEST_F(VibrationManagerTest, VibratePatternTakesTheBranchOfItsDevice)
{
    const std::vector<std::int64_t> pattern{0, 100, 50, 200};
    const std::string error = "[VibrationManager] VibratePattern exception: ";
    // Same route as the table for single vibrations, but the platform calls take the whole pattern
    // and the repeat index, here 1, which must arrive unchanged.
    const Branch branches[] = {
        {"waveform from SDK 26",
         true,
         26,
         true,
         {},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateWaveform([0, 100, 50, 200], 1)"},
         {}},
        {"pattern call on SDK 25",
         true,
         25,
         true,
         {},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibratePatternLegacy([0, 100, 50, 200], 1)"},
         {}},
        {"no vibrator service", true, 26, false, {}, {"HasVibratorService()", "VibrateDefault()"}, {}},
        {"the waveform fails",
         true,
         26,
         true,
         {"VibrateWaveform"},
         {"HasVibratorService()", "AndroidSdkLevel()", "VibrateWaveform([0, 100, 50, 200], 1)",
          "VibrateDefault()"},
         {error + "VibrateWaveform failed on the recording device"}},
        {"off a phone",
         false,
         26,
         true,
         {},
         {},
         {"[VibrationManager] VibratePattern (Editor) [0, 100, 50, 200]"}},
    };
    for (const Branch& branch : branches) {
        SCOPED_TRACE(branch.name);
        device.calls.clear();
        app.Log().ClearCaptured();
        device.handheld = branch.handheld;
        device.sdkLevel = branch.sdkLevel;
        device.vibratorService = branch.vibrator;
        device.failing = branch.failing;

        VibrationManager::VibratePattern(app, pattern, 1);
        EXPECT_EQ(device.calls, branch.calls);
        EXPECT_EQ(Lines(), branch.lines);
    }
}

TEST_F(VibrationManagerTest, WhatThePlatformWouldRefuseTakesTheErrorPath)
{
    // In order: an empty pattern, a negative time, a repeat index of 2 where the last valid one is
    // 1, and a repeat below -1, the value the first two rows pass.
    const std::pair<std::vector<std::int64_t>, int> patterns[] = {
        {{}, -1}, {{100, -5}, -1}, {{100, 50}, 2}, {{100}, -2}};
    for (const auto& [pattern, repeat] : patterns) {
        device.calls.clear();
        app.Log().ClearCaptured();
        VibrationManager::VibratePattern(app, pattern, repeat);
        // Bad arguments must be stopped before the waveform call, yet still end in one default
        // vibration and one logged line.
        EXPECT_EQ(device.Count("VibrateWaveform"), 0);
        EXPECT_EQ(device.Count("VibrateDefault"), 1);
        EXPECT_EQ(app.Log().Count("[VibrationManager] VibratePattern exception: "), 1);
    }
    device.calls.clear();
    // The log still holds the last round's line, but that one says VibratePattern, so it does not
    // match the text counted below.
    VibrationManager::Vibrate(app, 0);
    EXPECT_EQ(device.Count("VibrateOneShot"), 0);
    EXPECT_EQ(device.Count("VibrateDefault"), 1);
    EXPECT_EQ(app.Log().Count("[VibrationManager] Vibrate exception: the duration must be positive"), 1);
}

TEST_F(VibrationManagerTest, CancelReachesTheServiceAndAFailureIsOnlyAWarning)
{
    VibrationManager::Cancel(app);
    // Cancelling asks for the service but not for the SDK level, as it does not choose between two
    // calls.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"HasVibratorService()", "CancelVibration()"}));

    device.calls.clear();
    device.failing = {"CancelVibration"};
    VibrationManager::Cancel(app);
    // A failed cancel must not fall back to the default vibration, which would start the motor it
    // was asked to stop.
    EXPECT_EQ(device.Count("VibrateDefault"), 0);
    ASSERT_EQ(app.Log().Captured().size(), 1u);
    EXPECT_EQ(app.Log().Captured()[0].level, LogLevel::Warning);
    EXPECT_EQ(app.Log().Captured()[0].text,
              "[VibrationManager] Cancel exception: CancelVibration failed on the recording device");
}

TEST_F(VibrationManagerTest, SdkLevelAndStringify)
{
    device.sdkLevel = 33;
    EXPECT_EQ(VibrationManager::GetAndroidSDKInt(app), 33);
    device.failing = {"AndroidSdkLevel"};
    EXPECT_EQ(VibrationManager::GetAndroidSDKInt(app), 0);
    // This app has no Device service at all: the level reads as 0, just as when the lookup fails,
    // and the vibrate call after it only has to return normally.
    App bare;
    EXPECT_EQ(VibrationManager::GetAndroidSDKInt(bare), 0);
    VibrationManager::VibrateShort(bare);

    const std::vector<std::int64_t> values{5, -1, 300};
    const std::vector<std::int64_t> empty;
    // The argument is a pointer so that a missing list, "null", can be told from an empty one,
    // "[]".
    EXPECT_EQ(VibrationManager::Stringify(&values), "[5, -1, 300]");
    EXPECT_EQ(VibrationManager::Stringify(&empty), "[]");
    EXPECT_EQ(VibrationManager::Stringify(nullptr), "null");
}

TEST_F(VibrationManagerTest, EachAppVibratesOnlyItsOwnDevice)
{
    App other;
    auto& otherDevice =
        static_cast<RecordingDevice&>(other.AddService<Device>(std::make_unique<RecordingDevice>()));
    VibrationManager::VibrateLong(other);
    EXPECT_EQ(otherDevice.Count("VibrateOneShot(250, -1)"), 1);
    // The fixture's own device acts as the control: a call reaching it would mean state shared
    // between apps.
    EXPECT_TRUE(device.calls.empty());
}
