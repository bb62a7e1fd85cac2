/*
 * Exercises the shop from button press to published row, with an in-memory backend answering the
 * list and purchase requests. Lists fill rows by item key; pressing a row opens a confirmation for
 * an avatar or a detail panel for a set, and the button there sends the purchase. Many tests set
 * holdReplies after the lists have loaded, which freezes a purchase on its way so that repeated
 * presses can be tried before the reply lands. Purchases then counts the POST requests actually
 * sent.
 */
#include "ShopStage.h"

#include "screens/shop/LobbyShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

struct Shop : ::testing::Test
{
    // Declared before the shop, which is built from its app and session and so must be destroyed
    // before it.
    ShopBackend backend;
    LobbyShop shop{*backend.app, *backend.session};

    /// Opens the shop with these avatar and set lists (the "data" of each reply).
    void Open(const std::string& avatars, const std::string& sets = "[]")
    {
        backend.Answer("avatars/", 200, BackendFixture::Ok(avatars));
        backend.Answer("set-billiards/", 200, BackendFixture::Ok(sets));
        shop.buttonShop.Click();
        backend.Run();
    }
    // Rows are addressed by index but records and pictures by key. Avatar keys start at 1, so key
    // 3 is row 2; set keys start at kFirstSet, which is row 0 of the other list.
    static int AvatarIndex(int key) { return key - 1; }
    static int SetIndex(int key) { return key - LobbyShop::kFirstSet; }
    QVariantMap AvatarRow(int key) const { return shop.avatarList.Row(AvatarIndex(key)); }
};

struct ListCase
{
    const char* behaviour;
    /// The "data" of successive avatar list replies.
    std::vector<std::string> replies;
    // The key whose row is examined after the last reply; the expected values below describe that
    // row, not the reply.
    int key;
    bool loaded;
    const char* name;
    const char* price;
    bool owned;
    bool buyable;
};

class ShopLists : public Shop, public ::testing::WithParamInterface<ListCase>
{};

// Item pastes the price into the JSON as it stands, so the inner quotes make this a text price,
// while an unquoted 12.25 becomes a JSON number.
const std::string kFox = ShopBackend::Item("3", "Fox", "\"2.5\"", false);

