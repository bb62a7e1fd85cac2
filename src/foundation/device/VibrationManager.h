#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pellucor {

class App;

/// The game's vibrations, through the App's `Device`. One App's calls never reach another App's
/// device. Callers vibrate only while the "vibrating" setting is 1; this class does not look at it.
///
/// Off a phone (desktop, server) each call writes what it would have done to the console. On a phone
/// a failing platform call is logged as a warning and the platform's default vibration is used.
class VibrationManager
{
public:
    static constexpr std::int64_t kShortMilliseconds = 50;
    static constexpr std::int64_t kMediumMilliseconds = 150;
    static constexpr std::int64_t kLongMilliseconds = 250;
    /// The platform's default strength for a one-shot effect.
    static constexpr int kDefaultAmplitude = -1;
    /// The first SDK level with vibration effects; below it the older direct calls are used.
    static constexpr int kEffectsSdkLevel = 26;

    /// A ball drops into a pocket.
    static void VibrateShort(App& app) { Vibrate(app, kShortMilliseconds); }
    /// The local player's turn begins.
    static void VibrateMedium(App& app) { Vibrate(app, kMediumMilliseconds); }
    /// The player must call the 8-ball pocket.
    static void VibrateLong(App& app) { Vibrate(app, kLongMilliseconds); }
    static void Vibrate(App& app, std::int64_t milliseconds);
    /// Off and on durations in milliseconds; `repeat` is the index to repeat from, -1 for once.
    static void VibratePattern(App& app, const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel(App& app);
    /// The device's SDK level, 0 when it cannot be read.
    static int GetAndroidSDKInt(App& app);
    /// "[" + the numbers joined with ", " + "]", or "null" for no array.
    static std::string Stringify(const std::vector<std::int64_t>* values);
};

} // namespace Pellucor
