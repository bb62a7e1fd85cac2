// The sign-in stand-ins as the desktop client meets them: the page, the PKCE code exchange, and
// Firebase's sign-in and refresh, ending in tokens that VerifyIdToken vouches for.
#include "CloudFixture.h"

#include "cloud/Crypto.h"
#include "identity/JsonWebToken.h"
#include "identity/UrlForm.h"

#include <QUrlQuery>

using namespace Pellucor::Services;
using namespace Pellucor::Services::Testing;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The order of the fields and any repeated names survive, because the fields are a list and not a
// map. The "&" goes before each pair but the first, so {"a","1"} and {"b","2"} give a=1&b=2.
QByteArray FormOf(const Fields& fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields)
        form += (form.isEmpty() ? "" : "&") + UrlForm::Encode(name) + '=' + UrlForm::Encode(value);
    return form;
}

// The helpers form a chain: Authorization feeds Page and Answer, CodeFor takes the code out of the
// answer's redirect, Exchange builds the fields that Token posts, and the ID token from there goes
// to Firebase. The builders return plain field lists, so a test can spoil one field with With
// before sending.
class SignIn : public CloudFixture
{
protected:
    // Written without a trailing slash on purpose: the exchange must repeat the very same text,
    // and a test below expects redirect + "/" to be refused.
    const QString redirect = "http://127.0.0.1:54321";
    // Authorization sends only the SHA-256 of this value and Exchange sends the value itself, so
    // both must read it from the same fixture object for the exchange to succeed.
    const QByteArray verifier = Crypto::RandomToken(48);

    Fields Authorization(const QString& state = "s-1") const
    {
        return {{"client_id", Setting("WebClientId")},
                {"redirect_uri", redirect},
                {"response_type", "code"},
                {"scope", "openid email profile"},
                {"code_challenge", QString::fromLatin1(Crypto::Base64Url(Crypto::Sha256(verifier)))},
                {"code_challenge_method", "S256"},
                {"state", state},
                {"nonce", "n-1"}};
    }
    // Works on its own copy and drops every field of that name before appending the new one at the
    // end. An empty value keeps the field in the form as "name=" instead of leaving it out.
    static Fields With(Fields fields, const QString& name, const QString& value)
    {
        fields.removeIf([&](const auto& f) { return f.first == name; });
        fields.append({name, value});
        return fields;
    }
    HttpReply Page(const Fields& fields)
    {
        return Send("GET", "/oauth/google/auth?" + QString::fromLatin1(FormOf(fields)), {}, {});
    }
    // The post carries the whole authorization request again beside the user's choice, so the
    // endpoint has to check those fields a second time.
    HttpReply Answer(const Fields& fields)
    {
        return Send("POST", "/oauth/google/auth", {{"Content-Type", "application/x-www-form-urlencoded"}},
                    FormOf(fields));
    }
    HttpReply Token(const Fields& fields)
    {
        return Send("POST", "/oauth/google/token", {{"Content-Type", "application/x-www-form-urlencoded"}},
                    FormOf(fields));
    }
    /// The query the browser returns with.
    static QUrlQuery Returned(const HttpReply& reply)
    {
        return QUrlQuery(QUrl::fromEncoded(reply.Header("Location")).query());
    }
    // Each call runs the consent step anew and gives a fresh code. Nothing is asserted here: if
    // the answer was no redirect with a code, the result is an empty string and the failure shows
    // up in the exchange.
    QString CodeFor(const QString& email, const QString& name = "Ann")
    {
        const HttpReply answer =
            Answer(Authorization() + Fields{{"email", email}, {"name", name}, {"action", "allow"}});
        return Returned(answer).queryItemValue("code", QUrl::FullyDecoded);
    }
    Fields Exchange(const QString& code) const
    {
        return {{"grant_type", "authorization_code"},
                {"code", code},
                {"client_id", Setting("WebClientId")},
                {"client_secret", Setting("GOOGLE_CLIENT_SECRET")},
                {"redirect_uri", redirect},
                {"code_verifier", QString::fromLatin1(verifier)}};
    }
    // Spends one new code per call. A refused exchange has no id_token, which turns into an empty
    // string.
    QString GoogleIdToken(const QString& email, const QString& name = "Ann")
    {
        return Token(Exchange(CodeFor(email, name))).Json()["id_token"].toString();
    }
    HttpReply Firebase(const QString& idToken, const QString& key, const QString& provider = "google.com")
    {
        // postBody is a form inside a JSON string. The token is joined in without encoding, which
        // works because a JWT holds only base64url characters and dots.
        const QJsonObject body{{"postBody", "id_token=" + idToken + "&providerId=" + provider},
                               {"requestUri", "http://localhost"},
                               {"returnSecureToken", true}};
        return FirebasePost(QJsonDocument(body).toJson(), key);
    }
    HttpReply FirebasePost(const QByteArray& body, const QString& key)
    {
        // A null key leaves the parameter out altogether, while an empty but non-null one would
        // still send "?key=". Tests pass QString() for the first case.
        const QString path =
            "/identitytoolkit/v1/accounts:signInWithIdp" + (key.isNull() ? QString() : "?key=" + key);
        return Send("POST", path, {{"Content-Type", "application/json"}}, body);
    }
    HttpReply Refresh(const Fields& fields, const QString& key)
    {
        return Send("POST", "/securetoken/v1/token?key=" + key,
                    {{"Content-Type", "application/x-www-form-urlencoded"}}, FormOf(fields));
    }
    // Reads the nested error.message of the Firebase endpoints. The OAuth endpoints put a plain
    // string in "error", for which this would return an empty string.
    static QString FirebaseError(const HttpReply& reply)
    {
        return reply.Json()["error"].toObject()["message"].toString();
    }
};

} // namespace

