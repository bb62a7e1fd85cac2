// Every endpoint's request, the guest rules, and the replies that change the session.
#include "online/support/BackendFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Pellucor {
namespace {

using Testing::BackendFixture;
using Call = std::function<void(APIManager&)>;

// One row for each sender: the call to make and the request it must produce, compared in full.
struct RequestCase
{
    const char* name;
    // Gets the session of a fresh, signed-in fixture and makes one call on it.
    Call call;
    const char* method;
    std::string path; ///< after the base URL, query included
    // The form as sent, already encoded; empty for requests that carry no body.
    std::string body;
};

TEST(Endpoints, EachSenderFormsItsRequestWithEveryValueEncoded)
{
    // Values a player or the backend controls go into paths; none may add a segment or a parameter.
    const std::string evil = "7/../x?y=1&z#";
    // The slash becomes %2F, the question mark %3F, the equals sign %3D, the ampersand %26 and the
    // hash %23. Dots are left alone: without a raw slash around them, ".." is no step up in the
    // path.
    const std::string enc = "7%2F..%2Fx%3Fy%3D1%26z%23";
    // Some arguments do not reach the wire, and the rows pin that down: the avatar's second
    // argument, the mail page's filter, the deposit listener's network and the deposit history's
    // page. The payout goes the other way, sending a network and a ticker that the caller did not
    // pass. Rows that use the hostile value capture it by reference.
    const RequestCase cases[] = {
        {"username", [](APIManager& s) { s.UpdateUsername("Ana & Bo"); }, "POST", "users/change-username",
         "username=Ana%20%26%20Bo"},
        {"avatar list", [](APIManager& s) { s.GetListAvatar(); }, "GET", "avatars/", ""},
        {"avatar change", [&](APIManager& s) { s.SaveChangeAvatar(evil, "3"); }, "POST",
         "avatars/change/" + enc, ""},
        {"avatar purchase", [](APIManager& s) { s.BuyAvatar("12"); }, "POST", "avatars/12", ""},
        {"ranked check", [](APIManager& s) { s.CheckMatchmaking("10"); }, "POST", "pvp/can-start/",
         "type=10"},
        {"match start", [](APIManager& s) { s.StartMatchPvP(); }, "POST", "pvp/start-match/", "type=0"},
        {"latest reward", [](APIManager& s) { s.GetLatestReward(); }, "GET", "pvp/latest-reward/", ""},
        {"room create", [](APIManager& s) { s.CreateRoom("5"); }, "POST", "pvp/create-room/", "type=5"},
        {"room type", [&](APIManager& s) { s.UpdateRoom(evil, "5"); }, "POST", "pvp/change-room-type/" + enc,
         "type=5"},
        {"room leave", [](APIManager& s) { s.OutRoom("AB12"); }, "POST", "pvp/out-room/", "code=AB12"},
        {"room join", [](APIManager& s) { s.JoinRoom("A&B"); }, "POST", "pvp/join-room/", "code=A%26B"},
        {"room ready", [](APIManager& s) { s.ReadyRoom("AB12"); }, "POST", "pvp/ready/",
         "code=AB12&ready=true"},
        {"room kick", [&](APIManager& s) { s.KickPlayerRoom(evil); }, "POST", "pvp/kick/" + enc, ""},
        {"room start", [](APIManager& s) { s.StartRoom("AB12"); }, "POST", "pvp/start-room/AB12", ""},
        {"bot status", [](APIManager& s) { s.GetBotStatus(); }, "GET", "pvp/get-bot-status", ""},
        {"bot profile",
         [](APIManager& s) {
             // This sender takes the type from the session and not from an argument, so the row
             // sets it first. The space is encoded: "1 0" becomes "1%200", which is %20 followed
             // by the 0.
             s.typeFee = "1 0";
             s.GetRandomBot();
         },
         "GET", "pvp/get-bot/1%200", ""},
        {"leaderboard", [](APIManager& s) { s.GetLeaderboard(); }, "GET", "ranks/leaderboard/", ""},
        {"shop", [](APIManager& s) { s.GetListShopBilliards(); }, "GET", "set-billiards/", ""},
        {"owned sets", [](APIManager& s) { s.GetListUserBilliard(); }, "GET", "set-billiards/owned", ""},
        {"set purchase", [](APIManager& s) { s.BuyBilliard("4"); }, "POST", "set-billiards/4", ""},
        {"cue", [&](APIManager& s) { s.UseCue(evil); }, "POST", "set-billiards/change/cue/" + enc, ""},
        {"table", [](APIManager& s) { s.UseTable("2"); }, "POST", "set-billiards/change/table/2", ""},
        {"ball set", [](APIManager& s) { s.UseBall("3"); }, "POST", "set-billiards/change/ball/3", ""},
        {"unread mail", [](APIManager& s) { s.GetUnreadCountMessage(); }, "GET", "mails", ""},
        {"mail page", [](APIManager& s) { s.GetListMessage(2, 10, "reward"); }, "GET",
         "mails/list-messages?page=2&limit=10", ""},
        {"mail open", [&](APIManager& s) { s.OpenMessage(evil); }, "GET", "mails/" + enc, ""},
        {"mail claim", [&](APIManager& s) { s.ClaimInbox(evil); }, "POST", "mails/" + enc + "/claim", ""},
        {"two-factor set-up", [](APIManager& s) { s.GetBindTOTP(); }, "GET", "users/bind/totp", ""},
        {"payout settings", [](APIManager& s) { s.GetNetworkFee(); }, "GET", "cashouts/settings/", ""},
        {"payout", [](APIManager& s) { s.CreatePayoutsBalance("0xAB", "123456"); }, "POST",
         "cashouts/request-withdraw", "walletAddress=0xAB&network=BSC&ticker=USDT&totp=123456"},
        {"payout history", [](APIManager& s) { s.GetPayoutsHistory(1, 10); }, "GET",
         "cashouts/withdraw-history?page=1&limit=10", ""},
        {"deposit listener", [](APIManager& s) { s.ListenerDeposit("BSC"); }, "POST",
         "deposit/start-listener", ""},
        {"deposit check", [&](APIManager& s) { s.DepositUSDTAuto(evil); }, "POST",
         "deposit/" + enc + "/check", ""},
        {"deposit history", [](APIManager& s) { s.GetDepositHistory(3, 10); }, "GET", "deposit/list", ""},
        {"referrals", [](APIManager& s) { s.GetListReferral(1, 10); }, "GET",
         "referrals/referred-user/?page=1&limit=10", ""},
        {"sign-out", [](APIManager& s) { s.SignOut(); }, "POST", "auth/signout", ""},
        {"deletion", [](APIManager& s) { s.DeactivateAccount("too much time"); }, "POST", "users/delete",
         "reason=too%20much%20time"},
        {"user record", [](APIManager& s) { s.GetUserData(); }, "GET", "users", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own fixture, so the request count below belongs to that one call.
        BackendFixture f;
        f.SignedIn();
        c.call(*f.session);
        f.Run(0.1);
        // An ASSERT, since the next line reads the first entry. It also shows that no call sends a
        // second request of its own here.
        ASSERT_EQ(f.http->Requests().size(), 1u);
        const HttpRequest& request = f.http->Requests()[0];
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.url, Testing::kBase + c.path);
        EXPECT_EQ(request.body, c.body);
        // Checked for every row, so a sender that forgot the account's token would be caught here.
        EXPECT_EQ(BackendFixture::HeaderOf(request, "x-access-token"), "access-token-old-0001");
    }
}

// One row for each sender that guests may not use, with what they see in place of the request.
struct GuestCase
{
    const char* name;
    Call call;
    // False for calls the game makes without the player asking: those are dropped in silence, with
    // neither panel nor request.
    bool demoPanel;
    bool testSessionSends; ///< a test session still sends it (the guest id alone is refused)
};

TEST(Endpoints, GuestsSeeTheDemoPanelInsteadOfAccountRequests)
{
    // Three kinds of row: the panel for both ids, the panel for the guest id with a request for
    // the test session, and nothing at all for either.
    const GuestCase cases[] = {
        {"avatar list", [](APIManager& s) { s.GetListAvatar(); }, true, false},
        {"avatar purchase", [](APIManager& s) { s.BuyAvatar("1"); }, true, false},
        {"latest reward", [](APIManager& s) { s.GetLatestReward(); }, true, false},
        {"room create", [](APIManager& s) { s.CreateRoom("5"); }, true, false},
        {"room join", [](APIManager& s) { s.JoinRoom("AB"); }, true, false},
        {"leaderboard", [](APIManager& s) { s.GetLeaderboard(); }, true, false},
        {"mail page", [](APIManager& s) { s.GetListMessage(1, 10, ""); }, true, false},
        {"claim", [](APIManager& s) { s.ClaimInbox("m"); }, true, false},
        {"payout", [](APIManager& s) { s.CreatePayoutsBalance("0x", "1"); }, true, false},
        {"deposit check", [](APIManager& s) { s.DepositUSDTAuto("BSC"); }, true, false},
        {"bot status", [](APIManager& s) { s.GetBotStatus(); }, true, true},
        {"bot profile", [](APIManager& s) { s.GetRandomBot(); }, true, true},
        {"deposit listener", [](APIManager& s) { s.ListenerDeposit("BSC"); }, true, true},
        {"owned sets: nothing at all", [](APIManager& s) { s.GetListUserBilliard(); }, false, false},
        {"unread mail: nothing at all", [](APIManager& s) { s.GetUnreadCountMessage(); }, false, false},
        {"match start: nothing at all", [](APIManager& s) { s.StartMatchPvP(); }, false, false},
        {"banners: nothing at all", [](APIManager& s) { s.GetListBanner(); }, false, false},
    };
    for (const auto& c : cases) {
        // Runs every row under two ids, the guest's own and a test session's, because the rules
        // differ between them in three rows.
        for (const std::string& id : {std::string(APIManager::kGuestId), std::string("6042817")}) {
            SCOPED_TRACE(std::string(c.name) + " as " + id);
            BackendFixture f;
            f.session->gameId = id;
            int demo = 0;
            f.session->news.demoPanelRequested.Connect([&] { ++demo; });
            c.call(*f.session);
            f.Run(0.1);
            // For "bot status" the guest id gives false, so no request and one panel; the test id
            // gives true, so one request and no panel. For "avatar list" it is false under both
            // ids.
            const bool sends = id != APIManager::kGuestId && c.testSessionSends;
            EXPECT_EQ(f.http->Requests().size(), sends ? 1u : 0u);
            // The conditional covers the whole test before it: a panel is due only if the row has
            // one and nothing was sent. Counting also catches a panel asked for twice.
            EXPECT_EQ(demo, c.demoPanel && !sends ? 1 : 0);
        }
    }
}

TEST(Endpoints, AGuestsChoicesStayOnThePhone)
{
    BackendFixture f;
    // The guest id alone decides; there is no sign-in here and no route to answer, as nothing may
    // be sent.
    f.session->gameId = APIManager::kGuestId;
    std::vector<std::pair<double, double>> panels;
    int demo = 0, names = 0;
    f.session->news.pvpPanelRequested.Connect(
        [&](double fee, double prize) { panels.emplace_back(fee, prize); });
    f.session->news.demoPanelRequested.Connect([&] { ++demo; });
    f.session->news.usernameChanged.Connect([&] { ++names; });
    // For a guest the fee asked for is dropped: the panel is requested with fee 0 and prize 0, not
    // with 10 and 20.
    f.session->CheckMatchmaking("10");
    f.session->UpdateUsername("Guesty");
    f.session->SaveChangeAvatar("9", "4");
    f.Run(0.1);
    EXPECT_TRUE(f.http->Requests().empty());
    EXPECT_EQ(panels, (std::vector<std::pair<double, double>>{{0, 0}}));
    // Three calls were made but the demo panel was asked for once, so it must not pop up for each
    // choice a guest makes.
    EXPECT_EQ(demo, 1);
    EXPECT_EQ(f.session->typeFee, "0") << "a guest's fee choice leaves the type unchanged";
    EXPECT_EQ(f.session->username, "Guesty");
    EXPECT_EQ(names, 1);
    // The second argument is the picture that the session keeps; the first, "9", is the avatar's
    // id, which matters only to the backend.
    EXPECT_EQ(f.session->avatarEnv, "4");
}

TEST(Endpoints, TheRankedCheckOpensThePanelOnlyAfterBothRequestsSucceed)
{
    // The first request succeeds in both rounds and only the second one varies, so the panel must
    // wait for both replies.
    for (const int settingsStatus : {200, 400}) {
        SCOPED_TRACE(settingsStatus);
        BackendFixture f;
        f.SignedIn();
        f.Answer("pvp/can-start/", 200, BackendFixture::Ok("true"));
        // The fee of 99 is there to be ignored. In the failing round the same body comes with
        // status 400, and its message "ok" is what the log is searched for below.
        f.Answer("pvp/setting/", settingsStatus, BackendFixture::Ok(R"({"fees":[99]})"));
        std::vector<std::pair<double, double>> panels;
        f.session->news.pvpPanelRequested.Connect(
            [&](double fee, double prize) { panels.emplace_back(fee, prize); });
        f.session->CheckMatchmaking("2.5");
        f.Run(1);
        // Holds in both rounds: the chosen type is kept even when the settings request fails.
        EXPECT_EQ(f.session->typeFee, "2.5");
        if (settingsStatus == 200) {
            // The prize is twice the fee: a type of "2.5" gives a fee of 2.5 and a prize of 5.
            EXPECT_EQ(panels, (std::vector<std::pair<double, double>>{{2.5, 5}}))
                << "fee from the type, not the reply";
            EXPECT_FLOAT_EQ(f.session->totalEarnings, 5);
        } else {
            EXPECT_TRUE(panels.empty());
            EXPECT_TRUE(f.app->Log().Contains("Error: ok"));
        }
    }
}

TEST(Endpoints, TheLatestRewardUpdatesRankStatsAndShowsOnlyAGain)
{
    // One row for each reply: what the backend says, and whether a new tier and a popup must
    // follow.
    struct Case
    {
        const char* name;
        const char* tier;
        double earning;
        bool tierChanged;
        bool popup;
    };
    // The balance starts at 10. The first row's 15.5 is a gain of 5.5 and shows the popup; the
    // second row's 10 is no gain and shows none. "Rookie" is the tier the session already has, so
    // only "QX" counts as a change.
    const Case cases[] = {
        {"gain and a new tier", "QX", 15.5, true, true},
        {"same tier, no gain", "Rookie", 10, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackendFixture f;
        f.SignedIn();
        f.session->balanceCoin = 10;
        // to_string writes 15.5 as 15.500000, which is still a valid JSON number. The rank has
        // three different point values, so a mix-up between them would show.
        f.Answer(
            "pvp/latest-reward/", 200,
            BackendFixture::Ok(
                std::string(R"({"currentBalanceEarning":)") + std::to_string(c.earning) +
                R"(,"rank":{"name":")" + c.tier +
                R"(","currentPoint":120,"maxPoint":300,"point":20},"stats":{"pvpWin":4,"pvpPlayed":9}})"));
        std::vector<std::pair<float, bool>> rewards;
        f.session->news.gameOverRewardArrived.Connect([&](float p, bool t) { rewards.emplace_back(p, t); });
        f.session->GetLatestReward();
        f.Run(0.5);
        // Carries the points won, 20, and not the current total of 120. It arrives once in both
        // rows: the game-over screen is told even when there is no gain to pop up.
        EXPECT_EQ(rewards, (std::vector<std::pair<float, bool>>{{20.0f, c.tierChanged}}));
        EXPECT_EQ(f.session->rankedTier, c.tier);
        EXPECT_EQ(f.session->currentExp, 120);
        EXPECT_EQ(f.session->maxExp, 300);
        EXPECT_EQ(f.session->pvpWins, 4);
        EXPECT_EQ(f.session->pvpPlayed, 9);
        EXPECT_DOUBLE_EQ(f.session->balanceCoin, c.earning);
        EXPECT_EQ(f.session->successClaimPanel.Shown(), c.popup);
        // The text is checked only when the popup is up, since it is not set for a reply without a
        // gain.
        if (c.popup)
            EXPECT_EQ(f.session->claimText[0].TextUtf8(), "+5.5");
    }
}

