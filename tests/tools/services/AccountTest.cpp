/*
 * Checks the services' account endpoints by sending requests through a harness and reading the
 * replies: registration, sign-in, token refresh, sign-out, keys and deletion. Each AccountTest
 * gets a harness of its own, so accounts made in one test do not count in another. Where a status
 * code proves too little, the tests look into the database or the files on disk, and tokens expire
 * by moving the harness clock instead of waiting. The last test covers the key file without a
 * harness.
 */
#include "ServicesHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Pellucor::Services::Testing {
namespace {

class AccountTest : public ::testing::Test
{
protected:
    // Bots are left out, so the tests can expect exact numbers of registered players.
    int AccountCount()
    {
        return h.app->State().store.Scalar("SELECT COUNT(*) FROM accounts WHERE is_bot = 0").toInt();
    }

    ServicesHarness h;
};

TEST_F(AccountTest, RegisteredPlayerSignsInAndReadsTheUserRecord)
{
    const Player player = h.SignUpAndIn("ana@example.com");
    EXPECT_FALSE(player.access.isEmpty());
    EXPECT_NE(player.access, player.refresh);
    const QJsonObject record = h.UserRecord(player);
    EXPECT_EQ(record["userUid"].toString(), player.uid);
    EXPECT_EQ(record["gameId"].toString(), player.gameId);
    // The client takes "216408" and ids beginning with "6042" for guest and test sessions.
    EXPECT_EQ(player.gameId.size(), 8);
    // Length 8 already rules out the six-character "216408", and barring every leading 6 is
    // stricter than barring "6042".
    EXPECT_FALSE(player.gameId.startsWith("6"));
    EXPECT_GT(record["currentBalanceEarning"].toDouble(), 0.0);
    EXPECT_EQ(record["rank"]["name"].toString(), "Rookie");
    EXPECT_EQ(record["avatar"]["env"].toString(), "1");
    EXPECT_EQ(record["usedBilliardTool"]["cueEnv"].toString(), "1");
    EXPECT_FALSE(record["pvpPlaying"].toBool());
    EXPECT_TRUE(record["walletAddress"].toString().startsWith("0x"));
}

TEST_F(AccountTest, SignInNeedsThePasswordWithTheSaltAppended)
{
    h.SignUpAndIn("ben@example.com");
    // Sign-in expects the password followed by this salt. Each case below lacks one of the two
    // parts or has the wrong password.
    const QString salt = h.app->Keys().passwordSalt;
    const struct
    {
        const char* name;
        QString password;
    } cases[] = {
        {"without the salt", ServicesHarness::kPassword},
        {"wrong password with the salt", "wrong password" + salt},
        {"the salt alone", salt},
    };
    for (const auto& c : cases) {
        const Reply reply =
            h.Post("auth/signin/email", {{"email", "ben@example.com"}, {"password", c.password}});
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.body["status"].toString(), "error") << c.name;
        // A refusal must not carry a data object, which is where a successful reply holds its
        // tokens.
        EXPECT_FALSE(reply.Data().isObject()) << c.name;
    }
    // An unknown address gets the same 400 as a wrong password, so the status does not tell
    // whether an account exists.
    EXPECT_EQ(h.Post("auth/signin/email", {{"email", "nobody@example.com"}, {"password", "x" + salt}}).status,
              400);
}

TEST_F(AccountTest, PasswordsAreStoredAsArgon2HashesAndNowhereInTheClear)
{
    h.SignUpAndIn("cleo@example.com");
    // Read while the app still exists, because the reset below takes the store away.
    const QString stored =
        h.app->State()
            .store.Scalar("SELECT password_hash FROM accounts WHERE email = 'cleo@example.com'")
            .toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    h.app.reset(); // closes the database, so every page is on the disk
    const QByteArray password = ServicesHarness::kPassword;
    int files = 0;
    // Lists the plain files directly in the data folder, whatever their names, so a file added
    // there later is checked too.
    for (const QString& name : QDir(h.dir.path()).entryList(QDir::Files)) {
        QFile file(h.dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(password)) << name.toStdString();
        // The mask keeps just the read bits of group and others, and both must be off.
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << name.toStdString();
        ++files;
    }
    EXPECT_GE(files, 2); // the keys and the database at least
}

