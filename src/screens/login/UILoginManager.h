#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiList.h"
#include "engine/ui/UiPublication.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiTween.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class APIManager;
class AuthManager;

/// The sign-in scene's screen: three panels (sign-in with e-mail, registration, forgotten password)
/// that slide in and out as named tweens, the show/hide switches of the password fields, the top
/// referral codes, and the referral code of a deep link, which opens the registration panel with
/// the code filled in. The requests themselves are `AuthManager`'s; the screen collects the texts.
/// Which panel is up is the state of the tweens: the screen keeps no other.
///
/// Publishes under "login.": the fields `loginInputEmail`, `loginInputPass`, `registInputEmail`,
/// `registInputPass`, `registInputConfirmPass`, `registInputCode`, `ForgotPassInputEmail`; the eye
/// switches `showLoginPass`, `showRegistPass`, `showRegistConfirmPass`; the tweens `loginAnim.0`
/// (the sign-in card), `loginAnim.1` (the quick sign-ins), `RegisterAnim.0` (the registration card),
/// `RegisterAnim.1` (the top codes), `ForgotAnim.0`, `quitAnim`; the list `topRefCodes` (rows
/// `code`, `copied`; actions "use" and "copy"); the buttons `registerPanelButton`,
/// `loginPanelButton`, `forgotPanelButton`, `loginButton`, `registerButton`, `sendForgotButton`,
/// `googleButton`, `guestButton`, `testButton`, `quitButton`, `exitButton`, `quitCancelButton` and
/// `back` (Escape or Back: closes the top panel, and on the sign-in panel asks to quit).
class UILoginManager : public Component
{
public:
    /// How long a copied code says so, in real seconds.
    static constexpr double kCopiedSeconds = 1.6;
    /// The longest referral code a link may carry, in UTF-16 code units.
    static constexpr int kMaxCodeLength = 64;

    UILoginManager();
    ~UILoginManager() override;

    /// The sign-in screen of this App, or null when the sign-in scene is not up.
    static UILoginManager* instance(App& app);

    /// The session, taken when the screen starts.
    Handle<APIManager> data;
    /// The sign-ins, found in the loaded scenes when the screen starts.
    Handle<AuthManager> auth;

    UiButton registerPanelButton;
    UiTextField loginInputEmail, loginInputPass;
    UiTextField registInputEmail, registInputPass, registInputConfirmPass, registInputCode;
    UiTextField ForgotPassInputEmail;
    /// One label per top referral code, in the order the backend ranks them.
    std::array<UiLabel, 5> topRefCode;
    std::array<UiTween, 2> loginAnim;
    std::array<UiTween, 2> RegisterAnim;
    std::array<UiTween, 1> ForgotAnim;

    // The rest of the scene.
    UiButton loginPanelButton, forgotPanelButton;
    UiButton loginButton, registerButton, sendForgotButton;
    UiButton googleButton, guestButton, testButton;
    UiButton quitButton, exitButton, quitCancelButton;
    UiButton back;
    UiToggle showLoginPass, showRegistPass, showRegistConfirmPass;
    UiTween quitAnim;
    /// The non-empty top codes, for the view: tap to use one, or copy it.
    UiList topRefCodes;

    // Operations bound to the scene's controls.
    void ButtonLoginEmail();
    void ButtonRegisterEmail();
    void ButtonSendForgotPassword();
    /// On shows the password as plain text, off masks it; the text stays.
    void ToggleHidePassLogin(bool on);
    void ToggleHidePassRegist(bool on);
    void ToggleHideConfirmPassRegist(bool on);
    void LoginAppear();
    void LoginDisappear();
    void RegisterAppear();
    void RegisterDisappear();
    void ForgotAppear();
    void ForgotDisappear();
    void ExitGame();
    void ButtonSound();
    void CancelSound();
    void CopySound();
    void ButtonPopupin();
    void ButtonPopupout();
    /// Writes `code` into the registration panel's referral-code field.
    void SetRef(const std::string& code);
    /// Escape or Back: the quit question goes, else the registration or reset panel gives way to the
    /// sign-in panel, else the quit question comes.
    void Back();

    // Operations called from code.
    void GetTopRef();
    /// The five codes of the reply, missing places empty.
    void SetTopRef(const std::array<std::string, 5>& codes);
    void OnDeepLinkActivated(const std::string& link);
    /// The referral code of a link: the value of its query's first parameter, percent-decoded. None
    /// for a link that does not parse, has no "=" in its query, or carries a code too long or with
    /// control characters.
    static std::optional<std::string> GetParam(const std::string& link);

    bool LoginIn() const { return IsIn(loginAnim); }
    bool RegisterIn() const { return IsIn(RegisterAnim); }
    bool ForgotIn() const { return IsIn(ForgotAnim); }
    bool QuitAsked() const { return quitAnim.TweenId() == QStringLiteral("in"); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <std::size_t N>
    static bool IsIn(const std::array<UiTween, N>& tweens)
    {
        return tweens[0].TweenId() == QStringLiteral("in");
    }
    template <std::size_t N>
    static void RestartAll(std::array<UiTween, N>& tweens, const char* id)
    {
        for (auto& tween : tweens)
            tween.Restart(id);
    }
    void Wire();
    void Publish();
    void PlayUi(const char* sound);
    void OpenRegisterPanel();
    void OpenLoginPanel();
    void OpenForgotPanel();
    void AskToQuit(bool ask);
    /// Only while no session has been chosen: the quick sign-ins start one each.
    bool SessionFree() const;
    void ActOnTopCode(int row, const QString& action);
    Routine WaitCheckDeepLink();
    Routine WaitGetTopRef();
    Routine ForgetCopied(int row);

    std::vector<UiPublication> publications_;
    std::uint64_t topRefToken_ = 0;
    std::uint64_t deepLinkToken_ = 0;
    std::uint64_t loginPanelToken_ = 0;
    /// The e-mail of the last registration sent: the sign-in form opens with it once it succeeds.
    QString registeredEmail_;
    bool deepLinkSubscribed_ = false;
    RoutineId copiedRoutine_;
};

} // namespace Pellucor
