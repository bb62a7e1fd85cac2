/*
 * Binds a component to its object and to the App's routine scheduler, where the component's own
 * address is the owner key for its routines.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"

namespace Pellucor {

Component::~Component()
{
    // Cleared first, so a destructor in a stopped routine's frame that looks through a handle
    // already finds this component gone.
    life_->alive = false;
    if (object_)
        object_->GetApp().Routines().StopAllOf(this);
}

App& Component::GetApp() const
{
    return object_->GetApp();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_ && object_->Live())
        object_->PropagateActive();
}

bool Component::IsActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && object_ && object_->Live() && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine)
{
    // The routine is then freed without having run a line.
    if (destroyed_)
        return {};
    return GetApp().Routines().Start(std::move(routine), this, life_);
}

void Component::StopRoutine(RoutineId& id)
{
    if (id)
        GetApp().Routines().Stop(id);
    id = {};
}

void Component::StopAllRoutines()
{
    GetApp().Routines().StopAllOf(this);
}

bool Component::IsRunning(RoutineId id) const
{
    return id && GetApp().Routines().IsRunning(id);
}

} // namespace Pellucor
