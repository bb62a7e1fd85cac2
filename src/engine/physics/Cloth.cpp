#include "engine/physics/Cloth.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Pellucor::Physics {
namespace {

// Slips below this (m/s) count as rolling.
constexpr float kRollingSlip = 1e-5f;

float Length(Vec2 v)
{
    return std::sqrt(glm::dot(v, v));
}

// The spin change of a horizontal friction impulse `j` (per unit mass) at the lowest point: the lever is
// (0, −R, 0), so Δω = (−R jz, 0, R jx) / (k R²) with k the inertia factor.
void TurnBy(RollingBall& ball, Vec2 impulsePerMass)
{
    const float scale = 1.0f / (ball.inertiaFactor * ball.radius);
    ball.angularVelocity.x -= impulsePerMass.y * scale;
    ball.angularVelocity.z += impulsePerMass.x * scale;
}

void PushBy(RollingBall& ball, Vec2 impulsePerMass)
{
    ball.velocity.x += impulsePerMass.x;
    ball.velocity.z += impulsePerMass.y;
}

// Friction impulse (per unit mass) opposing `slip`, at most `budget` long, and no longer than the one
// that would stop the slip when it changes the slip `gain` times its length.
Vec2 Oppose(Vec2 slip, float budget, float gain)
{
    const float length = Length(slip);
    if (length <= kRollingSlip)
        return Vec2{0.0f};
    const float needed = length / gain;
    return slip * (-(needed < budget ? needed : budget) / length);
}

} // namespace

Vec2 Slip(const RollingBall& ball)
{
    // v + ω × r with r = (0, −R, 0).
    return {ball.velocity.x + ball.radius * ball.angularVelocity.z,
            ball.velocity.z - ball.radius * ball.angularVelocity.x};
}

void ApplyCloth(RollingBall& ball, const ClothDef& cloth, float g, float dt)
{
    if (g <= 0.0f || ball.radius <= 0.0f || ball.inertiaFactor <= 0.0f)
        return;
    const float budget = cloth.slidingFriction * g * dt; // m/s of momentum per unit mass this step
    const float spinGain = 1.0f / ball.inertiaFactor;    // slip change per unit of spin-only impulse
    const float fullGain = 1.0f + spinGain;              // slip change per unit of impulse at the contact
    const Vec2 slip = Slip(ball);

    if (ball.model == ClothModel::TwoWay) {
        const Vec2 j = Oppose(slip, budget, fullGain);
        PushBy(ball, j);
        TurnBy(ball, j);
    } else {
        const Vec2 motion{ball.velocity.x, ball.velocity.z};
        const float speed = Length(motion);
        const float slipLength = Length(slip);
        if (speed <= kRollingSlip) {
            TurnBy(ball, Oppose(slip, budget, spinGain));
        } else if (slipLength > kRollingSlip) {
            // Split the friction along the motion and across it in the slip's proportions.
            const Vec2 ahead = motion / speed;
            const float slipAhead = glm::dot(slip, ahead);
            const Vec2 slipAcross = slip - ahead * slipAhead;
            const float budgetAhead = budget * std::fabs(slipAhead) / slipLength;
            const float budgetAcross = budget * Length(slipAcross) / slipLength;
            if (slipAhead > 0.0f) {
                // Sliding ahead of its roll: the cloth brakes the ball and rolls it up.
                const Vec2 j = Oppose(ahead * slipAhead, budgetAhead, fullGain);
                PushBy(ball, j);
                TurnBy(ball, j);
            } else {
                // Spinning faster than it rolls: only the spin gives way, the ball is not driven.
                TurnBy(ball, Oppose(ahead * slipAhead, budgetAhead, spinGain));
            }
            TurnBy(ball, Oppose(slipAcross, budgetAcross, spinGain));
        }
    }

    const float spinDecel = cloth.spinFriction * g / (ball.inertiaFactor * ball.radius) * dt;
    const float spinY = ball.angularVelocity.y;
    ball.angularVelocity.y = std::fabs(spinY) <= spinDecel ? 0.0f : spinY - std::copysign(spinDecel, spinY);

    const Vec2 motion{ball.velocity.x, ball.velocity.z};
    const float speed = Length(motion);
    if (cloth.rollingResistance > 0.0f && speed > 0.0f && Length(Slip(ball)) <= kRollingSlip * 10.0f) {
        // Slow the roll without making it slide: speed and spin shrink together.
        const float loss = cloth.rollingResistance * g * dt;
        const float keep = loss >= speed ? 0.0f : (speed - loss) / speed;
        ball.velocity.x *= keep;
        ball.velocity.z *= keep;
        ball.angularVelocity.x *= keep;
        ball.angularVelocity.z *= keep;
    }
}

} // namespace Pellucor::Physics
