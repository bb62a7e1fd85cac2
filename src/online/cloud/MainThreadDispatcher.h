#pragma once

#include "engine/runtime/App.h"

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Pellucor {

/// The App's queue of work for its main thread: any thread may add an action, and the main thread
/// runs the queued ones once a frame, at the start of the frame (`EarlyUpdate`). The only lock of the
/// game code is the one around this queue.
///
/// An action added from another thread during a drain runs in the next frame; one added by a running
/// action runs in the same drain. The lock is not held while actions run, so an action may wait for a
/// thread that is itself adding an action.
class MainThreadDispatcher : public AppService
{
public:
    using Action = std::function<void()>;

    /// Made on the App's main thread; that thread is the one that drains.
    explicit MainThreadDispatcher(App& app);

    /// The App's dispatcher, made on first use (call this on the main thread first).
    static MainThreadDispatcher& Initialize(App& app);

    /// Callable from any thread. An empty action is ignored.
    void Enqueue(Action action);
    void EarlyUpdate() override;

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    /// Runs the queue now; what `EarlyUpdate` does.
    void Drain();

private:
    App& app_;
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::deque<Action> actions_;
    /// The batch being run; only the main thread touches it.
    std::deque<Action> running_;
    bool draining_ = false;
};

} // namespace Pellucor