TEST_F(AccountTest, ExpiredAccessTokenIsRefreshedWhileTheRefreshTokenStays)
{
    Player player = h.SignUpAndIn("dan@example.com");
    // One second past the access token's life. The refresh token has to outlive this jump, or the
    // refresh below would fail.
    h.clock.now += TokenBook::Lifetimes{}.accessSeconds + 1;
    const Reply expired = h.Get("users", &player);
    EXPECT_EQ(expired.status, 401);
    const Reply refreshed = h.Post("auth/refresh", {}, &player);
    ASSERT_EQ(refreshed.status, 200) << refreshed.Message().toStdString();
    const QString fresh = refreshed.Data()["accessToken"].toString();
    EXPECT_NE(fresh, player.access);
    // Puts the new token into `player` and hands back the old one, which is needed again below.
    const QString old = std::exchange(player.access, fresh);
    EXPECT_EQ(h.Get("users", &player).status, 200);
    // The refresh replaced the old access token.
    Player stale = player;
    // Differs from `player` only in the access token, so a 401 here can come only from that token
    // having been replaced.
    stale.access = old;
    EXPECT_EQ(h.Get("users", &stale).status, 401);

    // Counted from the moment of the refresh, so the token has run out even if refreshing had
    // extended its life.
    h.clock.now += TokenBook::Lifetimes{}.refreshSeconds + 1;
    EXPECT_EQ(h.Post("auth/refresh", {}, &player).status, 401);
}

TEST_F(AccountTest, ASecondDeviceSigningInSendsTheFirstOne440)
{
    const Player first = h.SignUpAndIn("eve@example.com", "phone");
    const Player second = h.SignIn("eve@example.com", "tablet");
    const Reply collided = h.Get("users", &first);
    // A status apart from 401, which the other tests expect for expired or ended sessions, lets a
    // client tell a takeover from a token it could refresh.
    EXPECT_EQ(collided.status, 440);
    EXPECT_EQ(collided.Message(), "Another device logged in.");
    // Its refresh is refused the same way, so the client signs out instead of taking over again.
    EXPECT_EQ(h.Post("auth/refresh", {}, &first).status, 440);
    // The refused requests of the first device must not disturb the session that replaced it.
    EXPECT_EQ(h.Get("users", &second).status, 200);
}

TEST_F(AccountTest, SignOutEndsTheSession)
{
    const Player player = h.SignUpAndIn("fay@example.com");
    EXPECT_EQ(h.Post("auth/signout", {}, &player).status, 200);
    EXPECT_EQ(h.Get("users", &player).status, 401);
    // The refresh token has to end as well, or it could bring the session back with a new access
    // token.
    EXPECT_EQ(h.Post("auth/refresh", {}, &player).status, 401);
}

TEST_F(AccountTest, OnlyTheClientKeyOpensTheClientEndpoints)
{
    const Player player = h.SignUpAndIn("gus@example.com");
    // The player's access token is valid in all three requests, so the 403 comes from the key: the
    // server's, an unknown one, and none at all.
    EXPECT_EQ(h.Get("users", &player, h.ServerKey()).status, 403);
    EXPECT_EQ(h.Get("users", &player, "made-up").status, 403);
    EXPECT_EQ(h.Send("GET", "users", {}, {{"x-access-token", player.access.toLatin1()}}).status, 403);
}

TEST_F(AccountTest, BadRegistrationsAreRefusedWithAnEnvelopeAndChangeNothing)
{
    // The key is the right one, so every refusal below is about the body or its type.
    const QByteArray key = "Bearer " + h.ClientKey();
    // The bodies are percent-encoded by hand: %40 stands for @, %00 for a zero byte, and %FF%FE
    // for two bytes that never occur in UTF-8. The 5000-letter e-mail is refused as a value with
    // 400, while the 20000-letter password gets 413, so the bound on the whole body lies between
    // those sizes.
    const QByteArray form = "application/x-www-form-urlencoded";
    const struct
    {
        const char* name;
        QByteArray body;
        QByteArray type;
        int status;
    } cases[] = {
        {"no e-mail", "password=longenough1", form, 400},
        {"not an address", "email=nobody&password=longenough1", form, 400},
        {"short password", "email=a%40b.cd&password=short", form, 400},
        {"huge e-mail", "email=" + QByteArray(5000, 'a') + "%40b.cd&password=longenough1", form, 400},
        {"body over the bound", "email=a%40b.cd&password=" + QByteArray(20000, 'p'), form, 413},
        {"a field twice", "email=a%40b.cd&email=c%40d.ef&password=longenough1", form, 400},
        {"not UTF-8", "email=a%40b.cd&password=long%FF%FEenough", form, 400},
        {"control character", "email=a%40b.cd&password=long%00enough1", form, 400},
        {"unknown referral", "email=a%40b.cd&password=longenough1&referralCode=NOPE", form, 400},
        {"JSON instead of a form", R"({"email":"a@b.cd","password":"longenough1"})", "application/json", 415},
        {"too many fields", QByteArray("a=1&").repeated(40) + "email=a%40b.cd", form, 400},
    };
    for (const auto& c : cases) {
        const Reply reply =
            h.Send("POST", "auth/sign-up", c.body, {{"Authorization", key}, {"Content-Type", c.type}});
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body["status"].toString(), "error") << c.name;
        EXPECT_FALSE(reply.Message().isEmpty()) << c.name;
    }
    // An error reply alone would not show that no row was written before the refusal.
    EXPECT_EQ(AccountCount(), 0);
    // The address is still free after all of that.
    EXPECT_EQ(h.Post("auth/sign-up", {{"email", "a@b.cd"}, {"password", "longenough1"}}).status, 200);
    // Differs from the registered address only in its capitals, and 409 shows that the two count
    // as the same one.
    EXPECT_EQ(h.Post("auth/sign-up", {{"email", "A@B.cd"}, {"password", "longenough1"}}).status, 409);
    EXPECT_EQ(AccountCount(), 1);
}

