#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Pellucor {

struct Clock;

/// What a suspended routine waits for. Every wait but the end of the frame lasts at least
/// until the next frame, as a zero-second wait does in any game loop.
struct Wait
{
    enum class Kind
    {
        NextFrame,
        EndOfFrame,
        FixedStep,
        ScaledUntil,
        RealUntil,
        Condition
    };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    std::int64_t setOnFrame = 0;
    int setInPhase = 0;
};

/// State shared by a routine and every routine it awaits: the innermost one that is suspended,
/// and what it waits for.
struct RoutineChain
{
    const Clock* clock = nullptr;
    int phase = 0;
    Wait wait;
    std::coroutine_handle<> leaf;
    bool done = false;
};

/// A resumable routine: a coroutine that waits in steps. It does nothing until a component starts
/// it (`Component::StartRoutine`), runs at once to its first wait, and dies with its owner.
/// A routine may `co_await` another routine, which then runs inside it.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle RawHandle() const { return handle_; }
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    struct Awaiter;
    /// Awaiting a routine runs it inside the awaiting one until it ends.
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::Awaiter
{
    Routine child;
    bool await_ready() noexcept { return !child.Valid(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept
    {
        auto& p = child.handle_.promise();
        p.chain = parent.promise().chain;
        p.continuation = parent;
        return child.handle_;
    }
    void await_resume()
    {
        if (child.Valid() && child.handle_.promise().error)
            std::rethrow_exception(child.handle_.promise().error);
    }
};

inline Routine::Awaiter Routine::operator co_await() &&
{
    return Awaiter{std::move(*this)};
}

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    auto& p = h.promise();
    if (p.continuation)
        return p.continuation;
    if (p.chain)
        p.chain->done = true;
    return std::noop_coroutine();
}

/// Base of the things a routine can wait for.
struct WaitAwaiter
{
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Scaled seconds of game time.
struct WaitForSeconds
{
    double seconds = 0;
    WaitAwaiter operator co_await() const;
};
/// Real seconds, unaffected by the time scale.
struct WaitForSecondsRealtime
{
    double seconds = 0;
    WaitAwaiter operator co_await() const;
};
/// Until the next frame.
struct NextFrame
{
    WaitAwaiter operator co_await() const;
};
/// Until the end of the current frame, after every late callback.
struct EndOfFrame
{
    WaitAwaiter operator co_await() const;
};
/// Until the next fixed step.
struct NextFixedStep
{
    WaitAwaiter operator co_await() const;
};
/// Until the condition holds (tested once a frame from the next frame on).
struct WaitUntil
{
    std::function<bool()> condition;
    WaitAwaiter operator co_await() const;
};
/// While the condition holds.
struct WaitWhile
{
    std::function<bool()> condition;
    WaitAwaiter operator co_await() const;
};

inline WaitForSeconds Seconds(double s)
{
    return {s};
}
inline WaitForSecondsRealtime RealSeconds(double s)
{
    return {s};
}

} // namespace Pellucor
