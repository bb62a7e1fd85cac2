// Sign-in by e-mail and the automatic one: forms, headers, replies, and no overlay left up.
#include "engine/runtime/SceneObject.h"
#include "foundation/loading/LoadingScene.h"
#include "online/auth/AuthManager.h"
#include "online/support/BackendFixture.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::BackendFixture;

struct SignIn : ::testing::Test
{
    // GoogleTest builds a new fixture object for each test, so routes, preferences and session
    // start anew every time.
    BackendFixture f;
    // Null until StartAuth has run; a test that uses it must call StartAuth first.
    AuthManager* auth = nullptr;

    /// Starts the sign-in scene's component; its automatic sign-in is refused unless a route says
    /// otherwise.
    void StartAuth()
    {
        // A route the test has already set is kept. A test that wants the automatic sign-in to
        // succeed must therefore call Answer before StartAuth, as the request goes out during the
        // second that StartAuth runs.
        if (!f.routes.count("auth/refresh"))
            f.Answer("auth/refresh", 401, BackendFixture::Refused("No session"));
        auth = &f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
        f.Run(1);
    }
};

TEST_F(SignIn, TheAutomaticSignInSendsTheStoredTokenAndARefusalUncoversTheLogin)
{
    // Stored before the component starts, since the automatic sign-in reads the token then.
    f.prefs->SetString("auth-token", "stored-refresh-4242");
    StartAuth();
    const auto refresh = f.RequestsTo("auth/refresh");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(BackendFixture::HeaderOf(refresh[0], "x-refresh-token"), "stored-refresh-4242");
    EXPECT_EQ(BackendFixture::HeaderOf(refresh[0], "x-device-name"), "game");
    // HeaderOf gives "<absent>" for a header that was not sent. No access token exists yet at this
    // point, and an empty header would not pass.
    EXPECT_EQ(BackendFixture::HeaderOf(refresh[0], "x-access-token"), "<absent>");
    EXPECT_FALSE(f.loading->loadingScreen.Shown());
    EXPECT_FALSE(f.session->InfoPanel.Shown()) << "a refusal shows nothing";
}

TEST_F(SignIn, TheAutomaticSignInTakesTheAccessTokenAndOpensTheLobby)
{
    f.prefs->SetString("auth-token", "stored-refresh-4242");
    // The reply names no refresh token, so the stored one must stay in use; the session is checked
    // for it below.
    f.Answer("auth/refresh", 200, BackendFixture::Ok(R"({"accessToken":"access-auto-777"})"));
    f.Answer("users", 200, BackendFixture::Ok(R"({"gameId":"G-9","userUid":"u9"})"));
    StartAuth();
    f.Run(1);
    EXPECT_EQ(f.session->AccesToken, "access-auto-777");
    EXPECT_EQ(f.session->RefreshToken, "stored-refresh-4242");
    EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"LobbyMenu"});
}

TEST_F(SignIn, NoFailedAutomaticSignInLeavesTheLoadingScreenUp)
{
    const std::pair<int, const char*> replies[] = {
        {200, R"({"status":"failed","data":{}})"}, // a 2xx that is no sign-in
        {503, R"({"message":"Back soon"})"},
    };
    // Each reply gets a backend of its own, named g. The member f takes no part, so a panel left
    // up by one reply cannot colour the next.
    for (const auto& [status, body] : replies) {
        SCOPED_TRACE(body);
        BackendFixture g;
        g.Answer("auth/refresh", status, body);
        g.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
        g.Run(1);
        EXPECT_FALSE(g.loading->loadingScreen.Shown());
        // One check for both rows: the maintenance panel must show for 503 and must stay hidden
        // for the 200 that is no sign-in.
        EXPECT_EQ(g.session->MaintenancePanel.Shown(), status == 503);
    }
    // The token is taken but the user record then fails: the login screen must come back.
    BackendFixture g;
    // The first step succeeds here and the second fails, so the screen has to come down from the
    // middle of the flow and not just at its start.
    g.Answer("auth/refresh", 200, BackendFixture::Ok(R"({"accessToken":"access-auto-777"})"));
    g.Answer("users", 500, BackendFixture::Refused("Down"));
    g.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
    g.Run(2);
    EXPECT_FALSE(g.loading->loadingScreen.Shown());
    EXPECT_FALSE(g.session->LoadingPanel.Shown());
}

