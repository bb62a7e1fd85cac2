#pragma once

#include "online/auth/GoogleAuthFlow.h"

#include <string>

namespace Pellucor {

/// The account screen's Google binding: the Google and Firebase sign-in, whose ID token the session
/// binds to the account that is signed in.
class AuthBind : public GoogleAuthFlow
{
public:
    std::string webClientId;

protected:
    void Awake() override;
    Routine UseFirebaseToken(std::string idToken) override;
};

} // namespace Pellucor
