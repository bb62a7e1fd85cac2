#pragma once

#include <memory>

namespace Pellucor {

/// Shared by an object and every handle to it; flips to dead when the object goes.
struct Lifetime
{
    bool alive = true;
};

/// A pointer that knows when its target is gone. Use it wherever a reference may outlive its target.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(T* target, std::weak_ptr<Lifetime> life) : target_(target), life_(std::move(life)) {}

    template <class U>
    Handle(const Handle<U>& other) : target_(other.Raw()), life_(other.Life())
    {}

    T* Get() const
    {
        auto life = life_.lock();
        return life && life->alive ? target_ : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    void Reset() { *this = Handle(); }

    T* Raw() const { return target_; }
    const std::weak_ptr<Lifetime>& Life() const { return life_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<Lifetime> life_;
};

} // namespace Pellucor
