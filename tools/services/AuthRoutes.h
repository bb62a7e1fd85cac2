#pragma once

#include "Backend.h"
#include "RouteTable.h"

namespace Pellucor::Services {

/// "auth/...": registration, e-mail and Google sign-in, the token refresh, sign-out and the
/// password-reset request.
class AuthRoutes
{
public:
    explicit AuthRoutes(Backend& backend) : b_(backend) {}
    void Register(RouteTable& routes);

    Answer SignUp(const Call& call);
    Answer SignInEmail(const Call& call);
    Answer SignInOAuth(const Call& call);
    Answer Refresh(const Call& call);
    Answer SignOut(const Call& call);
    Answer ForgotPassword(const Call& call);

private:
    QJsonObject SignInData(qint64 accountId, const Call& call);

    Backend& b_;
};

} // namespace Pellucor::Services
