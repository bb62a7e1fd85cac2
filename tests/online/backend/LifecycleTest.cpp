// The account's life in the session: sign-in data, the user record, sign-out, deletion, the Google
// binding, the push channel's reconnect, the pushed deposit and the reminder.
#include "engine/runtime/SceneObject.h"
#include "online/backend/PushChannel.h"
#include "online/support/BackendFixture.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

using Testing::BackendFixture;

/// The push channel as the session sees it: it writes down what it was asked.
class FakeChannel : public Component, public PushChannel
{
public:
    // Each call is kept as one flat string, the verb first and the arguments after it with one
    // space between, so one vector comparison checks the order, the arguments and the number of
    // calls together.
    std::vector<std::string> calls;
    void ConnectServer(const std::string& url, const std::string& user, const std::string& access,
                       const std::string& refresh) override
    {
        calls.push_back("connect " + url + " " + user + " " + access + " " + refresh);
    }
    void DestroyObj() override { calls.push_back("destroy"); }

protected:
    // The fake registers under the interface type, so code that looks up a PushChannel gets this
    // object. Each test therefore adds it before the session is asked to do anything.
    void Awake() override { GetApp().Singletons().Set<PushChannel>(this, Life()); }
};

// The record mixes JSON types: the shop balance is the text "12.5", the earning balance the number
// 3, and the avatar env a number that the session keeps as text. It holds no tokens and no email.
constexpr const char* kRecord =
    R"({"gameId":"G-1","userUid":"uid-1","username":"Ana","currentBalanceShop":"12.5",
 "currentBalanceEarning":3,"walletAddress":"0xW","avatar":{"env":4},"refCode":"REF1","bindGoogle":true,
 "rank":{"name":"QX3","currentPoint":40,"maxPoint":100},"stats":{"pvpWin":2,"pvpPlayed":5},"pvpPlaying":true,
 "usedBilliardTool":{"cueEnv":"2","tableEnv":"3","ballEnv":"5"}})";

TEST(Lifecycle, SignInDataLeadsThroughTheUserRecordToTheChannelAndTheLobby)
{
    BackendFixture f;
    auto& channel = f.app->Scenes().Persistent().AddObject("Push").AddComponent<FakeChannel>();
    f.Answer("users", 200, BackendFixture::Ok(kRecord));
    // The email and both tokens appear only here and not in kRecord, so the checks on them below
    // prove that the later user record does not wipe what the sign-in gave.
    f.session->SetUserData(JsonNode::Parse(R"({"gameId":"G-1","userUid":"uid-1","username":"Ana",
        "accessToken":"access-from-signin-1","refreshToken":"refresh-from-signin-1","email":"a@b.test"})"));
    // Checked before the first Run, so the flag has to be up when SetUserData returns and cannot
    // depend on the reply to the users request.
    EXPECT_TRUE(f.session->loadIn);
    f.Run(2);
    const APIManager& s = *f.session;
    EXPECT_EQ(s.Email, "a@b.test");
    // The refresh token is the one stored; the two tokens have different texts so that a mix-up
    // would show.
    EXPECT_EQ(f.prefs->Secrets().GetString("auth-token"), "refresh-from-signin-1");
    EXPECT_FALSE(f.prefs->Settings().HasKey("auth-token")) << "the token is a secret, never a plain setting";
    EXPECT_EQ(s.gameId, "G-1");
    EXPECT_EQ(s.uid, "uid-1");
    EXPECT_EQ(s.balanceUSDT, 12.5);
    EXPECT_EQ(s.balanceCoin, 3);
    EXPECT_EQ(s.walletSolAddress, "0xW");
    EXPECT_EQ(s.avatarEnv, "4") << "a number read as text gives its decimal text";
    EXPECT_EQ(s.referralCode, "REF1");
    EXPECT_TRUE(s.isGoogle);
    EXPECT_EQ(s.rankedTier, "QX3");
    EXPECT_EQ(s.currentExp, 40);
    EXPECT_EQ(s.maxExp, 100);
    EXPECT_EQ(s.pvpWins, 2);
    EXPECT_EQ(s.pvpPlayed, 5);
    EXPECT_TRUE(s.isPlayingPvp);
    // The three tools have different values, 2, 3 and 5, so joining them in this order also
    // catches two swapped fields.
    EXPECT_EQ(s.cueEnv + s.tableEnv + s.ballEnv, "235");
    // Equality of the whole vector means exactly one connect and no destroy. The space after
    // "userId=" is the fake's separator and not part of the address.
    EXPECT_EQ(channel.calls,
              std::vector<std::string>{
                  "connect wss://push.test/ws?userId= uid-1 access-from-signin-1 refresh-from-signin-1"});
    EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"LobbyMenu"});
    EXPECT_FALSE(s.LoadingPanel.Shown());
}

