// Guest identities and their temporary credentials, and what a GameLift call signed with them
// must carry to be served.
#include "CloudFixture.h"

#include <QFileInfo>

using namespace Pellucor::Services;
using namespace Pellucor::Services::Testing;

namespace {

class CognitoPoolTest : public CloudFixture
{};

// Gives an empty string for a reply that carries no error type or is not a JSON object, so a call
// that unexpectedly succeeds fails the comparison.
QString ErrorType(const HttpReply& reply)
{
    return reply.Json()["__type"].toString();
}

} // namespace

TEST_F(CognitoPoolTest, AGuestGetsAnIdOfThePoolAndCredentialsForAnHour)
{
    const QString pool = Setting("IDENTITY_POOL_ID");
    EXPECT_TRUE(pool.startsWith("ap-southeast-1:"));
    const HttpReply id = Cognito("GetId", {{"IdentityPoolId", pool}});
    ASSERT_EQ(id.status, 200) << id.body.toStdString();
    EXPECT_EQ(id.Header("Content-Type"), "application/x-amz-json-1.1");
    const QString identity = id.Json()["IdentityId"].toString();
    EXPECT_TRUE(identity.startsWith("ap-southeast-1:"));

    const HttpReply credentials = Cognito("GetCredentialsForIdentity", {{"IdentityId", identity}});
    ASSERT_EQ(credentials.status, 200) << credentials.body.toStdString();
    const QJsonObject c = credentials.Json()["Credentials"].toObject();
    EXPECT_EQ(credentials.Json()["IdentityId"].toString(), identity);
    EXPECT_TRUE(c["AccessKeyId"].toString().startsWith("ASIA"));
    EXPECT_FALSE(c["SecretKey"].toString().isEmpty());
    EXPECT_FALSE(c["SessionToken"].toString().isEmpty());
    // The expiry is a number of seconds since the epoch, counted from the fixture's clock and not
    // from real time: a clock at 05:06:07 gives 06:06:07.
    EXPECT_EQ(c["Expiration"].toDouble(), static_cast<double>(now.toSecsSinceEpoch() + 3600));

    // Two guests are two identities.
    EXPECT_NE(Cognito("GetId", {{"IdentityPoolId", pool}}).Json()["IdentityId"].toString(), identity);
}

TEST_F(CognitoPoolTest, BadCallsGetCognitosErrorsByName)
{
    const QString pool = Setting("IDENTITY_POOL_ID");
    struct Case
    {
        const char* name;
        QString operation;
        QJsonObject body;
        const char* type;
    };
    // A well-formed id that is unknown and an id that is missing or of the wrong type must give
    // different errors. The name of each case appears in the failure message, since all of them
    // share one loop.
    const std::vector<Case> cases{
        {"another pool",
         "GetId",
         {{"IdentityPoolId", "ap-southeast-1:00000000-0000-4000-8000-000000000000"}},
         "ResourceNotFoundException"},
        {"no pool", "GetId", {}, "InvalidParameterException"},
        {"a pool id that is a number", "GetId", {{"IdentityPoolId", 12}}, "InvalidParameterException"},
        {"logins in a guest pool",
         "GetId",
         {{"IdentityPoolId", pool}, {"Logins", QJsonObject{{"x", "y"}}}},
         "NotAuthorizedException"},
        {"an identity never made",
         "GetCredentialsForIdentity",
         {{"IdentityId", "ap-southeast-1:00000000-0000-4000-8000-000000000000"}},
         "ResourceNotFoundException"},
        {"no identity", "GetCredentialsForIdentity", {}, "InvalidParameterException"},
        {"an operation not served",
         "ListIdentities",
         {{"IdentityPoolId", pool}},
         "UnknownOperationException"},
    };
    for (const Case& c : cases) {
        const HttpReply reply = Cognito(c.operation, c.body);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(ErrorType(reply), c.type) << c.name;
        // Cognito spells the message in lower case.
        EXPECT_TRUE(reply.Json().contains("message")) << c.name;
    }

    // These are the correct headers of a GetId call, so in the loop below only the body can be at
    // fault: cut short, an array instead of an object, or empty.
    const QList<QPair<QByteArray, QByteArray>> framing{{"Content-Type", "application/x-amz-json-1.1"},
                                                       {"X-Amz-Target", "AWSCognitoIdentityService.GetId"}};
    for (const QByteArray& body : {QByteArray("{\"IdentityPoolId\":"), QByteArray("[1,2]"), QByteArray()})
        EXPECT_EQ(ErrorType(Send("POST", "/", framing, body)), "SerializationException")
            << body.toStdString();
    // These 102400 bytes are not valid JSON either, so the 413 shows that size is judged before
    // the content is parsed.
    EXPECT_EQ(Send("POST", "/", framing, QByteArray(100 * 1024, '{')).status, 413);
    // The next two calls each spoil one header: first the content type is wrong while the target
    // stays, then the target is left out and no operation is named.
    EXPECT_EQ(ErrorType(Send("POST", "/", {{"Content-Type", "application/json"}, framing[1]}, "{}")),
              "SerializationException");
    EXPECT_EQ(ErrorType(Send("POST", "/", {framing[0]}, "{}")), "UnknownOperationException");
}

