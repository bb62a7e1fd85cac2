/*
 * Runs the Google sign-in as one routine: the browser part, then the Firebase credential, then a
 * forced token refresh, whose ID token goes to the derived class through `UseFirebaseToken`.
 * `running_` spans the whole chain and blocks a second start. The overlay goes up before the
 * routine starts; the failure paths here take it down while the session exists, but on success it
 * is left up for `UseFirebaseToken`.
 */
#include "online/auth/GoogleAuthFlow.h"

#include "engine/runtime/App.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/logging/GameLogger.h"
#include "online/backend/APIManager.h"

namespace Pellucor {

void GoogleAuthFlow::Start()
{
    data = GuardOf(APIManager::instance(GetApp()));
}

// The panels belong to the session, not to this component, so the cancel button and its text are
// withdrawn here in any case. The overlay is hidden only for a flow of this component's own.
void GoogleAuthFlow::OnDestroy()
{
    OfferCancel(false);
    if (running_)
        HideOverlay();
}

void GoogleAuthFlow::OfferCancel(bool offer)
{
    // Dropping the old connection first keeps repeated offers from stacking handlers on the
    // button.
    QObject::disconnect(cancelConnection_);
    if (!data)
        return;
    SessionPanels& panels = data->Panels();
    if (!offer) {
        panels.waitCancel.Hide();
        panels.waitText.SetText(QString());
        return;
    }
    // Closing the browser's tab tells the game nothing: this is the player's way back.
    auto& google = GetApp().EnsureService<GoogleSignIn>();
    cancelConnection_ =
        QObject::connect(&panels.waitCancel, &UiButton::clicked, [&google] { google.Cancel(); });
    panels.waitText.SetText(QStringLiteral("Finish signing in with Google in your browser."));
    panels.waitCancel.Show();
}

void GoogleAuthFlow::SignInWithGoogle()
{
    GlobalAudio::PlayOneSound(GetApp(), TypeAudio::UI, "ButtonGeneral");
    OnSignIn();
}

void GoogleAuthFlow::OnSignIn()
{
    if (running_ || !data)
        return;
    // Set before the routine starts, so that another press stops at the check above.
    running_ = true;
    data->LoadingPanel.Show();
    StartRoutine(GoogleFlow());
}

void GoogleAuthFlow::OnDisconnect()
{
    GetApp().EnsureService<GoogleSignIn>().SignOut();
}

void GoogleAuthFlow::HideOverlay()
{
    if (data)
        data->LoadingPanel.Hide();
}

Routine GoogleAuthFlow::GoogleFlow()
{
    OfferCancel(true);
    co_await GetApp().EnsureService<GoogleSignIn>().SignIn(result_);
    // Withdrawn before the Firebase steps, because `Cancel` acts only on the wait for the browser.
    OfferCancel(false);
    OnAuthenticationFinished(result_);
    if (result_.status == TaskStatus::Completed)
        co_await SignInWithGoogleOnFirebase(result_.idToken);
    // Reached after failures too, as the inner routines end normally; without it the button would
    // stay dead.
    running_ = false;
}

void GoogleAuthFlow::OnAuthenticationFinished(const GoogleSignInResult& result)
{
    if (!data)
        return;
    if (result.status == TaskStatus::Faulted) {
        if (!result.statusName.empty()) {
            data->SetShowInformation("Canceled login" + result.statusName);
            GameLogger::Log(GetApp(), "Got Error:" + result.statusName);
        } else {
            data->SetShowInformation("Canceled login");
        }
        HideOverlay();
    } else if (result.status == TaskStatus::Canceled) {
        HideOverlay();
        data->SetShowInformation("Canceled login");
    }
}

Routine GoogleAuthFlow::SignInWithGoogleOnFirebase(std::string googleIdToken)
{
    App& app = GetApp();
    auto& firebase = app.EnsureService<FirebaseAuth>();
    FirebaseTask task;
    co_await firebase.SignInWithCredential(std::move(googleIdToken), task);
    // The session may have gone during the wait, so `data` is tested again after each request.
    if (!data)
        co_return;
    if (task.status != TaskStatus::Completed) {
        data->SetShowInformation(task.status == TaskStatus::Canceled ? "Login failed" : "SignIn an error");
        HideOverlay();
        co_return;
    }
    // `task` is reused: `TokenAsync` clears it first, so nothing of the sign-in's result remains.
    co_await firebase.TokenAsync(true, task);
    if (!data)
        co_return;
    if (task.status != TaskStatus::Completed) {
        if (task.status == TaskStatus::Canceled)
            GameLogger::LogError(app, "TokenAsync was canceled.");
        else
            GameLogger::LogError(app, "TokenAsync encountered an error: " + task.error);
        // No failed sign-in may leave the overlay over the screen.
        HideOverlay();
        co_return;
    }
    co_await UseFirebaseToken(task.idToken);
}

} // namespace Pellucor
