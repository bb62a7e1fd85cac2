/*
 * Drives the game loop: it owns the clock, services, scenes and routines, and runs them in a fixed
 * order each frame. Tick turns real time into one variable frame and as many fixed steps as are
 * due, then flushes the objects queued for destruction. Run and RunUntil repeat Tick until time
 * runs out, a condition holds or Quit has been called.
 */
#include "engine/runtime/App.h"

#include <algorithm>

namespace Pellucor {

// Members are initialised in the order the class declares them, whatever the order of this list,
// so that order decides whether clock_ and log_ exist before routines_ receives them.
App::App(AppOptions options)
    : random_(options.seed), log_(std::move(options.logWriter)), arguments_(std::move(options.arguments)),
      role_(options.role), routines_(clock_, log_), scenes_(std::make_unique<SceneManager>(*this))
{}

App::~App()
{
    // Scenes go first: their components may still talk to services while they tear down.
    scenes_->Clear();
    destroyQueue_.clear();
    // Services go from the back of the list, the last one first.
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();
}

void App::ForEachLiveComponent(const std::function<void(Component&)>& fn)
{
    // A few walks a frame: the lists are kept, one for each walk that a callback starts inside
    // another, rather than grown afresh every time.
    if (snapshotDepth_ == snapshots_.size())
        snapshots_.emplace_back();
    // The walk runs over a list of guarded handles, so callbacks may add or destroy components.
    // Additions wait for the next walk, and each handle is checked again right before its call.
    auto& snapshot = snapshots_[snapshotDepth_++];
    snapshot.clear();
    scenes_->ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy() || object.DestroyRequested())
            return;
        for (const auto& c : object.Components())
            snapshot.push_back(GuardOf(c.get()));
    });
    // The destructor gives the list back even if a callback throws.
    struct Leave
    {
        std::vector<Handle<Component>>& snapshot;
        std::size_t& depth;
        ~Leave()
        {
            snapshot.clear();
            --depth;
        }
    } leave{snapshot, snapshotDepth_};
    for (auto& handle : snapshot)
        if (Component* c = handle.Get(); c && c->IsActiveAndEnabled())
            fn(*c);
}

void App::RunStarts()
{
    ForEachLiveComponent([](Component& c) {
        if (!c.started_) {
            // Set before the call, so a nested walk cannot start the same component twice.
            c.started_ = true;
            c.Start();
        }
    });
}

void App::Tick(double realSeconds)
{
    realSeconds = std::max(0.0, realSeconds);
    clock_.realTime += realSeconds;
    // With a maximum of 0.1, a stall of 0.5 s gives a frame of 0.1. Real time still advances by
    // the full 0.5.
    const double frame = std::min(realSeconds, static_cast<double>(clock_.maximumDeltaTime));
    clock_.unscaledDeltaTime = static_cast<float>(frame);
    clock_.unscaledTime += frame;
    clock_.deltaTime = static_cast<float>(frame * clock_.timeScale);

    scenes_->Advance();
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) // a hook may add a service
        serviceOrder_[i]->EarlyUpdate();

    RunStarts();
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    const float frameDelta = clock_.deltaTime;
    // In game seconds: where this frame ends, and what a stall beyond the longest frame cost.
    const double frameEnd = clock_.time + frameDelta;
    const double stalled = (realSeconds - frame) * clock_.timeScale;
    // The remainder carries over: 0.05 s at a step of 0.02 runs two steps and keeps 0.01. The
    // small tolerance stops rounding from delaying a step that is due.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        clock_.fixedTime += step;
        ++stepTiming_.steps;
        // A step is late when the game time owed, stall included, is more than one step past it.
        if (frameEnd + stalled - clock_.fixedTime > step + 1e-6)
            ++stepTiming_.late;
        // Fixed hooks see the step length as deltaTime; the frame's own value returns after the
        // loop.
        clock_.deltaTime = static_cast<float>(step);
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (std::size_t i = 0; i < serviceOrder_.size(); ++i)
            serviceOrder_[i]->FixedStep();
        routines_.Run(RoutineScheduler::FixedPhase);
    }
    clock_.deltaTime = frameDelta;
    clock_.time += clock_.deltaTime;

    // Catches components added since the first pass, so that they start before their Update.
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    routines_.Run(RoutineScheduler::UpdatePhase);
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) // a hook may add a service
        serviceOrder_[i]->PostLateUpdate();
    routines_.Run(RoutineScheduler::EndOfFramePhase);
    FlushDestroys();
    ++clock_.frameCount;
}

void App::Run(double seconds, double frameSeconds)
{
    const double end = clock_.realTime + seconds - 1e-9;
    // The last frame is shortened to fit: 1 s in frames of 0.4 runs 0.4, 0.4 and 0.2.
    while (clock_.realTime < end && !quitRequested_)
        Tick(std::min(frameSeconds, end + 1e-9 - clock_.realTime));
}

bool App::RunUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds)
{
    const double end = clock_.realTime + maxSeconds;
    while (!condition()) {
        // The condition gets a final look when time is up or a quit is pending.
        if (clock_.realTime >= end || quitRequested_)
            return condition();
        Tick(frameSeconds);
    }
    return true;
}

void App::Quit(int exitCode)
{
    if (quitRequested_)
        return;
    // Set before the listeners run, so a nested Quit returns at once and the first exit code
    // stands.
    quitRequested_ = true;
    exitCode_ = exitCode;
    quitRequested(exitCode);
}

void App::QueueDestroy(SceneObject& object)
{
    destroyQueue_.push_back(GuardOf(&object));
}

void App::FlushDestroys()
{
    while (!destroyQueue_.empty()) {
        // Tearing down may queue more objects. They land in the emptied member queue and are
        // handled by the next round of the outer loop.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& handle : queue) {
            SceneObject* object = handle.Get();
            if (!object)
                continue;
            // Runs while the object is still attached. Erasing it from its parent, or releasing it
            // from its scene, comes afterwards.
            object->TearDown();
            if (SceneObject* parent = object->Parent()) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                              [&](const auto& c) { return c.get() == object; }),
                               siblings.end());
            } else if (Scene* scene = object->OwnerScene()) {
                scene->Release(*object).reset();
            }
        }
    }
}

} // namespace Pellucor