TEST(Endpoints, AClaimShowsTheEarningGainOnceAndAPayoutEmptiesTheBalance)
{
    BackendFixture f;
    f.SignedIn();
    f.session->balanceCoin = 1000;
    // The reward lists the new balance twice and adds an entry with no balance. The values are
    // totals, not amounts to add: 1234.5 against 1000 is a gain of 234.5, and the second entry
    // then adds nothing.
    const std::string claim = BackendFixture::Ok(
        R"({"reward":[{"type":"balance","currentBalanceEarning":1234.5},{"type":"balance","currentBalanceEarning":1234.5},{"type":"avatar"}]})");
    f.Answer("mails/m1/claim", 200, claim);
    int claimed = 0;
    std::vector<double> gains;
    f.session->news.inboxClaimed.Connect([&] { ++claimed; });
    f.session->news.earningBalanceGained.Connect([&](double g) { gains.push_back(g); });
    f.session->ClaimInbox("m1");
    f.Run(0.5);
    // Claimed again with the same reply. The balance is already 1234.5, so no gain is reported,
    // yet the claim itself still counts.
    f.session->ClaimInbox("m1");
    f.Run(0.5);
    EXPECT_EQ(gains, std::vector<double>{234.5}) << "the same new balance twice is one gain";
    EXPECT_EQ(claimed, 2);
    // Still the text of the first claim: the second one found no gain and left it alone.
    EXPECT_EQ(f.session->claimText[0].TextUtf8(), "+234.5");

    f.Answer("cashouts/request-withdraw", 200, BackendFixture::Ok("{}"));
    int paid = 0;
    f.session->news.payoutSucceeded.Connect([&] { ++paid; });
    // The payout takes the whole balance, so success sets it to 0 without the reply having to say
    // so; the reply's data is empty.
    f.session->CreatePayoutsBalance("0xWALLET", "000111");
    f.Run(0.5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(f.session->balanceCoin, 0);
}

TEST(Endpoints, ThePayoutSettingsTakeTheFeeOnlyForBscButTheTaxAlways)
{
    for (const std::string& network : {"BSC", "TRON"}) {
        SCOPED_TRACE(network);
        BackendFixture f;
        f.SignedIn();
        f.session->network = network;
        // A starting value that the reply does not contain, so a fee left untouched can be told
        // from one that was read.
        f.session->networkFee = 7;
        f.session->balanceCoin = 200;
        // Settings are found by their place in the list: the second is the fee, as text, and the
        // third is the tax in percent. The first is no number, so reading the wrong place would
        // show.
        f.Answer("cashouts/settings/", 200,
                 BackendFixture::Ok(R"([{"value":"x"},{"value":"1.5"},{"value":10}])"));
        f.session->GetNetworkFee();
        f.Run(0.5);
        // The fee belongs to BSC alone. With TRON chosen the 7 set above must survive.
        EXPECT_FLOAT_EQ(f.session->networkFee, network == "BSC" ? 1.5f : 7.0f);
        // 10 percent of the balance of 200 is 20, whichever network is chosen. The small tolerance
        // allows for rounding in the percentage.
        EXPECT_NEAR(f.session->taxPayout, 20.0, 1e-5);
    }
}

TEST(Endpoints, PurchasesAndDepositsTakeTheBalanceFromTheReply)
{
    BackendFixture f;
    f.SignedIn();
    // The purchase takes it from 50 to 35 and the deposit from 35 to 135. Both figures come from
    // the replies; the client does no price arithmetic of its own.
    f.session->balanceUSDT = 50;
    f.Answer("avatars/3", 200, BackendFixture::Ok(R"({"currentBalanceShop":35,"avatar":{"env":"3"}})"));
    f.Answer("deposit/BSC/check", 200, BackendFixture::Ok(R"({"currentBalanceShop":135})"));
    std::vector<double> shopGains;
    int bought = 0, deposits = 0;
    // Adds the result of the comparison, so the count rises only if the avatar in the news is the
    // one that was bought.
    f.session->news.avatarBought.Connect(
        [&](const JsonNode& d) { bought += d["avatar"]["env"].Text() == "3"; });
    f.session->news.shopBalanceGained.Connect([&](double g) { shopGains.push_back(g); });
    f.session->news.depositSucceeded.Connect([&] { ++deposits; });
    f.session->BuyAvatar("3");
    f.Run(0.5);
    EXPECT_EQ(f.session->balanceUSDT, 35);
    f.session->DepositUSDTAuto("BSC");
    f.Run(0.5);
    EXPECT_EQ(f.session->balanceUSDT, 135);
    EXPECT_EQ(bought, 1);
    // Only the deposit is listed, with 135 - 35 = 100. The purchase lowered the balance, which is
    // no gain.
    EXPECT_EQ(shopGains, std::vector<double>{100});
    EXPECT_EQ(deposits, 1);
}

TEST(Endpoints, RoomsBotsAndListsReachTheirScreens)
{
    BackendFixture f;
    f.SignedIn();
    // The reply's type, 3, differs from the 9 asked for below, so the checks can tell which one
    // each value was taken from.
    f.Answer("pvp/create-room/", 200, BackendFixture::Ok(R"({"code":"QW12","type":"3"})"));
    f.Answer("pvp/start-room/QW12", 200,
             BackendFixture::Ok(R"({"player1":{"userUid":"u1"},"player2":{"userUid":"u2"}})"));
    // The data is a bare piece of text here, not an object; "on" must come out as true.
    f.Answer("pvp/get-bot-status", 200, BackendFixture::Ok(R"("on")"));
    f.Answer("pvp/get-bot/5", 200, BackendFixture::Ok(R"({"username":"Bot Ray","gameId":"b1"})"));
    // Written out by hand because the page numbers sit in "meta", beside the data and not inside
    // it.
    f.Answer("mails/list-messages?page=1&limit=10", 200,
             R"({"status":"success","message":"","data":[{"uid":"m"}],"meta":{"page":1,"totalPage":3}})");
    std::string code;
    double prize = 0;
    std::pair<std::string, std::string> started;
    bool botsOn = false;
    PagedRows page;
    f.session->news.roomCreated.Connect([&](const std::string& c, double p) { code = c, prize = p; });
    f.session->news.roomStarted.Connect([&](const std::string& a, const std::string& b) {
        started = {a, b};
    });
    f.session->news.botStatusArrived.Connect([&](bool on) { botsOn = on; });
    f.session->news.messagePageArrived.Connect([&](const PagedRows& p) { page = p; });
    // Four requests go out together, before any frame runs, and each reply must find its own
    // screen.
    f.session->CreateRoom("9");
    f.session->StartRoom("QW12");
    f.session->GetBotStatus();
    f.session->GetListMessage(1, 10, "any");
    f.Run(0.5);
    // Sent after the others have been answered. It goes by the session's type, which the room's
    // creation set to 9, so the route for type 5 must stay unused.
    f.session->GetRandomBot();
    f.Run(0.5);
    EXPECT_EQ(code, "QW12");
    EXPECT_EQ(prize, 6) << "twice the room's type as the reply gives it";
    EXPECT_FLOAT_EQ(f.session->totalEarnings, 6);
    // The type stays as it was asked for, 9, while the prize and the earnings follow the reply's
    // 3.
    EXPECT_EQ(f.session->typeFee, "9");
    EXPECT_EQ(started, (std::pair<std::string, std::string>{"u1", "u2"}));
    EXPECT_TRUE(botsOn);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.totalPage, 3);
    EXPECT_EQ(page.rows.At(0)["uid"].Text(), "m");
    EXPECT_TRUE(f.RequestsTo("pvp/get-bot/5").empty()) << "the bot profile goes by the type, now 9";
    EXPECT_EQ(f.RequestsTo("pvp/get-bot/9").size(), 1u);
}

