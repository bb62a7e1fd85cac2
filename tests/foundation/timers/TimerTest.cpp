/*
 * Drives the timers by hand with Tick, so the results depend on the given steps and not on a
 * clock.
 */
#include "foundation/timers/Timer.h"

#include <gtest/gtest.h>

using namespace Pellucor;

TEST(Timer, ACountdownStopsAtZeroOnceAndAStopwatchCountsWhileItRuns)
{
    CountdownTimer countdown(1.0f);
    int starts = 0, stops = 0;
    countdown.OnTimerStart.Connect([&] { ++starts; });
    countdown.OnTimerStop.Connect([&] { ++stops; });
    countdown.Tick(0.5f);
    EXPECT_FLOAT_EQ(countdown.Time(), 1.0f) << "a timer that is not running stands still";
    countdown.Start();
    countdown.Tick(0.25f);
    EXPECT_FLOAT_EQ(countdown.Progress(), 0.25f);
    // Only 0.75 s is left, so this step overshoots and stops the timer; the next finds it stopped
    // and must not raise OnTimerStop again.
    countdown.Tick(1.0f);
    countdown.Tick(1.0f);
    EXPECT_TRUE(countdown.IsFinished());
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);

    StopwatchTimer watch;
    watch.Start();
    watch.Tick(0.5f);
    watch.Pause();
    // Paused, so this half second is not counted.
    watch.Tick(0.5f);
    EXPECT_FLOAT_EQ(watch.Time(), 0.5f);
    watch.Reset();
    EXPECT_FLOAT_EQ(watch.Time(), 0.0f);
}
