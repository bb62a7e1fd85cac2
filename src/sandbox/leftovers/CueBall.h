#pragma once

#include "engine/physics/Events.h"
#include "engine/runtime/Component.h"

namespace Pellucor {

/// A leftover of the first test table, on nothing now: the cue ball's contact and trigger handlers, which
/// do nothing.
class CueBall : public Component
{
public:
    void OnCollisionEnter(const Physics::ContactEvent&) {}
    void OnTriggerEnter(const Physics::TriggerEvent&) {}
};

} // namespace Pellucor
