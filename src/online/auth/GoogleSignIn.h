#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Routine.h"
#include "online/auth/FirebaseAuth.h"

#include <string>

namespace Pellucor {

/// The end of a Google sign-in: its status, the sign-in status name when it failed ("Canceled",
/// "NetworkError", "DeveloperError", "Timeout", ...), and the Google ID token when it completed.
struct GoogleSignInResult
{
    TaskStatus status = TaskStatus::Faulted;
    std::string statusName;
    std::string idToken;
};

/// Google sign-in on the desktop: the system browser opens Google's page (code flow with PKCE, S256),
/// which sends the browser back to a loopback listener on 127.0.0.1; the code is then exchanged for
/// the ID token at the token endpoint, with the client secret that desktop clients must send. One
/// per App, as the sign-in outlives scenes.
class GoogleSignIn : public AppService
{
public:
    /// Real seconds the player has to finish in the browser.
    static constexpr double kBrowserSeconds = 300;
    static constexpr double kTimeoutSeconds = 20;

    explicit GoogleSignIn(App& app) : app_(app) {}

    /// The interactive sign-in; `out` is filled when the routine ends. A routine that dies first
    /// closes the listener and leaves nothing behind.
    Routine SignIn(GoogleSignInResult& out);
    /// The player gives up on the browser: the sign-in under way ends as cancelled at once.
    void Cancel() { cancelled_ = true; }
    /// Forgets the signed-in account: the next sign-in asks again.
    void SignOut() { idToken_.clear(); }
    bool SignedIn() const { return !idToken_.empty(); }

private:
    App& app_;
    std::string idToken_;
    bool cancelled_ = false;
};

/// The "nonce" claim of a JWT's payload; empty when the token does not decode.
std::string JwtNonce(const std::string& token);

} // namespace Pellucor
