#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class LogSink;

/// Names a started routine so that its owner can stop it. Zero names none.
struct RoutineId
{
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Runs the routines of one App. A routine belongs to an owner and dies with it; stopping a
/// routine from inside itself is safe: it ends at its next wait.
class RoutineScheduler
{
public:
    enum Phase
    {
        FixedPhase = 1,
        UpdatePhase = 2,
        EndOfFramePhase = 3
    };

    RoutineScheduler(const Clock& clock, LogSink& log) : clock_(clock), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait. `owner` identifies who may stop it;
    /// `ownerLife` (optional) ends it when the owner is gone.
    RoutineId Start(Routine routine, const void* owner, std::weak_ptr<Lifetime> ownerLife = {});
    void Stop(RoutineId id);
    void StopAllOf(const void* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    /// Resumes every routine whose wait is over in this phase.
    void Run(Phase phase);

private:
    struct Entry
    {
        RoutineId id;
        const void* owner = nullptr;
        std::weak_ptr<Lifetime> ownerLife;
        bool watchesOwner = false;
        Routine routine;
        std::unique_ptr<RoutineChain> chain;
        bool stopped = false;
        bool running = false;
    };

    bool Ready(const Entry& entry, Phase phase) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    const Clock& clock_;
    LogSink& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace Pellucor
