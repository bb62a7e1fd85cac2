/*
 * Checks how temporary credentials are fetched, kept, renewed and dropped, seen from outside
 * through a GameLiftClient. StopMatchmaking serves as the probe: it needs credentials before it
 * can be sent, and the fake cloud's counts then show how many Cognito calls it caused. Each test
 * keeps one client throughout, since the stored identity and credentials are the state being
 * tested.
 */
#include "online/cloud/CognitoCredentials.h"
#include "online/cloud/CloudFixture.h"
#include "online/cloud/GameLiftClient.h"

namespace Pellucor {
namespace {

using Testing::CloudTest;

TEST_F(CloudTest, CredentialsAreKeptUntilNearTheirExpiryThenRenewedForTheSameIdentity)
{
    GameLiftClient client(*app, "ap-southeast-1");
    // Runs one call to its end, so the counts read after it are settled.
    auto call = [&] {
        auto task = client.StopMatchmaking("t");
        EXPECT_TRUE(RunUntil([&] { return task->Done(); }));
        EXPECT_TRUE(task->Succeeded()) << task->Error();
    };
    call();
    // Credentials last 3600 s from the start. This leaves the clock about 10 s short of the
    // renewal margin, and the 20 s added below take it about 10 s into the margin, while the
    // credentials themselves are still valid.
    AdvanceDeviceClock(3600 - CognitoCredentials::kRenewMarginSeconds - 10);
    call();
    EXPECT_EQ(1, cloud.Count("AWSCognitoIdentityService.GetCredentialsForIdentity"));
    AdvanceDeviceClock(20);
    call();
    EXPECT_EQ(2, cloud.Count("AWSCognitoIdentityService.GetCredentialsForIdentity"))
        << "renewed before expiry";
    EXPECT_EQ(1, cloud.Count("AWSCognitoIdentityService.GetId")) << "the identity is reused";
    const auto renewal = cloud.Of("AWSCognitoIdentityService.GetCredentialsForIdentity").at(1);
    EXPECT_EQ("ap-southeast-1:identity-1", renewal.body.value("IdentityId").toString());
    EXPECT_EQ("ap-southeast-1:pool-guid",
              cloud.Of("AWSCognitoIdentityService.GetId").at(0).body.value("IdentityPoolId").toString());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& c : cloud.calls)
        if (c.target.rfind("AWSCognito", 0) == 0)
            EXPECT_TRUE(c.signedRegion.empty()) << "Cognito's calls are unsigned";
}

TEST_F(CloudTest, CallsWaitingTogetherShareOneFetchAndARefusedTokenIsFetchedAgain)
{
    GameLiftClient client(*app, "ap-southeast-1");
    // Both calls start before any frame runs, so the second finds no stored credentials and has to
    // join the fetch the first one needs.
    auto first = client.StopMatchmaking("a");
    auto second = client.StopMatchmaking("b");
    ASSERT_TRUE(RunUntil([&] { return first->Done() && second->Done(); }));
    EXPECT_TRUE(first->Succeeded() && second->Succeeded());
    EXPECT_EQ(1, cloud.Count("AWSCognitoIdentityService.GetCredentialsForIdentity"));

    bool refuseOnce = true;
    cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        // The target is compared first, so the flag is spent only by a StopMatchmaking call and
        // not by a Cognito call that comes earlier.
        if (call.target == "GameLift.StopMatchmaking" && std::exchange(refuseOnce, false))
            return MemoryHttp::Reply(400, R"({"__type":"ExpiredTokenException","Message":"expired"})");
        return std::nullopt;
    };
    // The refused call itself fails and is not repeated; it is the next call that fetches anew.
    // The device clock has not been moved, so the second fetch comes from the refusal and not from
    // expiry.
    auto refused = client.StopMatchmaking("c");
    ASSERT_TRUE(RunUntil([&] { return refused->Done(); }));
    EXPECT_EQ("ExpiredTokenException: expired", refused->Error());
    auto again = client.StopMatchmaking("d");
    ASSERT_TRUE(RunUntil([&] { return again->Done(); }));
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(2, cloud.Count("AWSCognitoIdentityService.GetCredentialsForIdentity"));
}

TEST_F(CloudTest, BadCredentialRepliesFailTheCallAndNoSecretReachesTheLog)
{
    // In turn: no SecretKey, Credentials as text, an AccessKeyId that is a number, and no JSON at
    // all. All arrive with status 200, so only the content can give them away.
    const char* replies[] = {
        R"({"IdentityId":"x","Credentials":{"AccessKeyId":"AK","SessionToken":"tok-tok-tok"}})",
        R"({"IdentityId":"x","Credentials":"AK"})",
        R"({"IdentityId":"x","Credentials":{"AccessKeyId":7,"SecretKey":"sss-sss-sss","SessionToken":"t"}})",
        "not json",
    };
    GameLiftClient client(*app, "ap-southeast-1");
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
            if (call.target == "AWSCognitoIdentityService.GetCredentialsForIdentity")
                return MemoryHttp::Reply(200, reply);
            return std::nullopt;
        };
        auto task = client.StopMatchmaking("t");
        ASSERT_TRUE(RunUntil([&] { return task->Done(); }));
        EXPECT_FALSE(task->Succeeded());
        // Nothing may be sent with half-read credentials; the count stays 0 over all four replies.
        EXPECT_EQ(0, cloud.Count("GameLift.StopMatchmaking"));
    }
    // Clearing the hook brings back the normal replies, and the same client must then recover
    // without being rebuilt.
    cloud.answer = nullptr;
    auto good = client.StopMatchmaking("t");
    ASSERT_TRUE(RunUntil([&] { return good->Done(); }));
    EXPECT_TRUE(good->Succeeded());
    // The search includes the values from the malformed replies, since a parse error is a likely
    // place to quote them.
    for (const auto& line : app->Log().Captured())
        for (const char* secret :
             {Testing::FakeCloud::kSecret, Testing::FakeCloud::kToken, "sss-sss-sss", "tok-tok-tok"})
            EXPECT_EQ(std::string::npos, line.text.find(secret)) << line.text;
}

TEST_F(CloudTest, AnUnknownIdentityIsForgottenAndAskedForAgain)
{
    GameLiftClient client(*app, "ap-southeast-1");
    bool unknownOnce = true;
    // Refuses the first credentials fetch only. The client must then drop the identity it holds:
    // keeping it would ask again for one the service does not know.
    cloud.answer = [&](const Testing::CloudCall& call) -> std::optional<MemoryHttp::Outcome> {
        if (call.target == "AWSCognitoIdentityService.GetCredentialsForIdentity" &&
            std::exchange(unknownOnce, false))
            return MemoryHttp::Reply(400,
                                     R"({"__type":"ResourceNotFoundException","message":"no identity"})");
        return std::nullopt;
    };
    auto failed = client.StopMatchmaking("t");
    ASSERT_TRUE(RunUntil([&] { return failed->Done(); }));
    EXPECT_FALSE(failed->Succeeded());
    auto retried = client.StopMatchmaking("t");
    ASSERT_TRUE(RunUntil([&] { return retried->Done(); }));
    EXPECT_TRUE(retried->Succeeded());
    // Two here, against one in the expiry test: an ordinary renewal keeps the identity, while this
    // refusal discards it.
    EXPECT_EQ(2, cloud.Count("AWSCognitoIdentityService.GetId"));
}

} // namespace
} // namespace Pellucor
