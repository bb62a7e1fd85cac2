#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/NamedTween.h"

namespace Pellucor {

/// Plays its object's "in" tween whenever the object appears, and pauses it when it goes away.
class TweenAnim : public Component
{
public:
    /// The named tweens to drive; when left empty, those of the same object.
    Handle<NamedTween> anim;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void RestartIn();
};

} // namespace Pellucor
