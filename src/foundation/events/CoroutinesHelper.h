#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <functional>

namespace Pellucor {

/// Shared waits and the wait-then-act routines. The waits are scaled time.
struct CoroutinesHelper
{
    static constexpr WaitForSeconds PointZeroOneSeconds{0.01};
    static constexpr WaitForSeconds PointZeroFiveSeconds{0.05};
    static constexpr WaitForSeconds PointOneSeconds{0.1};
    static constexpr WaitForSeconds PointTwoSeconds{0.2};
    static constexpr WaitForSeconds PointThreeSeconds{0.3};
    static constexpr WaitForSeconds PointFiveSeconds{0.5};
    static constexpr WaitForSeconds PointSevenSeconds{0.7};
    static constexpr WaitForSeconds PointSevenFiveSeconds{0.75};
    static constexpr WaitForSeconds OneSecond{1};
    static constexpr WaitForSeconds OnePointFiveSeconds{1.5};
    static constexpr WaitForSeconds TwoSeconds{2};
    static constexpr WaitForSeconds ThreeSeconds{3};
    static constexpr WaitForSeconds FourSeconds{4};
    static constexpr WaitForSeconds FiveSeconds{5};
    static constexpr WaitForSeconds EightSeconds{8};
    static constexpr WaitForSeconds TenSeconds{10};
    static constexpr WaitForSeconds TwelveSeconds{12};
    static constexpr WaitForSeconds FifteenSeconds{15};
    static constexpr WaitForSeconds TwentySeconds{20};
    static constexpr WaitForSeconds TwentyFiveSeconds{25};
    static constexpr EndOfFrame EndOfFrameWait{};

    static Routine WaitAFrame() { co_await EndOfFrame{}; }

    /// Stops the routine if the owner still exists and clears the id; otherwise nothing changes.
    static void StopAndNullifyRoutine(RoutineId& routine, Component* owner)
    {
        if (routine && owner)
            owner->StopRoutine(routine);
    }

    /// Runs `delay` to its end, then the action (if any).
    static Routine WaitAndDo(Routine delay, std::function<void()> action)
    {
        co_await std::move(delay);
        if (action)
            action();
    }
    template <class Wait>
    static Routine WaitAndDo(Wait wait, std::function<void()> action)
    {
        co_await wait;
        if (action)
            action();
    }
};

} // namespace Pellucor
