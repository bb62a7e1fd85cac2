#include "foundation/effects/TweenAnim.h"

#include "engine/runtime/SceneObject.h"

namespace Pellucor {

void TweenAnim::Awake()
{
    if (!anim)
        anim = GuardOf(Object().GetComponent<NamedTween>());
}

// The first appearance runs both OnEnable and Start; restarting twice in one frame is the same
// as restarting once, so the view shows one clean play from the start.
void TweenAnim::OnEnable()
{
    RestartIn();
}

void TweenAnim::Start()
{
    RestartIn();
}

void TweenAnim::OnDisable()
{
    if (NamedTween* tween = anim.Get())
        tween->Tween().Pause();
}

void TweenAnim::RestartIn()
{
    if (NamedTween* tween = anim.Get())
        tween->Tween().Restart("in");
}

} // namespace Pellucor