TEST_F(AccountTest, GoogleSignInMakesOneAccountPerIdentity)
{
    // Replaces the token check, so no request leaves the test. Returning nullopt means the token
    // is refused, and this has to be set before the first sign-in.
    h.app->SetIdTokenCheck([](const QString& token) -> std::optional<GoogleIdentity> {
        if (token == "good-token") {
            return GoogleIdentity{"google-7", "hal@example.com", "Hal"};
        }
        return std::nullopt;
    });
    const Reply refused = h.Post("auth/signin/oauth", {{"OAuthToken", "forged"}});
    EXPECT_EQ(refused.status, 400);
    const Reply first = h.Post("auth/signin/oauth", {{"OAuthToken", "good-token"}});
    ASSERT_EQ(first.status, 200) << first.Message().toStdString();
    const Reply again = h.Post("auth/signin/oauth", {{"OAuthToken", "good-token"}});
    // The same identity leads back to the account made the first time.
    EXPECT_EQ(again.Data()["userUid"], first.Data()["userUid"]);
    // Covers the forged token too: had it made an account, the count would be 2.
    EXPECT_EQ(AccountCount(), 1);
}

TEST_F(AccountTest, DeletingAnAccountEndsItsSessionsAndFreesItsAddress)
{
    const Player player = h.SignUpAndIn("ivy@example.com");
    // Two characters are too few for a name.
    EXPECT_EQ(h.Post("users/change-username", {{"username", "ab"}}, &player).status, 400);
    // Outer spaces are dropped and each inner run becomes one space, so the stored name is not the
    // text that was sent.
    EXPECT_EQ(h.Post("users/change-username", {{"username", "  Ivy   the  Cue "}}, &player)
                  .Data()["username"]
                  .toString(),
              "Ivy the Cue");
    EXPECT_EQ(h.Post("users/delete", {{"reason", "testing"}}, &player).status, 200);
    EXPECT_EQ(h.Get("users", &player).status, 401);
    EXPECT_EQ(h.Post("auth/refresh", {}, &player).status, 401);
    // The password and salt are correct here, so the 400 can come only from the account being
    // gone.
    EXPECT_EQ(
        h.Post("auth/signin/email", {{"email", "ivy@example.com"},
                                     {"password", ServicesHarness::kPassword + h.app->Keys().passwordSalt}})
            .status,
        400);
    const Player again = h.SignUpAndIn("ivy@example.com");
    // A new uid shows that the address got a new account and the deleted one was not revived.
    EXPECT_NE(again.uid, player.uid);
}

TEST(KeyRingTest, KeysAreMadeOnceAndADamagedFileIsNotReplaced)
{
    QTemporaryDir dir;
    const KeyRing first = KeyRing::LoadOrCreate(dir.path());
    // The second load finds the file the first one wrote and must read it instead of making new
    // keys.
    const KeyRing second = KeyRing::LoadOrCreate(dir.path());
    EXPECT_EQ(first.clientBearer, second.clientBearer);
    EXPECT_EQ(first.serverBearer, second.serverBearer);
    // The two bearers must differ, since the client endpoints tell callers apart by them.
    EXPECT_NE(first.clientBearer, first.serverBearer);
    EXPECT_EQ(first.dataKey, second.dataKey);
    QFile file(dir.path() + "/keys.env");
    // Truncate drops the good keys, leaving one line that is too short to be a key.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("CLIENT_BEARER=short\n");
    // Closing flushes the line to disk, so that the next load reads the damaged text.
    file.close();
    EXPECT_THROW(KeyRing::LoadOrCreate(dir.path()), std::runtime_error);
    // The exception does not prove that the file was left alone, so its bytes are read back.
    // Writing new keys over it would lose any old ones that could still be recovered.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "CLIENT_BEARER=short\n");
}

} // namespace
} // namespace Pellucor::Services::Testing
