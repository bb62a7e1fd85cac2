// The sign-in screen: its forms, the panels and Back, the top codes, and the session's overlays.
#include "LoginFixture.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "foundation/loading/LoadingScene.h"
#include "online/auth/AuthManager.h"
#include "online/backend/APIManager.h"
#include "screens/login/UILoginManager.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::BackendFixture;
using Testing::LoginFixture;

// SetUp starts the scene before every TEST_F body and runs the default 1.5 s of virtual time, so
// these tests begin with the screen present and the sign-in panel up. Tests that need routes or
// timing in place before the start use a plain TEST with their own LoginFixture.
struct LoginScreen : ::testing::Test
{
    LoginFixture f;
    // The fixture's pointer is null until Start has added the screen, so this must not be called
    // before SetUp.
    UILoginManager& login() { return *f.login; }
    void SetUp() override { f.Start(); }
    /// Types as the view does, edit by edit.
    static void Type(UiTextField& field, const char* text)
    {
        // A failed ASSERT returns from this helper alone; the calling test carries on with the
        // field as it was.
        ASSERT_TRUE(field.Edit(QString::fromUtf8(text)));
    }
};

// The two passwords differ only in the case of their first letter, so a comparison that ignored
// case would fail here.
TEST_F(LoginScreen, MismatchedPasswordsSendNothingAndKeepTheTexts)
{
    login().registerPanelButton.Click();
    Type(login().registInputEmail, "ana@pool.test");
    Type(login().registInputPass, "Secret1");
    Type(login().registInputConfirmPass, "secret1");
    login().registInputConfirmPass.Submit();
    // Runs on so that a request, had one been started, would be on record before the check that
    // there is none.
    f.Run(1);
    EXPECT_TRUE(f.backend.RequestsTo("auth/sign-up").empty());
    EXPECT_TRUE(f.backend.session->InfoPanel.Shown());
    EXPECT_EQ(f.backend.session->information.TextUtf8(), "Password and Confirm Password does not match!");
    EXPECT_EQ(login().registInputPass.TextUtf8(), "Secret1");
    EXPECT_EQ(login().registInputConfirmPass.TextUtf8(), "secret1");
}

TEST_F(LoginScreen, EqualPasswordsRegisterWithTheCodeAsItStandsAndThenOfferTheSignIn)
{
    f.backend.Answer("auth/sign-up", 200, BackendFixture::Ok("{}", "Check your mail"));
    // Leaves another account's texts in the sign-in form, so that the checks below can tell a form
    // that was refilled from one that was simply empty.
    Type(login().loginInputEmail, "old@pool.test");
    Type(login().loginInputPass, "old password");
    login().registerPanelButton.Click();
    Type(login().registInputEmail, "ana@pool.test");
    Type(login().registInputPass, "Secret1");
    Type(login().registInputConfirmPass, "Secret1");
    login().registerButton.Click();
    f.Run(1);
    EXPECT_TRUE(login().LoginIn()) << "a registration opens the sign-in panel";
    EXPECT_FALSE(login().RegisterIn());
    EXPECT_EQ(login().loginInputEmail.TextUtf8(), "ana@pool.test") << "with the new account's e-mail";
    EXPECT_EQ(login().loginInputPass.TextUtf8(), "");

    // The e-mail and both passwords are not typed again: the registration form still holds them,
    // which is why the second body below repeats them.
    login().registerPanelButton.Click();
    // The leading space is deliberate. The code is not trimmed, and it arrives as %20FRIEND9.
    Type(login().registInputCode, " FRIEND9");
    login().registInputCode.Submit();
    f.Run(1);
    const auto sent = f.backend.RequestsTo("auth/sign-up");
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(sent.size(), 2u);
    // With no code typed the referralCode key is still sent, with an empty value. The @ of the
    // address is encoded as %40.
    EXPECT_EQ(sent[0].body, "email=ana%40pool.test&password=Secret1&referralCode=");
    EXPECT_EQ(sent[1].body, "email=ana%40pool.test&password=Secret1&referralCode=%20FRIEND9");
}

