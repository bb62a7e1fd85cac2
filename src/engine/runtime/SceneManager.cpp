/*
 * Queues scene loads and carries them out in order, keeping one active scene beside a persistent
 * one. LoadAsync and Load only add to the queue; Advance works on its front entry, builds the
 * scene with the builder registered under that name and passes it to Activate, which swaps it in.
 * A load held by allowSceneActivation therefore also holds back those queued behind it.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/runtime/App.h"

namespace Pellucor {

SceneManager::SceneManager(App& app)
    : app_(app), persistent_(std::make_unique<Scene>(app, "DontDestroyOnLoad"))
{
    persistent_->BringToLife();
}

SceneManager::~SceneManager()
{
    Clear();
}

void SceneManager::Clear()
{
    pending_.clear();
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(const std::string& name, Builder builder)
{
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name)
{
    auto load = std::make_shared<SceneLoad>();
    load->scene = name;
    pending_.push_back({load, nullptr, 0, false});
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::Load(const std::string& name)
{
    auto load = LoadAsync(name);
    pending_.back().immediate = true;
    return load;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object)
{
    SceneObject* root = &object;
    // Climbs to the root because a scene owns only roots: passing a child keeps its whole tree.
    while (root->Parent())
        root = root->Parent();
    Scene* from = root->OwnerScene();
    if (from == persistent_.get() || !from)
        return;
    if (auto owned = from->Release(*root))
        persistent_->Adopt(std::move(owned));
}

void SceneManager::Advance()
{
    if (pending_.empty())
        return;
    Pending& p = pending_.front();
    if (!builders_.count(p.load->scene)) {
        app_.Log().Error("Scene '" + p.load->scene + "' couldn't be loaded: it is not registered.");
        pending_.erase(pending_.begin());
        return;
    }
    // Loads go step by step so that a loading screen has frames to show.
    if (p.stage == 0 && !p.immediate) {
        // An async load needs at least three calls: 0.45 here, 0.9 once built, then activation. An
        // immediate one can do it all in one.
        p.stage = 1;
        p.load->progress = 0.45f;
        return;
    }
    if (!p.scene) {
        p.scene = std::make_unique<Scene>(app_, p.load->scene);
        builders_[p.load->scene](*p.scene);
        p.load->progress = 0.9f;
        if (!p.immediate)
            return;
    }
    if (!p.load->allowSceneActivation)
        return;
    // Taken off the queue before activation, since waking objects and sceneLoaded listeners may
    // queue loads and so move the vector's elements.
    Pending taken = std::move(p);
    pending_.erase(pending_.begin());
    Activate(taken);
}

void SceneManager::Activate(Pending& pending)
{
    active_.reset(); // tears the old scene down before the new one wakes
    active_ = std::move(pending.scene);
    // Wakes only once active_ is set, so Awake code already sees this scene through Active().
    active_->BringToLife();
    pending.load->progress = 1.0f;
    pending.load->isDone = true;
    sceneLoaded(*active_);
}

} // namespace Pellucor
