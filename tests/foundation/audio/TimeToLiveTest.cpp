/*
 * Runs an object with a limited life in small ticks and looks for it by name just before and just
 * after the expected end, at full and at half time scale.
 */
#include "foundation/effects/TimeToLive.h"
#include "engine/runtime/App.h"

#include <gtest/gtest.h>

using namespace Pellucor;

TEST(TimeToLive, DestroysItsObjectAfterItsLifeInGameTime)
{
    struct Case
    {
        float lifeTime;
        float timeScale;
        double stillThereAt;
        double goneBy;
    } cases[] = {
        {1.0f, 1.0f, 0.95, 1.05},
        {0.25f, 1.0f, 0.2, 0.3},
        {1.0f, 0.5f, 1.9, 2.1}, // scaled time: half speed, twice as long
    };
    for (const Case& c : cases) {
        App app;
        app.Time().timeScale = c.timeScale;
        app.Scenes().Register(
            "S", [&](Scene& s) { s.AddObject("spark").AddComponent<TimeToLive>().LifeTime = c.lifeTime; });
        app.Scenes().Load("S");
        app.Tick(0.0);
        app.Run(c.stillThereAt, 0.01);
        EXPECT_TRUE(app.Scenes().Active()->Find("spark")) << c.lifeTime << " at scale " << c.timeScale;
        // Run takes a length, not an end time: for the first case 0.95 is followed by 0.1 more.
        app.Run(c.goneBy - c.stillThereAt, 0.01);
        EXPECT_FALSE(app.Scenes().Active()->Find("spark")) << c.lifeTime << " at scale " << c.timeScale;
    }
}