TEST_F(SignIn, AnEmailSignInAppendsTheSaltAndARegistrationNever)
{
    StartAuth();
    f.Answer(
        "auth/signin/email", 200,
        BackendFixture::Ok(R"({"gameId":"G-1","userUid":"u1","username":"Ana","accessToken":"access-mail-1",
                                 "refreshToken":"refresh-mail-1","email":"a@b.test"})"));
    f.Answer("users", 200, BackendFixture::Ok(R"({"gameId":"G-1","userUid":"u1"})"));
    f.Answer("auth/sign-up", 200, BackendFixture::Ok("{}", "Check your mail"));
    int loginPanels = 0;
    auth->loginPanelRequested.Connect([&] { ++loginPanels; });
    // The ampersand and the space in the password would split or garble the form if sent raw; the
    // body is checked further down.
    auth->RegisterEmail("a@b.test", "p&ss word", "REF 1");
    // Stops at 0.1 s, short of the 0.2 s delay, so the panel must not be open yet. The next run
    // goes well past it.
    f.Run(0.1);
    EXPECT_EQ(loginPanels, 0) << "the login panel opens 0.2 s after the message";
    f.Run(1);
    EXPECT_EQ(loginPanels, 1);
    EXPECT_EQ(f.session->information.TextUtf8(), "Check your mail");
    auth->LoginEmail("a@b.test", "");
    f.Run(1);
    // The at sign becomes %40, the ampersand %26 and the space %20 rather than a plus. No salt
    // follows the password, unlike in the sign-in below.
    EXPECT_EQ(f.RequestsTo("auth/sign-up").at(0).body,
              "email=a%40b.test&password=p%26ss%20word&referralCode=REF%201");
    EXPECT_EQ(f.RequestsTo("auth/signin/email").at(0).body,
              std::string("email=a%40b.test&password=") + Testing::kSalt)
        << "an empty password is the salt alone";
    EXPECT_EQ(f.session->gameId, "G-1");
    // The refresh token from the reply is stored under the key that the automatic sign-in reads at
    // the next start.
    EXPECT_EQ(f.prefs->GetString("auth-token"), "refresh-mail-1");
    EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"LobbyMenu"});
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
}

TEST_F(SignIn, RefusedOrUnreachableSignInsShowWhyAndTakeTheOverlayDown)
{
    StartAuth();
    // Pairs each outcome with a pointer to the panel member that must show, so one loop body can
    // check different panels. Status alone does not decide: a 400 or 403 in the backend's format
    // is a refusal, while HTML under 200 or 403 counts as a server problem.
    const std::pair<MemoryHttp::Outcome, UiPanel APIManager::*> cases[] = {
        {MemoryHttp::Reply(400, BackendFixture::Refused("Wrong password")), &APIManager::InfoPanel},
        {MemoryHttp::Failure(), &APIManager::NetworkErrorPanel},
        {MemoryHttp::Reply(426, "{}"), &APIManager::ForceUpdatePanel},
        {MemoryHttp::Reply(502, "{}"), &APIManager::ServerProblemPanel},
        // A captive portal's page is no answer from the backend.
        {MemoryHttp::Reply(200, "<html><body>Hotel Wi-Fi</body></html>"), &APIManager::ServerProblemPanel},
        {MemoryHttp::Reply(403, "<html>Forbidden</html>"), &APIManager::ServerProblemPanel},
        {MemoryHttp::Reply(400, "{}"), &APIManager::InfoPanel},
    };
    for (const auto& [outcome, panel] : cases) {
        // All rows share one session, so the two panels expected by more than one row are hidden
        // first. Otherwise the panel from the 502 row would still be up and satisfy the captive
        // portal's row.
        f.session->InfoPanel.Hide();
        f.session->ServerProblemPanel.Hide();
        // The outcome is copied into the route, because the function is called later, when the
        // frames run.
        f.Answer("auth/signin/email", [outcome](const HttpRequest&) { return outcome; });
        auth->LoginEmail("a@b.test", "secret-password-1");
        f.Run(1);
        EXPECT_TRUE((f.session->*panel).Shown());
        EXPECT_FALSE(f.session->InfoPanel.Shown() && f.session->information.TextUtf8().empty())
            << "every failure says something";
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
        EXPECT_TRUE(f.session->gameId.empty());
    }
    // Looked for once, after all seven failures, so no way of failing may write the typed password
    // to the log.
    EXPECT_EQ(f.LogText().find("secret-password-1"), std::string::npos);
}

TEST_F(SignIn, ThePasswordResetShowsTheServersAnswerEitherWay)
{
    StartAuth();
    f.Answer("auth/forgot-password", 404, BackendFixture::Refused("No such account"));
    auth->SendResetPassword("x@y.test");
    f.Run(1);
    // The address is encoded here as in the other forms, and the refusal's own message is what the
    // player reads.
    EXPECT_EQ(f.RequestsTo("auth/forgot-password").at(0).body, "email=x%40y.test");
    EXPECT_EQ(f.session->information.TextUtf8(), "No such account");
}

} // namespace
} // namespace Pellucor
