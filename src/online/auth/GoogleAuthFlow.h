#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "online/auth/GoogleSignIn.h"

#include <QMetaObject>

#include <string>

namespace Pellucor {

class APIManager;

/// The Google half of a sign-in or a binding: Google's page in the browser, then Firebase with the
/// Google credential, then the Firebase ID token, which the component hands on. Only one flow runs
/// at a time; a second press while one runs is ignored.
class GoogleAuthFlow : public Component
{
public:
    /// The session, taken when the component starts.
    Handle<APIManager> data;

    /// The Google button: the UI sound "ButtonGeneral", then `OnSignIn`.
    void SignInWithGoogle();
    /// Shows the overlay and starts the interactive sign-in.
    void OnSignIn();
    /// Forgets the Google account.
    void OnDisconnect();
    bool FlowRunning() const { return running_; }

protected:
    void Start() override;
    /// A flow cut short with its component leaves no overlay behind.
    void OnDestroy() override;
    /// What is done with the Firebase ID token: the sign-in at the backend, or the binding.
    virtual Routine UseFirebaseToken(std::string idToken) = 0;

    Routine GoogleFlow();
    void OnAuthenticationFinished(const GoogleSignInResult& result);
    Routine SignInWithGoogleOnFirebase(std::string googleIdToken);
    void HideOverlay();
    /// Shows, or takes away, the overlay's way out of the browser's part.
    void OfferCancel(bool offer);

    bool running_ = false;
    GoogleSignInResult result_;
    QMetaObject::Connection cancelConnection_;
};

} // namespace Pellucor