TEST_F(LoginScreen, EnterSignsInFromEitherFieldAndAHiddenFormSendsNothing)
{
    f.backend.Answer("auth/signin/email", 400, BackendFixture::Refused("Wrong password"));
    Type(login().loginInputEmail, "ana@pool.test");
    Type(login().loginInputPass, "pw");
    // The form is sent by Enter from the e-mail field first and from the password field second.
    // The run in between lets the first refusal arrive, so the count of two stands for two
    // separate attempts.
    login().loginInputEmail.Submit();
    f.Run(1);
    login().loginInputPass.Submit();
    f.Run(1);
    EXPECT_EQ(f.backend.RequestsTo("auth/signin/email").size(), 2u);
    EXPECT_EQ(f.backend.session->information.TextUtf8(), "Wrong password");

    // The registration and reset forms are not up: a stale view's Enter there does nothing.
    login().registInputEmail.Submit();
    login().ForgotPassInputEmail.Submit();
    login().sendForgotButton.Click();
    f.Run(1);
    EXPECT_TRUE(f.backend.RequestsTo("auth/sign-up").empty());
    EXPECT_TRUE(f.backend.RequestsTo("auth/forgot-password").empty());
}

TEST_F(LoginScreen, TheResetFormSendsTheMail)
{
    f.backend.Answer("auth/forgot-password", 200, BackendFixture::Ok("{}", "Mail sent"));
    login().forgotPanelButton.Click();
    Type(login().ForgotPassInputEmail, "ana@pool.test");
    login().ForgotPassInputEmail.Submit();
    f.Run(1);
    // Stops the test on any other count, since the next check reads entry 0.
    ASSERT_EQ(f.backend.RequestsTo("auth/forgot-password").size(), 1u);
    EXPECT_EQ(f.backend.RequestsTo("auth/forgot-password")[0].body, "email=ana%40pool.test");
    EXPECT_EQ(f.backend.session->information.TextUtf8(), "Mail sent");
}

TEST_F(LoginScreen, TheEyeShowsThePasswordAndMasksItAgainKeepingTheText)
{
    // Pairs each eye with its field through pointers to members, so one loop body covers all
    // three. The registration fields can be typed into and flipped here although their panel is
    // not up.
    const struct
    {
        UiToggle UILoginManager::*eye;
        UiTextField UILoginManager::*field;
    } switches[] = {
        {&UILoginManager::showLoginPass, &UILoginManager::loginInputPass},
        {&UILoginManager::showRegistPass, &UILoginManager::registInputPass},
        {&UILoginManager::showRegistConfirmPass, &UILoginManager::registInputConfirmPass},
    };
    for (const auto& [eye, field] : switches) {
        UiTextField& password = login().*field;
        // The spaces and tags would show any trimming or markup handling when the text is compared
        // after both flips.
        Type(password, "p4ss <b>word</b>");
        EXPECT_TRUE(password.Secret()) << "masked from the start";
        (login().*eye).Flip(true);
        EXPECT_FALSE(password.Secret());
        (login().*eye).Flip(false);
        EXPECT_TRUE(password.Secret());
        EXPECT_EQ(password.TextUtf8(), "p4ss <b>word</b>");
    }
}

TEST_F(LoginScreen, BackClosesTheTopPanelAndOnTheSignInPanelAsksToQuit)
{
    ASSERT_TRUE(login().LoginIn());
    EXPECT_FALSE(login().QuitAsked());
    login().exitButton.Click();
    EXPECT_FALSE(f.backend.app->QuitRequested()) << "quitting is only an answer to the question";

    // The rows are one continuous walk: each press starts from the state the row before it left,
    // so rows cannot be reordered or removed alone. For example, the first Back raises the quit
    // question over the sign-in panel, and the second Back takes it down again.
    const struct
    {
        UiButton UILoginManager::*press;
        // What must hold after the press: which of the three panels is in, and whether the quit
        // question is up.
        bool login, reg, forgot, quit;
    } steps[] = {
        {&UILoginManager::back, true, false, false, true},
        {&UILoginManager::back, true, false, false, false},
        {&UILoginManager::registerPanelButton, false, true, false, false},
        {&UILoginManager::back, true, false, false, false},
        {&UILoginManager::forgotPanelButton, false, false, true, false},
        {&UILoginManager::registerPanelButton, false, true, false, false},
        {&UILoginManager::loginPanelButton, true, false, false, false},
        {&UILoginManager::quitButton, true, false, false, true},
        {&UILoginManager::quitCancelButton, true, false, false, false},
    };
    int n = 0;
    for (const auto& step : steps) {
        // Adds the step's number, counted from 1, to any failure in this pass; without it the four
        // checks would not tell which row broke.
        SCOPED_TRACE(++n);
        (login().*step.press).Click();
        EXPECT_EQ(login().LoginIn(), step.login);
        EXPECT_EQ(login().RegisterIn(), step.reg);
        EXPECT_EQ(login().ForgotIn(), step.forgot);
        EXPECT_EQ(login().QuitAsked(), step.quit);
    }
    // Each piece of a panel moves together, and a panel that was never up never plays "out".
    EXPECT_EQ(login().loginAnim[1].TweenId(), QStringLiteral("in"));
    // The registration panel was in at steps 3 and 6 and was left at steps 4 and 7, so the last
    // tween it played is "out".
    EXPECT_EQ(login().RegisterAnim[1].TweenId(), QStringLiteral("out"));
    // Step 9 cancelled the question, so it has to be asked anew before the exit button counts as
    // an answer.
    login().quitButton.Click();
    login().exitButton.Click();
    EXPECT_TRUE(f.backend.app->QuitRequested());
}

