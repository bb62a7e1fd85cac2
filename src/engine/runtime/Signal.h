#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pellucor {

/// News from a lower layer to whoever listens. Listeners added or removed while it is being
/// raised take effect from the next raise; a removed listener is never called again.
template <class... Args>
class Signal
{
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Connect(Listener listener)
    {
        const Id id = nextId_++;
        slots_->push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Disconnect(Id id)
    {
        auto& slots = *slots_;
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it->id == id) {
                *it->listener = nullptr;
                slots.erase(it);
                return;
            }
    }
    void DisconnectAll()
    {
        for (auto& slot : *slots_)
            *slot.listener = nullptr;
        slots_->clear();
    }
    void operator()(Args... args) const
    {
        const auto snapshot = *slots_;
        for (const auto& slot : snapshot)
            if (*slot.listener)
                (*slot.listener)(args...);
    }
    bool Empty() const { return slots_->empty(); }

private:
    struct Slot
    {
        Id id;
        std::shared_ptr<Listener> listener;
    };
    std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
    Id nextId_ = 1;
};

} // namespace Pellucor
