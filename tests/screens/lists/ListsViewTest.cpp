/*
 * Drives the account screen's lists in a real Qt Quick window against canned backend replies.
 * Control runs from a click or key to a screen object such as InboxList, on to a route of the
 * backend fixture, and back as rows that the view draws. Two clocks are in play: backend.Run moves
 * the virtual time that replies wait on, while PumpUntil turns the window's own event loop, so a
 * step may need both. The second test leaves out the backend's replies and hands finished rows to
 * a gallery stage. Warnings are checked after each test.
 */
#include "online/support/BackendFixture.h"
#include "view/ViewHarness.h"

#include "engine/ui/UiRoot.h"
#include "screens/lists/InboxList.h"
#include "screens/lists/InvitationShare.h"
#include "screens/lists/ReferralList.h"
#include "screens/lists/ScreenshotManager.h"
#include "screens/lists/UIConvertHistory.h"
#include "screens/lists/UIEvent.h"
#include "screens/lists/UIMission.h"
#include "screens/lists/UIRewardEvent.h"
#include "view/WindowCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

// Wraps ready-made rows in the reply envelope of a paged list. The rows are pasted in as they are,
// so they must already be a valid JSON array: "[]" with 5 and 20 gives an empty fifth page that
// still reports twenty pages.
std::string Page(const std::string& rows, int page, int totalPage)
{
    return R"({"status":"success","message":"ok","data":)" + rows + R"(,"meta":{"page":)" +
           std::to_string(page) + R"(,"totalPage":)" + std::to_string(totalPage) + "}}";
}

// Ten messages, three of them awkward: m-2 has a title of 300 letters, m-3 carries markup, and m-4
// has a date that cannot be read. The other dates end in i % 10, so m-1 falls on 2026-12-21 and
// m-10 wraps round to 2026-12-20. Messages 1, 4, 7 and 10 are unread, as i % 3 is 1 for them.
std::string Messages()
{
    std::string rows = "[";
    const std::string longTitle(300, 'W');
    for (int i = 1; i <= 10; ++i) {
        const std::string title = i == 2   ? longTitle
                                  : i == 3 ? "<b>Bold</b> &amp; <i>markup</i>"
                                           : "Season reward " + std::to_string(i);
        rows += std::string(i > 1 ? "," : "") + R"({"id":"m-)" + std::to_string(i) + R"(","title":")" +
                title + R"(","createdAt":")" +
                (i == 4 ? "soon" : "2026-12-2" + std::to_string(i % 10) + "T10:00:00Z") + R"(","isRead":)" +
                (i % 3 == 1 ? "false" : "true") + "}";
    }
    return rows + "]";
}

/// The account screen's lists in a real window, against a backend of routes on virtual time.
struct ListsView : ::testing::Test
{
    // UiRoot has to be a service before the lists are built, because their controls are looked up
    // in it by name.
    void SetUp() override
    {
        // Taken before anything is built, so that the check in TearDown concerns what this test
        // raises.
        TakeWarnings();
        backend.app->AddService(std::make_unique<UiRoot>(*backend.app));
        backend.SignedIn();
        backend.session->referralCode = "AB12";
        backend.device->handheld = false;
        inbox = std::make_unique<InboxList>(*backend.app, *backend.session);
        referrals = std::make_unique<ReferralList>(*backend.app, *backend.session);
        share = std::make_unique<InvitationShare>(*backend.app, *backend.session);
        shots = std::make_unique<ScreenshotManager>(*backend.app, "account", "referralCard");
    }
    void TearDown() override { ExpectNoWarnings(); }
    // Lets 0.3 s of virtual time pass before the picture, so that due replies arrive. The checks
    // that follow a call depend on this wait as much as the picture does.
    void Frame(const QString& name)
    {
        backend.Run(0.3);
        SaveShot(view.Window(), name);
    }
    QQuickItem* Find(const QString& name) { return FindItem(view.Window(), name); }
    // A missing item fails the test but leaves only this helper, since ASSERT returns from the
    // function it stands in; the caller goes on with its next line. The pump's condition is never
    // true, so it runs to its limit and gives the click time to take effect.
    void Press(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        ClickItem(view.Window(), *item);
        PumpUntil([] { return false; }, 2);
    }
    void Key(int key)
    {
        SendKey(view.Window(), key);
        PumpUntil([] { return false; }, 2);
    }