// Goes through the reset panel alone, so the registration panel stays untouched. An empty tween id
// means that no tween has been played on that piece.
TEST(LoginScreenPanels, APanelNeverShownNeverSlidesOut)
{
    LoginFixture f;
    f.Start();
    f.login->forgotPanelButton.Click();
    f.login->back.Click();
    EXPECT_TRUE(f.login->RegisterAnim[0].TweenId().isEmpty()) << "the registration panel was never up";
    EXPECT_EQ(f.login->ForgotAnim[0].TweenId(), QStringLiteral("out"));
}

TEST(LoginTopCodes, AskedOnceASecondInAndThreeCodesFillThreeLabels)
{
    LoginFixture f;
    f.backend.Answer("referrals/top-referral", 200, BackendFixture::Ok(R"(["ACE1","BANK2",3])"));
    // Stops at 0.9 s, just short of the request; the 0.3 s below carry the clock to 1.2 s, past
    // it. The route is set before the start so that it is there when the request goes out.
    f.Start(0.9);
    EXPECT_TRUE(f.backend.RequestsTo("referrals/top-referral").empty());
    f.Run(0.3);
    ASSERT_EQ(f.backend.RequestsTo("referrals/top-referral").size(), 1u);
    // This request goes out without an access token.
    EXPECT_EQ(BackendFixture::HeaderOf(f.backend.RequestsTo("referrals/top-referral")[0], "x-access-token"),
              "<absent>");
    // Five labels for three codes: the number 3 in the reply is shown as the text "3", and the two
    // labels left over stay empty.
    const char* expected[] = {"ACE1", "BANK2", "3", "", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.login->topRefCode[static_cast<std::size_t>(i)].TextUtf8(), expected[i]) << i;
    // The list has a row per code received, not per label, so it holds 3 rows and not 5.
    ASSERT_EQ(f.login->topRefCodes.Count(), 3);
    EXPECT_FALSE(f.backend.session->LoadingPanel.Shown());

    // A code is used by a tap and copied by its button, for a moment marked so.
    f.login->topRefCodes.Activate(1, "use");
    // The code reaches the registration form although the sign-in panel is the one showing.
    EXPECT_EQ(f.login->registInputCode.TextUtf8(), "BANK2");
    f.login->topRefCodes.Activate(2, "copy");
    EXPECT_EQ(f.backend.device->ClipboardText(), "3");
    EXPECT_TRUE(f.login->topRefCodes.Row(2).value("copied").toBool());
    // The mark belongs to the copied row alone; using row 1 did not set it there.
    EXPECT_FALSE(f.login->topRefCodes.Row(1).value("copied").toBool());
    // Goes 0.1 s past the time the mark lasts.
    f.Run(UILoginManager::kCopiedSeconds + 0.1);
    EXPECT_FALSE(f.login->topRefCodes.Row(2).value("copied").toBool());
    // The valid rows are 0 to 2. The clipboard still holds the 3 of the earlier copy, so a change
    // of any kind would show.
    f.login->topRefCodes.Activate(7, "copy");
    EXPECT_EQ(f.backend.device->ClipboardText(), "3") << "a row that is not there copies nothing";
}