// Two ways to get no usable record: a refusal with 403, and a 200 reply marked success whose data
// has no gameId. The second shows that a good status alone does not open the lobby.
TEST(Lifecycle, AFailedUserRecordLeavesThePlayerAtTheSignIn)
{
    for (const char* body :
         {R"({"status":"failed","message":"Banned"})", R"({"status":"success","data":{}})"}) {
        SCOPED_TRACE(body);
        BackendFixture f;
        auto& channel = f.app->Scenes().Persistent().AddObject("Push").AddComponent<FakeChannel>();
        f.Answer("users", std::string(body).find("Banned") != std::string::npos ? 403 : 200, body);
        f.session->SetUserDataAutoLogin(JsonNode::Parse(R"({"accessToken":"access-auto-1"})"));
        f.Run(2);
        EXPECT_TRUE(f.scenesLoaded.empty()) << "no lobby without a game id";
        EXPECT_TRUE(channel.calls.empty());
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
    }
}

// Each block builds its own fixture, because a sign-out that succeeds takes the session away and
// leaves changed prefs behind.
TEST(Lifecycle, SignOutAndDeletionForgetTheAccountAndRestartAtTheSignIn)
{
    {
        BackendFixture f;
        f.SignedIn();
        // Set to 1 first, so that the 0 read later proves a reset and not just a key that was
        // never written.
        f.prefs->SetInt("isGoogle", 1);
        auto& channel = f.app->Scenes().Persistent().AddObject("Push").AddComponent<FakeChannel>();
        f.Answer("auth/signout", 200, BackendFixture::Ok("{}", "Bye"));
        f.session->SignOut();
        f.Run(1);
        EXPECT_EQ(f.prefs->GetString("auth-token"), APIManager::kGuestId);
        EXPECT_EQ(f.prefs->GetInt("isGoogle"), 0);
        EXPECT_EQ(channel.calls, std::vector<std::string>{"destroy"});
        // The session is no longer registered at this point, so the checks here go through the
        // prefs, the channel and the app instead of f.session.
        EXPECT_EQ(APIManager::instance(*f.app), nullptr);
        EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"AuthMenu"});
    }
    {
        BackendFixture f;
        f.SignedIn();
        f.Answer("auth/signout", 500, BackendFixture::Refused("Try later"));
        f.session->SignOut();
        f.Run(1);
        EXPECT_EQ(f.prefs->GetString("auth-token"), "refresh-token-0001")
            << "a failed sign-out changes nothing";
        EXPECT_EQ(APIManager::instance(*f.app), f.session);
    }
    {
        BackendFixture f;
        f.SignedIn();
        f.Answer("users/delete", 200, BackendFixture::Ok("{}", "Account deleted"));
        f.session->DeactivateAccount("bye");
        // At 0.5 s the message is up and the session still there; the further 1.2 s bring the
        // total to 1.7 s, past the time the message stays.
        f.Run(0.5);
        EXPECT_EQ(f.session->information.TextUtf8(), "Account deleted");
        EXPECT_EQ(APIManager::instance(*f.app), f.session) << "the message stays 1.2 s";
        f.Run(1.2);
        EXPECT_EQ(APIManager::instance(*f.app), nullptr);
        EXPECT_EQ(f.prefs->GetString("auth-token"), APIManager::kGuestId);
    }
    {
        BackendFixture f;
        f.session->SetTestUserData();
        // Copied before SignOut, since the session object may not be there to read when the
        // comparison is made.
        const std::string id = f.session->gameId;
        f.session->SignOut();
        f.Run(1);
        EXPECT_TRUE(f.http->Requests().empty());
        EXPECT_EQ(f.prefs->GetString("auth-token"), id) << "a test sign-out keeps the test id";
    }
}

