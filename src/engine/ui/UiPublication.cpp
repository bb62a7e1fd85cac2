/*
 * Ties one name in a UiRoot to one object for the token's lifetime: destruction, move assignment
 * and an explicit call all end in the same withdrawal. Both pointers are weak, so the token may
 * outlive the root or the object.
 */
#include "engine/ui/UiPublication.h"

#include "engine/ui/UiRoot.h"

#include <utility>

namespace Pellucor {

UiPublication::UiPublication(UiRoot* root, QString name, QObject* state)
    : root_(root), name_(std::move(name)), state_(state)
{}

UiPublication::~UiPublication()
{
    Withdraw();
}

UiPublication::UiPublication(UiPublication&& other) noexcept
    : root_(std::exchange(other.root_, nullptr)), name_(std::move(other.name_)),
      state_(std::exchange(other.state_, nullptr))
{}

UiPublication& UiPublication::operator=(UiPublication&& other) noexcept
{
    if (this != &other) {
        // The old name is given up first, since the next lines overwrite all this token knows of
        // it.
        Withdraw();
        root_ = std::exchange(other.root_, nullptr);
        name_ = std::move(other.name_);
        state_ = std::exchange(other.state_, nullptr);
    }
    return *this;
}

void UiPublication::Withdraw()
{
    if (root_ && state_)
        root_->Withdraw(name_, state_);
    root_ = nullptr;
    state_ = nullptr;
}

bool UiPublication::Active() const
{
    // False once a later publication has taken the name over, even while both pointers still hold.
    return root_ && state_ && root_->Find(name_) == state_;
}

} // namespace Pellucor
