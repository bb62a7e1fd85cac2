#pragma once

#include "engine/runtime/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class Scene;

/// An object in a scene: a name, a tag, a layer, a transform, children and components.
/// Destroy() is deferred to the end of the frame, so code that is running never loses its object.
class SceneObject
{
public:
    SceneObject(App& app, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    App& GetApp() const { return app_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;
    int layer = 0;

    // Transform, in the parent's space.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject& AddChild(std::string name);
    /// Moves this object under `newParent` (null: to the root of its scene).
    void SetParent(SceneObject* newParent);
    SceneObject* FindChild(const std::string& name) const;
    Scene* OwnerScene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_)
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const
    {
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : children_)
            if (auto* found = child->GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Marks the object (and its children) for destruction at the end of the frame.
    void Destroy();
    bool DestroyRequested() const { return destroyRequested_; }
    bool Live() const { return live_; }

    const std::shared_ptr<Lifetime>& Life() const { return life_; }

    template <class Fn>
    void ForEachInTree(Fn&& fn)
    {
        fn(*this);
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->ForEachInTree(fn);
    }

private:
    friend class Scene;
    friend class App;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void BringToLife();
    void PropagateActive();
    void TearDown();

    App& app_;
    std::string name_;
    bool active_ = true;
    bool live_ = false;
    bool destroyRequested_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

inline Handle<SceneObject> GuardOf(SceneObject* object)
{
    return object ? Handle<SceneObject>(object, object->Life()) : Handle<SceneObject>();
}

/// The root objects of one loaded scene.
class Scene
{
public:
    Scene(App& app, std::string name) : app_(app), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    App& GetApp() const { return app_; }
    const std::string& Name() const { return name_; }
    SceneObject& AddObject(std::string name);
    /// Takes an object that another scene held (or that stood alone) as a root.
    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& root);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    SceneObject* Find(const std::string& name) const;
    bool Live() const { return live_; }

    /// Every object of the scene, depth first, parents before children.
    template <class Fn>
    void ForEachObject(Fn&& fn) const
    {
        for (const auto& root : roots_)
            Visit(*root, fn);
    }

private:
    friend class App;
    friend class SceneManager;

    template <class Fn>
    static void Visit(SceneObject& object, Fn& fn)
    {
        fn(object);
        for (std::size_t i = 0; i < object.Children().size(); ++i)
            Visit(*object.Children()[i], fn);
    }
    void BringToLife();

    App& app_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace Pellucor