TEST_F(SignIn, ThePageTheCodeAndFirebaseEndInATokenThatVerifies)
{
    EXPECT_EQ(Setting("GOOGLE_AUTH_URL"), QStringLiteral("http://127.0.0.1:%1/oauth/google/auth").arg(port));
    EXPECT_TRUE(Setting("FIREBASE_AUTH_URL").endsWith("/"));

    // The page repeats the state, so this value would close a quoted attribute and open a script
    // element if it were written out unescaped.
    const QString hostile = "\"><script>alert(1)</script>";
    const HttpReply page = Page(Authorization(hostile));
    ASSERT_EQ(page.status, 200) << page.body.toStdString();
    EXPECT_TRUE(page.Header("Content-Type").startsWith("text/html"));
    EXPECT_FALSE(page.body.contains("<script>"));
    EXPECT_TRUE(page.body.contains("&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));

    const HttpReply answer =
        Answer(Authorization(hostile) +
               Fields{{"email", "ann@example.com"}, {"name", "Ann <b>"}, {"action", "allow"}});
    ASSERT_EQ(answer.status, 302) << answer.body.toStdString();
    // The query follows the port directly, with no slash put in between: the redirect address is
    // used exactly as the client gave it.
    EXPECT_TRUE(answer.Header("Location").startsWith("http://127.0.0.1:54321?code="));
    EXPECT_EQ(Returned(answer).queryItemValue("state", QUrl::FullyDecoded), hostile);
    const QString code = Returned(answer).queryItemValue("code", QUrl::FullyDecoded);

    const HttpReply token = Token(Exchange(code));
    ASSERT_EQ(token.status, 200) << token.body.toStdString();
    EXPECT_EQ(token.Header("Cache-Control"), "no-store");
    EXPECT_EQ(token.Json()["token_type"].toString(), "Bearer");
    // Here the lifetime is a JSON number, while Firebase's expiresIn below is a string. toInt()
    // gives 0 for a string and toString() gives an empty string for a number, so these checks
    // cover the type as well.
    EXPECT_EQ(token.Json()["expires_in"].toInt(), 3599);
    const QString googleToken = token.Json()["id_token"].toString();
    // The code is single-use.
    EXPECT_EQ(Token(Exchange(code)).Json()["error"].toString(), "invalid_grant");

    const HttpReply first = Firebase(googleToken, Setting("FIREBASE_API_KEY"));
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QJsonObject user = first.Json();
    EXPECT_EQ(user["email"].toString(), "ann@example.com");
    EXPECT_EQ(user["displayName"].toString(), "Ann <b>");
    EXPECT_EQ(user["expiresIn"].toString(), "3600");
    EXPECT_TRUE(user["isNewUser"].toBool());
    const auto claims = cloud->VerifyIdToken(user["idToken"].toString());
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->userId, user["localId"].toString());
    EXPECT_EQ(claims->email, "ann@example.com");
    EXPECT_EQ(claims->name, "Ann <b>");

    // The same Google account is the same user, and no longer new; also after a restart.
    Start();
    // The address differs from the first sign-in only in its capitals, so the equal localId below
    // also shows that the case of an e-mail address does not make a second user.
    const QJsonObject again = Firebase(GoogleIdToken("Ann@Example.com"), Setting("FIREBASE_API_KEY")).Json();
    EXPECT_EQ(again["localId"], user["localId"]);
    // For a known user the field is absent, not false.
    EXPECT_FALSE(again.contains("isNewUser"));

    // An hour on, the ID token has expired; the refresh gives a fresh one.
    now = now.addSecs(3600);
    // The clock is moved by exactly the 3600 seconds that expiresIn promised, so a token is
    // already refused at the end of its lifetime and not just after it.
    EXPECT_FALSE(cloud->VerifyIdToken(user["idToken"].toString()));
    // This refresh token was issued before the restart above, so it has to outlive the process
    // state as the user does.
    const HttpReply refreshed =
        Refresh({{"grant_type", "refresh_token"}, {"refresh_token", user["refreshToken"].toString()}},
                Setting("FIREBASE_API_KEY"));
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.toStdString();
    EXPECT_EQ(refreshed.Json()["user_id"], user["localId"]);
    EXPECT_EQ(refreshed.Json()["expires_in"].toString(), "3600");
    // The refresh token is not replaced: the client gets the same one back and can go on using it.
    EXPECT_EQ(refreshed.Json()["refresh_token"], user["refreshToken"]);
    const auto fresh = cloud->VerifyIdToken(refreshed.Json()["id_token"].toString());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->userId, claims->userId);
}

