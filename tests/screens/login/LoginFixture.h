#pragma once

#include "online/support/BackendFixture.h"

#include <string>

namespace Pellucor {
class AuthManager;
class UILoginManager;
class UiRoot;
} // namespace Pellucor

namespace Pellucor::Testing {

/// The sign-in scene on virtual time: a session whose widget state is published, the sign-ins and
/// the login screen, against a backend of routes that refuses the automatic sign-in.
struct LoginFixture
{
    /// `stored` goes under "auth-token" first; `launchUrl` is the link the program was started with.
    explicit LoginFixture(const std::string& stored = {}, const std::string& launchUrl = {});

    /// Adds the sign-ins and the screen and runs `seconds`.
    void Start(double seconds = 1.5);
    /// The screen goes and a new one comes, as when the sign-in scene is entered again.
    void Restart(double seconds = 1.5);
    void Run(double seconds = 0.5) { backend.Run(seconds); }

    BackendFixture backend;
    UiRoot* root = nullptr;
    AuthManager* auth = nullptr;
    UILoginManager* login = nullptr;
};

} // namespace Pellucor::Testing
