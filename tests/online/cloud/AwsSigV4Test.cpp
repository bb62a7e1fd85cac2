/*
 * Pins the signer to fixed hashes and headers, then checks the request builder against that signer
 * and the reply reader against a table of replies. The known answers tie the signer to constants,
 * which is what lets the builder test compute its expected Authorization header with the same
 * signer. The reader is given the call as well as the response, because the call's credentials are
 * what must be masked in error text. No App is created here: the functions are called directly
 * with fixed times and credentials.
 */
#include "online/cloud/AwsSigV4.h"
#include "engine/runtime/App.h"
#include "online/cloud/AwsJsonCall.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

// Holds three checkpoints of one signature, in the order they are computed: the canonical request
// contains the body's hash, and the signature in the authorization covers the canonical request's
// hash.
struct KnownAnswer
{
    const char* name;
    AwsSigV4::Call call;
    AwsSigV4::Credentials credentials;
    const char* bodyHash;
    const char* canonicalHash;
    const char* authorization;
};

// Entry A has an empty session token, so x-amz-security-token is absent from its SignedHeaders;
// entry B has a token and lists the name in sorted place, between x-amz-date and x-amz-target. The
// bodies are hashed byte for byte, so even an added space changes all three expected values.
const KnownAnswer kAnswers[] = {
    {"A: long-term key",
     {"gamelift.us-east-1.amazonaws.com", "application/x-amz-json-1.1", "GameLift.DescribeMatchmaking",
      R"({"TicketIds":["ticket-1"]})", "20240102T030405Z", "us-east-1", "gamelift"},
     {"TESTKEYID", "made-up-secret", ""},
     "9be6e75f2233c5a63b45f901be8582f6a10c2305ab2e12642a14c5a9a96af460",
     "92d40a122c7e37955cd3bdcf347f93f9c35e9939440247da3f14783e30a22b3c",
     "AWS4-HMAC-SHA256 Credential=TESTKEYID/20240102/us-east-1/gamelift/aws4_request, "
     "SignedHeaders=content-type;host;x-amz-date;x-amz-target, "
     "Signature=4afc760351cd6a9798c6af986f1d05a126ca94777a9e0191dd883ff051a351fd"},
    {"B: temporary credentials sign the session token",
     {"gamelift.eu-west-1.amazonaws.com", "application/x-amz-json-1.1", "GameLift.StartMatchmaking",
      R"({"ConfigurationName":"test","Players":[{"PlayerId":"p1","PlayerAttributes":{"skill":{"N":12.5}},"LatencyInMs":{"eu-west-1":40}}]})",
      "20240102T030405Z", "eu-west-1", "gamelift"},
     {"TESTKEYID", "made-up-secret", "made/up+session=="},
     "e07f267660799e924e88b486384a3c8d1d82afac64a22e9baef927b2ecb8a975",
     "31e10d5f0a8b62265dfe63a23a7300f07e7340663b8030a32bb0a974210db511",
     "AWS4-HMAC-SHA256 Credential=TESTKEYID/20240102/eu-west-1/gamelift/aws4_request, "
     "SignedHeaders=content-type;host;x-amz-date;x-amz-security-token;x-amz-target, "
     "Signature=043b20b40ebceb0e77049143b99797535af05ca30da147f8d94f1dfc029b3363"},
};

TEST(AwsSigV4, MatchesTheKnownAnswersWordForWord)
{
    for (const auto& answer : kAnswers) {
        SCOPED_TRACE(answer.name);
        EXPECT_EQ(answer.bodyHash, AwsSigV4::Sha256Hex(answer.call.body));
        // When several checks fail, the first one shows the stage that went wrong: a right body
        // hash with a wrong canonical hash points at the header list or layout, not at the key
        // derivation.
        EXPECT_EQ(answer.canonicalHash,
                  AwsSigV4::Sha256Hex(AwsSigV4::CanonicalRequest(answer.call, answer.credentials)));
        EXPECT_EQ(answer.authorization, AwsSigV4::Authorization(answer.call, answer.credentials));
    }
}

// The argument is in milliseconds: 1704164645000 is 1704164645 s, and each date and time part is
// padded to two digits, as in 01 and 03.
TEST(AwsSigV4, TheDateIsUtcInTheCompactForm)
{
    // 2024-01-02 03:04:05 UTC
    EXPECT_EQ("20240102T030405Z", AwsSigV4::AmzDate(1704164645000));
}

