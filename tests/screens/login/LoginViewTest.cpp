// The sign-in view in a real window, driven by the keyboard and the pointer as a player would, on
// an App whose backend is a table of routes. Any QML warning fails it.
#include "LoginFixture.h"
#include "view/ViewHarness.h"

#include "engine/ui/UiRoot.h"
#include "online/auth/AuthManager.h"
#include "online/backend/APIManager.h"
#include "screens/login/UILoginManager.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

struct LoginView : ::testing::Test
{
    LoginFixture f;
    WindowStage view;

    void SetUp() override
    {
        f.backend.Answer(
            "referrals/top-referral", 200,
            BackendFixture::Ok(R"(["ACE1","BANK2","<b>CUE3</b>",)"
                               R"("A-VERY-LONG-CODE-THAT-NEEDS-ITS-ELLIPSIS-0123456789","FIVE5"])"));
        f.Start(1.5);
        view.Mount("LoginStage.qml", *f.backend.app);
        Render(view.Window(), {1280, 720});
        // Keys reach only the window that has the keyboard, and with no window manager nobody gives it.
        view.Window().requestActivate();
        ASSERT_TRUE(PumpUntil([this] { return view.Window().isActive(); }));
        // The stage has the keyboard, as the window's scene loader has it in the program.
        qobject_cast<QQuickItem*>(view.stage.get())->forceActiveFocus();
        Play(0.8);
    }
    void TearDown() override
    {
        Play(0.1);
        EXPECT_EQ(TakeWarnings(), QStringList());
    }

    /// Runs the App and the window together, frame by frame.
    void Play(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            f.backend.app->Tick(1.0 / 60.0);
            PumpUntil([] { return false; }, 1);
        }
    }
    /// Within the stage: the window's own scene, under it, has session overlays of the same names.
    QQuickItem* Find(const char* name)
    {
        QQuickItem* item = FindItemIn(qobject_cast<QQuickItem*>(view.stage.get()), QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    bool Focused(const char* name)
    {
        QQuickItem* focus = view.Window().activeFocusItem();
        return focus && focus->objectName() == QLatin1String(name);
    }
    void Key(int key, const QString& text = {})
    {
        SendKey(view.Window(), key, text);
        Play(1.0 / 60.0);
    }
    void Type(const QString& text)
    {
        for (const QChar c : text)
            Key(c.toUpper().unicode(), QString(c)); // printable ASCII keys have the code of their character
    }
    void Click(const char* name)
    {
        QQuickItem* item = Find(name);
        ASSERT_TRUE(item && item->isVisible()) << name;
        ClickItem(view.Window(), *item);
        Play(0.05);
    }
    void Shoot(const char* name)
    {
        Play(0.6);
        SaveShot(view.Window(), QString::fromLatin1(name));
    }
    /// Faded out, letting the window's clock run as for Showing.
    bool Gone(const char* name)
    {
        QQuickItem* item = Find(name);
        return item && PumpUntil([item] { return !item->isVisible() || item->opacity() < 0.01; }, 200);
    }
    /// Fully in: the view's fades run on the window's clock, so this lets the window run until
    /// they end, a bounded number of passes.
    bool Showing(const char* name)
    {
        QQuickItem* item = Find(name);
        return item && PumpUntil([item] { return item->isVisible() && item->opacity() > 0.99; }, 200);
    }
};

TEST_F(LoginView, APlayerTypesTabsAndSubmitsTheSignIn)
{
    f.backend.Answer("auth/signin/email", 400, BackendFixture::Refused("Wrong e-mail or password"));
    ASSERT_TRUE(Focused("loginEmail")) << "the sign-in panel takes the keyboard as it comes in";
    Shoot("login");
    EXPECT_EQ(ClippedTexts(view.Window()), QStringList());

    Type("ana@pool.test");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused("loginPassword"));
    Type("secret");
    EXPECT_EQ(f.login->loginInputEmail.TextUtf8(), "ana@pool.test");
    EXPECT_EQ(Find("loginPassword")->property("echoMode").toInt(), 2) << "masked";
    Click("loginPasswordEye");
    EXPECT_FALSE(f.login->loginInputPass.Secret());
    EXPECT_EQ(Find("loginPassword")->property("echoMode").toInt(), 0) << "shown as plain text";
    EXPECT_TRUE(Focused("loginPassword")) << "the eye leaves the keyboard in the field";
    Key(Qt::Key_Return);
    Play(1);
    const auto sent = f.backend.RequestsTo("auth/signin/email");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, std::string("email=ana%40pool.test&password=secret") + kSalt);

    // The refusal comes up on top and holds the keyboard; Escape closes it and gives the field back.
    ASSERT_TRUE(Showing("infoPanel"));
    Shoot("login-refused");
    Key(Qt::Key_Escape);
    Play(0.5);
    EXPECT_FALSE(f.backend.session->InfoPanel.Shown());
    EXPECT_TRUE(f.login->LoginIn()) << "Escape closed the popup, not the panel under it";
    EXPECT_TRUE(Focused("loginPassword"));

    // On the sign-in panel Escape asks to quit; Escape again stays.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(f.login->QuitAsked());
    Shoot("login-quit");
    EXPECT_TRUE(Showing("quitDialog"));
    Key(Qt::Key_Escape);
    Play(0.4);
    EXPECT_FALSE(f.login->QuitAsked());
    EXPECT_FALSE(f.backend.app->QuitRequested());
}

