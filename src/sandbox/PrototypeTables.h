#pragma once

namespace Pellucor {
class Scene;
}

namespace Pellucor::Sandbox {

/// The guide prototype's table: the match's table and balls with 1.2 kg balls, so that the early cue's
/// 700 N for one physics step sends the cue ball off at about 12 m/s at a full slider; the prototype cue
/// ball in hand on the cue ball, the early cue with its ray-cast guides on a pivot over it, the touch
/// layer that carries the ball and turns the pivot, the power slider and a strike control.
void AddPrototypeGuides(Scene& scene);

/// The torque prototype's table: the match's table and balls with 2.5 kg balls, so that the early cue's
/// 1500 N for one step is about 12 m/s at a full bar; the early cue with a torque, its vertical power bar,
/// the pocket catcher that parks potted balls under the bed, and the touch layer turning the cue's pivot.
void AddPrototypeTorque(Scene& scene);

} // namespace Pellucor::Sandbox
