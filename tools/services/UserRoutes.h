#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "users...": the user record, the name, account deletion and binding a Google account.
class UserRoutes
{
public:
    explicit UserRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

    Answer Record(const Call& call);
    Answer ChangeUsername(const Call& call);
    Answer Delete(const Call& call);
    Answer BindGoogle(const Call& call);

private:
    Backend& b_;
};

} // namespace Pellucor::Services