    // Members are destroyed in reverse order: the window goes first, then the screens, and the
    // backend with its app only after the objects that were built on it.
    BackendFixture backend;
    std::unique_ptr<InboxList> inbox;
    std::unique_ptr<ReferralList> referrals;
    std::unique_ptr<InvitationShare> share;
    std::unique_ptr<ScreenshotManager> shots;
    WindowStage view;
};

TEST_F(ListsView, TheInboxAndTheReferralsWorkByPointerAndKeysWithoutAWarning)
{
    // Each page has a route of its own, query included. The replies claim twenty pages but only 1
    // and 5 are answered here, so the steps below keep to those two.
    backend.Answer("mails/list-messages?page=1&limit=10", 200, Page(Messages(), 1, 20));
    backend.Answer("mails/list-messages?page=5&limit=10", 200, Page("[]", 5, 20));
    backend.Answer(
        "mails/m-1", 200,
        BackendFixture::Ok(R"({"id":"m-1","title":"Season reward 1","createdAt":"2026-12-21T10:00:00Z",
        "message":"Thanks for playing this season. <a href='x'>Not a link</a> Your reward waits below.",
        "isClaimable":true,"isClaimed":false})"));
    backend.Answer("mails", 200, BackendFixture::Ok(R"({"haveUnreadInbox":true})"));
    backend.Answer("mails/m-1/claim", 200, BackendFixture::Ok(R"({"reward":[]})"));
    // The first page is empty and counts 0 pages. The second has rows that strain the layout: a
    // total with five decimals, a very long name, and a name made of markup whose total is a word
    // instead of a number.
    backend.Answer("referrals/referred-user/?page=1&limit=10", 200, Page("[]", 1, 0));
    backend.Answer("referrals/referred-user/?page=2&limit=10", 200,
                   Page(R"([{"user":{"gameId":"50001","username":"Ann"},"totalReceived":1.00005},
                            {"user":{"gameId":"50002","username":"Bartholomew the Magnificent of the Long Names Club"},"totalReceived":1234.5},
                            {"user":{"gameId":"50003","username":"<img src=x>"},"totalReceived":"lots"}])",
                        2, 2));
    view.Mount("ListsStage.qml", *backend.app);
    // The capture works on the mounted window, so it is added after Mount and before the card is
    // shared further down.
    backend.app->AddService<ScreenCapture>(std::make_unique<WindowCapture>(
        &view.Window(), QDir(backend.folder.path()).filePath("pictures").toStdString()));
    Frame("lists-closed");

    // The inbox, its spinner, its rows and the page selector.
    inbox->inboxButton.Click();
    // Drawn before the backend's clock moves, so the list has been asked for but its reply is
    // still out. Frame then runs the clock and the rows come in.
    Render(view.Window(), {1280, 720}).save(ScreenshotDir() + "/inbox-waiting.png");
    Frame("inbox");
    ASSERT_NE(Find("inboxRow.0"), nullptr);
    EXPECT_TRUE(Find("inboxList")->isVisible());
    // The backend sends one list for every category, so there are no tabs to show it thrice.
    EXPECT_EQ(Find("inboxTab.general"), nullptr);
    EXPECT_EQ(Find("inboxTab.reward"), nullptr);
    // With twenty pages and page 1 marked the row reads 1 2 3 4 5 ... 20, so page 5 has a button
    // to press.
    Press(Find("account.paginationListMessage.page.5"));
    Frame("inbox-page-5");
    // One request, not two: the reply sets up the selector again for page 5, and that must not
    // count as another choice.
    EXPECT_EQ(backend.RequestsTo("mails/list-messages?page=5&limit=10").size(), 1u);
    EXPECT_TRUE(Find("inboxEmpty")->isVisible());
    EXPECT_EQ(inbox->paginationListMessage.Describe(), "1 ... 4 [5] 6 ... 20");

    // Tab goes round the inbox and never reaches what lies under it.
    QQuickItem* inboxItem = Find("inboxPanel");
    // The inner loop climbs from the focused item through its parents until it meets the inbox
    // panel or runs out. No focus at all fails too, since the loop body then never runs and inside
    // stays false.
    for (int press = 0; press < 24; ++press) {
        Key(Qt::Key_Tab);
        QQuickItem* focused = view.Window().activeFocusItem();
        bool inside = false;
        for (QQuickItem* it = focused; it && !inside; it = it->parentItem())
            inside = it == inboxItem;
        ASSERT_TRUE(inside) << "Tab " << press << " left the inbox for "
                            << (focused ? focused->objectName().toStdString() : "nothing");
    }

    // Back to the first page by the first-page button, then a message by pointer.
    Press(Find("account.paginationListMessage.first"));
    Frame("inbox-page-1");
    // Row 0 is m-1, the message whose details and claim have routes. Its details say claimable and
    // not yet claimed, which brings up the claim button.
    Press(Find("inboxRow.0"));
    Frame("message");
    ASSERT_TRUE(inbox->messagePanel.Shown());
    ASSERT_TRUE(Find("messageClaim") && Find("messageClaim")->isVisible());
    // No click goes to the button first, so the key works only if the opened message has put the
    // focus there.
    Key(Qt::Key_Return); // Enter presses the claim
    Frame("message-claimed");
    EXPECT_EQ(backend.RequestsTo("mails/m-1/claim").size(), 1u);
    EXPECT_TRUE(Find("messageClaimed")->isVisible());
    Key(Qt::Key_Escape);
    backend.Run(0.1);
    // Escape takes away the top layer alone: the message closes and the inbox beneath it stays.
    EXPECT_FALSE(inbox->messagePanel.Shown());
    EXPECT_TRUE(inbox->inboxPanel.Shown());
    // Shown() has already turned false, but the item can stay visible while it closes in the
    // window, so this waits on the window's loop instead of checking once.
    EXPECT_TRUE(PumpUntil([&] { return !Find("messagePanel")->isVisible(); }));
    Press(Find("closeInbox")); // the frame's own close button
    backend.Run(0.1);
    EXPECT_FALSE(inbox->inboxPanel.Shown());

    // The referrals: empty first, then a page of them.
    referrals->referralButton.Click();
    Frame("referrals-empty");
    EXPECT_TRUE(Find("referralEmpty")->isVisible());
    // The empty reply counted 0 pages, so the second page is asked for on the list itself and not
    // through a page button.
    referrals->RequestPage(2);
    Frame("referrals");
    EXPECT_FALSE(Find("referralEmpty")->isVisible());
    Press(Find("copyReferralCode"));
    EXPECT_EQ(backend.device->clipboard, "AB12");
    Press(Find("ShareTextButton"));
    Frame("referrals-shared");
    EXPECT_EQ(backend.device->Count("ShareText"), 1);

    // The invitation card as a real picture of the window, once the panel has come to rest: while it
    // springs open it is drawn a little larger than it lies.
    const QQuickItem* cardItem = Find("referralCard");
    ASSERT_NE(cardItem, nullptr);
    // The mapped width includes the scale the card is drawn at, so it equals the item's own width
    // only when that scale is back to 1. A capture taken sooner would not match the box measured
    // below.
    PumpUntil([cardItem] {
        return std::abs(cardItem->mapRectToScene(QRectF(0, 0, cardItem->width(), 1)).width() -
                        cardItem->width()) < 0.01;
    });
    Press(Find("ShareScreenshotButton"));
    // Virtual time and the window's loop are run in turn, so that the work waiting on either of
    // them is done before the share is counted.
    backend.Run(0.2);
    PumpUntil([] { return false; }, 3);
    backend.Run(0.2);
    ASSERT_EQ(backend.device->Count("ShareFile"), 1);
    const QImage card(QString::fromStdString(shots->LastPath()), "PNG");
    ASSERT_FALSE(card.isNull());
    EXPECT_FALSE(card.hasAlphaChannel());
    // The picture is in device pixels and the item in logical ones: a card 400 wide at a ratio of
    // 2 should give 800. One pixel of tolerance covers the rounding of the edges.
    const double ratio = view.Window().effectiveDevicePixelRatio();
    const QRectF box = cardItem->mapRectToScene(QRectF(0, 0, cardItem->width(), cardItem->height()));
    EXPECT_NEAR(card.width(), box.width() * ratio, 1.0);
    EXPECT_NEAR(card.height(), box.height() * ratio, 1.0);
    EXPECT_GT(card.width(), card.height());
    card.save(ScreenshotDir() + "/shared-card.png");
    EXPECT_TRUE(shots->buttonsGroup.Shown());
    Key(Qt::Key_Escape);
    backend.Run(0.1);
    EXPECT_FALSE(referrals->referralPanel.Shown());
}

