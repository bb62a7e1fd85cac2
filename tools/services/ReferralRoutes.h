#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "referrals/..." and "/banners": the codes that brought the most players, the players a
/// player brought with what each earned it, and the lobby's banners.
class ReferralRoutes
{
public:
    explicit ReferralRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

private:
    Answer TopCodes(const Call& call);
    Answer Referred(const Call& call);
    Answer Banners(const Call& call);

    Backend& b_;
};

} // namespace Pellucor::Services