TEST_F(SignIn, ThePageReturnsOnlyToTheLoopbackAndCarriesErrorsBack)
{
    for (const QString uri :
         {"http://evil.example:80", "http://127.0.0.1:1@evil.example", "https://127.0.0.1:5",
          "http://localhost:5", "http://127.0.0.1/", "http://127.0.0.1:5/?next=x", "http://127.0.0.1:5/#x",
          "http://127.0.0.1.evil.example:5"}) {
        // An address that was not accepted cannot be used to report the error either, so the
        // refusal is a plain 400 without a Location.
        const HttpReply page = Page(With(Authorization(), "redirect_uri", uri));
        EXPECT_EQ(page.status, 400) << uri.toStdString();
        EXPECT_TRUE(page.Header("Location").isEmpty()) << uri.toStdString();
        // The form can be posted without loading the page first, so the same address must be
        // turned down here too, even with "allow".
        const HttpReply answer = Answer(With(Authorization(), "redirect_uri", uri) +
                                        Fields{{"email", "a@b.c"}, {"name", "A"}, {"action", "allow"}});
        EXPECT_TRUE(answer.Header("Location").isEmpty()) << uri.toStdString();
    }
    EXPECT_EQ(Page(With(Authorization(), "client_id", "someone-else")).status, 400);

    struct Case
    {
        const char* name;
        Fields fields;
        const char* error;
    };
    // The client and the redirect address are right in all of these, so the error may travel back
    // to the client as a 302, together with the state it sent.
    const std::vector<Case> cases{
        {"an implicit grant", With(Authorization(), "response_type", "token"), "unsupported_response_type"},
        {"a plain challenge", With(Authorization(), "code_challenge_method", "plain"), "invalid_request"},
        {"no challenge", With(Authorization(), "code_challenge", ""), "invalid_request"},
        {"no openid scope", With(Authorization(), "scope", "email"), "invalid_scope"},
    };
    for (const Case& c : cases) {
        const HttpReply page = Page(c.fields);
        EXPECT_EQ(page.status, 302) << c.name;
        EXPECT_EQ(Returned(page).queryItemValue("error"), c.error) << c.name;
        EXPECT_EQ(Returned(page).queryItemValue("state"), "s-1") << c.name;
    }

    // A refusal needs no e-mail or name; only the action counts.
    const HttpReply denied = Answer(Authorization() + Fields{{"action", "deny"}});
    EXPECT_EQ(Returned(denied).queryItemValue("error"), "access_denied");
    // A mistyped address is for the user to correct, so the page answers with a message and the
    // client hears nothing yet.
    const HttpReply badEmail = Answer(Authorization() + Fields{{"email", "not an address"}, {"name", "A"}});
    EXPECT_EQ(badEmail.status, 400);
    EXPECT_TRUE(badEmail.Header("Location").isEmpty());
    EXPECT_TRUE(badEmail.body.contains("Type an e-mail address"));
}

