#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "mails...": the unread flag, message pages, an opened message and the claim of its reward,
/// which pays once however often it is asked for.
class InboxRoutes
{
public:
    explicit InboxRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

private:
    Answer Unread(const Call& call);
    Answer List(const Call& call);
    Answer Open(const Call& call);
    Answer Claim(const Call& call);

    Backend& b_;
};

} // namespace Pellucor::Services