TEST(Endpoints, TheTopReferralCodesGoWithoutUserTokensAndFillFivePlaces)
{
    BackendFixture f;
    f.SignedIn();
    // Three codes for five places, the last of them a number. It must come out as the text "3",
    // and the two places left over must be empty.
    f.Answer("referrals/top-referral", 200, BackendFixture::Ok(R"(["A1","B2",3])"));
    std::array<std::string, 5> codes;
    f.session->news.topReferralCodesArrived.Connect([&](const std::array<std::string, 5>& c) { codes = c; });
    f.session->GetTopRefCode();
    f.Run(0.5);
    EXPECT_EQ(codes, (std::array<std::string, 5>{"A1", "B2", "3", "", ""}));
    const HttpRequest request = f.RequestsTo("referrals/top-referral").at(0);
    // The account is signed in and has tokens to send, so their absence is this endpoint's own
    // rule. The device header still goes along.
    EXPECT_EQ(BackendFixture::HeaderOf(request, "x-access-token"), "<absent>");
    EXPECT_EQ(BackendFixture::HeaderOf(request, "x-refresh-token"), "<absent>");
    EXPECT_EQ(BackendFixture::HeaderOf(request, "x-device-type"), "game");
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
}

TEST(Endpoints, TheTwoFactorSecretNeverReachesTheLog)
{
    BackendFixture f;
    f.SignedIn();
    f.Answer("users/bind/totp", 200,
             BackendFixture::Ok(R"({"key":"JBSWY3DPEHPK3PXP","image":"data:image/png;base64,QUJD"})"));
    TotpSetup setup;
    f.session->news.totpSetupArrived.Connect([&](const TotpSetup& s) { setup = s; });
    f.session->GetBindTOTP();
    f.Run(0.5);
    // Shows that the key did reach the screen. Without this the log check below would pass for a
    // reply that never arrived.
    EXPECT_EQ(setup.key, "JBSWY3DPEHPK3PXP");
    EXPECT_EQ(setup.image, "data:image/png;base64,QUJD");
    EXPECT_EQ(f.LogText().find("JBSWY3DPEHPK3PXP"), std::string::npos);
}