TEST_F(LoginView, TheRegistrationTakesACodeFromALinkAndRefusesMismatchedPasswords)
{
    Click("registerLink");
    Play(0.6);
    ASSERT_TRUE(f.login->RegisterIn());
    EXPECT_TRUE(Focused("registerEmail"));
    EXPECT_TRUE(Gone("signInPanel"));
    Shoot("register");
    // Five codes fit the window; only the long one is cut, on purpose.
    const QStringList clipped = ClippedTexts(view.Window());
    ASSERT_EQ(clipped.size(), 1) << clipped.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(clipped[0].startsWith(QStringLiteral("cut: ")) &&
                clipped[0].contains(QStringLiteral("ELLIPSIS")))
        << clipped[0].toStdString();

    Type("ana@pool.test");
    Key(Qt::Key_Tab);
    Type("abc");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused("registerConfirm"));
    Type("abd");
    f.backend.device->DeliverDeepLink("https://play.test/invitation?ref=FRIEND9");
    Play(0.1);
    EXPECT_EQ(Find("registerCode")->property("text").toString(), QStringLiteral("FRIEND9"));
    Key(Qt::Key_Return);
    Play(0.5);
    EXPECT_TRUE(f.backend.RequestsTo("auth/sign-up").empty());
    EXPECT_TRUE(Showing("infoPanel"));
    Key(Qt::Key_Return);
    Play(0.5);
    EXPECT_FALSE(f.backend.session->InfoPanel.Shown()) << "Enter presses the popup's button";

    // A top code goes into the form with a tap.
    Click("topCode1");
    EXPECT_EQ(f.login->registInputCode.TextUtf8(), "BANK2");
    EXPECT_EQ(Find("registerCode")->property("text").toString(), QStringLiteral("BANK2"));

    Key(Qt::Key_Escape);
    Play(0.6);
    EXPECT_TRUE(f.login->LoginIn());
    EXPECT_TRUE(Focused("loginEmail"));
}

TEST_F(LoginView, APanelThatSlidesInUnderThePopupWaitsForItToCloseBeforeTakingTheKeys)
{
    f.backend.Answer("auth/sign-up", 200, BackendFixture::Ok("{}", "Registered"));
    Click("registerLink");
    Play(0.6);
    Type("ana@pool.test");
    Key(Qt::Key_Tab);
    Type("pw");
    Key(Qt::Key_Tab);
    Type("pw");
    Key(Qt::Key_Return);
    // The popup comes, and 0.2 s later the sign-in panel slides in under it.
    Play(1);
    ASSERT_TRUE(Showing("infoPanel"));
    ASSERT_TRUE(f.login->LoginIn());
    Key(Qt::Key_Return);
    Play(0.5);
    EXPECT_FALSE(f.backend.session->InfoPanel.Shown()) << "Enter was the popup's";
    EXPECT_TRUE(f.backend.RequestsTo("auth/signin/email").empty()) << "the empty sign-in form was not sent";
    EXPECT_TRUE(Focused("loginEmail")) << "the keys go where the new panel wanted them";
}

