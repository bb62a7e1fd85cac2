#pragma once

#include "engine/runtime/Handle.h"
#include "online/backend/SessionNews.h"

#include <functional>
#include <utility>
#include <vector>

namespace Pellucor {

class APIManager;

/// The account screen's subscriptions to the session's news. They go with the screen; a session that
/// went first (a sign-out) took its signals with it, so nothing is disconnected twice.
class AccountNewsLinks
{
public:
    AccountNewsLinks() = default;
    ~AccountNewsLinks() { Clear(); }
    AccountNewsLinks(const AccountNewsLinks&) = delete;
    AccountNewsLinks& operator=(const AccountNewsLinks&) = delete;

    /// Connects `listener` to `signal` of the news of the session `owner` guards.
    template <class... Args, class Listener>
    void Add(const Handle<APIManager>& owner, Signal<Args...>& signal, Listener&& listener)
    {
        const auto id = signal.Connect(std::forward<Listener>(listener));
        undo_.push_back([owner, &signal, id] {
            if (owner.Get())
                signal.Disconnect(id);
        });
    }
    void Clear()
    {
        for (auto& undo : undo_)
            undo();
        undo_.clear();
    }

private:
    std::vector<std::function<void()>> undo_;
};

} // namespace Pellucor
