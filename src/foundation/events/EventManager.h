#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Pellucor {

/// The empty base of every event on the bus.
struct AppEvent
{
    virtual ~AppEvent() = default;
};

/// A bus of typed events. A listener hears only events of exactly the type it registered for,
/// in registration order; the same callback (same target, same member function) is registered once.
/// A broadcast calls the listeners as they were when it began; an error in one stops it and
/// reaches the broadcaster.
class EventManager
{
public:
    template <class T, class Target>
    void AddListener(Target* target, void (Target::*callback)(const T&))
    {
        const Key key = MakeKey<T>(target, callback);
        if (m_EventLookups.count(key))
            return;
        auto wrapper = std::make_shared<Wrapper>(
            [target, callback](const AppEvent& e) { (target->*callback)(static_cast<const T&>(e)); });
        m_EventLookups[key] = wrapper;
        m_Events[typeid(T)].push_back(wrapper);
    }

    template <class T, class Target>
    void RemoveListener(Target* target, void (Target::*callback)(const T&))
    {
        auto it = m_EventLookups.find(MakeKey<T>(target, callback));
        if (it == m_EventLookups.end())
            return;
        auto wrapper = it->second;
        m_EventLookups.erase(it);
        auto list = m_Events.find(typeid(T));
        if (list == m_Events.end())
            return;
        auto& listeners = list->second;
        for (auto l = listeners.begin(); l != listeners.end(); ++l)
            if (*l == wrapper) {
                listeners.erase(l);
                break;
            }
        if (listeners.empty())
            m_Events.erase(list);
    }

    void Broadcast(const AppEvent& event)
    {
        auto it = m_Events.find(typeid(event));
        if (it == m_Events.end())
            return;
        const auto snapshot = it->second;
        for (const auto& listener : snapshot)
            (*listener)(event);
    }

    void Clear()
    {
        m_Events.clear();
        m_EventLookups.clear();
    }

    std::size_t ListenerCount() const { return m_EventLookups.size(); }

private:
    using Wrapper = std::function<void(const AppEvent&)>;
    struct Key
    {
        std::type_index type;
        const void* target;
        std::vector<unsigned char> function;
        bool operator==(const Key& o) const
        {
            return type == o.type && target == o.target && function == o.function;
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = k.type.hash_code() ^ (std::hash<const void*>()(k.target) << 1);
            for (unsigned char c : k.function)
                h = h * 131 + c;
            return h;
        }
    };
    template <class T, class Target>
    static Key MakeKey(Target* target, void (Target::*callback)(const T&))
    {
        std::vector<unsigned char> bytes(sizeof(callback));
        std::memcpy(bytes.data(), &callback, sizeof(callback));
        return Key{typeid(T), target, std::move(bytes)};
    }

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Wrapper>>> m_Events;
    std::unordered_map<Key, std::shared_ptr<Wrapper>, KeyHash> m_EventLookups;
};

} // namespace Pellucor
