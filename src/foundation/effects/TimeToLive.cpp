/*
 * Start passes LifeTime to a routine that waits that long and then destroys the object.
 */
#include "foundation/effects/TimeToLive.h"

#include "engine/runtime/SceneObject.h"

namespace Pellucor {

void TimeToLive::Start()
{
    StartRoutine(DestroyLater(LifeTime));
}

Routine TimeToLive::DestroyLater(double seconds)
{
    co_await Seconds(seconds);
    Object().Destroy();
}

} // namespace Pellucor
