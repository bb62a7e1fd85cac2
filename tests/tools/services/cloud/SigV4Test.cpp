// The signature checker against two requests signed by AWS's own Python SDK, and against the
// ways a request can be altered after signing.
#include "cloud/SigV4.h"
#include "cloud/Crypto.h"

#include <gtest/gtest.h>

using namespace Pellucor::Services;

namespace {

// One signed request with the values expected at each stage: the hash of the body, the hash of the
// canonical request and the complete authorization header. Without a token the security token
// header is not sent at all.
struct KnownAnswer
{
    const char* host;
    const char* target;
    std::optional<QByteArray> token;
    const char* body;
    const char* bodyHash;
    const char* canonicalHash;
    const char* authorization;
};

// The plain case, with no session token and so four signed headers.
const KnownAnswer kA{"gamelift.us-east-1.amazonaws.com",
                     "GameLift.DescribeMatchmaking",
                     std::nullopt,
                     R"({"TicketIds":["ticket-1"]})",
                     "9be6e75f2233c5a63b45f901be8582f6a10c2305ab2e12642a14c5a9a96af460",
                     "92d40a122c7e37955cd3bdcf347f93f9c35e9939440247da3f14783e30a22b3c",
                     "AWS4-HMAC-SHA256 Credential=TESTKEYID/20240102/us-east-1/gamelift/aws4_request, "
                     "SignedHeaders=content-type;host;x-amz-date;x-amz-target, "
                     "Signature=4afc760351cd6a9798c6af986f1d05a126ca94777a9e0191dd883ff051a351fd"};

// The case with a session token, which adds a fifth signed header. The adjacent literals form one
// body; changing a single character of it, even a space, would break both hashes and the
// signature.
const KnownAnswer kB{
    "gamelift.eu-west-1.amazonaws.com",
    "GameLift.StartMatchmaking",
    QByteArray("made/up+session=="),
    R"({"ConfigurationName":"test","Players":[{"PlayerId":"p1","PlayerAttributes":{"skill":{"N":12.5}},)"
    R"("LatencyInMs":{"eu-west-1":40}}]})",
    "e07f267660799e924e88b486384a3c8d1d82afac64a22e9baef927b2ecb8a975",
    "31e10d5f0a8b62265dfe63a23a7300f07e7340663b8030a32bb0a974210db511",
    "AWS4-HMAC-SHA256 Credential=TESTKEYID/20240102/eu-west-1/gamelift/aws4_request, "
    "SignedHeaders=content-type;host;x-amz-date;x-amz-security-token;x-amz-target, "
    "Signature=043b20b40ebceb0e77049143b99797535af05ca30da147f8d94f1dfc029b3363"};

// The same instant as the X-Amz-Date header in RequestOf. The Z makes it UTC, so the result does
// not depend on the machine's time zone.
const QDateTime kSignedAt = QDateTime::fromString("2024-01-02T03:04:05Z", Qt::ISODate);

// Header names are sent in mixed case and in another order than they are signed, so the checker
// has to match names regardless of case and put them in order itself.
SignedRequest RequestOf(const KnownAnswer& answer)
{
    SignedRequest request;
    request.headers = {{"Host", answer.host},
                       {"X-Amz-Target", answer.target},
                       {"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Date", "20240102T030405Z"},
                       {"Authorization", answer.authorization}};
    if (answer.token)
        request.headers.append({"X-Amz-Security-Token", *answer.token});
    request.body = answer.body;
    return request;
}

/// The made-up key of both answers; with a session token only when it is the one B was sent with.
std::variant<SigningKey, AwsError> Lookup(const QByteArray& keyId, const std::optional<QByteArray>& token)
{
    // A missing token passes, because the first answer has none; a token that is present must be
    // the right one. The error type returned here is what the checker is expected to hand on.
    if (keyId != "TESTKEYID" || (token && *token != "made/up+session=="))
        return AwsError{"UnrecognizedClientException", "unknown key", 403};
    return SigningKey{"made-up-secret", "tester"};
}

// Gives the error type of a refused request and an empty string for one that verifies, so a single
// comparison covers both outcomes.
QString Refusal(const SignedRequest& request, const QDateTime& now = kSignedAt)
{
    const auto result = SigV4::Check(request, now, "gamelift", Lookup);
    if (const auto* error = std::get_if<AwsError>(&result))
        return error->type;
    return {};
}

void Replace(SignedRequest& request, const QByteArray& name, const QByteArray& value)
{
    // The reference is needed to change the request itself. Names are compared exactly, so they
    // must be spelled as in RequestOf; a name that is not there changes nothing.
    for (auto& header : request.headers) {
        if (header.first == name)
            header.second = value;
    }
}

} // namespace

