/*
 * Keeps trees of objects, owned from the scene's roots downwards, and drives the callbacks of
 * their components. BringToLife marks objects live, and PropagateActive then compares each
 * component's flags with the current state and calls Awake, OnEnable or OnDisable where they
 * differ. Attaching, reparenting and switching a live object run the same pass, so it must be
 * harmless to repeat. TearDown ends the callbacks before any memory is freed.
 */
#include "engine/runtime/SceneObject.h"

#include "engine/runtime/App.h"

#include <algorithm>

namespace Pellucor {

SceneObject::SceneObject(App& app, std::string name) : app_(app), name_(std::move(name))
{}

SceneObject::~SceneObject()
{
    TearDown();
    children_.clear();
    components_.clear();
}

glm::vec3 SceneObject::Position() const
{
    // A parent at (10,0,0) turned 90 degrees about z puts a child with localPosition (1,0,0) at
    // (10,1,0). Scale plays no part.
    return parent_ ? parent_->Position() + parent_->Rotation() * localPosition : localPosition;
}

glm::quat SceneObject::Rotation() const
{
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void SceneObject::SetPosition(const glm::vec3& world)
{
    // Undoes Position(): take off the parent's position first, then turn back by its rotation.
    localPosition = parent_ ? glm::inverse(parent_->Rotation()) * (world - parent_->Position()) : world;
}

void SceneObject::SetRotation(const glm::quat& world)
{
    localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

bool SceneObject::ActiveInHierarchy() const
{
    return active_ && (!parent_ || parent_->ActiveInHierarchy());
}

void SceneObject::SetActive(bool active)
{
    if (active_ == active)
        return;
    // Before the object is live only the flag changes; BringToLife acts on it later.
    active_ = active;
    if (live_)
        PropagateActive();
}

// Brings each component's callbacks in line with whether it is now live, active and enabled.
void SceneObject::PropagateActive()
{
    const bool activeNow = live_ && ActiveInHierarchy() && !destroyRequested_;
    // Loops by index because a callback may add components and make the vector grow, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_)
            continue;
        if (activeNow && !c.awoken_) {
            // Set before the call, so that a nested pass started from inside Awake doesn't wake
            // the component twice. The enable flag below works the same way.
            c.awoken_ = true;
            c.Awake();
        }
        // A disabled component still gets Awake, but no OnEnable until it is enabled.
        if (activeNow && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        } else if ((!activeNow || !c.enabled_) && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->PropagateActive();
}

SceneObject& SceneObject::AddChild(std::string name)
{
    auto child = std::make_unique<SceneObject>(app_, std::move(name));
    child->parent_ = this;
    child->scene_ = scene_;
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    if (live_)
        ref.BringToLife();
    return ref;
}

void SceneObject::SetParent(SceneObject* newParent)
{
    if (newParent == parent_)
        return;
    // Holds the object while no list owns it; without this the erase below would destroy it.
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->Release(*this);
    }
    if (!self)
        return;
    // parent_ still points to the old parent here, so these are the world values from before the
    // move. They are converted to the new parent's space below.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    if (newParent) {
        parent_ = newParent;
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->Adopt(std::move(self));
    }
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (live_)
        PropagateActive();
}

SceneObject* SceneObject::FindChild(const std::string& name) const
{
    // Depth first: a match deep under the first child wins over the second child itself. The
    // object's own name isn't tested.
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
        if (auto* deeper = child->FindChild(name))
            return deeper;
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    // Set before the pass below, which may call Awake at once.
    component->object_ = this;
    components_.push_back(std::move(component));
    if (live_)
        PropagateActive();
}

void SceneObject::BringToLife()
{
    live_ = true;
    // The pass below descends into the children, so they must be live already to wake in it.
    // Deeper levels wake when BringToLife recurses, and the flags keep anything from waking twice.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->live_ = true;
    PropagateActive();
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->BringToLife();
}

void SceneObject::Destroy()
{
    if (destroyRequested_)
        return;
    // Set before queueing, so repeated calls queue the object once.
    destroyRequested_ = true;
    app_.QueueDestroy(*this);
}

void SceneObject::TearDown()
{
    // Makes a second call do nothing: the destructor calls this again after a scene has torn the
    // object down.
    if (!life_->alive)
        return;
    for (auto& child : children_)
        child->TearDown();
    // Children go before their parent, and components in reverse order of attachment.
    for (std::size_t i = components_.size(); i-- > 0;) {
        Component& c = *components_[i];
        if (c.destroyed_)
            continue;
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        c.destroyed_ = true;
        // A component that never woke, for instance on an object that was never active, gets no
        // OnDestroy.
        if (c.awoken_)
            c.OnDestroy();
        c.life_->alive = false;
        app_.Routines().StopAllOf(&c);
    }
    life_->alive = false;
    live_ = false;
}

Scene::~Scene()
{
    // Tears down all roots before freeing one, so an OnDestroy callback can still reach objects
    // under other roots.
    for (auto& root : roots_)
        root->TearDown();
    roots_.clear();
}

SceneObject& Scene::AddObject(std::string name)
{
    auto object = std::make_unique<SceneObject>(app_, std::move(name));
    SceneObject& ref = *object;
    Adopt(std::move(object));
    return ref;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object)
{
    object->parent_ = nullptr;
    SceneObject& ref = *object;
    ref.ForEachInTree([this](SceneObject& o) { o.scene_ = this; });
    roots_.push_back(std::move(object));
    // An object that is already live only changes scene and isn't woken again.
    if (live_ && !ref.live_)
        ref.BringToLife();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& root)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    // Only roots can be released; for a child or another scene's object the caller gets null and
    // nothing changes.
    if (it == roots_.end())
        return nullptr;
    auto object = std::move(*it);
    roots_.erase(it);
    return object;
}

SceneObject* Scene::Find(const std::string& name) const
{
    for (const auto& root : roots_) {
        if (root->Name() == name)
            return root.get();
        if (auto* found = root->FindChild(name))
            return found;
    }
    return nullptr;
}

void Scene::BringToLife()
{
    // Set first, so an object added by waking code, which the snapshot lacks, is woken by Adopt.
    live_ = true;
    // A waking object may move itself to another scene (DontDestroyOnLoad): walk a snapshot.
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_)
        roots.push_back(root.get());
    for (SceneObject* root : roots)
        if (!root->live_)
            root->BringToLife();
}

} // namespace Pellucor