TEST_F(SignIn, TheCodeExchangeChecksEverything)
{
    struct Case
    {
        const char* name;
        // Gets the fields of a correct exchange and returns a copy with one of them changed, so a
        // refusal can be put down to that field alone.
        std::function<Fields(const Fields&)> alter;
        int status;
        const char* error;
    };
    // A PKCE verifier has at least 43 characters, so 43 times "a" is well formed and fails only
    // against the challenge, whereas "short" fails by its form. Wrong client credentials give 401,
    // but an empty secret counts as an incomplete request and gives 400.
    const std::vector<Case> cases{
        {"a wrong verifier", [](const Fields& f) { return With(f, "code_verifier", QString(43, 'a')); }, 400,
         "invalid_grant"},
        {"a malformed verifier", [](const Fields& f) { return With(f, "code_verifier", "short"); }, 400,
         "invalid_grant"},
        {"another redirect", [this](const Fields& f) { return With(f, "redirect_uri", redirect + "/"); }, 400,
         "invalid_grant"},
        {"a wrong secret", [](const Fields& f) { return With(f, "client_secret", "guess"); }, 401,
         "invalid_client"},
        {"another client", [](const Fields& f) { return With(f, "client_id", "x.apps"); }, 401,
         "invalid_client"},
        {"no secret", [](const Fields& f) { return With(f, "client_secret", ""); }, 400, "invalid_request"},
        {"no verifier", [](const Fields& f) { return With(f, "code_verifier", ""); }, 400, "invalid_request"},
        {"another grant", [](const Fields& f) { return With(f, "grant_type", "password"); }, 400,
         "unsupported_grant_type"},
        {"an unknown code", [](const Fields& f) { return With(f, "code", "made-up"); }, 400, "invalid_grant"},
    };
    // Every case needs its own code because a refused exchange can use it up. The second exchange
    // below sends the correct fields, so only a spent code explains its refusal. The unknown code
    // is left out there, since that request never named the real one.
    for (const Case& c : cases) {
        const QString code = CodeFor("ann@example.com");
        const HttpReply refused = Token(c.alter(Exchange(code)));
        EXPECT_EQ(refused.status, c.status) << c.name;
        EXPECT_EQ(refused.Json()["error"].toString(), c.error) << c.name;
        // A refused exchange that named the code spent it, so a guessed verifier gets one try.
        if (QByteArray(c.error) == "invalid_grant" && QByteArray(c.name) != "an unknown code")
            EXPECT_EQ(Token(Exchange(code)).Json()["error"].toString(), "invalid_grant") << c.name;
    }

    const QString late = CodeFor("ann@example.com");
    // All fields of this exchange are right, so age alone makes it fail: a code is no longer good
    // after 601 seconds.
    now = now.addSecs(601);
    EXPECT_EQ(Token(Exchange(late)).Json()["error"].toString(), "invalid_grant");
    // The endpoint takes forms only, so a JSON body is an invalid request whatever it holds.
    EXPECT_EQ(
        Send("POST", "/oauth/google/token", {{"Content-Type", "application/json"}}, "{}").Json()["error"],
        "invalid_request");
}

