#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Routine.h"

#include <optional>
#include <string>

namespace Pellucor {

/// How a sign-in task ended.
enum class TaskStatus
{
    Completed,
    Canceled,
    Faulted
};

/// The end of one Firebase call: its status, a short error name (never a token), and the ID token it
/// gave.
struct FirebaseTask
{
    TaskStatus status = TaskStatus::Faulted;
    std::string error;
    std::string idToken;
};

/// The signed-in Firebase user. Its tokens stay in memory only.
struct FirebaseUser
{
    std::string localId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string refreshToken;
};

/// Firebase Authentication over REST: the sign-in with a Google ID token (signInWithIdp) and the
/// forced refresh of the user's ID token (securetoken). One per App, as the sign-in outlives scenes.
class FirebaseAuth : public AppService
{
public:
    static constexpr double kTimeoutSeconds = 20;

    explicit FirebaseAuth(App& app) : app_(app) {}

    /// Signs in with the Google credential; `out` is filled when the routine ends.
    Routine SignInWithCredential(std::string googleIdToken, FirebaseTask& out);
    /// The current user's ID token; with `forceRefresh` a fresh one whatever the cached one's age.
    Routine TokenAsync(bool forceRefresh, FirebaseTask& out);
    void SignOut() { user_.reset(); }
    const std::optional<FirebaseUser>& CurrentUser() const { return user_; }

private:
    App& app_;
    std::optional<FirebaseUser> user_;
};

/// The error name of a Firebase error reply ("INVALID_IDP_RESPONSE"): the message up to " : ", whose
/// detail can echo a token. Empty when the reply has none.
std::string FirebaseErrorName(const std::string& body);

} // namespace Pellucor