INSTANTIATE_TEST_SUITE_P(
    Replies, ShopLists,
    ::testing::Values(
        ListCase{"a record fills the row of its key", {"[" + kFox + "]"}, 3, true, "Fox", "2.5", false, true},
        ListCase{"a price given as a number is shown as it came",
                 {"[" + ShopBackend::Item("3", "Fox", "12.25", false) + "]"},
                 3,
                 true,
                 "Fox",
                 "12.25",
                 false,
                 true},
        ListCase{"an owned item shows its mark and no buy button",
                 {"[" + ShopBackend::Item("3", "Fox", "2", true) + "]"},
                 3,
                 true,
                 "Fox",
                 "2",
                 true,
                 false},
        ListCase{"of two records with one key the first fills the row",
                 {"[" + kFox + "," + ShopBackend::Item("3", "Second", "9", true) + "]"},
                 3,
                 true,
                 "Fox",
                 "2.5",
                 false,
                 true},
        ListCase{"a key sent as a number matches the row",
                 {R"([{"id":"x","env":3,"name":"Fox","price":"2.5","owned":false}])"},
                 3,
                 true,
                 "Fox",
                 "2.5",
                 false,
                 true},
        ListCase{"a later reply without the row's key leaves the row as it was",
                 {"[" + kFox + "]", "[" + ShopBackend::Item("4", "Owl", "1", false) + "]"},
                 3,
                 true,
                 "Fox",
                 "2.5",
                 false,
                 true},
        ListCase{"a later reply that is not a list leaves the row as it was",
                 {"[" + kFox + "]", R"({"env":"3","name":"Other"})", "null", "\"[]\""},
                 3,
                 true,
                 "Fox",
                 "2.5",
                 false,
                 true},
        ListCase{"a row never named stays unloaded and cannot be bought",
                 {"[" + ShopBackend::Item("99", "Ghost", "1", false) + "]"},
                 3,
                 false,
                 "",
                 "",
                 false,
                 false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "a record
        // fills" becomes "a_record_fills". Two behaviours that differ only in punctuation would
        // end up with the same name, and names within a suite must be unique.
        std::string name = info.param.behaviour;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_P(ShopLists, RowsFollowTheirKey)
{
    const ListCase& c = GetParam();
    // Each round replaces the answer of the same route, presses the tab button to ask again and
    // runs until the reply is in. What an earlier reply left in the row is therefore the starting
    // state for the next.
    for (const std::string& reply : c.replies) {
        backend.Answer("avatars/", 200, BackendFixture::Ok(reply));
        shop.buttonShopAvatar.Click();
        backend.Run();
    }
    // Proves that every press really sent a request. Had a later one been swallowed, the "leaves
    // the row as it was" cases would pass without their second reply ever being read.
    ASSERT_EQ(static_cast<int>(backend.RequestsTo("avatars/").size()), static_cast<int>(c.replies.size()));
    const QVariantMap row = AvatarRow(c.key);
    EXPECT_EQ(row["loaded"].toBool(), c.loaded);
    EXPECT_EQ(row["name"].toString(), QString::fromUtf8(c.name));
    EXPECT_EQ(row["price"].toString(), QString::fromUtf8(c.price));
    EXPECT_EQ(row["owned"].toBool(), c.owned);
    EXPECT_EQ(row["buyable"].toBool(), c.buyable);
    // The picture follows from the key alone, so it is expected even for the row that no record
    // has filled.
    EXPECT_EQ(row["picture"].toString(), QStringLiteral("avatar/%1").arg(c.key));
    // The other rows are never filled by a record of another key.
    EXPECT_FALSE(AvatarRow(5)["loaded"].toBool());
    EXPECT_FALSE(shop.avatarList.Busy());
}

TEST_F(Shop, TheShopButtonAsksForBothListsAndWaitsForThem)
{
    // Held before Open, so the Run inside it leaves both requests unanswered and the waiting state
    // can be seen. The second Run below, after the release, delivers them.
    backend.http->holdReplies = true;
    Open("[]");
    EXPECT_TRUE(shop.shopPanel.Shown());
    EXPECT_TRUE(shop.avatarList.Busy());
    EXPECT_TRUE(shop.setList.Busy());
    EXPECT_EQ(backend.RequestsTo("avatars/").size(), 1u);
    EXPECT_EQ(backend.RequestsTo("set-billiards/").size(), 1u);
    backend.http->holdReplies = false;
    backend.Run();
    EXPECT_FALSE(shop.avatarList.Busy());
    EXPECT_FALSE(shop.setList.Busy());
    // Both replies were empty lists, yet the rows are all there: their number comes from the
    // shop's constants, not from the backend.
    EXPECT_EQ(shop.avatarList.Count(), LobbyShop::kAvatars);
    EXPECT_EQ(shop.setList.Count(), LobbyShop::kLastSet - LobbyShop::kFirstSet + 1);
}

TEST_F(Shop, AFailedListEndsTheWaitAndLeavesTheRows)
{
    // Fills the row first, so that the failure has something it could wrongly clear.
    Open("[" + kFox + "]");
    backend.Answer("avatars/", 500, BackendFixture::Refused("The shop is closed."));
    shop.buttonShopAvatar.Click();
    backend.Run();
    EXPECT_FALSE(shop.avatarList.Busy());
    EXPECT_EQ(AvatarRow(3)["name"].toString(), QStringLiteral("Fox"));
    EXPECT_TRUE(backend.session->InfoPanel.Shown());
}

TEST_F(Shop, AGuestIsShownTheNoticeAndNothingIsAsked)
{
    backend.session->SetDemoUserData(false);
    int notices = 0;
    // Connected before the press, since the notice may be raised during the click itself. The
    // count is checked with "at least one", leaving open how many times a single press raises it.
    backend.session->news.demoPanelRequested.Connect([&] { ++notices; });
    shop.buttonShop.Click();
    backend.Run();
    // Looks at every request since the fixture was built, so the set-up must not send any either.
    EXPECT_TRUE(backend.http->Requests().empty());
    EXPECT_GE(notices, 1);
    EXPECT_FALSE(shop.avatarList.Busy());
    EXPECT_FALSE(shop.setList.Busy());
}

// The buy buttons: one press sends at most one purchase, and only of the item its panel shows.

TEST_F(Shop, ADoublePressOfTheConfirmationBuysTheAvatarShownOnce)
{
    Open("[" + kFox + "," + ShopBackend::Item("5", "Owl", "4", false) + "]");
    // Set after Open so that the lists are loaded; from here on a purchase stays unanswered, and
    // the second press arrives while the first is still pending.
    backend.http->holdReplies = true;
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    ASSERT_TRUE(shop.confirmBuyPanel.Shown());
    EXPECT_EQ(shop.confirmBuyImg.Source(), QStringLiteral("avatar/3"));
    EXPECT_EQ(shop.confirmBuyName.Text(), QStringLiteral("Fox"));
    shop.buyConfirm.Click();
    shop.buyConfirm.Click();
    backend.Run();
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    // The two counts work together: one purchase among all avatars, and one request to the path of
    // avatar 3, the one the panel showed.
    EXPECT_EQ(backend.Purchases("avatars/"), 1);
    EXPECT_EQ(backend.RequestsTo("avatars/3").size(), 1u);
}

TEST_F(Shop, AConfirmationBuysOnlyTheLastItemItShowed)
{
    Open("[" + kFox + "," + ShopBackend::Item("5", "Owl", "4", false) + "," +
         ShopBackend::Item("6", "Elk", "1", false) + "]");
    backend.http->holdReplies = true;
    // Closed without buying, then another item; then a second row pressed while the panel is open.
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    shop.cancelBuy.Click();
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    // Click reaches the button's handler although its panel is closed, so cancelling has to forget
    // the offered item and not merely hide the panel.
    shop.buyConfirm.Click();
    EXPECT_EQ(backend.Purchases("avatars/"), 0);
    shop.avatarList.Activate(AvatarIndex(5), "buy");
    // Pressing another row replaces the offer instead of adding to it: 5 is shown, then 6, and the
    // one confirmation must buy 6 alone.
    shop.avatarList.Activate(AvatarIndex(6), "buy");
    EXPECT_EQ(shop.confirmBuyImg.Source(), QStringLiteral("avatar/6"));
    shop.buyConfirm.Click();
    backend.Run();
    EXPECT_EQ(backend.Purchases("avatars/"), 1);
    EXPECT_EQ(backend.RequestsTo("avatars/6").size(), 1u);
}

TEST_F(Shop, OwnedOrUnloadedItemsOpenNoConfirmation)
{
    Open("[" + ShopBackend::Item("3", "Fox", "2", true) + "]");
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    shop.avatarList.Activate(AvatarIndex(4), "buy");
    // Here 99 is a row index, not a key. Together the three presses cover an owned item, a row
    // without a record, and an index for which nothing was loaded.
    shop.avatarList.Activate(99, "buy");
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    shop.buyConfirm.Click();
    backend.Run();
    EXPECT_EQ(backend.Purchases("avatars/"), 0);
}

TEST_F(Shop, TheSetDetailBuysItsSetOnceAndStaysOpenUntilTheReply)
{
    Open("[]", "[" + ShopBackend::Item("4", "Midnight", "12", false) + "," +
                   ShopBackend::Item("5", "Lagoon", "15", false) + "]");
    backend.Answer(
        "set-billiards/4", 200,
        BackendFixture::Ok(R"({"env":"4","name":"Midnight","owned":true,"currentBalanceShop":3})"));
    backend.http->holdReplies = true;
    // For sets the same "buy" action opens the detail panel, which has its own buy button and
    // skips the avatar confirmation.
    shop.setList.Activate(SetIndex(4), "buy");
    ASSERT_TRUE(shop.detailBuyBilliardPanel.Shown());
    EXPECT_EQ(shop.nameSetBilliard.Text(), QStringLiteral("Midnight"));
    EXPECT_EQ(shop.cueDetailBuy.Source(), QStringLiteral("cue/4"));
    EXPECT_EQ(shop.tableDetailBuy.Source(), QStringLiteral("table/4"));
    EXPECT_EQ(shop.ballDetailBuy.Source(), QStringLiteral("ball/4"));
    EXPECT_EQ(shop.priceSetBilliard.Text(), QStringLiteral("12"));
    // Checked before the first press, so that the refusal of input further down can be put down to
    // the pending purchase.
    EXPECT_TRUE(shop.buyBilliard.AcceptsInput());
    shop.buyBilliard.Click();
    shop.buyBilliard.Click();
    // Open, with its button waiting; closed and opened again, it still offers no second purchase.
    EXPECT_TRUE(shop.detailBuyBilliardPanel.Shown());
    EXPECT_TRUE(shop.buyBilliard.Shown());
    EXPECT_FALSE(shop.buyBilliard.AcceptsInput());
    EXPECT_TRUE(shop.setList.Row(SetIndex(4))["buying"].toBool());
    shop.cancelBuyDetail.Click();
    // Reopening must take the button's state from the row, which is still marked as buying; a
    // panel that started afresh would let the next press send a second purchase.
    shop.setList.Activate(SetIndex(4), "buy");
    shop.buyBilliard.Click();
    // A press that reaches the confirmation of avatars buys no set either.
    shop.buyConfirm.Click();
    // By now the set's button has been pressed three times and the avatar confirmation once, with
    // the panel closed and reopened in between. Only after the release does the single purchase
    // get its reply.
    backend.http->holdReplies = false;
    backend.Run();
    EXPECT_EQ(backend.Purchases("set-billiards/"), 1);
    EXPECT_EQ(backend.RequestsTo("set-billiards/4").size(), 1u);
    EXPECT_EQ(backend.Purchases("avatars/"), 0);
    // The reply turns the open panel's button into the owned mark.
    EXPECT_TRUE(shop.successBuyBilliard.Shown());
    EXPECT_TRUE(shop.detailBuyBilliardPanel.Shown());
    EXPECT_FALSE(shop.buyBilliard.Shown());
    EXPECT_TRUE(shop.detailOwned.Shown());
    // The button is hidden by now, but its handler can still be called, so the owned state itself
    // has to stop the purchase.
    shop.buyBilliard.Click();
    backend.Run();
    EXPECT_EQ(backend.Purchases("set-billiards/"), 1);
}

TEST_F(Shop, AnAvatarOnItsWayCannotBeOfferedAgainAndARefusalPutsItBackOnSale)
{
    Open("[" + kFox + "]");
    // The refusal is prepared before the purchase but held back, which gives the test two states
    // to compare: the row on its way, then the row after the refusal.
    backend.Answer("avatars/3", 400, BackendFixture::Refused("Your shop balance is too low."));
    backend.http->holdReplies = true;
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    shop.buyConfirm.Click();
    EXPECT_TRUE(AvatarRow(3)["buying"].toBool());
    EXPECT_FALSE(AvatarRow(3)["buyable"].toBool());
    // With the purchase pending the row must not open its panel again, and the confirmation press
    // that follows has no offer to act on. The count of one below covers both.
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    shop.buyConfirm.Click();
    backend.http->holdReplies = false;
    backend.Run();
    EXPECT_EQ(backend.Purchases("avatars/"), 1);
    EXPECT_FALSE(AvatarRow(3)["buying"].toBool());
    EXPECT_TRUE(AvatarRow(3)["buyable"].toBool());
    // A new press may try again.
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    // The panel opening is the proof that the refusal cleared the pending mark; if "buying" were
    // left set, the avatar could not be bought again.
    EXPECT_TRUE(shop.confirmBuyPanel.Shown());
}

TEST_F(Shop, AnOwnedSetShowsItsDetailWithoutAPurchase)
{
    Open("[]", "[" + ShopBackend::Item("3", "Crimson", "8", true) + "]");
    // Unlike an owned avatar, which opens nothing, an owned set still opens its detail, with the
    // owned mark in place of the buy button.
    shop.setList.Activate(SetIndex(3), "buy");
    ASSERT_TRUE(shop.detailBuyBilliardPanel.Shown());
    EXPECT_TRUE(shop.detailOwned.Shown());
    EXPECT_FALSE(shop.buyBilliard.Shown());
    // Pressed although hidden, to show that visibility is not what prevents the purchase.
    shop.buyBilliard.Click();
    shop.cancelBuyDetail.Click();
    EXPECT_FALSE(shop.detailBuyBilliardPanel.Shown());
    backend.Run();
    EXPECT_EQ(backend.Purchases("set-billiards/"), 0);
}

TEST_F(Shop, APurchaseReplyMarksTheRowOwnedAndShowsTheNewBalance)
{
    Open("[" + kFox + "]", "[" + ShopBackend::Item("4", "Midnight", "12", false) + "]");
    // The purchase reply carries two things the shop has to take over: the owned flag for the row
    // and currentBalanceShop for the header.
    backend.Answer(
        "avatars/3", 200,
        BackendFixture::Ok(R"({"env":"3","name":"Fox","owned":true,"currentBalanceShop":1234.5})"));
    backend.Answer(
        "set-billiards/4", 200,
        BackendFixture::Ok(R"({"env":"4","name":"Midnight","owned":true,"currentBalanceShop":1222.499})"));
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    shop.buyConfirm.Click();
    backend.Run();
    EXPECT_TRUE(AvatarRow(3)["owned"].toBool());
    EXPECT_FALSE(AvatarRow(3)["buyable"].toBool());
    EXPECT_TRUE(shop.successBuyAvatar.Shown());
    EXPECT_EQ(shop.successBuyAvatarImg.Source(), QStringLiteral("avatar/3"));
    // 1234.5 gets its thousands separator and no padding zero. The set's reply later brings
    // 1222.499, which rounds to 1222.50 and is shown as "1,222.5".
    EXPECT_EQ(shop.shopBalance.Text(), QStringLiteral("1,234.5"));
    shop.closeSuccessBuyAvatar.Click();
    EXPECT_FALSE(shop.successBuyAvatar.Shown());

    // Bought after the avatar in the same shop, so the second balance must replace the first.
    shop.setList.Activate(SetIndex(4), "buy");
    shop.buyBilliard.Click();
    backend.Run();
    EXPECT_TRUE(shop.setList.Row(SetIndex(4))["owned"].toBool());
    EXPECT_TRUE(shop.successBuyBilliard.Shown());
    EXPECT_EQ(shop.successBuyBilliardImg.Source(), QStringLiteral("set/4"));
    EXPECT_EQ(shop.successBuyBilliardName.Text(), QStringLiteral("Midnight"));
    EXPECT_EQ(shop.shopBalance.Text(), QStringLiteral("1,222.5"));
    // Shown again, the bought set offers no second purchase.
    shop.setList.Activate(SetIndex(4), "buy");
    EXPECT_FALSE(shop.buyBilliard.Shown());
    EXPECT_TRUE(shop.detailOwned.Shown());
}

TEST_F(Shop, ARefusedPurchaseLeavesTheRowForSale)
{
    Open("[" + kFox + "]");
    backend.Answer("avatars/3", 400, BackendFixture::Refused("Your shop balance is too low."));
    shop.avatarList.Activate(AvatarIndex(3), "buy");
    shop.buyConfirm.Click();
    backend.Run();
    // The row can be bought again straight away, no success panel opens, and the backend's own
    // message is what the session's panel shows.
    EXPECT_TRUE(AvatarRow(3)["buyable"].toBool());
    EXPECT_FALSE(shop.successBuyAvatar.Shown());
    EXPECT_TRUE(backend.session->InfoPanel.Shown());
    EXPECT_EQ(backend.session->information.Text(), QStringLiteral("Your shop balance is too low."));
}

TEST(ShopBalance, TextHasGroupsAndAtMostTwoDecimals)
{
    // Rounding comes before the trailing zeros are dropped: 1234.567 becomes "1,234.57", while
    // 0.001 rounds to plain "0". A tiny negative balance must not read "-0", and a value that is
    // not a number also falls back to "0".
    const std::pair<double, const char*> cases[] = {
        {0, "0"},     {5, "5"},      {2.5, "2.5"},       {1234.567, "1,234.57"},
        {0.001, "0"}, {-0.001, "0"}, {1e6, "1,000,000"}, {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& [balance, text] : cases)
        EXPECT_EQ(LobbyShop::BalanceText(balance), text) << balance;
}

} // namespace
