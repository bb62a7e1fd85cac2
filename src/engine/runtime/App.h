#pragma once

#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/SceneManager.h"

#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Pellucor {

/// A part of an App's world that is not a scene object: network, storage, sound, device.
/// The App calls its hooks at fixed points of every frame.
class AppService
{
public:
    virtual ~AppService() = default;
    /// Start of the frame, before any callback: receive.
    virtual void EarlyUpdate() {}
    /// After the components' fixed callbacks of each fixed step: simulate.
    virtual void FixedStep() {}
    /// After the late callbacks: send.
    virtual void PostLateUpdate() {}
};

/// The single instances of one App (a `GameManager`, a `HudManager`): per App, never per process.
class Instances
{
public:
    template <class T>
    void Set(T* instance)
    {
        entries_[typeid(T)] = {instance, instance ? instance->Life() : std::weak_ptr<Lifetime>()};
    }
    /// For an interface whose implementer's lifetime is given separately.
    template <class T>
    void Set(T* instance, std::weak_ptr<Lifetime> life)
    {
        entries_[typeid(T)] = {instance, std::move(life)};
    }
    /// Clears the entry only if it still names `instance`.
    template <class T>
    void ClearIf(T* instance)
    {
        auto it = entries_.find(typeid(T));
        if (it != entries_.end() && it->second.pointer == instance)
            entries_.erase(it);
    }
    template <class T>
    T* Get() const
    {
        auto it = entries_.find(typeid(T));
        if (it == entries_.end())
            return nullptr;
        auto life = it->second.life.lock();
        return life && life->alive ? static_cast<T*>(it->second.pointer) : nullptr;
    }

private:
    struct Entry
    {
        void* pointer = nullptr;
        std::weak_ptr<Lifetime> life;
    };
    std::unordered_map<std::type_index, Entry> entries_;
};

/// The build's multiplayer role mask: which of the two programs this App is.
enum class MultiplayerRole : std::uint32_t
{
    Client = 1,
    Server = 2,
    ClientAndServer = 3
};

struct AppOptions
{
    std::uint64_t seed = 1;
    MultiplayerRole role = MultiplayerRole::Client;
    LogSink::Writer logWriter;
    /// Arguments as a process receives them, the program path first.
    std::vector<std::string> arguments;
};

/// One peer's whole world: clocks, random generator, scenes, routines, services, log.
/// Nothing in it reads a wall clock or a global: whoever owns it calls Tick with the time that passed.
class App
{
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    Random& Rng() { return random_; }
    LogSink& Log() { return log_; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager& Scenes() { return *scenes_; }
    Instances& Singletons() { return instances_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    MultiplayerRole Role() const { return role_; }
    bool IsDedicatedServerBuild() const { return role_ == MultiplayerRole::Server; }

    template <class T>
    T& AddService(std::unique_ptr<T> service)
    {
        T& ref = *service;
        services_[typeid(T)] = service.get();
        serviceOrder_.push_back(std::move(service));
        return ref;
    }
    /// The service of type T, made with `T(App&)` on first use.
    template <class T>
    T& EnsureService()
    {
        if (T* existing = Service<T>())
            return *existing;
        return AddService(std::make_unique<T>(*this));
    }
    template <class T>
    T* Service() const
    {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Advances the world by `realSeconds` of real time: one frame.
    void Tick(double realSeconds);
    /// Ticks frames of `frameSeconds` until `seconds` of real time have passed (tests, tools).
    void Run(double seconds, double frameSeconds = 1.0 / 60.0);
    /// Ticks until `condition` holds or `maxSeconds` of real time have passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds,
                  double frameSeconds = 1.0 / 60.0);

    /// Frames per second the real driver aims at; -1 lets the platform choose.
    int targetFrameRate = -1;
    int vSyncCount = 0;
    /// Graphics quality level the view applies, 0 the lowest; which levels exist is the view's choice.
    int qualityLevel = 2;

    /// How punctually the fixed steps ran: a step is late when the frame that ran it ended more than
    /// one step after the step was due, counting the time that a stall longer than the longest frame
    /// took from the game.
    struct FixedStepTiming
    {
        std::int64_t steps = 0;
        std::int64_t late = 0;
    };
    const FixedStepTiming& StepTiming() const { return stepTiming_; }

    /// Asks the process that owns this App to end.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    Signal<int> quitRequested;

    void QueueDestroy(SceneObject& object);

private:
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void RunStarts();
    void FlushDestroys();

    Clock clock_;
    Random random_;
    LogSink log_;
    std::vector<std::string> arguments_;
    MultiplayerRole role_;
    RoutineScheduler routines_;
    Instances instances_;
    std::vector<std::unique_ptr<AppService>> serviceOrder_;
    std::unordered_map<std::type_index, AppService*> services_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    double fixedAccumulator_ = 0;
    FixedStepTiming stepTiming_;
    std::deque<std::vector<Handle<Component>>> snapshots_; ///< stable while a walk nests another
    std::size_t snapshotDepth_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace Pellucor
