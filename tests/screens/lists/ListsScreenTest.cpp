/*
 * Drives the inbox, referral and event lists against a backend played by a table of routes. A test
 * registers its replies, presses a button or calls the list, checks what shows while the request
 * is pending, and then runs virtual time to let the reply in. Afterwards it checks the widgets and
 * also counts the requests, so a superfluous one fails the test as well. The lists and the test
 * share one session, through which a test can also change the player or send a request of its own.
 */
#include "online/support/BackendFixture.h"

#include "engine/ui/UiRoot.h"
#include "screens/lists/InboxList.h"
#include "screens/lists/PngFile.h"
#include "screens/lists/ReferralList.h"
#include "screens/lists/UIEvent.h"
#include "screens/lists/UIRewardEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A list reply: `data` rows and the page facts.
std::string Page(const std::string& rows, int page, int totalPage)
{
    // The rows go in as raw JSON, so they must already be a complete array, "[]" for an empty
    // page.
    return R"({"status":"success","message":"ok","data":)" + rows + R"(,"meta":{"page":)" +
           std::to_string(page) + R"(,"totalPage":)" + std::to_string(totalPage) + "}}";
}

// The first message is unread, with markup in its title; the second is read and has a date that
// can't be parsed. Together they cover both states of the mark and the "-" date.
const char* const kTwoMessages = R"([
    {"id":"m-1","title":"Welcome <b>aboard</b>","message":"x","createdAt":"2026-03-07T18:30:00.000Z","isRead":false},
    {"id":"m-2","title":"Weekly reward","message":"y","createdAt":"not a date","isRead":true}])";

/// The account screen's lists on a signed-in session whose backend a table of routes plays.
struct ListsScreen : ::testing::Test
{
    ListsScreen()
    {
        // The UI root goes in before the lists are built, as their widgets are later looked up in
        // it by name.
        backend.app->AddService(std::make_unique<UiRoot>(*backend.app));
        backend.SignedIn();
        backend.session->referralCode = "AB12";
        inbox = std::make_unique<InboxList>(*backend.app, *backend.session);
        referrals = std::make_unique<ReferralList>(*backend.app, *backend.session);
    }
    UiRoot& Ui() { return *backend.app->Service<UiRoot>(); }

    // Declared first so that it is destroyed last: both lists are built on references to its app
    // and session.
    BackendFixture backend;
    std::unique_ptr<InboxList> inbox;
    std::unique_ptr<ReferralList> referrals;
};