/// Replies a client must survive: each leaves the session as it was and the overlay down.
TEST(Endpoints, BrokenRepliesNeverCrashAndChangeNothing)
{
    // Each body breaks at a different depth: no JSON, JSON cut off, data of the wrong kind, fields
    // of the wrong kind inside good data, no envelope at all, and no body. All come with status
    // 200, so only the parsing can stop them.
    const char* bodies[] = {
        "not json at all",
        R"({"status":"success","data":{"currentBalanceEarning":)", // cut short
        R"({"status":"success","data":[1,2,3]})",
        R"({"status":"success","data":"text"})",
        R"({"status":"success","data":{"rank":"QX","stats":[],"currentBalanceEarning":{"a":1},"reward":{"x":1}}})",
        R"([])",
        "",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        BackendFixture f;
        f.SignedIn();
        // Neither balance is zero, so a broken figure read as 0 would show.
        f.session->balanceCoin = 42;
        f.session->balanceUSDT = 17;
        // The same body answers every path the calls below use, and the user record as well,
        // should one of them ask for it.
        for (const std::string& path :
             {"pvp/latest-reward/", "mails/m/claim", "avatars/1", "deposit/BSC/check", "cashouts/settings/",
              "pvp/create-room/", "users"})
            f.Answer(path, 200, body);
        // All six are under way at once, so one handler stumbling over its reply must not keep the
        // others from finishing or the overlay from coming down.
        f.session->GetLatestReward();
        f.session->ClaimInbox("m");
        f.session->BuyAvatar("1");
        f.session->DepositUSDTAuto("BSC");
        f.session->GetNetworkFee();
        f.session->CreateRoom("2");
        f.Run(1);
        EXPECT_EQ(f.session->balanceCoin, 42) << "a missing or broken balance is no news";
        EXPECT_EQ(f.session->balanceUSDT, 17);
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
    }
}