// Checks the stages in the order in which they build on each other, so the first failure shows
// where the calculation departs: body hash, canonical request or signature.
TEST(SigV4, TheKnownAnswersHashAndVerify)
{
    // Iterating over pointers keeps the identity of each answer, which the region check at the end
    // compares with &kA.
    for (const KnownAnswer* answer : {&kA, &kB}) {
        const SignedRequest request = RequestOf(*answer);
        EXPECT_EQ(Crypto::Sha256Hex(request.body), answer->bodyHash);
        // These are the names from each answer's SignedHeaders, in the same sorted order; another
        // order would give another canonical request.
        const QList<QByteArray> names =
            answer->token ? QList<QByteArray>{"content-type", "host", "x-amz-date", "x-amz-security-token",
                                              "x-amz-target"}
                          : QList<QByteArray>{"content-type", "host", "x-amz-date", "x-amz-target"};
        const auto canonical = SigV4::CanonicalRequest(request, names);
        ASSERT_TRUE(canonical);
        EXPECT_EQ(Crypto::Sha256Hex(*canonical), answer->canonicalHash);

        const auto result = SigV4::Check(request, kSignedAt, "gamelift", Lookup);
        ASSERT_TRUE(std::holds_alternative<SigV4::Verified>(result))
            << answer->target << " " << Refusal(request).toStdString();
        EXPECT_EQ(std::get<SigV4::Verified>(result).owner, "tester");
        EXPECT_EQ(std::get<SigV4::Verified>(result).region, answer == &kA ? "us-east-1" : "eu-west-1");
    }
}

TEST(SigV4, AnAlteredRequestIsRefusedByName)
{
    struct Case
    {
        const char* name;
        std::function<void(SignedRequest&)> alter;
        const char* type;
    };
    // The cases also fix which check speaks first: a changed token is refused by the key lookup,
    // before the signature could be found wrong.
    const std::vector<Case> cases{
        {"a body changed after signing", [](SignedRequest& r) { r.body.replace("p1", "p2"); },
         "InvalidSignatureException"},
        {"another target under the same signature",
         [](SignedRequest& r) { Replace(r, "X-Amz-Target", "GameLift.StopMatchmaking"); },
         "InvalidSignatureException"},
        {"another host", [](SignedRequest& r) { Replace(r, "Host", "gamelift.eu-west-1.amazonaws.com:443"); },
         "InvalidSignatureException"},
        {"a session token changed",
         [](SignedRequest& r) { Replace(r, "X-Amz-Security-Token", "made/up+session=x"); },
         "UnrecognizedClientException"},
        {"a signature with one digit changed",
         [](SignedRequest& r) {
             // Turns the last digit of the signature from 3 to 4, leaving its length and form
             // valid, so only the comparison can refuse it.
             Replace(r, "Authorization", QByteArray(kB.authorization).replace("b3363", "b3364"));
         },
         "InvalidSignatureException"},
        {"a token sent but not signed",
         [](SignedRequest& r) {
             // The header is still sent and just its name leaves the signed list. That is reported
             // as incomplete, not as a wrong signature, since an unsigned token could be swapped
             // unnoticed.
             Replace(r, "Authorization", QByteArray(kB.authorization).replace("x-amz-security-token;", ""));
         },
         "IncompleteSignature"},
        {"no authorization",
         [](SignedRequest& r) { r.headers.removeIf([](auto& h) { return h.first == "Authorization"; }); },
         "MissingAuthenticationTokenException"},
        {"a garbled authorization",
         [](SignedRequest& r) { Replace(r, "Authorization", "AWS4-HMAC-SHA256 nonsense"); },
         "IncompleteSignature"},
        {"another service's scope",
         [](SignedRequest& r) {
             Replace(r, "Authorization", QByteArray(kB.authorization).replace("/gamelift/", "/s3/"));
         },
         "InvalidSignatureException"},
        {"a scope of another day",
         [](SignedRequest& r) {
             // Changes the day in the credential scope alone; the X-Amz-Date header keeps its own,
             // so the two disagree.
             Replace(r, "Authorization", QByteArray(kB.authorization).replace("20240102", "20240103"));
         },
         "InvalidSignatureException"},
        {"no date",
         [](SignedRequest& r) { r.headers.removeIf([](auto& h) { return h.first == "X-Amz-Date"; }); },
         "IncompleteSignature"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, as the alteration changes the request in place. The
        // second answer is used because it has the token and the player "p1" that some cases
        // alter, and the test above shows that it verifies unaltered.
        SignedRequest request = RequestOf(kB);
        c.alter(request);
        EXPECT_EQ(Refusal(request), c.type) << c.name;
    }
}

TEST(SigV4, ASignatureIsGoodForFifteenMinutesEitherWay)
{
    const SignedRequest request = RequestOf(kA);
    // The limit itself still counts as good: 900 seconds either way is accepted, and 901 is
    // refused. Only the checker's clock moves while the request stays the same, so the age is the
    // one thing that can change the result.
    EXPECT_EQ(Refusal(request, kSignedAt.addSecs(15 * 60)), "");
    EXPECT_EQ(Refusal(request, kSignedAt.addSecs(-15 * 60)), "");
    EXPECT_EQ(Refusal(request, kSignedAt.addSecs(15 * 60 + 1)), "RequestExpired");
    EXPECT_EQ(Refusal(request, kSignedAt.addSecs(-15 * 60 - 1)), "RequestExpired");
}
