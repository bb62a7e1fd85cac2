#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "avatars/..." and "set-billiards/...": the shop's two lists, purchases with the shop balance,
/// the owned sets and the choice of the equipped avatar, cue, table and ball set.
class ShopRoutes
{
public:
    explicit ShopRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

    /// What the shop sells; item 1 of each kind is every player's from the start.
    enum class Kind
    {
        Avatar,
        BilliardSet,
    };
    static constexpr int kAvatars = 8;
    static constexpr int kSets = 6;
    static Units Price(Kind kind, int env);

private:
    Answer List(const Call& call, Kind kind);
    Answer Buy(const Call& call, Kind kind);
    Answer OwnedSets(const Call& call);
    Answer ChangeAvatar(const Call& call);
    Answer ChangeTool(const Call& call, const char* column);

    Backend& b_;
};

} // namespace Pellucor::Services
