#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <vector>

namespace Pellucor {

/// The connections a screen holds to the session's news. They go with the screen; a session that went
/// first (a sign-out) took its signals with it, so nothing is disconnected twice.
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