TEST_F(CognitoPoolTest, TheKeysAreOwnerOnlyAndIdentitiesAndCredentialsOutliveARestart)
{
    const QFileInfo keys(data.filePath("cloud-secrets.json"));
    ASSERT_TRUE(keys.exists());
    // Masks out the group and other bits for reading and writing and expects none of them set. The
    // owner's own bits are not checked.
    EXPECT_EQ(keys.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    const QString pool = Setting("IDENTITY_POOL_ID");
    const QString clientSecret = Setting("GOOGLE_CLIENT_SECRET");
    const Guest guest = NewGuest();
    // Starts again on the same folder with the clock unmoved, so the guest's credentials are still
    // within their hour.
    Start();
    EXPECT_EQ(Setting("IDENTITY_POOL_ID"), pool);
    EXPECT_EQ(Setting("GOOGLE_CLIENT_SECRET"), clientSecret);
    EXPECT_EQ(Cognito("GetCredentialsForIdentity", {{"IdentityId", guest.identityId}}).status, 200);
    // Signed with credentials issued before the restart, so it passes only if the services can
    // still verify them.
    const HttpReply call = GameLift(guest, "DescribeMatchmaking", {{"TicketIds", QJsonArray{"none"}}});
    EXPECT_EQ(call.status, 200) << call.body.toStdString();
    // An unknown ticket is left out of the list and does not make the call fail.
    EXPECT_EQ(call.Json()["TicketList"].toArray().size(), 0);
}

TEST_F(CognitoPoolTest, ASignedCallIsRefusedForAnExpiredForgedOrMissingKey)
{
    const QJsonObject describe{{"TicketIds", QJsonArray{"none"}}};
    const Guest guest = NewGuest();
    // Shows that the untouched guest is accepted, so each refusal below comes from the one thing
    // changed.
    ASSERT_EQ(GameLift(guest, "DescribeMatchmaking", describe).status, 200);

    Guest forged = guest;
    // Picks a character that differs from the present one whatever that is, so the token is sure
    // to change. The call is then signed over the altered token, which leaves the token itself as
    // the reason for refusal.
    forged.sessionToken[5] = forged.sessionToken[5] == 'A' ? 'B' : 'A';
    EXPECT_EQ(ErrorType(GameLift(forged, "DescribeMatchmaking", describe)), "UnrecognizedClientException");
    Guest otherKeyId = guest;
    // The token is genuine but was issued with a different key id, so the pair does not match.
    otherKeyId.accessKeyId = "ASIAOTHERKEYID00000";
    EXPECT_EQ(ErrorType(GameLift(otherKeyId, "DescribeMatchmaking", describe)),
              "UnrecognizedClientException");
    Guest wrongSecret = guest;
    // Key id and token are both genuine here; only the signature comes out wrong, which has an
    // error type of its own.
    wrongSecret.secret = "not-the-secret";
    EXPECT_EQ(ErrorType(GameLift(wrongSecret, "DescribeMatchmaking", describe)), "InvalidSignatureException");
    EXPECT_EQ(ErrorType(Send("POST", "/",
                             {{"Content-Type", "application/x-amz-json-1.1"},
                              {"X-Amz-Target", "GameLift.DescribeMatchmaking"}},
                             "{}")),
              "MissingAuthenticationTokenException");

    // Lands exactly on the expiry second, so credentials must already be refused at that moment
    // and not one second later. The call is signed with the moved clock, so its own date is
    // current and only the credentials are old.
    now = now.addSecs(3600);
    const HttpReply expired = GameLift(guest, "DescribeMatchmaking", describe);
    EXPECT_EQ(expired.status, 403);
    EXPECT_EQ(ErrorType(expired), "ExpiredTokenException");
    // A renewal is the same call again.
    EXPECT_EQ(GameLift(NewGuest(), "DescribeMatchmaking", describe).status, 200);
}
