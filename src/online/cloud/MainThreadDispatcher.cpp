/*
 * Moves work from any thread onto the main one through two queues: `actions_`, filled under the
 * lock, and `running_`, which the main thread empties without it. `Drain` swaps them, so the lock
 * is held only briefly.
 */
#include "online/cloud/MainThreadDispatcher.h"

#include <exception>

namespace Pellucor {

MainThreadDispatcher::MainThreadDispatcher(App& app) : app_(app), mainThread_(std::this_thread::get_id())
{}

MainThreadDispatcher& MainThreadDispatcher::Initialize(App& app)
{
    return app.EnsureService<MainThreadDispatcher>();
}

void MainThreadDispatcher::Enqueue(Action action)
{
    if (!action)
        return;
    // The thread test comes first: only the main thread reads `draining_`.
    if (std::this_thread::get_id() == mainThread_ && draining_) {
        // Goes to the end of the batch that `Drain` is looping over, which picks it up before it
        // finishes.
        running_.push_back(std::move(action));
        return;
    }
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadDispatcher::EarlyUpdate()
{
    Drain();
}

void MainThreadDispatcher::Drain()
{
    {
        std::lock_guard lock(mutex_);
        running_.swap(actions_);
    }
    if (running_.empty())
        return;
    app_.Log().Info("[Dispatcher] Processing " + std::to_string(running_.size()) + " action(s)");
    draining_ = true;
    while (!running_.empty()) {
        // Taken off the queue before it runs, so an action that throws is logged once and not run
        // again.
        Action action = std::move(running_.front());
        running_.pop_front();
        try {
            action();
        } catch (const std::exception& error) {
            app_.Log().Error(std::string("Exception in MainThreadDispatcher: ") + error.what());
        } catch (...) {
            app_.Log().Error("Exception in MainThreadDispatcher: unknown error");
        }
    }
    draining_ = false;
}

} // namespace Pellucor
