/*
 * Drives coroutines in steps. Start gives a routine its chain and resumes it to its first wait,
 * whose awaiter records in the chain what is awaited and which coroutine is suspended. Run tests
 * those waits for one phase and resumes the ones that are over. Both go through Resume, which logs
 * an escaped error and finishes routines that ended. Stopped entries stay in the list until the
 * outermost Run compacts it, so routines may start and stop others during a walk.
 */
#include "engine/runtime/RoutineScheduler.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"

#include <algorithm>

namespace Pellucor {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept
{
    RoutineChain* chain = h.promise().chain;
    wait.setOnFrame = chain->clock->frameCount;
    wait.setInPhase = chain->phase;
    switch (wait.kind) {
    case Wait::Kind::ScaledUntil:
        // Turns a duration into a deadline: 2 seconds awaited at time 10 give 12.
        wait.until += chain->clock->time;
        break;
    case Wait::Kind::RealUntil:
        wait.until += chain->clock->realTime;
        break;
    default:
        break;
    }
    chain->wait = std::move(wait);
    // Awaited routines share the root's chain, so the innermost suspended one is what gets
    // resumed.
    chain->leaf = h;
}

WaitAwaiter WaitForSeconds::operator co_await() const
{
    return {Wait{Wait::Kind::ScaledUntil, seconds, {}}};
}
WaitAwaiter WaitForSecondsRealtime::operator co_await() const
{
    return {Wait{Wait::Kind::RealUntil, seconds, {}}};
}
WaitAwaiter NextFrame::operator co_await() const
{
    return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
WaitAwaiter EndOfFrame::operator co_await() const
{
    return {Wait{Wait::Kind::EndOfFrame, 0, {}}};
}
WaitAwaiter NextFixedStep::operator co_await() const
{
    return {Wait{Wait::Kind::FixedStep, 0, {}}};
}
WaitAwaiter WaitUntil::operator co_await() const
{
    return {Wait{Wait::Kind::Condition, 0, condition}};
}
WaitAwaiter WaitWhile::operator co_await() const
{
    auto holds = condition;
    // An empty condition ends the wait at its first test, since calling an empty function would
    // throw.
    return {Wait{Wait::Kind::Condition, 0, [holds] { return !holds || !holds(); }}};
}

RoutineScheduler::~RoutineScheduler()
{
    // Frames are destroyed first to last; a destructor inside one may stop others, which is harmless.
    for (auto& e : entries_) {
        // Marked first, so a nested Stop skips this entry instead of resetting it again.
        e->stopped = true;
        e->routine.Reset();
    }
    entries_.clear();
}

RoutineId RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<Lifetime> ownerLife)
{
    if (!routine.Valid())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = RoutineId{nextId_++};
    entry->owner = owner;
    // Tells a routine started without a lifetime from one whose owner has died; both have an
    // expired pointer later.
    entry->watchesOwner = !ownerLife.expired();
    entry->ownerLife = std::move(ownerLife);
    entry->chain = std::make_unique<RoutineChain>();
    entry->chain->clock = &clock_;
    entry->routine = std::move(routine);
    auto handle = entry->routine.RawHandle();
    handle.promise().chain = entry->chain.get();
    entry->chain->leaf = handle;
    const RoutineId id = entry->id;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*raw); // entries are only erased at the end of Run, so raw stays valid here
    return id;
}

void RoutineScheduler::Stop(RoutineId id)
{
    if (!id)
        return;
    // Walks by index because Finish runs destructors, which may start a routine and reallocate the
    // vector.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->id == id && !entries_[i]->stopped)
            Finish(*entries_[i]);
}

void RoutineScheduler::StopAllOf(const void* owner)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == owner && !entries_[i]->stopped)
            Finish(*entries_[i]);
}

bool RoutineScheduler::IsRunning(RoutineId id) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::Ready(const Entry& entry, Phase phase) const
{
    const Wait& w = entry.chain->wait;
    const bool laterFrame = clock_.frameCount > w.setOnFrame;
    switch (w.kind) {
    case Wait::Kind::EndOfFrame:
        // An end-of-frame wait set during the update phase is over in that same frame; one set in
        // the end-of-frame phase lasts until a later frame.
        return phase == EndOfFramePhase && (laterFrame || w.setInPhase != EndOfFramePhase);
    case Wait::Kind::FixedStep:
        return phase == FixedPhase && (laterFrame || w.setInPhase != FixedPhase);
    case Wait::Kind::NextFrame:
        return phase == UpdatePhase && laterFrame;
    case Wait::Kind::ScaledUntil:
        return phase == UpdatePhase && laterFrame && clock_.time >= w.until;
    case Wait::Kind::RealUntil:
        return phase == UpdatePhase && laterFrame && clock_.realTime >= w.until;
    case Wait::Kind::Condition:
        return phase == UpdatePhase && laterFrame && (!w.condition || w.condition());
    }
    return false;
}

void RoutineScheduler::Run(Phase phase)
{
    ++depth_;
    // Fixed up front to leave out routines started during this walk. Their chain's phase is still
    // 0, so an end-of-frame wait set by one could otherwise pass at once.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // A nested Run must not resume a coroutine that is already executing.
        if (e.stopped || e.running)
            continue;
        if (e.watchesOwner) {
            auto life = e.ownerLife.lock();
            if (!life || !life->alive) {
                Finish(e);
                continue;
            }
        }
        // Set before resuming, because the next wait copies it as the phase it was set in.
        e.chain->phase = phase;
        if (Ready(e, phase))
            Resume(e);
    }
    --depth_;
    // Erasing in a nested walk would shift the indices of the outer one.
    if (depth_ == 0)
        Compact();
}

void RoutineScheduler::Resume(Entry& entry)
{
    entry.running = true;
    entry.chain->leaf.resume();
    entry.running = false;
    // An awaited routine's error is rethrown in its parent, so one that nobody catches ends up in
    // this root promise.
    auto& promise = entry.routine.RawHandle().promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            log_.Error(std::string("Routine stopped by an error: ") + error.what());
        } catch (...) {
            log_.Error("Routine stopped by an unknown error");
        }
        promise.error = nullptr;
        Finish(entry);
        return;
    }
    if (entry.chain->done || entry.stopped)
        Finish(entry);
}

// A coroutine cannot be destroyed while it executes, so one that stops itself is only marked here;
// Resume calls this again once it has suspended.
void RoutineScheduler::Finish(Entry& entry)
{
    entry.stopped = true;
    if (entry.running)
        return; // destroyed when its resume returns
    // Held in a local because destructors in the frame may re-enter the scheduler, and a nested
    // Run may erase this entry.
    Routine dead = std::move(entry.routine);
    dead.Reset();
}

void RoutineScheduler::Compact()
{
    // Start resumes without raising the depth, so a Run called from that routine can get here
    // while its entry is still running.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->stopped && !e->running; }),
                   entries_.end());
}

} // namespace Pellucor
