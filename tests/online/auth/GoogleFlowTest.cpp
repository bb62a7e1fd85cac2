// Google's desktop sign-in end to end: a browser stand-in that follows the page's redirect to the
// loopback listener, Google's token endpoint and Firebase played by routes, then the backend.
#include "engine/runtime/SceneObject.h"
#include "online/auth/AuthBind.h"
#include "online/auth/AuthManager.h"
#include "online/auth/GoogleSignIn.h"
#include "online/auth/Pkce.h"
#include "online/backend/UrlText.h"
#include "online/support/BackendFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::BackendFixture;

/// Qt's sockets want an application object; the listener itself is polled and needs no event loop.
void EnsureQtApplication()
{
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so all three are
    // static too. As plain locals they would dangle once this function returned.
    static int argc = 1;
    static char name[] = "auth_tests";
    static char* argv[] = {name, nullptr};
    // Built on the first call only. Qt allows one application object per process, so every later
    // fixture reuses this one.
    static QCoreApplication application(argc, argv);
}

/// The system browser: "opening" Google's page answers at once the way the page would, by sending the
/// browser to the redirect address with a code (or an error) and the state it was given.
class FakeBrowser : public RecordingDevice
{
public:
    // The token request must carry exactly this text, and the log test later searches for it.
    std::string code = "auth-code-5e6f7a8b";
    /// When set, the page answers with this error instead of a code.
    std::string error;
    /// A stranger's request, with the wrong state, reaches the listener first.
    bool strangerFirst = false;
    /// The player closes the tab: the page never sends the browser back.
    bool closedTab = false;
    // Query parameters of the page last opened, already decoded. The tests read the state, nonce
    // and challenge from here, because the sign-in makes them up afresh at run time.
    std::map<std::string, std::string> opened;
    // Stays empty until ReadPage is called; OpenUrl sends the request but does not wait for the
    // answer.
    std::string pageShown;

    // Runs inside the sign-in's own call, so the listener must already hold its port when the page
    // is opened: the port is read from the address itself. Only the request is sent here. The
    // listener is polled, so its answer comes in a later frame and is collected by ReadPage.
    bool OpenUrl(const std::string& url) override
    {
        // Everything after the first question mark is the form. With no question mark, find gives
        // npos, npos + 1 wraps to 0, and the whole address would be decoded.
        opened = DecodeForm(url.substr(url.find('?') + 1));
        if (closedTab)
            return true;
        const std::string redirect = opened["redirect_uri"];
        const auto port = static_cast<quint16>(std::stoi(redirect.substr(redirect.rfind(':') + 1)));
        // Sent before the real answer so that the listener meets the wrong state first. It must
        // turn this one down and still be listening for the next.
        if (strangerFirst)
            Get(port, "/?code=stolen&state=guess");
        // The state goes back unchanged with a code and with an error alike, since the listener
        // needs it to tell its own page from a stranger.
        const std::string query =
            error.empty() ? EncodeForm({{"code", code}, {"state", opened["state"]}, {"scope", "email"}})
                          : EncodeForm({{"error", error}, {"state", opened["state"]}});
        Get(port, "/?" + query);
        return true;
    }

    /// The page's answer reaches the browser once the listener has replied.
    void ReadPage()
    {
        // Each socket gets up to 200 ms. One that stays silent adds nothing, so with two requests
        // pageShown holds whatever answers came, in the order the requests were sent.
        for (auto& socket : sockets_)
            if (socket->waitForReadyRead(200))
                pageShown += socket->readAll().toStdString();
    }

private:
    // Sends one GET with blocking waits, since no Qt event loop runs here to move the bytes. A
    // connection that fails is dropped quietly; the test then fails further on, when the token
    // request it expects is missing.
    void Get(quint16 port, const std::string& target)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket->waitForConnected(2000))
            return;
        // The empty line after the Host header ends the request. Without it a reader of HTTP would
        // go on waiting for more headers.
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        socket->write(request.data(), static_cast<qint64>(request.size()));
        // write only fills Qt's buffer. This wait is what pushes the bytes out to the listener.
        socket->waitForBytesWritten(2000);
        // The socket is kept because destroying it closes the connection, perhaps before the
        // listener has replied, and ReadPage would have nothing to read.
        sockets_.push_back(std::move(socket));
    }
    std::vector<std::unique_ptr<QTcpSocket>> sockets_;
};

