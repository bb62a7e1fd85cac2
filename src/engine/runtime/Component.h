#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/RoutineScheduler.h"

#include <memory>

namespace Pellucor {

class App;
class SceneObject;

/// A piece of behaviour attached to a scene object. The App calls the callbacks of every enabled
/// component whose object is active: `Awake` when it comes to life, `Start` before its first
/// frame, then `FixedUpdate` per fixed step, `Update` and `LateUpdate` per frame, and `OnDestroy`
/// when it goes. Routines it starts die with it.
class Component
{
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    App& GetApp() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineId StartRoutine(Routine routine);
    /// Stops the routine and clears the id; an empty id does nothing.
    void StopRoutine(RoutineId& id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;

    const std::shared_ptr<Lifetime>& Life() const { return life_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class App;

    SceneObject* object_ = nullptr;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
};

/// A guarded handle to a component (or to null).
template <class T>
Handle<T> GuardOf(T* component)
{
    return component ? Handle<T>(component, component->Life()) : Handle<T>();
}

} // namespace Pellucor