TEST_F(ListsScreen, TheInboxShowsAPageOfMessagesAndAnOpenedOneLosesItsMarkBeforeTheReply)
{
    backend.Answer("mails/list-messages?page=1&limit=10", 200, Page(kTwoMessages, 1, 3));
    backend.Answer(
        "mails/m-1", 200,
        BackendFixture::Ok(R"({"id":"m-1","title":"Welcome <b>aboard</b>","message":"Claim your gift",
                       "createdAt":"2026-03-07T18:30:00.000Z","isClaimable":true,"isClaimed":false})"));
    backend.Answer("mails", 200, BackendFixture::Ok(R"({"haveUnreadInbox":false})"));
    backend.Answer("mails/m-1/claim", 200, BackendFixture::Ok(R"({"reward":[]})"));

    // The press opens the panel at once, and the reply comes with Run, so the spinner can be
    // checked in between.
    Ui().FindAs<UiButton>("account.GetInboxMailButton")->Click();
    EXPECT_TRUE(inbox->inboxPanel.Shown());
    EXPECT_TRUE(inbox->contenListMessage.Busy()) << "the list waits with its spinner";
    backend.Run();

    auto& list = *Ui().FindAs<UiList>("account.contenListMessage");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Busy());
    EXPECT_FALSE(inbox->noInboxImg.Shown());
    EXPECT_EQ(list.Row(0).value("title").toString(), "Welcome <b>aboard</b>")
        << "shown as it stands, as plain text";
    EXPECT_EQ(list.Row(0).value("date").toString(), "March 7, 2026");
    EXPECT_TRUE(list.Row(0).value("unread").toBool());
    EXPECT_EQ(list.Row(1).value("date").toString(), "-");
    EXPECT_FALSE(list.Row(1).value("unread").toBool());
    // The list request's path also begins with "mails", yet the count is 1, so paths are matched
    // whole and not by prefix.
    EXPECT_EQ(backend.RequestsTo("mails").size(), 1u) << "the inbox button asks for the unread flag";
    EXPECT_EQ(inbox->paginationListMessage.Describe(), "[1] 2 3");
    EXPECT_TRUE(inbox->paginationListMessage.pageButtonPanel.Shown());

    // Opening a row changes two things at different times: the mark goes at once, while the panel
    // waits for the message's text, which the list doesn't show.
    list.Activate(0, "open");
    EXPECT_FALSE(list.Row(0).value("unread").toBool()) << "the mark goes before the reply";
    EXPECT_FALSE(inbox->messagePanel.Shown());
    backend.Run();
    EXPECT_EQ(backend.RequestsTo("mails/m-1").size(), 1u);
    EXPECT_TRUE(inbox->messagePanel.Shown());
    EXPECT_EQ(inbox->dateMsg.TextUtf8(), "March 7, 2026 18:30");
    EXPECT_EQ(inbox->message.TextUtf8(), "Claim your gift");
    // The reply says claimable and not yet claimed, so the claim button shows and the claimed mark
    // doesn't; a successful claim swaps the two.
    EXPECT_TRUE(inbox->claimPanel.Shown());
    EXPECT_TRUE(inbox->messageClaim.Shown());
    EXPECT_FALSE(inbox->messageClaimed.Shown());
    EXPECT_EQ(backend.RequestsTo("mails").size(), 2u) << "the unread flag is asked again";

    inbox->messageClaim.Click();
    backend.Run();
    EXPECT_EQ(backend.RequestsTo("mails/m-1/claim").size(), 1u);
    EXPECT_FALSE(inbox->messageClaim.Shown());
    EXPECT_TRUE(inbox->messageClaimed.Shown());

    // Escape closes the message first, then the inbox.
    EXPECT_TRUE(inbox->CloseTop());
    EXPECT_FALSE(inbox->messagePanel.Shown());
    EXPECT_TRUE(inbox->inboxPanel.Shown());
    EXPECT_TRUE(inbox->CloseTop());
    EXPECT_FALSE(inbox->inboxPanel.Shown());
    // False means that nothing was left to close.
    EXPECT_FALSE(inbox->CloseTop());
}

TEST_F(ListsScreen, ChoosingAPageRequestsItOnceAndALateReplyMarksItsOwnPage)
{
    // Twenty pages are enough to make the pager leave out numbers, so a row's index and its page
    // number part ways.
    backend.Answer("mails/list-messages?page=1&limit=10", 200, Page(kTwoMessages, 1, 20));
    backend.Answer("mails/list-messages?page=5&limit=10", 200, Page(kTwoMessages, 5, 20));
    backend.Answer("mails/list-messages?page=6&limit=10", 200, Page(kTwoMessages, 6, 20));
    backend.Answer("mails/list-messages?page=17&limit=10", 200, Page("[]", 17, 20));
    inbox->GetInboxMailButton();
    backend.Run();
    auto& pages = *Ui().FindAs<UiList>("account.paginationListMessage");
    ASSERT_EQ(pages.Row(4).value("label").toString(), "5");
    pages.Activate(4, "select");
    // With page 5 marked the entries run 1, ..., 4, [5], 6, which puts page 6 at index 4.
    pages.Activate(4, "select"); // the same row now stands for page 6, but a press waits for no reply
    EXPECT_EQ(inbox->paginationListMessage.Describe(), "1 ... 5 [6] 7 ... 20");
    backend.Run();
    EXPECT_EQ(backend.RequestsTo("mails/list-messages?page=5&limit=10").size(), 1u);
    EXPECT_EQ(backend.RequestsTo("mails/list-messages?page=6&limit=10").size(), 1u);
    EXPECT_EQ(backend.RequestsTo("mails/list-messages?page=1&limit=10").size(), 1u);

    // A reply for page 17, however it came, marks 17.
    backend.session->GetListMessage(17, 10, "general");
    backend.Run();
    EXPECT_EQ(inbox->paginationListMessage.Describe(), "1 ... 16 [17] 18 19 20");
    EXPECT_TRUE(inbox->noInboxImg.Shown());
    EXPECT_EQ(Ui().FindAs<UiList>("account.contenListMessage")->Count(), 0);
    // The five are pages 1, 5, 6 and 17 and the unread flag.
    EXPECT_EQ(backend.Paths().size(), 5u)
        << "no request beyond those chosen and the inbox button's unread flag";
}

