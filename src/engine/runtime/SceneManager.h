#pragma once

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

/// A scene load in progress. `progress` climbs to 0.9 and stays there while activation is held.
struct SceneLoad
{
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Scenes by name. A scene is built by its registered builder; loading one replaces the open
/// scene, and only objects kept with DontDestroyOnLoad survive.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(App& app);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    std::vector<std::string> Names() const;

    /// Loads in the background over the next frames; set `allowSceneActivation` false to hold it at 0.9.
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    /// Replaces the open scene at the start of the next frame.
    std::shared_ptr<SceneLoad> Load(const std::string& name);

    Scene* Active() const { return active_.get(); }
    std::string ActiveName() const { return active_ ? active_->Name() : std::string(); }
    Scene& Persistent() { return *persistent_; }
    /// Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    /// Raised after a loaded scene has become active and its objects have woken.
    Signal<Scene&> sceneLoaded;

    /// Moves loads forward; the App calls it once at the start of every frame.
    void Advance();
    /// Destroys every scene (App teardown).
    void Clear();

    template <class Fn>
    void ForEachObject(Fn&& fn) const
    {
        if (persistent_)
            persistent_->ForEachObject(fn);
        if (active_)
            active_->ForEachObject(fn);
    }

private:
    struct Pending
    {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        int stage = 0;
        bool immediate = false;
    };
    void Activate(Pending& pending);

    App& app_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Pending> pending_;
};

} // namespace Pellucor
