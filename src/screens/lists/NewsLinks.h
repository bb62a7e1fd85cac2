#pragma once

#include "engine/runtime/Handle.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pellucor {

/// The connections a screen holds to news it listens to; they go with it. A signal whose owner has
/// gone first (the session is replaced on a sign-out) is left alone.
class NewsLinks
{
public:
    NewsLinks() = default;
    ~NewsLinks() { Clear(); }
    NewsLinks(const NewsLinks&) = delete;
    NewsLinks& operator=(const NewsLinks&) = delete;

    /// Listens to `signal`, which lives as long as `ownerLife` says.
    template <class... Args, class F>
    void Add(Signal<Args...>& signal, std::weak_ptr<Lifetime> ownerLife, F&& listener)
    {
        const auto id = signal.Connect(std::forward<F>(listener));
        undo_.push_back([&signal, id, life = std::move(ownerLife)] {
            if (auto alive = life.lock(); alive && alive->alive)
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