TEST(Lifecycle, TheBindingRefreshesOnceOnA401AndMarksTheAccountOnSuccess)
{
    BackendFixture f;
    f.SignedIn();
    // The count sits behind a shared pointer because a lambda's call operator is const and the
    // handler may be copied; every copy then counts on the same number. Call 0 gets the 401, later
    // calls the 200.
    auto calls = std::make_shared<int>(0);
    f.Answer("users/bind/google", [calls](const HttpRequest&) {
        return (*calls)++ == 0 ? MemoryHttp::Reply(401, "{}")
                               : MemoryHttp::Reply(200, BackendFixture::Ok("{}", "Bound"));
    });
    f.Answer("auth/refresh", 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
    std::vector<bool> marks;
    f.session->news.googleBindingChanged.Connect([&](bool bound) { marks.push_back(bound); });
    f.session->ReqBindGoogle("firebase-id-token-123");
    f.Run(2);
    const auto binds = f.RequestsTo("users/bind/google");
    // Stops the test here if a bind is missing, as binds[0] and binds[1] are read next.
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_EQ(binds[0].body, "OAuthToken=firebase-id-token-123");
    EXPECT_EQ(BackendFixture::HeaderOf(binds[1], "x-access-token"), "access-token-new-0002");
    EXPECT_TRUE(f.session->isGoogle);
    EXPECT_EQ(f.prefs->GetInt("isGoogle"), 1);
    // Two bind requests went out but the signal fired once: the 401 on the first is not reported
    // as a result.
    EXPECT_EQ(marks, std::vector<bool>{true});
    EXPECT_EQ(f.session->information.TextUtf8(), "Bound");
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
}

TEST(Lifecycle, AGuestCannotBindAndAReconnectWaitsForTheRefresh)
{
    {
        BackendFixture f;
        f.session->gameId = APIManager::kGuestId;
        int demo = 0;
        f.session->news.demoPanelRequested.Connect([&] { ++demo; });
        f.session->ReqBindGoogle("t");
        f.Run(0.5);
        EXPECT_EQ(demo, 1);
        EXPECT_TRUE(f.http->Requests().empty());
    }
    // Both rounds answer with the same body, new token included, so only the status differs: with
    // 503 the channel must stay untouched although a token could be read from the reply.
    for (const int status : {200, 503}) {
        SCOPED_TRACE(status);
        BackendFixture f;
        f.SignedIn();
        auto& channel = f.app->Scenes().Persistent().AddObject("Push").AddComponent<FakeChannel>();
        f.Answer("auth/refresh", status, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
        f.session->ReconectServer();
        f.Run(1);
        EXPECT_EQ(channel.calls.size(), status == 200 ? 1u : 0u);
        if (status == 200)
            EXPECT_NE(channel.calls[0].find("access-token-new-0002"), std::string::npos);
    }
}

// Starting from 10, the first push sets 25 and reports a gain of 15. The second sets 30 but passes
// false, so no gain is reported. The third has no readable number and leaves both the balance and
// the gains as they were.
TEST(Lifecycle, APushedDepositUpdatesTheShopBalanceAndAnimatesOnlyADeposit)
{
    BackendFixture f;
    f.SignedIn();
    f.session->balanceUSDT = 10;
    std::vector<double> gains;
    f.session->news.shopBalanceGained.Connect([&](double g) { gains.push_back(g); });
    f.session->RefreshBalance(JsonNode::Parse(R"({"type":"deposit","data":{"currentBalanceShop":25}})"),
                              true);
    f.session->RefreshBalance(JsonNode::Parse(R"({"type":"deposit","data":{"currentBalanceShop":30}})"),
                              false);
    f.session->RefreshBalance(JsonNode::Parse(R"({"type":"deposit","data":{"currentBalanceShop":"oops"}})"),
                              true);
    EXPECT_EQ(f.session->balanceUSDT, 30);
    EXPECT_EQ(gains, std::vector<double>{15});
}

TEST(Lifecycle, AReminderReportedScheduledIsSentAgainAfterACancelAll)
{
    BackendFixture f;
    f.device->postedStatus = NotificationStatus::Scheduled;
    f.session->SchudleNotification("Come back", "Your table waits", "", "reminder", 3600, "reminder");
    ASSERT_EQ(f.device->channels.size(), 1u);
    EXPECT_EQ(f.device->channels[0].id, "ChID_reminder");
    EXPECT_EQ(f.device->channels[0].description, "Default Description");
    // The device goes on reporting Scheduled, so two sends also show that the resend happens once
    // and does not loop. The cancel between them leaves a single posted reminder.
    EXPECT_EQ(f.device->Count("SendNotification"), 2);
    EXPECT_EQ(f.device->Count("CancelAllNotifications"), 1);
    ASSERT_EQ(f.device->posted.size(), 1u);
    EXPECT_EQ(f.device->posted[0].notification.largeIcon, "reminder");
}

TEST(Lifecycle, ShortNumberTexts)
{
    // Below a thousand there is no suffix, but the space before it stays. 1500 is shown as 1.5 K,
    // and 2000000 as 2 M without a decimal part.
    EXPECT_EQ(APIManager::ConvertStr(12), "12 ");
    EXPECT_EQ(APIManager::ConvertStr(899), "899 ");
    EXPECT_EQ(APIManager::ConvertStr(1500), "1.5 K");
    EXPECT_EQ(APIManager::ConvertStr(2000000), "2 M");
    EXPECT_EQ(APIManager::MyEscapeURL("a b+c/d"), "a%20b%2Bc%2Fd");
}

} // namespace
} // namespace Pellucor