TEST(AwsJsonCall, ABuiltRequestSignsTheHostAsSentAndCarriesTheToken)
{
    AwsJsonRequest call;
    call.url = "http://127.0.0.1:8123/";
    call.target = "GameLift.DescribeMatchmaking";
    call.body = {{"TicketIds", QJsonArray{"ticket-1"}}};
    call.region = "us-east-1";
    call.credentials = AwsSigV4::Credentials{"TESTKEYID", "made-up-secret", "made/up+session=="};
    const HttpRequest request = AwsJsonCall::Build(call, 1704164645000);
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ(call.url, request.url);
    EXPECT_EQ(R"({"TicketIds":["ticket-1"]})", request.body);
    // The name match is case-sensitive, and a missing header comes back as "(none)", so a failed
    // check tells an absent header from an empty one.
    auto header = [&](const std::string& name) {
        for (const auto& h : request.headers)
            if (h.name == name)
                return h.value;
        return std::string("(none)");
    };
    EXPECT_EQ("127.0.0.1:8123", header("Host"));
    EXPECT_EQ("made/up+session==", header("X-Amz-Security-Token"));
    EXPECT_EQ("application/x-amz-json-1.1", header("Content-Type"));

    // Signs the body and host of the built request, port included, because a signature over
    // anything other than what is sent would be refused.
    AwsSigV4::Call same{"127.0.0.1:8123", "application/x-amz-json-1.1", call.target,
                        request.body,     "20240102T030405Z",           "us-east-1",
                        "gamelift"};
    EXPECT_EQ(AwsSigV4::Authorization(same, *call.credentials), header("Authorization"));

    // Without credentials the builder must leave out both the signature and its date; Cognito's
    // calls go out this way.
    call.credentials.reset();
    call.url = "https://cognito-identity.ap-southeast-1.amazonaws.com/";
    const HttpRequest unsigned_ = AwsJsonCall::Build(call, 0);
    for (const auto& h : unsigned_.headers)
        EXPECT_TRUE(h.name != "Authorization" && h.name != "X-Amz-Date") << h.name;
}

TEST(AwsJsonCall, ErrorsAreReadByNameAndNeverQuoteTheSecrets)
{
    struct Case
    {
        const char* name;
        HttpResponse response;
        const char* failure;
    };
    // The expected text is the type after any "#" plus the message, or the type alone when there
    // is no message. Without a readable type it falls back to the HTTP status, and status 0 gives
    // the transport's own error. In the echo case the signature value is hidden too, although it
    // is not one of the credentials.
    const Case cases[] = {
        {"a type with a prefix, GameLift's Message",
         {400, R"({"__type":"com.amazon#NotFoundException","Message":"No ticket"})"},
         "NotFoundException: No ticket"},
        {"Cognito's lowercase message",
         {400, R"({"__type":"NotAuthorizedException","message":"Nope"})"},
         "NotAuthorizedException: Nope"},
        {"the status does not decide", {403, R"({"__type":"ThrottlingException"})"}, "ThrottlingException"},
        {"a body that is not the error form", {502, "<html>bad gateway</html>"}, "HTTP 502"},
        {"no reply", {0, "", {}, "connection refused"}, "connection refused"},
        {"a 200 that is not an object", {200, "[1,2]"}, "the reply is not a JSON object"},
        {"a 200 cut short", {200, R"({"TicketList":[)"}, "the reply is not a JSON object"},
        {"an echo of the header",
         {400,
          R"({"__type":"IncompleteSignatureException","Message":"Authorization=AWS4-HMAC-SHA256 Credential=TESTKEYID/x, Signature=0123abcd token made/up+session== secret made-up-secret"})"},
         "IncompleteSignatureException: Authorization=AWS4-HMAC-SHA256 Credential=***/x, Signature=*** token "
         "*** "
         "secret ***"},
    };
    AwsJsonRequest call;
    call.credentials = AwsSigV4::Credentials{"TESTKEYID", "made-up-secret", "made/up+session=="};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = AwsJsonCall::Read(c.response, call);
        // A failure leaves the body unset, even for a reply with status 200, so callers can test
        // the body alone.
        EXPECT_FALSE(outcome.body);
        EXPECT_EQ(c.failure, outcome.failure);
    }
    const auto ok = AwsJsonCall::Read({200, R"({"TicketList":[]})"}, call);
    ASSERT_TRUE(ok.body);
    EXPECT_TRUE(ok.body->contains("TicketList"));
}

} // namespace
} // namespace Pellucor