TEST_F(SignIn, FirebaseRefusesWhatItDidNotIssue)
{
    const QString key = Setting("FIREBASE_API_KEY");
    const QString google = GoogleIdToken("ann@example.com");
    // A missing key and a wrong key are told apart: 403 for the first, 400 with a message for the
    // second.
    EXPECT_EQ(Firebase(google, QString()).status, 403);
    const HttpReply wrongKey = Firebase(google, "wrong");
    EXPECT_EQ(wrongKey.status, 400);
    EXPECT_EQ(FirebaseError(wrongKey), "API key not valid. Please pass a valid API key.");

    QByteArray forged = google.toLatin1();
    // The third character from the end is changed, not the last, because the last one of a
    // base64url text can carry unused bits and might decode to the same signature. The choice
    // between "A" and "B" makes sure that the character really differs.
    forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
    const HttpReply garbled = Firebase(QString::fromLatin1(forged), key);
    EXPECT_TRUE(FirebaseError(garbled).startsWith("INVALID_IDP_RESPONSE"));
    EXPECT_FALSE(garbled.body.contains(forged)) << "the error quotes the token";
    EXPECT_TRUE(
        FirebaseError(Firebase(google, key, "facebook.com")).startsWith("INVALID_CREDENTIAL_OR_PROVIDER_ID"));
    // The token "x" would not pass either, yet the missing requestUri is what gets reported.
    EXPECT_EQ(FirebaseError(FirebasePost(R"({"postBody":"id_token=x&providerId=google.com"})", key)),
              "MISSING_REQUEST_URI");
    EXPECT_TRUE(FirebaseError(FirebasePost("not json", key)).startsWith("INVALID_ARGUMENT"));

    const QJsonObject user = Firebase(google, key).Json();
    const QString idToken = user["idToken"].toString();
    // A Firebase token is no Google credential, and a Google token is no Firebase one.
    EXPECT_TRUE(FirebaseError(Firebase(idToken, key)).startsWith("INVALID_IDP_RESPONSE"));
    EXPECT_FALSE(cloud->VerifyIdToken(google));

    // A JWT has three parts: header, claims and signature. The test takes them apart to build
    // tokens that keep some genuine parts.
    const QList<QByteArray> parts = idToken.toLatin1().split('.');
    QJsonObject claims = QJsonDocument::fromJson(*Crypto::FromBase64Url(parts[1])).object();
    claims["sub"] = "someone-else";
    // Changed claims under the old signature: the signature covers the header and the claims, so
    // it no longer fits.
    const QByteArray swapped =
        parts[0] + '.' + Crypto::Base64Url(QJsonDocument(claims).toJson()) + '.' + parts[2];
    // A header that declares no signature, the genuine claims and an empty third part. The
    // verifier must not let the token choose how it is checked.
    const QByteArray unsignedToken =
        Crypto::Base64Url(R"({"alg":"none","typ":"JWT"})") + '.' + parts[1] + '.';
    // Besides the two built tokens, the list covers an empty text, three parts that hold nothing
    // usable, and claims without any dots. All must come back as a refusal, not as a crash.
    for (const QByteArray& token : {swapped, unsignedToken, QByteArray(), QByteArray("a.b.c"), parts[1]})
        EXPECT_FALSE(cloud->VerifyIdToken(QString::fromLatin1(token))) << token.toStdString();

    // A Google token an hour old is refused too.
    now = now.addSecs(3600);
    // The same token was accepted earlier in this test, so only its age has changed.
    EXPECT_TRUE(FirebaseError(Firebase(google, key)).startsWith("INVALID_IDP_RESPONSE"));

    QByteArray refresh = user["refreshToken"].toString().toLatin1();
    // The swap guarantees a different character, so the token keeps its length but was never
    // issued.
    refresh[3] = refresh[3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(FirebaseError(Refresh(
                  {{"grant_type", "refresh_token"}, {"refresh_token", QString::fromLatin1(refresh)}}, key)),
              "INVALID_REFRESH_TOKEN");
    // The refresh token is genuine here; the missing grant type alone causes the refusal.
    EXPECT_EQ(FirebaseError(Refresh({{"refresh_token", user["refreshToken"].toString()}}, key)),
              "INVALID_GRANT_TYPE");
    EXPECT_EQ(FirebaseError(Refresh({{"grant_type", "refresh_token"}}, key)), "MISSING_REFRESH_TOKEN");
    EXPECT_EQ(Refresh({{"grant_type", "refresh_token"}, {"refresh_token", user["refreshToken"].toString()}},
                      "wrong")
                  .status,
              400);
}
