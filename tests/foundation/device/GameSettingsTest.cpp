/*
 * Boots an app with one settings component and reads back what its start wrote to the app: given
 * values, defaults, and the fallback for unusable numbers.
 */
#include "foundation/device/GameSettings.h"

#include "engine/runtime/App.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Pellucor;

namespace {

// The scene builder holds this function's locals by reference, so Load and Tick have to happen
// before it returns. The fields are set while the scene is built, ahead of the component's start.
GameSettings& StartWith(App& app, const std::function<void(GameSettings&)>& set)
{
    GameSettings* settings = nullptr;
    app.Scenes().Register("Boot", [&](Scene& scene) {
        settings = &scene.AddObject("GameSettings").AddComponent<GameSettings>();
        set(*settings);
    });
    app.Scenes().Load("Boot");
    app.Tick(0);
    return *settings;
}

} // namespace

TEST(GameSettingsTest, StartAppliesItsFieldsToTheApp)
{
    App app;
    StartWith(app, [](GameSettings& s) {
        s.targetFrameRate = 60;
        s.vSyncCount = 1;
        s.fixedDeltaTime = 0.01f;
        s.timeScale = 0.5f;
    });
    EXPECT_EQ(app.targetFrameRate, 60);
    EXPECT_EQ(app.vSyncCount, 1);
    EXPECT_FLOAT_EQ(app.Time().fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(app.Time().timeScale, 0.5f);
}

TEST(GameSettingsTest, DefaultsAreThirtyFramesAndATwoHundredthStep)
{
    App app;
    // Starts from a value other than the default, so the 30 below must have been written by the
    // component.
    app.targetFrameRate = -1;
    StartWith(app, [](GameSettings&) {});
    EXPECT_EQ(app.targetFrameRate, 30);
    EXPECT_EQ(app.vSyncCount, 0);
    EXPECT_FLOAT_EQ(app.Time().fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(app.Time().timeScale, 1);
}

TEST(GameSettingsTest, AStepOrTimeScaleThatWouldStopOrReverseTimeIsRefused)
{
    const float bad[] = {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float value : bad) {
        App app;
        app.Log().SetCapture(true);
        StartWith(app, [value](GameSettings& s) {
            s.fixedDeltaTime = value;
            // Zero is swapped for -1 here, so these rounds say nothing about a time scale of zero.
            s.timeScale = value == 0.0f ? -1.0f : value;
        });
        EXPECT_FLOAT_EQ(app.Time().fixedDeltaTime, 0.02f);
        EXPECT_FLOAT_EQ(app.Time().timeScale, 1);
        // Both fields are bad in each round, and each is expected to log its own line.
        EXPECT_EQ(app.Log().Count("GameSettings:"), 2);
    }
}