TEST_F(ListsScreen, TheReferralListNumbersFromOneOnEveryPage)
{
    // A total of 0 pages is what an empty list reports; the pager has to hide then and not show a
    // lone page.
    backend.Answer("referrals/referred-user/?page=1&limit=10", 200, Page("[]", 1, 0));
    // The amounts come as a number, as a number in a string and as a word, and the last user has
    // no fields. Rows must survive each: the word becomes "0" and missing fields become empty
    // text.
    backend.Answer("referrals/referred-user/?page=2&limit=10", 200,
                   Page(R"([
        {"user":{"gameId":"50001","username":"Ann"},"totalReceived":1.00005},
        {"user":{"gameId":"50002","username":"Bo"},"totalReceived":"1.5"},
        {"user":{},"totalReceived":"lots"}])",
                        2, 2));

    Ui().FindAs<UiButton>("account.ButtonHistoryReferral")->Click();
    EXPECT_TRUE(referrals->referralPanel.Shown());
    EXPECT_EQ(referrals->referralCode.TextUtf8(), "AB12");
    backend.Run();
    EXPECT_TRUE(referrals->emptyRefImg.Shown());
    EXPECT_FALSE(referrals->paginationListReferral.pageButtonPanel.Shown()) << "a reply of no pages";

    referrals->RequestPage(2);
    backend.Run();
    auto& list = referrals->contenListReferral;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_FALSE(referrals->emptyRefImg.Shown());
    // The numbers start at 01 although this is page 2 with a limit of 10; they count rows on the
    // page and not the position in the whole list, which would start at 11.
    const char* const expected[][4] = {
        {"01", "50001", "Ann", "1"}, {"02", "50002", "Bo", "1.5"}, {"03", "", "", "0"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(list.Row(r).value("number").toString(), expected[r][0]);
        EXPECT_EQ(list.Row(r).value("gameId").toString(), expected[r][1]);
        EXPECT_EQ(list.Row(r).value("name").toString(), expected[r][2]);
        EXPECT_EQ(list.Row(r).value("amount").toString(), expected[r][3]);
    }
    EXPECT_EQ(referrals->paginationListReferral.Describe(), "1 [2]");

    referrals->copyCode.button.Click();
    EXPECT_EQ(backend.device->clipboard, "AB12");
}

TEST_F(ListsScreen, AGuestGetsTheDemoNoticeAndNoPanelThatWaitsForever)
{
    // The lists were built for a signed-in player, so the guest check has to happen when a button
    // is pressed.
    backend.session->gameId = APIManager::kGuestId;
    int demo = 0;
    backend.session->news.demoPanelRequested.Connect([&] { ++demo; });
    inbox->GetInboxMailButton();
    referrals->ButtonHistoryReferral();
    backend.Run();
    // One notice for each of the two buttons. The panels stay closed and no request goes out, so
    // there is no spinner left waiting for a reply.
    EXPECT_EQ(demo, 2);
    EXPECT_FALSE(inbox->inboxPanel.Shown());
    EXPECT_FALSE(inbox->contenListMessage.Busy());
    EXPECT_FALSE(referrals->referralPanel.Shown());
    EXPECT_TRUE(backend.Paths().empty());
}