/// An unsigned JWT with these claims; only its payload is read on the client.
std::string Jwt(const std::string& claims)
{
    // Three parts joined by dots, as a JWT has. The last part is fixed, so the same claims give
    // the same text every time; the log test relies on this to rebuild the very token Google's
    // route sent.
    return Pkce::Base64Url(R"({"alg":"RS256"})") + "." + Pkce::Base64Url(claims) + ".c2ln";
}

constexpr const char* kGoogleToken = "https://google.test/token";
// The Firebase key is part of the address, here and in the next constant. A URL written to the log
// whole would therefore give the key away, which is why the log test lists it among the secrets.
const std::string kIdp =
    std::string("https://firebase.test/v1/accounts:signInWithIdp?key=") + Testing::kFirebaseKey;
const std::string kSecureToken =
    std::string("https://securetoken.test/v1/token?key=") + Testing::kFirebaseKey;

// The constructor runs before each test body, so the Qt application exists before a socket is
// made. The backend fixture is not a member: it takes the browser in its constructor, and each
// test sets its browser up first.
struct GoogleFlow : ::testing::Test
{
    GoogleFlow() { EnsureQtApplication(); }

    /// Google's token endpoint, Firebase and the backend, each answering as it should.
    void Services(BackendFixture& f, FakeBrowser& browser)
    {
        // The reply is made when the request arrives, not here, because the nonce is known only
        // once the page has been opened. The browser is held by reference, so it must live as long
        // as the route; the fixture that owns the browser also holds the routes.
        f.Answer(kGoogleToken, [&browser](const HttpRequest&) {
            return MemoryHttp::Reply(200, R"({"id_token":")" +
                                              Jwt(R"({"nonce":")" + browser.opened["nonce"] + R"("})") +
                                              R"(","access_token":"google-access-1a2b","expires_in":3599})");
        });
        // This first id token differs from the fresh one in the next route, so a test can tell
        // which of the two the backend was sent.
        f.Answer(
            kIdp, 200,
            R"({"localId":"L1","idToken":"firebase-id-first-9c8d","refreshToken":"firebase-refresh-7e6f","expiresIn":"3600"})");
        f.Answer(
            kSecureToken, 200,
            R"({"id_token":"firebase-id-fresh-5a4b","refresh_token":"firebase-refresh-next-3c2d","expires_in":"3600"})");
        // Refuses the automatic sign-in that the component tries when it starts. Otherwise a
        // session could already be open before the Google flow begins.
        f.Answer("auth/refresh", 401, "{}");
        f.Answer("auth/signin/oauth", 200,
                 BackendFixture::Ok(R"({"gameId":"G-7","userUid":"u7","accessToken":"access-google-1",
                                     "refreshToken":"refresh-google-1"})"));
        f.Answer("users", 200, BackendFixture::Ok(R"({"gameId":"G-7","userUid":"u7"})"));
    }
};

