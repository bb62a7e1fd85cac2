#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

template <class T>
class CloudTask;
template <class T>
using CloudTaskPtr = std::shared_ptr<CloudTask<T>>;

/// The outcome of one asynchronous cloud call. It is completed once, on the main thread, and ends
/// completed (with a value), failed (with an error) or cancelled; a later completion is ignored. Any
/// thread may read a task that `Done()` reports finished, or wait for it (`Wait`). A routine polls it
/// once a frame: `co_await WaitUntil{[task] { return task->Done(); }}`.
template <class T>
class CloudTask
{
public:
    enum class Status
    {
        Pending,
        Completing,
        Completed,
        Failed,
        Cancelled
    };

    bool Done() const
    {
        const Status status = status_.load(std::memory_order_acquire);
        return status != Status::Pending && status != Status::Completing;
    }
    Status State() const { return status_.load(std::memory_order_acquire); }
    bool Succeeded() const { return State() == Status::Completed; }
    /// The value of a completed task.
    const T& Value() const { return *value_; }
    /// Why a failed or cancelled task did not complete.
    const std::string& Error() const { return error_; }

    /// Blocks another thread until the task is done. Never call it on the main thread, which completes.
    void Wait() const
    {
        for (Status status = State(); status == Status::Pending || status == Status::Completing;
             status = State())
            status_.wait(status, std::memory_order_acquire);
    }

    bool Complete(T value) { return Finish(Status::Completed, std::move(value), {}); }
    bool Fail(std::string error) { return Finish(Status::Failed, std::nullopt, std::move(error)); }
    bool Cancel(std::string why = "cancelled")
    {
        return Finish(Status::Cancelled, std::nullopt, std::move(why));
    }

    /// How the producer stops the work behind the task (an HTTP request); main thread only.
    void SetCanceller(std::function<void()> canceller) { canceller_ = std::move(canceller); }
    /// Stops the work and ends the task cancelled, unless it is done; main thread only.
    void RequestCancel()
    {
        if (Done())
            return;
        if (auto canceller = std::move(canceller_))
            canceller();
        Cancel();
    }

    /// Runs once the task is done, on the thread that completes it (the main thread); at once if it is.
    /// Actions run in the order they were added. Main thread only. An action should hold the task
    /// weakly: the task holds its actions until it is done.
    void OnDone(std::function<void()> action)
    {
        if (Done()) {
            action();
            return;
        }
        onDone_.push_back(std::move(action));
    }

private:
    bool Finish(Status status, std::optional<T> value, std::string error)
    {
        Status expected = Status::Pending;
        if (!status_.compare_exchange_strong(expected, Status::Completing, std::memory_order_acq_rel))
            return false;
        value_ = std::move(value);
        error_ = std::move(error);
        status_.store(status, std::memory_order_release);
        status_.notify_all();
        canceller_ = nullptr;
        auto actions = std::move(onDone_);
        onDone_.clear();
        for (auto& action : actions)
            action();
        return true;
    }

    std::atomic<Status> status_{Status::Pending};
    std::optional<T> value_;
    std::string error_;
    std::vector<std::function<void()>> onDone_;
    std::function<void()> canceller_;
};

/// Cancels a task that is not done when it goes: a routine holds one while it waits, so a routine that
/// is stopped takes its call with it, and a reply after the stop does nothing.
template <class T>
class CloudTaskGuard
{
public:
    explicit CloudTaskGuard(CloudTaskPtr<T> task) : task_(std::move(task)) {}
    ~CloudTaskGuard()
    {
        if (task_)
            task_->RequestCancel();
    }
    CloudTaskGuard(const CloudTaskGuard&) = delete;
    CloudTaskGuard& operator=(const CloudTaskGuard&) = delete;
    CloudTask<T>& operator*() const { return *task_; }
    CloudTask<T>* operator->() const { return task_.get(); }
    const CloudTaskPtr<T>& Ptr() const { return task_; }

private:
    CloudTaskPtr<T> task_;
};

} // namespace Pellucor
