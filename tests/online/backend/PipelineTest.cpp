// The REST pipeline: statuses to panels, popups, refresh and retry; headers; late and bad replies.
#include "engine/runtime/SceneObject.h"
#include "online/support/BackendFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Pellucor {
namespace {

using Testing::BackendFixture;

// This one text is the route key, the path sent and the filter that counts requests, so the three
// cannot drift apart.
constexpr const char* kBoard = "ranks/leaderboard/";
constexpr const char* kRefresh = "auth/refresh";

/// A route that answers the first request with `first` and every later one with a success.
BackendFixture::Route FirstThenOk(MemoryHttp::Outcome first)
{
    // The counter sits behind a shared_ptr so that copies of the returned lambda count together;
    // an int captured by value would start again at 0 in each copy.
    auto calls = std::make_shared<int>(0);
    // The post-increment compares the old value: the first call sees 0 and returns `first`, the
    // second sees 1 and gets the success. That success is a one-row list whatever the route.
    return [calls, first](const HttpRequest&) {
        return (*calls)++ == 0 ? first : MemoryHttp::Reply(200, BackendFixture::Ok(R"([{"rank":1}])"));
    };
}

// One row of the table: how the first leaderboard request is answered, and what the player and the
// backend must then see.
struct StatusCase
{
    const char* name;
    // Only the first leaderboard request gets this; a retry after a refresh is answered with a
    // success.
    MemoryHttp::Outcome first;
    UiPanel APIManager::*panel; ///< the panel that must show; null for none
    // No value means InfoPanel must stay hidden; a value means it is shown with exactly this text.
    std::optional<std::string> popup;
    // Requests to the refresh route. Each one is followed by one retry, so this also fixes the
    // number of leaderboard requests.
    int refreshes;
    int boardsShown; ///< leaderboards that reached the screen
};

TEST(Pipeline, EachStatusShowsItsPanelAndPopupAndRefreshesOnlyWhereItShould)
{
    // The 401 row and the second 440 row share this body. For 440 the message decides: "Another
    // device logged in." shows the collision panel, while this text leads to a refresh.
    const std::string other = BackendFixture::Refused("Token expired");
    // Rows that share a status differ in the body. A 502 with a readable message shows panel and
    // popup, but a 502 with an HTML page shows the panel alone, since there is no message to show.
    // A 404 with "{}" gets a fallback text holding the status number. An empty list still counts
    // as a leaderboard that arrived.
    const StatusCase cases[] = {
        {"no reply", MemoryHttp::Failure(), &APIManager::NetworkErrorPanel, std::nullopt, 0, 0},
        {"401 refreshes and retries", MemoryHttp::Reply(401, other), nullptr, std::nullopt, 1, 1},
        {"440 elsewhere", MemoryHttp::Reply(440, BackendFixture::Refused("Another device logged in.")),
         &APIManager::AccountCollidePanel, "Another device logged in.", 0, 0},
        {"440 otherwise refreshes", MemoryHttp::Reply(440, other), nullptr, std::nullopt, 1, 1},
        {"426", MemoryHttp::Reply(426, BackendFixture::Refused("Update the game")),
         &APIManager::ForceUpdatePanel, "Update the game", 0, 0},
        {"502", MemoryHttp::Reply(502, BackendFixture::Refused("Bad gateway")),
         &APIManager::ServerProblemPanel, "Bad gateway", 0, 0},
        {"503", MemoryHttp::Reply(503, BackendFixture::Refused("Back soon")), &APIManager::MaintenancePanel,
         "Back soon", 0, 0},
        {"another failure", MemoryHttp::Reply(404, BackendFixture::Refused("No such page")), nullptr,
         "No such page", 0, 0},
        {"a failure without a message", MemoryHttp::Reply(404, "{}"), nullptr,
         "Something went wrong (error 404). Please try again.", 0, 0},
        {"a page that is not the backend's", MemoryHttp::Reply(500, "<html>oops"),
         &APIManager::ServerProblemPanel, std::nullopt, 0, 0},
        {"a 502 page", MemoryHttp::Reply(502, "<html>Bad gateway</html>"), &APIManager::ServerProblemPanel,
         std::nullopt, 0, 0},
        {"success", MemoryHttp::Reply(200, BackendFixture::Ok("[]")), nullptr, std::nullopt, 0, 1},
    };
    // All five panels are listed so that a wrong panel showing beside the right one also fails.
    UiPanel APIManager::*const panels[] = {&APIManager::NetworkErrorPanel, &APIManager::AccountCollidePanel,
                                           &APIManager::ForceUpdatePanel, &APIManager::ServerProblemPanel,
                                           &APIManager::MaintenancePanel};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackendFixture f;
        f.SignedIn();
        f.Answer(kBoard, FirstThenOk(c.first));
        f.Answer(kRefresh, 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
        // Counts arrivals at the signal the screens listen to, not replies, so a refused reply
        // must leave it unchanged.
        int shown = 0;
        f.session->news.leaderboardArrived.Connect([&](const JsonNode&) { ++shown; });
        f.session->GetLeaderboard();
        EXPECT_TRUE(f.session->LoadingPanel.Shown()) << "the overlay is up while the request runs";
        // The refusal, the refresh and the retry all have to fit into this one run.
        f.Run(1);
        // When the row names no panel, c.panel is null and equals none of the entries, so every
        // panel is required to be hidden.
        for (auto panel : panels)
            EXPECT_EQ((f.session->*panel).Shown(), panel == c.panel);
        EXPECT_EQ(f.session->InfoPanel.Shown(), c.popup.has_value());
        // The text is compared only when a popup is expected, because dereferencing an empty
        // optional is undefined.
        if (c.popup)
            EXPECT_EQ(f.session->information.TextUtf8(), *c.popup);
        EXPECT_EQ(static_cast<int>(f.RequestsTo(kRefresh).size()), c.refreshes);
        // The original request plus one retry for each refresh: 1 + 1 = 2 for the 401 row, 1 + 0 =
        // 1 for the 426 row.
        EXPECT_EQ(static_cast<int>(f.RequestsTo(kBoard).size()), 1 + c.refreshes);
        EXPECT_EQ(shown, c.boardsShown);
        EXPECT_FALSE(f.session->LoadingPanel.Shown()) << "no outcome leaves the overlay up";
    }
}

// Uses Send directly instead of GetLeaderboard, so that the callback's own calls and their order
// can be recorded.
TEST(Pipeline, AfterARefreshTheRetryRunsWithTheNewTokenAndItsCallbackRunsFirst)
{
    BackendFixture f;
    f.SignedIn();
    f.Answer(kBoard, FirstThenOk(MemoryHttp::Reply(401, BackendFixture::Refused("Token expired"))));
    f.Answer(kRefresh, 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
    std::vector<int> statuses;
    f.session->Send({"GET", kBoard, {}}, [&](const ApiResult& r) { statuses.push_back(r.Status()); });
    f.Run(1);
    // One Send calls its callback twice here: first with the retry's 200, then with the 401 that
    // set off the refresh. A callback that assumes a single call, or takes the last status as the
    // outcome, would go wrong.
    EXPECT_EQ(statuses, (std::vector<int>{200, 401}));
    // The requests are in the order they were sent: index 0 is the refused one, index 1 the retry.
    const auto boards = f.RequestsTo(kBoard);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(BackendFixture::HeaderOf(boards[0], "x-access-token"), "access-token-old-0001");
    EXPECT_EQ(BackendFixture::HeaderOf(boards[1], "x-access-token"), "access-token-new-0002");
    EXPECT_EQ(f.session->AccesToken, "access-token-new-0002");
    EXPECT_EQ(f.session->RefreshToken, "refresh-token-0001") << "a refresh replaces only the access token";
    // After a completed refresh the success flag stays set, while the other flag is cleared again.
    EXPECT_TRUE(f.session->isRefreshTokenSucces);
    EXPECT_FALSE(f.session->isRefreshToken);
}

// The leaderboard route answers 401 to every request, so the retry is refused too. Without a limit
// of one retry, refresh and refusal would follow each other endlessly, as the refresh itself keeps
// succeeding.
TEST(Pipeline, ARequestRefusedAgainAfterItsRetryIsShownAndNotRefreshedAgain)
{
    BackendFixture f;
    f.SignedIn();
    f.Answer(kBoard, 401, BackendFixture::Refused("Still expired"));
    f.Answer(kRefresh, 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
    f.session->GetLeaderboard();
    // Runs longer than the tests with a single retry, to give an unwanted second refresh time to
    // appear in the counts.
    f.Run(2);
    EXPECT_EQ(f.RequestsTo(kRefresh).size(), 1u);
    EXPECT_EQ(f.RequestsTo(kBoard).size(), 2u);
    EXPECT_EQ(f.session->information.TextUtf8(), "Still expired");
    EXPECT_FALSE(f.session->LoadingPanel.Shown());
}

// Both requests are sent before the run, so both are refused with the same old token. One refresh
// has to serve them, and each must still get its own retry.
TEST(Pipeline, RequestsRefusedTogetherShareOneRefresh)
{
    BackendFixture f;
    f.SignedIn();
    // Each FirstThenOk call makes its own counter, so both routes refuse their first request. With
    // one counter between them, only one of the two would be refused.
    f.Answer(kBoard, FirstThenOk(MemoryHttp::Reply(401, "{}")));
    f.Answer("set-billiards/", FirstThenOk(MemoryHttp::Reply(401, "{}")));
    f.Answer(kRefresh, 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
    f.session->GetLeaderboard();
    f.session->GetListShopBilliards();
    f.Run(1);
    EXPECT_EQ(f.RequestsTo(kRefresh).size(), 1u);
    EXPECT_EQ(f.RequestsTo(kBoard).size(), 2u);
    EXPECT_EQ(f.RequestsTo("set-billiards/").size(), 2u);
}

// The two blocks differ in how the refresh is answered: 440 ends the session, 503 leaves it alone
// and shows the maintenance panel. Neither leads to a retry of the leaderboard.
TEST(Pipeline, ARefusedRefreshSignsTheUserOutAndAnUnavailableOneKeepsTheSession)
{
    {
        BackendFixture f;
        f.SignedIn();
        // Set to 1 first, so that the 0 expected below shows that signing out reset it.
        f.prefs->SetInt("isGoogle", 1);
        f.Answer(kBoard, 401, "{}");
        f.Answer(kRefresh, 440, BackendFixture::Refused("Session ended"));
        f.session->GetLeaderboard();
        f.Run(1);
        // The stored token is replaced by the guest id, not merely removed.
        EXPECT_EQ(f.prefs->GetString("auth-token"), APIManager::kGuestId);
        EXPECT_EQ(f.prefs->GetInt("isGoogle"), 0);
        // From here f.session points to a destroyed object, so the checks go through the app, the
        // preferences and the recorded requests instead.
        EXPECT_EQ(APIManager::instance(*f.app), nullptr) << "the session object is gone";
        EXPECT_EQ(f.scenesLoaded, std::vector<std::string>{"AuthMenu"});
        EXPECT_EQ(f.RequestsTo(kBoard).size(), 1u) << "no retry";
    }
    {
        BackendFixture f;
        f.SignedIn();
        f.Answer(kBoard, 401, "{}");
        f.Answer(kRefresh, 503, BackendFixture::Refused("Back soon"));
        f.session->GetLeaderboard();
        f.Run(1);
        EXPECT_TRUE(f.session->MaintenancePanel.Shown());
        EXPECT_EQ(APIManager::instance(*f.app), f.session);
        // The refresh token is still stored, so the account can be used again once the backend is
        // back.
        EXPECT_EQ(f.prefs->GetString("auth-token"), "refresh-token-0001");
        EXPECT_EQ(f.RequestsTo(kBoard).size(), 1u);
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
        EXPECT_TRUE(f.scenesLoaded.empty());
    }
}

// Only the backend's own refusal ends an account: a reply in its place from something in between (a
// captive portal's page) or the backend's own fault is a server problem, and the account stays stored.
TEST(Pipeline, ARefreshReplyThatRefusesNothingKeepsTheSessionAndTheStoredAccount)
{
    // The first three are not answers from the backend or hold no usable token; the last is a
    // well-formed refusal, but with a 500 status. All four must end the same way.
    const std::pair<const char*, MemoryHttp::Outcome> cases[] = {
        // A number is not a token, though it reads as the text "42": only text counts.
        {"a token that is a number",
         MemoryHttp::Reply(200, R"({"status":"success","data":{"accessToken":42}})")},
        {"a captive portal's page", MemoryHttp::Reply(200, "<html><body>Hotel Wi-Fi</body></html>")},
        {"a portal's refusal", MemoryHttp::Reply(511, "<html>Sign in first</html>")},
        {"the backend's own fault", MemoryHttp::Reply(500, BackendFixture::Refused("Internal error"))},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        BackendFixture f;
        f.SignedIn();
        f.Answer(kBoard, 401, "{}");
        // The init-capture makes a copy under the same name, because C++17 does not let a lambda
        // capture a structured binding directly.
        f.Answer(kRefresh, [reply = reply](const HttpRequest&) { return reply; });
        f.session->GetLeaderboard();
        f.Run(1);
        EXPECT_EQ(APIManager::instance(*f.app), f.session);
        EXPECT_TRUE(f.scenesLoaded.empty());
        EXPECT_EQ(f.prefs->GetString("auth-token"), "refresh-token-0001") << "the next start signs in again";
        // Had the number been accepted as text, this would now read "42".
        EXPECT_EQ(f.session->AccesToken, "access-token-old-0001");
        EXPECT_TRUE(f.session->ServerProblemPanel.Shown());
        // Not a check that the popup is hidden: a reply may bring a message of its own, as
        // "Internal error" does. Only a popup that is shown with no text fails.
        EXPECT_FALSE(f.session->InfoPanel.Shown() && f.session->information.TextUtf8().empty());
        EXPECT_EQ(f.RequestsTo(kBoard).size(), 1u) << "no retry";
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
    }
}

// With no account's token there is nothing to refresh: the refusal is shown as it stands, and nobody is
// signed out (before a sign-in, a forced sign-out would reload the sign-in screen over and over).
TEST(Pipeline, ARefusalWithoutAnAccountToRefreshIsShownAndSignsNobodyOut)
{
    // Each function puts a fresh fixture into one state without calling SignedIn. The last one
    // only stores a token: a stored token without a signed-in session must not start a refresh
    // either.
    const std::pair<const char*, std::function<void(BackendFixture&)>> sessions[] = {
        {"a guest", [](BackendFixture& f) { f.session->gameId = APIManager::kGuestId; }},
        {"a test session", [](BackendFixture& f) { f.session->gameId = "6042123"; }},
        {"nobody signed in yet", [](BackendFixture& f) { f.prefs->SetString("auth-token", "stale-token"); }},
    };
    for (const auto& [name, make] : sessions) {
        SCOPED_TRACE(name);
        BackendFixture f;
        make(f);
        int callbacks = 0;
        f.Answer("users", 401, BackendFixture::Refused("Please sign in again."));
        f.Answer(kRefresh, 401, BackendFixture::Refused("Please sign in again."));
        f.session->Send({"GET", "users", {}}, [&](const ApiResult& r) {
            EXPECT_EQ(r.Status(), 401);
            ++callbacks;
        });
        f.Run(1);
        // With no refresh there is no retry, so the callback runs once, unlike the two calls after
        // a successful refresh.
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(f.RequestsTo(kRefresh).empty());
        EXPECT_EQ(f.session->information.TextUtf8(), "Please sign in again.");
        EXPECT_TRUE(f.session->InfoPanel.Shown());
        EXPECT_EQ(APIManager::instance(*f.app), f.session);
        EXPECT_TRUE(f.scenesLoaded.empty());
        EXPECT_FALSE(f.session->LoadingPanel.Shown());
        EXPECT_FALSE(f.session->isRefreshToken);
    }
}

TEST(Pipeline, RequestsCarryTheStandardHeadersAndTheRefreshItsOwn)
{
    BackendFixture f;
    f.SignedIn();
    // Set after SignedIn and different from the session's own refresh token, so the header checked
    // at the end tells which of the two was sent.
    f.prefs->SetString("auth-token", "stored-refresh-7777");
    // The first 401 forces a refresh, which lets one run record both kinds of request.
    f.Answer(kBoard, FirstThenOk(MemoryHttp::Reply(401, "{}")));
    f.Answer(kRefresh, 200, BackendFixture::Ok(R"({"accessToken":"access-token-new-0002"})"));
    f.session->GetLeaderboard();
    f.Run(1);
    const HttpRequest board = f.RequestsTo(kBoard).at(0);
    const std::vector<std::string> names = {"Authorization",     "x-app-version", "x-device-id",
                                            "x-device-platform", "x-device-type", "x-access-token",
                                            "x-refresh-token"};
    // Stops the test before the loop could index past the end. More headers may follow, but these
    // seven must come first and in this order.
    ASSERT_GE(board.headers.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(board.headers[i].name, names[i]);
    EXPECT_EQ(BackendFixture::HeaderOf(board, "Authorization"), std::string("Bearer ") + Testing::kBearer);
    EXPECT_EQ(BackendFixture::HeaderOf(board, "x-device-id"), f.device->uniqueId);
    EXPECT_EQ(BackendFixture::HeaderOf(board, "x-device-platform"), "android");
    EXPECT_EQ(BackendFixture::HeaderOf(board, "x-device-type"), "game");
    EXPECT_EQ(board.method, "GET");
    EXPECT_GT(board.timeoutSeconds, 0);

    const HttpRequest refresh = f.RequestsTo(kRefresh).at(0);
    EXPECT_EQ(refresh.method, "POST");
    EXPECT_EQ(BackendFixture::HeaderOf(refresh, "x-device-name"), "game");
    EXPECT_EQ(BackendFixture::HeaderOf(refresh, "x-refresh-token"), "stored-refresh-7777")
        << "the stored token, not the field";
    // HeaderOf gives this marker for a header that was not sent: the refresh goes out without the
    // expired access token.
    EXPECT_EQ(BackendFixture::HeaderOf(refresh, "x-access-token"), "<absent>");
}

TEST(Pipeline, AReplyThatArrivesAfterTheSessionHasGoneIsDropped)
{
    BackendFixture f;
    f.SignedIn();
    // Holds the reply back for longer than the 0.2 seconds run before the session is destroyed, so
    // the request is still open at that moment.
    f.http->delaySeconds = 1;
    f.Answer(kBoard, 200, BackendFixture::Ok("[]"));
    int shown = 0;
    f.session->news.leaderboardArrived.Connect([&](const JsonNode&) { ++shown; });
    f.session->GetLeaderboard();
    f.Run(0.2);
    // f.session dangles from here on and must not be used; the count of arrivals lives in the test
    // itself.
    f.session->Object().Destroy();
    // Runs well past the one-second delay, so a reply that was not dropped would have arrived by
    // the end.
    f.Run(2);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(f.http->Cancelled(), 1);
}

// The whole address is compared, so a slash lost or doubled where the base and the path meet fails
// the test.
TEST(Pipeline, TheBannersPathKeepsItsLeadingSlash)
{
    BackendFixture f;
    f.SignedIn();
    f.session->GetListBanner();
    f.Run(0.2);
    ASSERT_EQ(f.http->Requests().size(), 1u);
    EXPECT_EQ(f.http->Requests()[0].url, std::string(Testing::kBase) + "/banners");
}

} // namespace
} // namespace Pellucor
