#pragma once

#include "engine/physics/Definitions.h"

namespace Pellucor::Physics {

/// A ball's motion as the cloth sees it.
struct RollingBall
{
    Vec3 velocity{0.0f};        ///< m/s
    Vec3 angularVelocity{0.0f}; ///< rad/s
    float radius = 0.11f;
    float inertiaFactor = 0.4f;
    ClothModel model = ClothModel::SpinFollowsMotion;
};

/// Velocity of the ball's lowest point over the cloth (the slip), in the plane. Zero when it rolls.
Vec2 Slip(const RollingBall& ball);

/// One step of cloth friction for a ball resting on the bed under gravity `g` (m/s², positive).
/// Friction never overshoots (a sliding ball stops sliding, it does not slide back), so the ball only ever
/// loses energy here. Rolling resistance acts only on a ball that rolls: a sliding ball is slowed by the
/// sliding friction alone.
void ApplyCloth(RollingBall& ball, const ClothDef& cloth, float g, float dt);

} // namespace Pellucor::Physics