TEST_F(LoginView, TheSessionsPanelsShowBackendTextPlainAndOnlyClosableOnesClose)
{
    APIManager& session = *f.backend.session;
    session.SetShowInformation(std::string("<b>Bold?</b> ") + std::string(6000, 'w'));
    Shoot("session-info-long");
    QQuickItem* info = Find("infoPanel");
    ASSERT_TRUE(info);
    Key(Qt::Key_Escape);
    Play(0.4);

    session.ShowForceUpdate();
    Shoot("session-update");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(session.ForceUpdatePanel.Shown()) << "an update needed cannot be waved away";
    ASSERT_NO_FATAL_FAILURE(Click("forceUpdatePanelSecondary"));
    EXPECT_TRUE(f.backend.app->QuitRequested());
}

TEST_F(LoginView, TheRewardAndTheErrorPanelsLookRight)
{
    APIManager& session = *f.backend.session;
    session.ShowNetworkErrorKeepingMatch();
    Shoot("session-network");
    Click("networkErrorPanelPrimary");
    EXPECT_FALSE(session.NetworkErrorPanel.Shown());

    session.ShowAccountCollide();
    Shoot("session-collide");
    EXPECT_EQ(ClippedTexts(view.Window()), QStringList()) << "the buttons' words fit";
    session.AccountCollidePanel.Hide();
    session.ShowReward(0, 1234.5);
    session.ShowReward(2, 3);
    Shoot("session-reward");
    EXPECT_EQ(ClippedTexts(view.Window()), QStringList());
    Key(Qt::Key_Return);
    Play(0.4);
    EXPECT_FALSE(session.successClaimPanel.Shown());

    session.LoadingPanel.Show();
    EXPECT_TRUE(Showing("sessionLoading"));
    Shoot("session-loading");
    session.LoadingPanel.Hide();
}

// The browser's part of a Google sign-in can be given up from the wait, by the button or by Escape.
TEST_F(LoginView, TheWaitForTheBrowserOffersACancel)
{
    ASSERT_NO_FATAL_FAILURE(Click("googleButton"));
    Play(1);
    ASSERT_TRUE(f.auth->FlowRunning()) << "waiting for a browser that never comes back";
    ASSERT_TRUE(Showing("sessionWaitCancel"));
    Shoot("google-wait");
    EXPECT_EQ(ClippedTexts(view.Window()), QStringList());
    ASSERT_NO_FATAL_FAILURE(Click("sessionWaitCancelButton"));
    Play(0.5);
    EXPECT_FALSE(f.auth->FlowRunning());
    EXPECT_FALSE(f.backend.session->LoadingPanel.Shown());
    ASSERT_TRUE(Showing("infoPanel"));
    EXPECT_EQ(f.backend.session->information.TextUtf8(), "Canceled login");
    Shoot("google-cancelled");
    Key(Qt::Key_Escape);
    Play(0.4);

    ASSERT_NO_FATAL_FAILURE(Click("googleButton"));
    Play(1);
    ASSERT_TRUE(Showing("sessionWaitCancel"));
    Key(Qt::Key_Escape);
    Play(0.5);
    EXPECT_FALSE(f.auth->FlowRunning()) << "Escape gives the wait up too";
}

// What a player reads when the backend refuses everything, or something in between answers for it.
TEST_F(LoginView, EveryFailedSignInSaysSomething)
{
    f.backend.Answer("auth/signin/email", 401, BackendFixture::Refused("Please sign in again."));
    ASSERT_NO_FATAL_FAILURE(Click("loginEmail"));
    Type("ana@pool.test");
    Key(Qt::Key_Return);
    Play(1);
    ASSERT_TRUE(Showing("infoPanel"));
    EXPECT_EQ(f.backend.session->information.TextUtf8(), "Please sign in again.");
    Shoot("login-all-refused");
    Key(Qt::Key_Escape);
    Play(0.4);
    EXPECT_EQ(f.login->loginInputEmail.TextUtf8(), "ana@pool.test") << "the screen stays as it was";

    f.backend.Answer("auth/signin/email", 200, "<html><body>Sign in to the hotel Wi-Fi</body></html>");
    Key(Qt::Key_Return);
    Play(1);
    ASSERT_TRUE(Showing("serverProblemPanel"));
    EXPECT_FALSE(f.backend.session->InfoPanel.Shown());
    Shoot("login-portal");
}

} // namespace