TEST_F(GoogleFlow, TheBrowsersCodeBecomesASessionThroughGoogleFirebaseAndTheBackend)
{
    auto stand = std::make_unique<FakeBrowser>();
    // The reference is taken before the move. Moving the unique_ptr hands over ownership but
    // leaves the object where it is, so the reference holds for as long as the fixture does.
    FakeBrowser& browser = *stand;
    BackendFixture f(std::move(stand));
    Services(f, browser);
    auto& auth = f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
    // Gives the automatic sign-in a second to be refused before the Google one starts.
    f.Run(1);
    auth.SignInWithGoogle();
    // Checked before any frame has run: the overlay must go up within the call itself, not with
    // the first reply.
    EXPECT_TRUE(f.session->LoadingPanel.Shown());
    f.Run(2);

    // The page was asked for a code with PKCE.
    EXPECT_EQ(browser.opened["client_id"], "client-id.test");
    EXPECT_EQ(browser.opened["response_type"], "code");
    EXPECT_EQ(browser.opened["scope"], "openid email profile");
    EXPECT_EQ(browser.opened["code_challenge_method"], "S256");
    // rfind with position 0 tries only the very start, so this is a prefix test. The port after it
    // differs from run to run and is left out.
    EXPECT_EQ(browser.opened["redirect_uri"].rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_GE(browser.opened["state"].size(), 16u);

    // The code was exchanged with the verifier whose hash the page was shown, and the client secret.
    const auto exchange = f.RequestsTo(kGoogleToken);
    ASSERT_EQ(exchange.size(), 1u);
    // Not const, because reading a map with square brackets inserts a missing key. An absent field
    // thus reads as empty text and fails its check rather than throwing.
    auto form = DecodeForm(exchange[0].body);
    EXPECT_EQ(form["grant_type"], "authorization_code");
    EXPECT_EQ(form["code"], browser.code);
    EXPECT_EQ(form["client_secret"], Testing::kClientSecret);
    // OAuth wants the same redirect address in both steps. A port or slash that differed here
    // would make a real token endpoint refuse the code.
    EXPECT_EQ(form["redirect_uri"], browser.opened["redirect_uri"]);
    // The page saw only the hash and the token endpoint gets the verifier itself. Hashing the
    // verifier again and comparing proves that the two belong to the same sign-in.
    EXPECT_EQ(Pkce::Challenge(form["code_verifier"]), browser.opened["code_challenge"]);
    // PKCE accepts no verifier shorter than 43 characters, which is also what 32 bytes come to in
    // Base64url without padding.
    EXPECT_GE(form["code_verifier"].size(), 43u);

    // Firebase took Google's token, then gave a fresh one, which the backend got.
    const auto idp = f.RequestsTo(kIdp);
    ASSERT_EQ(idp.size(), 1u);
    // The provider is part of a form held as text inside the JSON body, so the check looks for it
    // in the raw body.
    EXPECT_NE(idp[0].body.find("providerId=google.com"), std::string::npos);
    EXPECT_NE(idp[0].body.find(R"("returnSecureToken":true)"), std::string::npos);
    ASSERT_EQ(f.RequestsTo(kSecureToken).size(), 1u);
    EXPECT_EQ(DecodeForm(f.RequestsTo(kSecureToken)[0].body)["refresh_token"], "firebase-refresh-7e6f");
    // The fresh token from the second Firebase call, not the first one. The at call throws when no
    // request was made, where square brackets would read past the end.
    EXPECT_EQ(f.RequestsTo("auth/signin/oauth").at(0).body, "OAuthToken=firebase-id-fresh-5a4b");

    EXPECT_EQ(f.session->gameId, "G-7");
    EXPECT_EQ(f.prefs->GetInt("isGoogle"), 1);
    // Compares the whole list, so loading the lobby twice would fail as surely as not loading it.
    EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"LobbyMenu"});
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
    browser.ReadPage();
    EXPECT_NE(browser.pageShown.find("200 OK"), std::string::npos);
}

TEST_F(GoogleFlow, AStrangersRedirectIsRefusedAndTheRealOneStillCounts)
{
    auto stand = std::make_unique<FakeBrowser>();
    stand->strangerFirst = true;
    FakeBrowser& browser = *stand;
    BackendFixture f(std::move(stand));
    Services(f, browser);
    auto& auth = f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
    f.Run(1);
    auth.OnSignIn();
    f.Run(2);
    // Exactly one exchange: the stranger's code must never be sent to Google, not even alongside
    // the real one.
    ASSERT_EQ(f.RequestsTo(kGoogleToken).size(), 1u);
    EXPECT_EQ(DecodeForm(f.RequestsTo(kGoogleToken)[0].body)["code"], browser.code);
    EXPECT_EQ(f.session->gameId, "G-7");
}

