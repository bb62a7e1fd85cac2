/*
 * Tests a settings screen on which one of four markers shows the quality level in use. Each test
 * puts a level in the app, the stored preferences or both, starts the screen, and reads back which
 * markers are active. The stored value has to be set before the screen starts, since that is when
 * it is read.
 */
#include "foundation/device/QualityControl.h"
#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

constexpr int kLevels = 4;

// Member order matters: prefs is built from app, so app has to be declared first.
struct QualityControlTest : ::testing::Test
{
    App app;
    Prefs& prefs = app.AddService(Prefs::InMemory(app.Log()));
    QualityControl* control = nullptr;
    std::vector<SceneObject*> markers;

    QualityControlTest() { app.Log().SetCapture(true); }

    // The markers are all created before the control gets its list, and index i in that list
    // stands for level i.
    void StartScreen()
    {
        app.Scenes().Register("Settings", [this](Scene& scene) {
            SceneObject& screen = scene.AddObject("QualityOptions");
            for (int level = 0; level < kLevels; ++level) {
                SceneObject& marker = screen.AddChild("Marker" + std::to_string(level));
                markers.push_back(&marker);
            }
            control = &screen.AddComponent<QualityControl>();
            for (SceneObject* marker : markers)
                control->active.push_back(GuardOf(marker));
        });
        app.Scenes().Load("Settings");
        app.Tick(1.0 / 60);
    }
    // Returns every active level rather than the first, so two markers lit at once fail a
    // comparison. It expects all kLevels markers to be in the vector.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (int level = 0; level < kLevels; ++level)
            if (markers[static_cast<std::size_t>(level)]->ActiveSelf())
                shown.push_back(level);
        return shown;
    }
};

} // namespace

TEST_F(QualityControlTest, StartMarksExactlyTheStoredLevelAndDoesNotApplyIt)
{
    app.qualityLevel = 3;
    prefs.SetInt(SettingsKeys::kQuality, 1);
    StartScreen();
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(app.qualityLevel, 3);
    EXPECT_EQ(app.Log().Count("Quality level: 3"), 1);
}

TEST_F(QualityControlTest, WithNothingStoredTheCurrentLevelIsMarked)
{
    app.qualityLevel = 2;
    StartScreen();
    EXPECT_EQ(Shown(), std::vector<int>{2});
}

TEST_F(QualityControlTest, AStoredLevelWithoutAMarkerMarksTheCurrentOne)
{
    app.qualityLevel = 0;
    prefs.SetInt(SettingsKeys::kQuality, 99);
    StartScreen();
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(app.Log().Count("Stored quality level 99"), 1);
}

TEST_F(QualityControlTest, ChangeQualityAppliesStoresAndMovesTheMark)
{
    StartScreen();
    control->ChangeQuality(0);
    EXPECT_EQ(app.qualityLevel, 0);
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kQuality, -1), 0);
    EXPECT_EQ(Shown(), std::vector<int>{0});

    // kLevels is 4 and the levels run from 0 to 3, so this is the first invalid one. The level,
    // the stored value and the mark must all stay at 0.
    control->ChangeQuality(kLevels);
    EXPECT_EQ(app.qualityLevel, 0);
    EXPECT_EQ(prefs.GetInt(SettingsKeys::kQuality, -1), 0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(app.Log().Count("There is no quality level 4"), 1);
}

TEST_F(QualityControlTest, AMarkerThatHasGoneIsSkipped)
{
    StartScreen();
    markers[1]->Destroy();
    app.Tick(1.0 / 60);
    // Drops the pointer to the destroyed object so the loop below does not touch it. The vector
    // now holds markers 0, 2 and 3, while the control's own list still has four slots.
    markers.erase(markers.begin() + 1);
    control->SetQualityObj(1);
    for (SceneObject* marker : markers)
        EXPECT_FALSE(marker->ActiveSelf());
    control->SetQualityObj(2);
    // After the erase, index 1 is the marker for level 2.
    EXPECT_TRUE(markers[1]->ActiveSelf());
}
