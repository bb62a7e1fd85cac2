#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <utility>
#include <vector>

namespace Pellucor {

/// The connections a screen holds to news it listens to. They go with the screen; a signal whose
/// owner went first (the session is replaced on a sign-out) took its connections with it, so nothing
/// is disconnected twice.
class NewsLinks
{
public:
    NewsLinks() = default;
    ~NewsLinks() { Clear(); }
    NewsLinks(const NewsLinks&) = delete;
    NewsLinks& operator=(const NewsLinks&) = delete;

    /// Connects `listener` to `signal`, which belongs to the object `owner` guards.
    template <class Owner, class... Args, class Listener>
    void Add(const Handle<Owner>& owner, Signal<Args...>& signal, Listener&& listener)
    {
        const auto id = signal.Connect(std::forward<Listener>(listener));
        disconnects_.push_back([owner, &signal, id] {
            if (owner.Get())
                signal.Disconnect(id);
        });
    }
    void Clear()
    {
        for (auto& disconnect : disconnects_)
            disconnect();
        disconnects_.clear();
    }

private:
    std::vector<std::function<void()>> disconnects_;
};

} // namespace Pellucor
