#pragma once

#include "engine/runtime/Signal.h"
#include "online/auth/GoogleAuthFlow.h"
#include "online/auth/SignInRequest.h"

#include <string>

namespace Pellucor {

class LoadingScene;

/// The sign-in scene's sign-in: the automatic one with the stored refresh token when the scene
/// starts, and, from the login screen, registration, e-mail sign-in, the password-reset mail and the
/// Google sign-in. Each success hands the backend's data to the session.
class AuthManager : public GoogleAuthFlow
{
public:
    /// The loading screen, taken when the component starts.
    LoadingScene* loading = nullptr;
    /// The Google web client id from the configuration.
    std::string webClientId;

    /// The login panel's button is pressed for the player after a registration (the login screen
    /// opens its panel).
    Signal<> loginPanelRequested;

    void RegisterEmail(const std::string& email, const std::string& password,
                       const std::string& referralCode);
    void LoginEmail(const std::string& email, const std::string& password);
    void SendResetPassword(const std::string& email);
    void ShowInfo(const std::string& message);

protected:
    void Awake() override;
    void Start() override;
    Routine UseFirebaseToken(std::string idToken) override { return VerifyToken(std::move(idToken)); }

private:
    Routine CheckAuth();
    Routine WaitRegisterEmailUserData(std::string email, std::string password, std::string referralCode);
    Routine WaitSignInEmail(std::string email, std::string password);
    Routine ResetPassword(std::string email);
    Routine VerifyToken(std::string token);
    /// After the user record was asked for: the loading screen comes down when the record failed.
    Routine UncoverIfUserRecordFails();
    void SignOutGoogle();

    ApiResult reply_;
};

} // namespace Pellucor