TEST_F(GoogleFlow, EveryFailedStepShowsItsMessageAndTakesTheOverlayDown)
{
    struct Case
    {
        // Names the row in the failure output, since all the rows share the same checks.
        const char* name;
        // Empty means that the page answers with a code, so the failure has to come from a later
        // step.
        std::string pageError;
        // Replaces one of the good routes. Left empty when the page's own error is what ends the
        // flow.
        std::function<void(BackendFixture&)> breakIt;
        // The whole text shown, not a part of it.
        std::string shown;
    };
    // The rows follow the flow: the page, then three failures at Google's token endpoint, two at
    // Firebase and one at the backend. Up to Google's token the text is "Canceled login" with the
    // kind of failure joined on without a space. Firebase failures share one general text, and the
    // backend's refusal is shown in its own words.
    const Case cases[] = {
        {"the player refuses", "access_denied", {}, "Canceled login"},
        {"Google refuses the client", "",
         [](BackendFixture& f) { f.Answer(kGoogleToken, 401, R"({"error":"invalid_client"})"); },
         "Canceled loginDeveloperError"},
        {"no answer from Google", "",
         [](BackendFixture& f) {
             // A request that gets no reply at all, as opposed to one refused with a status; the
             // two must give different messages.
             f.Answer(kGoogleToken, [](const HttpRequest&) { return MemoryHttp::Failure(); });
         },
         "Canceled loginNetworkError"},
        {"a token for another request", "",
         [](BackendFixture& f) {
             // The token is well formed but carries the nonce "old", while the page was opened
             // with another. The client must compare the two and refuse the token.
             f.Answer(kGoogleToken, 200, R"({"id_token":")" + Jwt(R"({"nonce":"old"})") + R"("})");
         },
         "Canceled loginInvalidAccount"},
        {"Firebase refuses", "",
         [](BackendFixture& f) {
             // Firebase's message quotes a token. The expected text is the general one, so nothing
             // of this reply is put before the player.
             f.Answer(kIdp, 400,
                      R"({"error":{"code":400,"message":"INVALID_IDP_RESPONSE : token firebase-x"}})");
         },
         "SignIn an error"},
        {"Firebase asks to confirm", "",
         [](BackendFixture& f) { f.Answer(kIdp, 200, R"({"needConfirmation":true})"); }, "SignIn an error"},
        {"the backend refuses", "",
         [](BackendFixture& f) {
             f.Answer("auth/signin/oauth", 403, BackendFixture::Refused("Account banned"));
         },
         "Account banned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stand = std::make_unique<FakeBrowser>();
        stand->error = c.pageError;
        FakeBrowser& browser = *stand;
        // A new fixture for each row, so no panel, message or sign-in state is carried over from
        // the row before.
        BackendFixture f(std::move(stand));
        Services(f, browser);
        // Calling an empty std::function throws, hence the test first. It comes after Services so
        // that the broken route replaces the good one.
        if (c.breakIt)
            c.breakIt(f);
        auto& auth = f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
        f.Run(1);
        auth.OnSignIn();
        f.Run(2);
        EXPECT_EQ(f.session->information.TextUtf8(), c.shown);
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
        EXPECT_TRUE(f.scenesLoaded.empty());
        // Matters for the last row alone, where Google and Firebase have both agreed and the
        // backend then refuses. For the other rows the second half is false and the check passes
        // whatever SignedIn says.
        EXPECT_FALSE(f.app->EnsureService<GoogleSignIn>().SignedIn() && c.shown == "Account banned")
            << "a refused backend sign-in signs out of Google";
        EXPECT_FALSE(auth.FlowRunning());
    }
}

// The tab closed, nothing comes back: the wait offers a cancel, which ends the flow as a cancelled
// sign-in does, and the e-mail sign-in is free again.
TEST_F(GoogleFlow, TheWaitForTheBrowserCanBeCancelled)
{
    auto stand = std::make_unique<FakeBrowser>();
    // OpenUrl still reports success, so the sign-in believes the page is open and waits for a
    // redirect that never comes.
    stand->closedTab = true;
    FakeBrowser& browser = *stand;
    BackendFixture f(std::move(stand));
    Services(f, browser);
    auto& auth = f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
    f.Run(1);
    EXPECT_FALSE(f.session->Panels().waitCancel.Shown());
    auth.OnSignIn();
    // Half a minute of waiting: the flow must not give up by itself in that time, and the cancel
    // must have appeared somewhere within it.
    f.Run(30);
    ASSERT_TRUE(f.session->LoadingPanel.Shown()) << "still waiting for the browser";
    ASSERT_TRUE(f.session->Panels().waitCancel.Shown());
    EXPECT_FALSE(f.session->Panels().waitText.TextUtf8().empty());
    f.session->Panels().waitCancel.Click();
    f.Run(0.2);
    EXPECT_EQ(f.session->information.TextUtf8(), "Canceled login");
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
    EXPECT_FALSE(f.session->Panels().waitCancel.Shown());
    EXPECT_FALSE(auth.FlowRunning());
    // Without a code there is nothing to exchange, so cancelling must not send a token request.
    EXPECT_TRUE(f.RequestsTo(kGoogleToken).empty());

    // The e-mail sign-in is refused on purpose. It is enough that its request goes out and its
    // message is shown, which proves that the cancelled flow no longer holds it back.
    f.Answer("auth/signin/email", 400, BackendFixture::Refused("Wrong password"));
    auth.LoginEmail("a@b.test", "secret-password-1");
    f.Run(1);
    EXPECT_EQ(f.RequestsTo("auth/signin/email").size(), 1u);
    EXPECT_EQ(f.session->information.TextUtf8(), "Wrong password");
}

TEST_F(GoogleFlow, ABindingSendsTheFirebaseTokenWithTheAccountsTokens)
{
    auto stand = std::make_unique<FakeBrowser>();
    FakeBrowser& browser = *stand;
    BackendFixture f(std::move(stand));
    Services(f, browser);
    // A binding adds Google to an account that is already signed in, so unlike the sign-in tests
    // this one starts with a session and its tokens.
    f.SignedIn();
    f.Answer("users/bind/google", 200, BackendFixture::Ok("{}", "Google account bound"));
    auto& bind = f.app->Scenes().Persistent().AddObject("AuthBind").AddComponent<AuthBind>();
    f.Run(0.1);
    bind.OnSignIn();
    f.Run(2);
    const auto binds = f.RequestsTo("users/bind/google");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].body, "OAuthToken=firebase-id-fresh-5a4b");
    // The header says whose account is bound and the body says which Google login to add; the
    // backend needs both.
    EXPECT_EQ(BackendFixture::HeaderOf(binds[0], "x-access-token"), "access-token-old-0001");
    EXPECT_TRUE(f.session->isGoogle);
    EXPECT_EQ(f.session->information.TextUtf8(), "Google account bound");
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
}