// Each endpoint's reply has a handler of its own name; a refused reply changes no session field,
// reaches no screen and leaves no overlay, whichever handler takes it.
TEST(Endpoints, EveryNamedReplyHandlerLeavesTheSessionAloneOnARefusal)
{
    using Play = void (PlayEndpoints::*)(const ApiResult&);
    using Account = void (AccountEndpoints::*)(const ApiResult&);
    // Member pointers cannot be turned into names, so each row carries its handler's name for the
    // failure output. A new handler is covered only once it has a row here.
    const std::pair<const char*, Play> play[] = {
        {"CallbackUpdateUsername", &PlayEndpoints::CallbackUpdateUsername},
        {"CallbackListAAvatar", &PlayEndpoints::CallbackListAAvatar},
        {"CallbackChangeAvater", &PlayEndpoints::CallbackChangeAvater},
        {"CallbackBuyAvatar", &PlayEndpoints::CallbackBuyAvatar},
        {"CallbackCheckMatchmaking", &PlayEndpoints::CallbackCheckMatchmaking},
        {"CallbackPvPSetting", &PlayEndpoints::CallbackPvPSetting},
        {"CallbackStartMatchmaking", &PlayEndpoints::CallbackStartMatchmaking},
        {"CallbackLatestReward", &PlayEndpoints::CallbackLatestReward},
        {"CallbackCreateRoom", &PlayEndpoints::CallbackCreateRoom},
        {"CallbackUpdateRoom", &PlayEndpoints::CallbackUpdateRoom},
        {"CallbackOutRoom", &PlayEndpoints::CallbackOutRoom},
        {"CallbackJoinRoom", &PlayEndpoints::CallbackJoinRoom},
        {"CallbackReadyRoom", &PlayEndpoints::CallbackReadyRoom},
        {"CallbackKickoom", &PlayEndpoints::CallbackKickoom},
        {"CallbackStartRoom", &PlayEndpoints::CallbackStartRoom},
        {"CallbackGetBotStatus", &PlayEndpoints::CallbackGetBotStatus},
        {"CallbackGetRandomBot", &PlayEndpoints::CallbackGetRandomBot},
        {"CallbackLeaderboard", &PlayEndpoints::CallbackLeaderboard},
        {"CallbackListShopHeroes", &PlayEndpoints::CallbackListShopHeroes},
        {"CallbackListUserBilliard", &PlayEndpoints::CallbackListUserBilliard},
        {"CallbackBuyBilliard", &PlayEndpoints::CallbackBuyBilliard},
        {"CallbackUseCue", &PlayEndpoints::CallbackUseCue},
        {"CallbackUseTable", &PlayEndpoints::CallbackUseTable},
        {"CallbackUseBall", &PlayEndpoints::CallbackUseBall},
    };
    // A table of its own, because a pointer to a member of AccountEndpoints is another type than
    // one of PlayEndpoints.
    const std::pair<const char*, Account> account[] = {
        {"CallbackUnreadCountMessage", &AccountEndpoints::CallbackUnreadCountMessage},
        {"CallbackGetListMessage", &AccountEndpoints::CallbackGetListMessage},
        {"CallbackOpenMessage", &AccountEndpoints::CallbackOpenMessage},
        {"CallbackClaimInbox", &AccountEndpoints::CallbackClaimInbox},
        {"CallbackBindTOTP", &AccountEndpoints::CallbackBindTOTP},
        {"CallbackNetworkFee", &AccountEndpoints::CallbackNetworkFee},
        {"CallbackPayoutsBalance", &AccountEndpoints::CallbackPayoutsBalance},
        {"CallbackPayoutsHistory", &AccountEndpoints::CallbackPayoutsHistory},
        {"CallbackListenerDeposit", &AccountEndpoints::CallbackListenerDeposit},
        {"CallbackDepositAutoCheck", &AccountEndpoints::CallbackDepositAutoCheck},
        {"CallbackDepositHistory", &AccountEndpoints::CallbackDepositHistory},
        {"CallbackListReferral", &AccountEndpoints::CallbackListReferral},
        {"CallbackListBanner", &AccountEndpoints::CallbackListBanner},
    };
    // Built by hand and given straight to the handlers, so they are tested without a request being
    // sent. One refused result serves them all.
    HttpResponse refusal;
    refusal.status = 400;
    refusal.body = BackendFixture::Refused("Not allowed");
    const ApiResult refused = ApiResult::From({"GET", "any", {}}, refusal);
    // Runs one handler on a fresh session and compares it with the values set beforehand. Both
    // tables share it by passing a function that takes only the session.
    const auto check = [&](const char* name, const std::function<void(APIManager&)>& handle) {
        SCOPED_TRACE(name);
        BackendFixture f;
        f.SignedIn();
        APIManager& s = *f.session;
        // Each field gets a value unlike its default, so a handler that resets or overwrites one
        // is noticed.
        s.balanceCoin = 42;
        s.balanceUSDT = 17;
        s.username = "Ana";
        s.cueEnv = "2";
        s.totalEarnings = 8;
        // One count for eight signals: it must stay 0, so it does not matter which of them fired.
        // News outside these eight is not watched here.
        int news = 0;
        s.news.usernameChanged.Connect([&] { ++news; });
        s.news.shopBalanceChanged.Connect([&] { ++news; });
        s.news.earningBalanceChanged.Connect([&] { ++news; });
        s.news.pvpPanelRequested.Connect([&](double, double) { ++news; });
        s.news.leaderboardArrived.Connect([&](const JsonNode&) { ++news; });
        s.news.roomStatusArrived.Connect([&](const JsonNode&) { ++news; });
        s.news.botStatusArrived.Connect([&](bool) { ++news; });
        s.news.messagePageArrived.Connect([&](const PagedRows&) { ++news; });
        // Shown by hand, as no request was sent that would have put it up. Taking it down is the
        // handler's duty on a refusal too.
        s.LoadingPanel.Show();
        handle(s);
        f.Run(0.2);
        EXPECT_EQ(s.balanceCoin, 42);
        EXPECT_EQ(s.balanceUSDT, 17);
        EXPECT_EQ(s.username, "Ana");
        EXPECT_EQ(s.cueEnv, "2");
        EXPECT_EQ(s.totalEarnings, 8);
        EXPECT_FALSE(s.isBotPvp);
        EXPECT_EQ(news, 0);
        EXPECT_FALSE(s.LoadingPanel.Shown());
        // The refusal's message must still reach the log, so a handler that drops the result
        // without a word fails here.
        EXPECT_NE(f.LogText().find("Error: Not allowed"), std::string::npos);
        // Some handlers send a follow-up after a success, as the ranked check does with its
        // settings request; none may do so here.
        EXPECT_TRUE(f.http->Requests().empty()) << "a refusal asks for nothing further";
    };
    // The pointer is copied under a name of its own, so the lambda holds a plain variable and not
    // the loop's structured binding.
    for (const auto& [name, handler] : play)
        check(name, [&, handler = handler](APIManager& s) {
            // Lives only for this call and is gone before the frames run. The brackets in the next
            // line are needed because a call binds tighter than the member-pointer operator.
            PlayEndpoints endpoints(s);
            (endpoints.*handler)(refused);
        });
    for (const auto& [name, handler] : account)
        check(name, [&, handler = handler](APIManager& s) {
            // Works on the same session as the checks, so whatever a handler changes through it is
            // seen there.
            AccountEndpoints endpoints(s);
            (endpoints.*handler)(refused);
        });
}

} // namespace
} // namespace Pellucor