TEST(LoginTopCodes, AFailedRequestLeavesTheLabelsAndAnEmptyList)
{
    LoginFixture f;
    f.backend.Answer("referrals/top-referral", 500, BackendFixture::Refused("Down"));
    f.Start(2);
    for (const auto& label : f.login->topRefCode)
        EXPECT_EQ(label.TextUtf8(), "");
    EXPECT_EQ(f.login->topRefCodes.Count(), 0);
    // The list has a text of its own for having no rows, and a failed request ends in that same
    // state.
    EXPECT_FALSE(f.login->topRefCodes.EmptyText().isEmpty());
    EXPECT_FALSE(f.backend.session->LoadingPanel.Shown());
}

TEST(LoginQuickSignIn, AGuestSeatIsTakenOnceHoweverOftenItIsPressed)
{
    LoginFixture f;
    f.Start();
    // No time runs between the three presses, so they all fall before the lobby is loaded. The
    // first one already sets the session's id and the stored token, as the two checks that follow
    // show.
    f.login->guestButton.Click();
    f.login->guestButton.Click();
    f.login->testButton.Click();
    EXPECT_EQ(f.backend.session->gameId, "216408");
    EXPECT_EQ(f.backend.prefs->GetString("auth-token"), "216408");
    f.Run(2);
    EXPECT_EQ(f.backend.session->gameId, "216408") << "the test seat is not taken over a guest's";
    // Three presses load the lobby once.
    EXPECT_EQ(f.backend.scenesLoaded, std::vector<std::string>{"LobbyMenu"});
}

TEST(SessionOverlays, ThePanelsArePublishedWhileTheSessionLivesAndTheirButtonsAct)
{
    // Start is not called: the session's widgets are published without a login screen.
    LoginFixture f;
    APIManager& session = *f.backend.session;
    const char* names[] = {
        "LoadingPanel",      "InfoPanel",        "information",        "NetworkErrorPanel",
        "MaintenancePanel",  "ForceUpdatePanel", "ServerProblemPanel", "AccountCollidePanel",
        "successClaimPanel", "claimIcon.2",      "claimText.0",        "infoClose",
        "rewardClose",       "signInAgain",      "quitGame",           "openStore"};
    // Looks the names up by text, as "session." plus the member. An element of an array is named
    // by its index, as in claimIcon.2.
    for (const char* name : names)
        EXPECT_NE(f.root->Find(std::string("session.") + name), nullptr) << name;

    session.SetShowInformation("<b>Hello</b>");
    // The tags come back as typed, so the label holds the message as plain text.
    EXPECT_EQ(f.root->FindAs<UiLabel>("session.information")->TextUtf8(), "<b>Hello</b>");
    f.root->FindAs<UiButton>("session.infoClose")->Click();
    EXPECT_FALSE(session.InfoPanel.Shown());

    session.ShowReward(0, 12.5);
    // The first argument picks the text slot, and the amount gets a plus sign: 12.5 in slot 0
    // reads "+12.5".
    EXPECT_EQ(session.claimText[0].TextUtf8(), "+12.5");
    f.root->FindAs<UiButton>("session.rewardClose")->Click();
    EXPECT_FALSE(session.successClaimPanel.Shown());

    session.ShowMaintenance();
    f.root->FindAs<UiButton>("session.maintenanceClose")->Click();
    EXPECT_FALSE(session.MaintenancePanel.Shown());

    // Signing in again is offered only on the collision panel, and starts the sign-in scene over.
    f.root->FindAs<UiButton>("session.signInAgain")->Click();
    // Gives a scene load time to happen, so that the empty list below means none was asked for.
    f.Run(0.2);
    EXPECT_TRUE(f.backend.scenesLoaded.empty());
    session.ShowAccountCollide();
    f.root->FindAs<UiButton>("session.signInAgain")->Click();
    f.Run(0.2);
    EXPECT_EQ(f.backend.scenesLoaded, std::vector<std::string>{"AuthMenu"});
    // Signing in again ends the session, so these checks go through the root and the app; the
    // session reference must not be used from here on.
    EXPECT_EQ(f.root->Find(std::string_view("session.InfoPanel")), nullptr)
        << "the names go with the session";
    EXPECT_EQ(APIManager::instance(*f.backend.app), nullptr);
}

TEST(SessionOverlays, QuitLeavesTheGame)
{
    LoginFixture f;
    // Here one press quits at once, with no question in between, unlike the quit button of the
    // sign-in panel.
    f.backend.session->ShowForceUpdate();
    f.root->FindAs<UiButton>("session.quitGame")->Click();
    EXPECT_TRUE(f.backend.app->QuitRequested());
}

} // namespace
} // namespace Pellucor