/// No credential reaches the console or a stored file in the clear, whatever road it travels.
TEST_F(GoogleFlow, NoSecretOfTheSignInAndRefreshFlowsReachesTheLogOrTheStoredFiles)
{
    auto stand = std::make_unique<FakeBrowser>();
    FakeBrowser& browser = *stand;
    BackendFixture f(std::move(stand), true);
    Services(f, browser);
    // Replies that echo what they were sent, as careless servers do.
    f.Answer("auth/signin/oauth", [](const HttpRequest& r) {
        // The request body is pasted into the JSON as it is. That works because a form body has no
        // quotation marks.
        return MemoryHttp::Reply(
            200, BackendFixture::Ok(R"({"gameId":"G-7","userUid":"u7","accessToken":"access-google-1",
            "refreshToken":"refresh-google-1","echo":")" +
                                    r.body + R"("})"));
    });
    // Shared, so that every copy of the route's function counts on the same number, however the
    // function is stored.
    auto calls = std::make_shared<int>(0);
    f.Answer("users", [calls](const HttpRequest& r) {
        // The first record is refused, so the pipeline refreshes the access token and retries.
        if ((*calls)++ == 0)
            return MemoryHttp::Reply(401, R"({"message":"expired","token":")" +
                                              BackendFixture::HeaderOf(r, "x-access-token") + R"("})");
        return MemoryHttp::Reply(200, BackendFixture::Ok(R"({"gameId":"G-7","userUid":"u7"})"));
    });
    auto& auth = f.app->Scenes().Persistent().AddObject("AuthManager").AddComponent<AuthManager>();
    f.Run(1);
    // Changed only after the first second. Until then the route from Services refuses, so the
    // automatic sign-in fails and the Google flow runs. From here on a refresh succeeds, which the
    // refused user record needs.
    f.Answer("auth/refresh", [](const HttpRequest& r) {
        // Hands the refresh token back unchanged, so the stored token at the end is still the one
        // from the Google sign-in.
        return MemoryHttp::Reply(
            200, BackendFixture::Ok(R"({"accessToken":"access-refreshed-2","refreshToken":")" +
                                    BackendFixture::HeaderOf(r, "x-refresh-token") + R"("})"));
    });
    auth.OnSignIn();
    f.Run(3);
    f.session->ReconectServer();
    f.Run(1);
    auth.LoginEmail("a@b.test", "typed-password-6d5c");
    f.Run(1);
    // These two checks keep the search below from passing for nothing: had a flow stopped early,
    // its secrets would never have existed to leak.
    ASSERT_EQ(f.session->gameId, "G-7");
    ASSERT_EQ(f.session->AccesToken, "access-refreshed-2") << "the flows ran to the end";
    // Writes the preferences out first, so that the files read next hold the stored token.
    ASSERT_TRUE(f.prefs->Save());

    std::string stored;
    // The loop has no step of its own, because next both returns the path and moves on.
    for (QDirIterator it(f.folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.fileName().endsWith(QStringLiteral("client.env")))
            continue; // the configuration the test wrote
        file.open(QIODevice::ReadOnly);
        stored += file.readAll().toStdString();
    }
    ASSERT_FALSE(stored.empty());
    const std::string log = f.LogText();
    ASSERT_NE(log.find("Host is: "), std::string::npos) << "the log was captured";
    // Fixed texts from the routes stand beside values made during this run: the state, the code
    // verifier and the id token, rebuilt from the nonce the page was given.
    const std::string secrets[] = {Testing::kBearer,
                                   Testing::kSalt,
                                   Testing::kClientSecret,
                                   Testing::kFirebaseKey,
                                   browser.code,
                                   browser.opened["state"],
                                   "google-access-1a2b",
                                   "firebase-id-first-9c8d",
                                   "firebase-refresh-7e6f",
                                   "firebase-id-fresh-5a4b",
                                   "firebase-refresh-next-3c2d",
                                   "access-google-1",
                                   "refresh-google-1",
                                   "access-refreshed-2",
                                   "typed-password-6d5c",
                                   DecodeForm(f.RequestsTo(kGoogleToken).at(0).body)["code_verifier"],
                                   Jwt(R"({"nonce":")" + browser.opened["nonce"] + R"("})")};
    for (const auto& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos) << "in the log";
        EXPECT_EQ(stored.find(secret), std::string::npos) << "in a stored file";
    }
    // Reads back in clear through the preferences, though the search above did not find the same
    // text in any stored file.
    EXPECT_EQ(f.prefs->GetString("auth-token"), "refresh-google-1") << "kept, sealed";
}

} // namespace
} // namespace Pellucor
