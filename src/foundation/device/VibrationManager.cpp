/*
 * Sends the game's vibrations to the App's Device and picks the platform call that fits. Vibrate
 * and VibratePattern take the same path: they return without a Device, only log when it is not
 * handheld, use the default vibration when there is no vibrator service, and otherwise choose the
 * effect call or the older one by SDK level. A refused argument and a failed platform call end in
 * the same catch, which logs a warning and tries the default vibration once.
 */
#include "foundation/device/VibrationManager.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"

#include <exception>

namespace Pellucor {

namespace {
/// The fallback after an error. It may fail too; that is logged and goes no further.
void VibrateDefaultAfterError(App& app, Device& device, const std::string& prefix)
{
    try {
        device.VibrateDefault();
    } catch (const std::exception& error) {
        app.Log().Warning(prefix + error.what());
    }
}

/// What the platform refuses anyway (a negative time, a repeat index outside the pattern), stopped here
/// so that it takes the error path on every device.
void CheckPattern(const std::vector<std::int64_t>& pattern, int repeat)
{
    if (pattern.empty())
        throw DeviceError("the pattern is empty");
    for (std::int64_t duration : pattern)
        if (duration < 0)
            throw DeviceError("the pattern has a negative duration (" + std::to_string(duration) + " ms)");
    // With three durations, -1 to 2 pass and 3 is refused. The cast keeps the comparison signed:
    // against an unsigned size, -1 would turn into a huge number and every play-once call would be
    // refused.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size()))
        throw DeviceError("the repeat index " + std::to_string(repeat) + " is outside the pattern");
}
} // namespace

std::string VibrationManager::Stringify(const std::vector<std::int64_t>* values)
{
    // The pointer lets an absent list be told from an empty one, which gives "[]"; the values 0,
    // 100 and 50 give "[0, 100, 50]".
    if (!values)
        return "null";
    std::string text = "[";
    for (std::size_t i = 0; i < values->size(); ++i) {
        if (i)
            text += ", ";
        text += std::to_string((*values)[i]);
    }
    return text + "]";
}

int VibrationManager::GetAndroidSDKInt(App& app)
{
    Device* device = app.Service<Device>();
    if (!device)
        return 0;
    try {
        return device->AndroidSdkLevel();
    } catch (const std::exception&) {
        // 0 is below kEffectsSdkLevel, so when the level cannot be read the callers use the older
        // calls and still vibrate.
        return 0;
    }
}

void VibrationManager::Vibrate(App& app, std::int64_t milliseconds)
{
    Device* device = app.Service<Device>();
    if (!device)
        return;
    if (!device->IsHandheld()) {
        app.Log().Info("[VibrationManager] Vibrate (Editor): " + std::to_string(milliseconds) + " ms");
        return;
    }
    const std::string errorPrefix = "[VibrationManager] Vibrate exception: ";
    try {
        if (!device->HasVibratorService()) {
            device->VibrateDefault();
            return;
        }
        // Tested after the service check, so without a vibrator service even 0 ms gives the
        // default vibration. The throw goes to the catch below, like a platform failure.
        if (milliseconds <= 0)
            throw DeviceError("the duration must be positive (" + std::to_string(milliseconds) + " ms)");
        if (GetAndroidSDKInt(app) >= kEffectsSdkLevel)
            device->VibrateOneShot(milliseconds, kDefaultAmplitude);
        else
            device->VibrateDuration(milliseconds);
    } catch (const std::exception& error) {
        app.Log().Warning(errorPrefix + error.what());
        VibrateDefaultAfterError(app, *device, errorPrefix);
    }
}

void VibrationManager::VibratePattern(App& app, const std::vector<std::int64_t>& pattern, int repeat)
{
    Device* device = app.Service<Device>();
    if (!device)
        return;
    if (!device->IsHandheld()) {
        app.Log().Info("[VibrationManager] VibratePattern (Editor) " + Stringify(&pattern));
        return;
    }
    const std::string errorPrefix = "[VibrationManager] VibratePattern exception: ";
    try {
        if (!device->HasVibratorService()) {
            device->VibrateDefault();
            return;
        }
        CheckPattern(pattern, repeat);
        if (GetAndroidSDKInt(app) >= kEffectsSdkLevel)
            device->VibrateWaveform(pattern, repeat);
        else
            device->VibratePatternLegacy(pattern, repeat);
    } catch (const std::exception& error) {
        app.Log().Warning(errorPrefix + error.what());
        VibrateDefaultAfterError(app, *device, errorPrefix);
    }
}

void VibrationManager::Cancel(App& app)
{
    Device* device = app.Service<Device>();
    // Nothing vibrates off a phone.
    if (!device || !device->IsHandheld())
        return;
    try {
        if (device->HasVibratorService())
            device->CancelVibration();
    } catch (const std::exception& error) {
        // A failure is only logged here: the fallback of the other calls would start a vibration
        // where the caller wants none.
        app.Log().Warning(std::string("[VibrationManager] Cancel exception: ") + error.what());
    }
}

} // namespace Pellucor
