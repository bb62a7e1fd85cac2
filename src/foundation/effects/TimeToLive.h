#pragma once

#include "engine/runtime/Component.h"

namespace Pellucor {

/// Destroys its object `LifeTime` seconds of game (scaled) time after it starts.
class TimeToLive : public Component
{
public:
    /// Seconds of scaled time; read when the component starts.
    float LifeTime = 1.0f;

protected:
    void Start() override;

private:
    Routine DestroyLater(double seconds);
};

} // namespace Pellucor
