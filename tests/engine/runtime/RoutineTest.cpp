/*
 * Checks how coroutines owned by a component start, wait, nest, stop and fail. The recorder's
 * routines append a line at each stage, and the tests compare those lines after running the app
 * for a chosen time. A routine runs inside StartRoutine up to its first wait; after that the app's
 * frames resume it.
 */
#include "engine/runtime/App.h"

#include <gtest/gtest.h>

using namespace Pellucor;

namespace {

struct Recorder : Component
{
    std::vector<std::string> events;
    RoutineId held;

    Routine CountScaled(int n)
    {
        for (int i = 0; i < n; ++i) {
            events.push_back("tick " + std::to_string(i));
            co_await Seconds(1);
        }
        events.push_back("done");
    }
    Routine Inner()
    {
        events.push_back("inner start");
        co_await RealSeconds(0.5);
        events.push_back("inner end");
    }
    Routine Outer()
    {
        events.push_back("outer start");
        co_await Inner();
        events.push_back("outer end");
    }
    Routine StopsItself()
    {
        // This wait is needed: the id reaches `held` when StartRoutine returns, so a stop before
        // the first wait would use an unset id.
        co_await NextFrame();
        events.push_back("before stop");
        StopRoutine(held);
        co_await NextFrame();
        events.push_back("after stop"); // never reached
    }
    Routine Throws()
    {
        // Waiting first makes the error surface when a frame resumes the routine, not inside the
        // caller's StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

struct World
{
    App app{AppOptions{}};
    Recorder* recorder = nullptr;
    World()
    {
        app.Log().SetCapture(true);
        app.Scenes().Register("S",
                              [this](Scene& s) { recorder = &s.AddObject("r").AddComponent<Recorder>(); });
        app.Scenes().Load("S");
        // A frame of zero length lets the scene load and fill in `recorder` without moving the
        // clock the tests measure from.
        app.Tick(0.0);
    }
};

} // namespace

TEST(Routine, RunsAtOnceToItsFirstWaitThenOnScaledTime)
{
    World w;
    w.recorder->StartRoutine(w.recorder->CountScaled(3));
    EXPECT_EQ(w.recorder->events, (std::vector<std::string>{"tick 0"}));
    // The waits end at 1, 2 and 3 s. Stopping at 0.99 s must show no second tick, and 0.99 + 2.05
    // = 3.04 s is just past the last.
    w.app.Run(0.99, 0.01);
    EXPECT_EQ(w.recorder->events.size(), 1u);
    w.app.Run(2.05, 0.01);
    EXPECT_EQ(w.recorder->events.back(), "done");
}

TEST(Routine, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun)
{
    World w;
    w.app.Time().timeScale = 0;
    w.recorder->StartRoutine(w.recorder->CountScaled(2));
    w.recorder->StartRoutine(w.recorder->Outer());
    w.app.Run(5);
    EXPECT_EQ(w.recorder->events,
              (std::vector<std::string>{"tick 0", "outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, DiesWithItsOwnerAndWhenStoppedFromInside)
{
    World w;
    w.recorder->held = w.recorder->StartRoutine(w.recorder->StopsItself());
    w.app.Run(0.1);
    EXPECT_FALSE(w.recorder->IsRunning(w.recorder->held));
    EXPECT_EQ(w.recorder->events, (std::vector<std::string>{"before stop"}));

    w.recorder->StartRoutine(w.recorder->CountScaled(100));
    // A count of one also shows that the routine stopped above is gone from the scheduler.
    EXPECT_EQ(w.app.Routines().Count(), 1u);
    w.recorder->Object().Destroy();
    w.app.Tick(0.01);
    EXPECT_EQ(w.app.Routines().Count(), 0u);
}

TEST(Routine, AnErrorEndsOnlyThatRoutineAndIsLogged)
{
    World w;
    w.recorder->StartRoutine(w.recorder->Throws());
    w.recorder->StartRoutine(w.recorder->CountScaled(2));
    w.app.Run(3);
    EXPECT_TRUE(w.app.Log().Contains("boom"));
    EXPECT_EQ(w.recorder->events.back(), "done");
}
