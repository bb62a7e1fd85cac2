/*
 * Signs the player in: first with the stored token, and otherwise by email, after a registration
 * or with a Google token. The public methods start routines that post to the backend, and the
 * answer lands in reply_, which all of them share. SignInRequest::Classify sorts the outcome, and
 * user data from a good answer goes to data, whose gameId tells whether a session exists. The
 * object behind data can be gone after a wait, so the routines test it again before they use it.
 */
#include "online/auth/AuthManager.h"

#include "engine/device/Prefs.h"
#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/device/SettingsKeys.h"
#include "foundation/loading/LoadingScene.h"
#include "online/backend/APIManager.h"
#include "online/backend/BackendConfig.h"

namespace Pellucor {

void AuthManager::Awake()
{
    webClientId = ConfigValue(GetApp(), ConfigKeys::kWebClientId);
}

// The loading screen must be looked up before CheckAuth starts, since that routine covers the
// login screen with it.
void AuthManager::Start()
{
    GoogleAuthFlow::Start();
    loading = LoadingScene::instance(GetApp());
    GlobalAudio::PlayBGM(GetApp(), "Auth");
    StartRoutine(CheckAuth());
}

void AuthManager::ShowInfo(const std::string& message)
{
    if (data)
        data->SetShowInformation(message);
}

void AuthManager::SignOutGoogle()
{
    GetApp().EnsureService<GoogleSignIn>().SignOut();
}

Routine AuthManager::CheckAuth()
{
    if (loading)
        loading->loadingScreen.Show();
    co_await Seconds(0.5);
    if (!data)
        co_return;
    // A session made meanwhile (a guest sent straight into a scene, a test sign-in) needs none.
    if (!data->gameId.empty()) {
        if (loading && !loading->isLoading)
            loading->loadingScreen.Hide();
        co_return;
    }
    const auto* prefs = GetApp().Service<Prefs>();
    const std::string stored = prefs ? prefs->GetString(SettingsKeys::kAuthToken) : std::string();
    data->RememberSecret(stored);
    co_await SignInRequest::Post(*data.Get(), "auth/refresh", {}, &stored, reply_);
    if (!data)
        co_return;
    // Status 440 counts as a refusal even where Success() holds. Such an answer, like a good one
    // whose envelope is not "success", uncovers the login screen without going through Classify.
    const bool success = reply_.Success() && reply_.Status() != 440;
    if (!success || reply_.EnvelopeStatus() != "success") {
        // A refusal simply uncovers the login screen; the panels of the first kinds go on top.
        if (loading)
            loading->loadingScreen.Hide();
        if (!reply_.Success())
            SignInRequest::Classify(*data.Get(), reply_);
        co_return;
    }
    data->SetUserDataAutoLogin(reply_.Data());
    // The loading screen stays up after an accepted token. This wait is what takes it away if no
    // session comes of it.
    co_await UncoverIfUserRecordFails();
}

// The loading panel serves as the sign that the user record is still being fetched. Once it is
// hidden, an empty gameId means that the sign-in did not complete, so the player gets the login
// screen back; with a gameId the cover stays.
Routine AuthManager::UncoverIfUserRecordFails()
{
    co_await WaitWhile{[this] { return data && data->LoadingPanel.Shown(); }};
    if (data && data->gameId.empty() && loading)
        loading->loadingScreen.Hide();
}

void AuthManager::RegisterEmail(const std::string& email, const std::string& password,
                                const std::string& referralCode)
{
    if (!data || running_)
        return;
    // The flag is shared with LoginEmail, so a second press, or a login during a registration, is
    // ignored until the answer is in.
    running_ = true;
    data->LoadingPanel.Show();
    StartRoutine(WaitRegisterEmailUserData(email, password, referralCode));
}

Routine AuthManager::WaitRegisterEmailUserData(std::string email, std::string password,
                                               std::string referralCode)
{
    // The salt goes with a sign-in only; a registration sends the password as typed.
    co_await SignInRequest::Post(*data.Get(), "auth/sign-up",
                                 {{"email", email}, {"password", password}, {"referralCode", referralCode}},
                                 nullptr, reply_);
    // Cleared before the test of data, so that the early return cannot leave both email forms
    // blocked.
    running_ = false;
    if (!data)
        co_return;
    const SignInReply kind = SignInRequest::Classify(*data.Get(), reply_);
    if (kind == SignInReply::Success) {
        data->SetShowInformation(reply_.Message());
        co_await Seconds(0.2);
        loginPanelRequested();
    } else if (kind == SignInReply::Failure) {
        data->SetShowInformation(reply_.PlayerMessage());
    }
    // Tested once more because the 0.2 s pause above is another wait during which data may go.
    if (data)
        data->LoadingPanel.Hide();
}

void AuthManager::LoginEmail(const std::string& email, const std::string& password)
{
    if (!data || running_)
        return;
    running_ = true;
    data->LoadingPanel.Show();
    StartRoutine(WaitSignInEmail(email, password));
}

Routine AuthManager::WaitSignInEmail(std::string email, std::string password)
{
    co_await SignInRequest::Post(*data.Get(), "auth/signin/email",
                                 {{"email", email}, {"password", password + data->Salt}}, nullptr, reply_);
    running_ = false;
    if (!data)
        co_return;
    const SignInReply kind = SignInRequest::Classify(*data.Get(), reply_);
    data->LoadingPanel.Hide();
    // An answer can be classed as Success while its envelope says otherwise. It then takes the
    // second branch and shows a message instead of setting user data.
    if (kind == SignInReply::Success && reply_.EnvelopeStatus() == "success")
        data->SetUserData(reply_.Data());
    else if (kind == SignInReply::Success || kind == SignInReply::Failure)
        data->SetShowInformation(reply_.PlayerMessage());
}

void AuthManager::SendResetPassword(const std::string& email)
{
    if (!data)
        return;
    StartRoutine(ResetPassword(email));
}

Routine AuthManager::ResetPassword(std::string email)
{
    co_await SignInRequest::Post(*data.Get(), "auth/forgot-password", {{"email", email}}, nullptr, reply_);
    if (!data)
        co_return;
    const SignInReply kind = SignInRequest::Classify(*data.Get(), reply_);
    if (kind == SignInReply::Failure)
        data->SetShowInformation(reply_.PlayerMessage());
    else if (kind == SignInReply::Success)
        data->SetShowInformation(reply_.Message());
    data->LoadingPanel.Hide();
}

// The Google path ends here with the token in hand. On success the kIsGoogle setting is written
// and saved at once; on every other outcome the Google account is signed out again, so the device
// does not keep a Google sign-in that the backend did not accept.
Routine AuthManager::VerifyToken(std::string token)
{
    data->RememberSecret(token);
    co_await SignInRequest::Post(*data.Get(), "auth/signin/oauth", {{"OAuthToken", token}}, nullptr, reply_);
    if (!data)
        co_return;
    const SignInReply kind = SignInRequest::Classify(*data.Get(), reply_);
    data->LoadingPanel.Hide();
    if (kind == SignInReply::Success) {
        if (reply_.EnvelopeStatus() == "success")
            data->SetUserData(reply_.Data());
        if (auto* prefs = GetApp().Service<Prefs>()) {
            prefs->SetInt(SettingsKeys::kIsGoogle, 1);
            prefs->Save();
        }
    } else {
        // Only a plain Failure shows its message from here; the remaining kinds go straight to the
        // sign-out.
        if (kind == SignInReply::Failure)
            data->SetShowInformation(reply_.PlayerMessage());
        SignOutGoogle();
    }
}

} // namespace Pellucor
