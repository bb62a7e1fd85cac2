#pragma once

#include "engine/runtime/Signal.h"

#include <algorithm>

namespace Pellucor {

/// A timer that the owner advances with its own tick: a start value, the current time, whether it
/// runs, news when it starts and stops, and its progress.
class Timer
{
public:
    explicit Timer(float startValue) : initialTime_(startValue), time_(startValue) {}
    virtual ~Timer() = default;

    float Time() const { return time_; }
    bool IsRunning() const { return running_; }
    /// From 0 at the start value toward 1.
    virtual float Progress() const = 0;

    void Start()
    {
        time_ = initialTime_;
        if (!running_) {
            running_ = true;
            OnTimerStart();
        }
    }
    void Stop()
    {
        if (running_) {
            running_ = false;
            OnTimerStop();
        }
    }
    void Resume() { running_ = true; }
    void Pause() { running_ = false; }
    void Reset() { time_ = initialTime_; }
    void Reset(float newStart)
    {
        initialTime_ = newStart;
        Reset();
    }
    /// Advances by `deltaTime` seconds while running.
    virtual void Tick(float deltaTime) = 0;

    Signal<> OnTimerStart;
    Signal<> OnTimerStop;

protected:
    float initialTime_;
    float time_;
    bool running_ = false;
};

/// Counts down to zero and stops there.
class CountdownTimer : public Timer
{
public:
    using Timer::Timer;
    void Tick(float deltaTime) override
    {
        if (running_ && time_ > 0)
            time_ -= deltaTime;
        if (running_ && time_ <= 0) {
            time_ = 0;
            Stop();
        }
    }
    bool IsFinished() const { return time_ <= 0; }
    float Progress() const override
    {
        return initialTime_ > 0 ? 1.0f - std::clamp(time_ / initialTime_, 0.0f, 1.0f) : 1.0f;
    }
};

/// Counts up from zero for as long as it runs.
class StopwatchTimer : public Timer
{
public:
    StopwatchTimer() : Timer(0) {}
    void Tick(float deltaTime) override
    {
        if (running_)
            time_ += deltaTime;
    }
    float Progress() const override { return time_; }
};

} // namespace Pellucor