// Rows are filled by hand and published under the names the gallery stage reads, so their drawing
// is tried without a screen to supply them.
TEST_F(ListsView, TheRowsNoScreenFillsDrawTheirDataWithoutAWarning)
{
    backend.device->clock = {1798596907250, 0};
    auto& root = *backend.app->Service<UiRoot>();
    UiList missions, events, rewards, conversions;
    {
        // The row objects die at the end of this block, before the lists are published, so the
        // rows must carry their data themselves.
        UIMission done(*backend.app, share.get());
        done.SetData("m1", "Win three ranked matches", true, 120, 15.5, 3, 3, false);
        UIMission half(*backend.app, share.get());
        half.SetData("m2", std::string(200, 'L'), false, 1234.567, 0, 1, 4, false);
        missions.SetRows({done.Row(), half.Row()});
        UIEvent soon(*backend.app);
        soon.SetShowData("e1", "https://pictures.invalid/card.png", "Winter cup", "soon",
                         "2026-12-31T12:00:00Z", "", "", "Sixteen players, one table", 42, "");
        UIEvent over(*backend.app);
        // The picture of this event points at a local file, and that of the first reward below is
        // no address at all; both rows must still be drawn without a warning.
        over.SetShowData("e2", "file:///etc/passwd", "Autumn cup", "end", "", "", "", "It is over", 7, "");
        events.SetRows({soon.Row(), over.Row()});
        UIRewardEvent reward(*backend.app);
        reward.SetShowData("r1", "not a url", "Gold token", false,
                           "0x1234567890abcdef1234567890abcdef12345678", true, 2500, "BSC");
        UIRewardEvent entry(*backend.app);
        entry.SetShowData("r2", "", "Silver token", true, "", false, 10, "BSC");
        rewards.SetRows({reward.Row(), entry.Row()});
        UIConvertHistory conversion;
        conversion.SetShowData("2026-12-29T08:15:00Z", 100, 99.5, 0.25);
        UIConvertHistory broken;
        // An unreadable date, a very large sum, a negative amount and a zero still have to make a
        // row.
        broken.SetShowData("garbage", 1e15, -3, 0);
        conversions.SetRows({conversion.Row(), broken.Row()});
    }
    // Published before the stage is mounted, so the lists are there when the stage first looks for
    // them.
    const auto p1 = root.Publish("account.missionRows", missions);
    const auto p2 = root.Publish("account.eventRows", events);
    const auto p3 = root.Publish("account.rewardEventRows", rewards);
    const auto p4 = root.Publish("account.convertRows", conversions);
    view.Mount("GalleryStage.qml", *backend.app);
    Frame("row-gallery");
    EXPECT_NE(Find("missionRow.1"), nullptr);
    EXPECT_NE(Find("eventRow.1"), nullptr);
    EXPECT_NE(Find("rewardEventRow.1"), nullptr);
    // From 2026-12-30 02:15:07 to 2026-12-31 12:00:00 is 1 day, 9 hours, 44 minutes and some 52
    // seconds; the seconds are dropped, not rounded up.
    EXPECT_EQ(events.Row(0).value("countdown").toString().toStdString(), "Starting at 1d 9h 44m");
    // The blank at the end belongs to the expected text.
    EXPECT_EQ(events.Row(1).value("countdown").toString().toStdString(), "Event finished ");
    EXPECT_EQ(events.Row(0).value("picture").toString(), "")
        << "the card's own picture until a checked one comes";
}

} // namespace