TEST_F(ListsScreen, EventAndRewardPicturesAreFetchedAndOnlyWholeOnesAreShown)
{
    // An 8 by 4 picture with three bytes a pixel, 96 bytes in all of one grey.
    ScreenPixels pixels{8, 4, std::vector<std::uint8_t>(8 * 4 * 3, 90)};
    const QByteArray pngBytes = PngFile::Encode(pixels);
    // The length is passed along because PNG data contains zero bytes, at which a string made from
    // the bare pointer would end.
    const std::string png(pngBytes.constData(), static_cast<std::size_t>(pngBytes.size()));
    const std::string shown = "data:image/png;base64," + pngBytes.toBase64().toStdString();
    backend.Answer("https://cdn.test/ok.png", 200, png);
    backend.Answer("https://cdn.test/gone.png", 404, "Not Found");
    // The status is 200 but half the file is gone, so the picture has to be judged by its content
    // and not by the reply's status.
    backend.Answer("https://cdn.test/broken.png", 200, png.substr(0, png.size() / 2));
    // A failed connection, which unlike the 404 brings no status or body.
    backend.Answer("https://cdn.test/down.png", [](const HttpRequest&) { return MemoryHttp::Failure(); });
    struct Case
    {
        const char* address;
        std::string picture;
    };
    const Case cases[] = {{"https://cdn.test/ok.png", shown},  {"https://cdn.test/gone.png", ""},
                          {"https://cdn.test/broken.png", ""}, {"https://cdn.test/down.png", ""},
                          {"file:///etc/passwd", ""},          {"", ""}};
    for (const Case& c : cases) {
        UIEvent event(*backend.app);
        UIRewardEvent reward(*backend.app);
        int redrawn = 0;
        // Connected before the row is filled, so that the end of both downloads is counted.
        event.changed = [&] { ++redrawn; };
        // The same address serves as picture and token, which makes two fetches here; the reward
        // row below adds the third.
        event.SetShowData("e1", c.address, "Cup", "end", "", "", c.address, "", 0, "");
        reward.SetShowData("r1", c.address, "Gold", true, "", false, 1, "BSC");
        backend.Run(0.2);
        EXPECT_EQ(event.Row().value("picture").toString().toStdString(), c.picture) << c.address;
        EXPECT_EQ(event.Row().value("token").toString().toStdString(), c.picture) << c.address;
        EXPECT_EQ(reward.Row().value("picture").toString().toStdString(), c.picture) << c.address;
        // The row is redrawn once for each finished picture, even when it failed: the missing,
        // broken and unreachable addresses give 2 as well. An address that isn't fetched leaves
        // the source empty and gives 0.
        EXPECT_EQ(redrawn, event.eventSprite.Source().empty() ? 0 : 2) << c.address;
    }
    // Four web addresses times three fetches; the file address and the empty one add nothing.
    EXPECT_EQ(backend.http->Requests().size(), 12u) << "three fetches of each web address, none of others";
    EXPECT_NE(backend.LogText().find("refused (404): Not Found"), std::string::npos);

    // A row that goes while its picture is on the way drops the download.
    backend.Answer("https://cdn.test/slow.png", [](const HttpRequest&) { return MemoryHttp::Later(); });
    {
        // The inner block is the point of this step: the row is destroyed at its end while the
        // reply is still outstanding.
        UIEvent event(*backend.app);
        event.SetShowData("e2", "https://cdn.test/slow.png", "Cup", "end", "", "", "", "", 0, "");
        backend.Run(0.2);
        EXPECT_TRUE(event.eventSprite.Loading());
    }
    // No open request remains, so a late reply can't reach a row that no longer exists.
    EXPECT_EQ(backend.http->Open(), 0u);
}

} // namespace
