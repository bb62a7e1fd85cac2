/*
 * Mounts the account stage in a real window and works it by pointer and keyboard, so the QML items
 * are tested together with the controls behind them. The AccountView fixture owns one world and
 * one window, and its helpers advance both after each press, because replies come from the world
 * and fades from the window. Screenshots are saved along the way, and a printed warning fails the
 * test. The guest tests build their own world, as they need another session id.
 */
#include "AccountWorld.h"
#include "view/ViewHarness.h"

#include "screens/account/WalletView.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A name longer than any label has room for, with markup that must be shown as it stands.
const std::string kLongName = "<b>Ada</b> " + std::string(60, 'W');

// The world is declared before the window, so the window is destroyed first, while the app it was
// mounted on still exists.
struct AccountView : ::testing::Test
{
    AccountWorld world{[](AccountWorld& w) {
        w.session->username = kLongName;
        // The user record said so: this account has no authenticator yet.
        w.session->isTotpBound = false;
        w.Answer("avatars/", 200, BackendFixture::Ok(AccountWorld::Avatars("123")));
        w.Answer("avatars/change/av-1", 200, BackendFixture::Ok(R"({"avatar":{"env":"1"}})"));
        w.Answer("set-billiards/owned", 200,
                 BackendFixture::Ok(R"([{"env":"1","id":"1"},{"env":"2","id":"2"},{"env":"4","id":"4"}])"));
        // The reply names the cue now in use by its key, like the avatar reply above.
        w.Answer("set-billiards/change/cue/1", 200,
                 BackendFixture::Ok(R"({"usedBilliardTool":{"cueEnv":"1"}})"));
        w.Answer("users/change-username", 200, BackendFixture::Ok(R"({"username":"Bea"})"));
        w.Answer("cashouts/settings/", 200,
                 BackendFixture::Ok(
                     R"([{"name":"minimumWithdrawal","value":10},{"name":"networkFeeBSC","value":1},)"
                     R"({"name":"taxPercent","value":5}])"));
        w.Answer("users/bind/totp", 200,
                 BackendFixture::Ok(R"({"key":"JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP","image":")" +
                                    AccountWorld::Base64(AccountWorld::Png(200, 200)) + R"("})"));
        w.Answer("cashouts/request-withdraw", 200, BackendFixture::Ok(R"({"code":"WD1"})"));
        w.Answer("deposit/start-listener", 200, BackendFixture::Ok("null"));
        w.Answer("deposit/BSC/check", 200, BackendFixture::Ok(R"({"currentBalanceShop":1300})"));
        // Four rows cover a whole amount, a fraction, an unreadable amount with an unreadable
        // date, and a 90-character code with an unknown status. The layout has to cope with the
        // last two.
        w.Answer(
            "cashouts/withdraw-history?page=1&limit=10", 200,
            R"({"status":"success","message":"ok","meta":{"page":1,"totalPage":3},"data":[)"
            R"({"amount":12,"createdAt":"2024-05-01T10:20:30.000Z","code":"WD7A1B2C","status":"accepted"},)"
            R"({"amount":12.5,"createdAt":"2024-04-02T08:00:00Z","code":"WD7A1B2D","status":"pending"},)"
            R"({"amount":"lots","createdAt":"yesterday","code":"WD7A1B2E","status":"rejected"},)"
            R"({"amount":0.123456,"createdAt":"2024-03-03T23:59:00Z","code":")" +
                std::string(90, 'X') + R"(","status":"odd"}]})");
        w.Answer("deposit/list", 200, BackendFixture::Ok("[]"));
    }};
    WindowStage view;

    // Renders once before the test body starts, so a warning printed while mounting fails here and
    // is not blamed on a later step.
    void SetUp() override
    {
        view.Mount("AccountStage.qml", *world.app);
        ASSERT_TRUE(view.stage);
        Render(view.Window(), {1280, 720});
        EXPECT_TRUE(TakeWarnings().isEmpty());
    }

    /// Runs the session and the window together, then fails on any warning the view printed.
    void Step(double seconds = 0.3)
    {
        // Both sides advance in slices of 0.05, so a reply that arrives halfway can still be drawn
        // and animated before the step ends.
        for (double t = 0; t < seconds; t += 0.05) {
            world.Run(0.05);
            // The condition is never true, so the window's events are pumped for the full limit.
            PumpUntil([] { return false; }, 2);
        }
        ExpectNoWarnings();
    }
    QQuickItem* Find(const std::string& name) const
    {
        return FindItem(view.Window(), QString::fromStdString(name));
    }
    // Presses an item by its object name through the window, and requires that it exists and is
    // visible. A failed ASSERT here leaves only this helper; the calling test carries on with its
    // next line.
    void ClickOn(const std::string& name)
    {
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isVisible()) << name;
        ClickItem(view.Window(), *item);
        Step(0.1);
    }
    // One slice follows each key, so its effect is in place when the caller checks it.
    void Key(Qt::Key key, const QString& text = {})
    {
        SendKey(view.Window(), key, text);
        Step(0.05);
    }
    // Qt's key codes for letters equal their upper-case ASCII codes, and digits, blanks and dashes
    // keep theirs. So "b" is sent as the B key with the text "b". This holds for ASCII text only.
    void Type(const std::string& text)
    {
        for (const char c : text)
            Key(static_cast<Qt::Key>(QChar(c).toUpper().unicode()), QString(QChar(c)));
    }
    /// Saves the frame as `account-<name>-WxH.png` and fails on text cut off where it must not be.
    void Shoot(const QString& name, QSize size = {1280, 720})
    {
        // Past the panels' fade.
        Step(0.25);
        SaveShot(view.Window(), SizedShotName("account", name, size), size);
        for (const QString& cut : ClippedTexts(view.Window()))
            // The long name and the long withdrawal code are cut on purpose.
            EXPECT_TRUE(cut.contains(QStringLiteral("WWWW")) || cut.contains(QStringLiteral("XXXX")))
                << name.toStdString() << ": " << cut.toStdString();
        EXPECT_TRUE(TakeWarnings().isEmpty()) << name.toStdString();
    }
};

TEST_F(AccountView, ProfileAvatarsAndEquipmentOpenByPointerAndAnswerKeys)
{
    Step();
    Shoot("header");
    // The name is shown as it stands, markup and all.
    auto* name = Find("headerUsername");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString().toStdString(), kLongName);

    // A gain floats up from its balance.
    world.session->news.earningBalanceGained(2.5);
    Step(0.2);
    Shoot("header-gain");

    ClickOn("headerProfile");
    ASSERT_TRUE(world.account->screen->profilePanel.Shown());
    Shoot("profile");
    // Keys out of range draw the unknown picture, not another item's, and warn of nothing.
    world.account->ChangeAvatar("99");
    world.account->ChangeCue("abc");
    world.account->ChangeTable("-3");
    Shoot("profile-unknown-items");
    // Known items are put back on, so the shots and presses that follow start from avatar 3, cue 2
    // and table 1.
    world.account->ChangeAvatar("3");
    world.account->ChangeCue("2");
    world.account->ChangeTable("1");
    Shoot("profile", {960, 720});
    Shoot("profile", {1680, 720});

    // The press requests the owned avatars, and their rows can be pressed only after the step has
    // brought in the reply.
    ClickOn("GetAvatarButton");
    Step();
    ASSERT_TRUE(world.account->screen->avatarTab.Shown());
    Shoot("avatars");
    // An owned avatar is put on with one press.
    ClickOn("avatarRow1.use");
    Step();
    EXPECT_EQ(world.Posts("avatars/change/av-1"), 1);
    // Item names carry the key while the array counts from 0, so avatarRow1 is avatarBtn[0].
    EXPECT_TRUE(world.account->equipment.avatarBtn[0].Used());
    EXPECT_EQ(world.account->equipment.mainAvatarImg.Source().toStdString(), "avatar/1");

    ClickOn("GetOwnedBilliard");
    Step();
    Shoot("equipment");
    ClickOn("cueRow1.use");
    Step();
    EXPECT_EQ(world.Posts("set-billiards/change/cue/1"), 1);
    EXPECT_EQ(world.account->equipment.myCue.Source().toStdString(), "cue/1");

    // The username: typed into its field, Enter saves it, and the field empties.
    ClickOn("ProfileInfoButton");
    auto* field = Find("changeUsername");
    ASSERT_NE(field, nullptr);
    // The window delivers keys to the item with active focus, so the field needs it before the
    // name is typed.
    field->forceActiveFocus();
    Type("Bea");
    EXPECT_EQ(world.account->screen->changeUsername.TextUtf8(), "Bea");
    Key(Qt::Key_Return);
    Step();
    EXPECT_EQ(world.Posts("users/change-username"), 1);
    EXPECT_EQ(world.account->profile.username.TextUtf8(), "Bea");
    EXPECT_TRUE(world.account->screen->changeUsername.Text().isEmpty());

    // Account actions: a deletion needs its reason; quitting asks first. Escape closes each.
    ClickOn("OpenDeleteAccount");
    ASSERT_TRUE(world.account->actions.deleteAccountPanel.Shown());
    // No reason is chosen yet, so the press must end in a message and leave the deletion panel
    // open for the choice that follows.
    ClickOn("DeleteAccount");
    EXPECT_TRUE(world.session->InfoPanel.Shown());
    world.session->InfoPanel.Hide();
    ClickOn("deleteReason.1");
    EXPECT_EQ(world.account->actions.selectedReason, 1);
    Shoot("delete");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.account->actions.deleteAccountPanel.Shown());
    ClickOn("OpenQuitGame");
    Shoot("quit");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.account->actions.quitPanel.Shown());
    EXPECT_FALSE(world.app->QuitRequested());
    // Escape closes one layer at a time: the quit question went first and the profile stays open
    // beneath it, until the second Escape.
    EXPECT_TRUE(world.account->screen->profilePanel.Shown());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.account->screen->profilePanel.Shown());
}

TEST_F(AccountView, WalletWithdrawsOnceBehindItsCodeAndShowsBothHistories)
{
    // A press on a balance in the header opens the wallet.
    ClickOn("headerEarning");
    Step();
    ASSERT_TRUE(world.account->wallet->walletPanel.Shown());
    Shoot("deposit");
    // The planted reply reports a shop balance of 1300, which the screen takes as a successful
    // deposit.
    ClickOn("DepositCheckButton");
    Step();
    EXPECT_TRUE(world.account->wallet->successDeposit.Shown());
    Shoot("deposit-success");
    Key(Qt::Key_Return);
    EXPECT_FALSE(world.account->wallet->successDeposit.Shown());

    ClickOn("WithdrawTabButton");
    Step();
    Shoot("withdraw");
    // Covered until withdraw-all and an address.
    EXPECT_FALSE(Find("OpenPinPayout")->isEnabled());
    ClickOn("MaxInputPayout");
    // Withdraw-all came first, so the text typed next is what uncovers the button.
    Find("walletPayout")->forceActiveFocus();
    // What is not an address is told at once, and no code is asked for.
    Type("not-an-address");
    ClickOn("OpenPinPayout");
    EXPECT_FALSE(world.account->wallet->pinPanel.Shown());
    EXPECT_FALSE(world.account->wallet->totpMissingPanel.Shown());
    EXPECT_TRUE(Find("payoutProblem")->isVisible());
    Shoot("withdraw-not-an-address");
    Find("walletPayout")->forceActiveFocus();
    // One Backspace for each of the 14 characters of "not-an-address".
    for (int i = 0; i < 14; ++i)
        Key(Qt::Key_Backspace);
    EXPECT_TRUE(world.account->wallet->walletPayout.Text().isEmpty());
    Type("0x52908400098527886e0f7030069857d2e4169ee7");
    EXPECT_FALSE(Find("payoutProblem")->isVisible()) << "a new address clears the complaint";
    ASSERT_TRUE(Find("OpenPinPayout")->isEnabled());
    Shoot("withdraw-ready");
    // No authenticator set up yet: the player is told so, and may set one up from there.
    ClickOn("OpenPinPayout");
    EXPECT_FALSE(world.account->wallet->pinPanel.Shown());
    ASSERT_TRUE(world.account->wallet->totpMissingPanel.Shown());
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("withdraw-no-authenticator", size);
    // Return on this panel accepts its offer: the set-up is requested, and the step brings in the
    // key and the picture.
    Key(Qt::Key_Return);
    Step();
    EXPECT_FALSE(world.account->wallet->totpMissingPanel.Shown());
    ASSERT_TRUE(world.account->wallet->totpPanel.Shown());
    // Setting up the authenticator also updates the session, which is why the same button opens
    // the code panel further down.
    EXPECT_EQ(world.session->isTotpBound, true);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(world.RequestsTo("cashouts/request-withdraw").empty()) << "nothing reached the server yet";
    ClickOn("OpenPinPayout");
    ASSERT_TRUE(world.account->wallet->pinPanel.Shown());
    Type("12 4");
    // The typed blank holds the third place, so the 4 belongs to the fourth box.
    EXPECT_EQ(world.account->wallet->ShowPINText[2], "");
    EXPECT_EQ(world.account->wallet->ShowPINText[3], "4");
    Shoot("pin");
    // Enter sends the withdrawal, once: a press that follows finds the panel gone.
    Key(Qt::Key_Return);
    world.account->wallet->payoutBalanceButton.Click();
    Step();
    // Enter and the extra press together may post one request only.
    EXPECT_EQ(world.Posts("cashouts/request-withdraw"), 1);
    EXPECT_TRUE(world.account->wallet->successPayout.Shown());
    Shoot("withdraw-success");
    Key(Qt::Key_Escape);

    // The authenticator panel can also be opened directly, although one is already set up.
    ClickOn("ButtonTOTPCashout");
    Step();
    ASSERT_TRUE(world.account->wallet->totpPanel.Shown());
    EXPECT_TRUE(world.account->wallet->barcodeCashout.Source().startsWith(QStringLiteral("data:image/png")));
    Shoot("authenticator");
    Key(Qt::Key_Escape);

    ClickOn("PayoutHistoryButton");
    Step();
    ASSERT_TRUE(world.account->history->historyPanel.Shown());
    // Rows with an unreadable amount or an unknown status are listed like the others.
    EXPECT_EQ(world.account->history->contenPayoutHistory.Count(), 4);
    Shoot("history-withdrawals");
    ClickOn("historyTabDeposit");
    Step();
    EXPECT_TRUE(world.account->history->noMessageDeposit.Shown());
    Shoot("history-empty");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.account->history->historyPanel.Shown());
    // Escape on the history returns to the wallet it was opened from; the wallet needs an Escape
    // of its own.
    EXPECT_TRUE(world.account->wallet->walletPanel.Shown());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(world.account->wallet->walletPanel.Shown());
}

/// Eight frames of the session and the window together, past a panel's fade.
void StepTogether(AccountWorld& world)
{
    for (int i = 0; i < 8; ++i) {
        world.Run(0.05);
        PumpUntil([] { return false; }, 2);
    }
}

TEST(AccountGuestView, AGuestsWalletSaysItHasNoneAndOffersNoAddressOrCheck)
{
    // Both accounts must be treated as having no wallet: the guest id, and an ordinary-looking id
    // whose stored address is "test". Neither placeholder may be shown as a place to send money
    // to.
    for (const std::string& id : {std::string(APIManager::kGuestId), std::string("6042017")}) {
        SCOPED_TRACE(id);
        AccountWorld world([&id](AccountWorld& w) {
            w.session->gameId = id;
            w.session->walletSolAddress = id == APIManager::kGuestId ? "guest" : "test";
            w.Answer("deposit/start-listener", 200, BackendFixture::Ok("null"));
        });
        WindowStage view;
        view.Mount("AccountStage.qml", *world.app);
        ASSERT_TRUE(view.stage);
        WalletView& wallet = *world.account->wallet;
        wallet.openWallet.Click();
        StepTogether(world);
        // The guest id's deposit listener is refused with the guest notice; behind it, the wallet says
        // what it is.
        if (world.account->actions.demoPanel.Shown()) {
            // The notice lies over the wallet and is dismissed by Escape. The condition is needed
            // because the notice may not appear for both ids.
            SendKey(view.Window(), Qt::Key_Escape);
            StepTogether(world);
        }
        ASSERT_TRUE(wallet.walletPanel.Shown());
        EXPECT_TRUE(wallet.guestWallet.Shown());
        EXPECT_TRUE(wallet.walletText.Text().isEmpty()) << "no address \"guest\" to send money to";
        EXPECT_FALSE(wallet.depositCheckButton.Shown());
        QQuickItem* note = FindItem(view.Window(), QStringLiteral("guestWallet"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        QQuickItem* check = FindItem(view.Window(), QStringLiteral("DepositCheckButton"));
        // The check button may be absent from the scene or merely hidden; both count as not
        // offered.
        EXPECT_TRUE(check == nullptr || !check->isVisible());
        if (id == APIManager::kGuestId)
            for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
                SaveShot(view.Window(), SizedShotName("account", "guest-wallet", size), size);
        wallet.withdrawTabButton.Click();
        StepTogether(world);
        if (world.account->actions.demoPanel.Shown()) {
            SendKey(view.Window(), Qt::Key_Escape);
            StepTogether(world);
        }
        // The note is the same item as before: it must stay visible on the withdrawal tab, where
        // the button that asks for the code is hidden.
        EXPECT_TRUE(note->isVisible());
        EXPECT_FALSE(FindItem(view.Window(), QStringLiteral("OpenPinPayout"))->isVisible());
        if (id == APIManager::kGuestId)
            SaveShot(view.Window(), SizedShotName("account", "guest-withdraw", {1280, 720}));
        // Opening the wallet and changing its tab must not have asked for a deposit check for
        // either id.
        EXPECT_TRUE(world.RequestsTo("deposit/BSC/check").empty());
        ExpectNoWarnings();
    }
}

} // namespace

namespace {

TEST(AccountGuestView, AGuestSeesTheMarkAndTheNoticeOverThePanels)
{
    AccountWorld world([](AccountWorld& w) { w.session->gameId = APIManager::kGuestId; });
    WindowStage view;
    view.Mount("AccountStage.qml", *world.app);
    ASSERT_TRUE(view.stage);
    StepTogether(world);
    auto* guest = FindItem(view.Window(), QStringLiteral("headerGuest"));
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->isVisible());
    world.account->screen->OpenProfile();
    // The press is refused with the notice while the profile is open, so there are two layers on
    // the screen.
    world.account->screen->avatarButton.Click();
    StepTogether(world);
    EXPECT_TRUE(world.account->actions.demoPanel.Shown());
    SaveShot(view.Window(), SizedShotName("account", "guest-notice", {1280, 720}));
    SendKey(view.Window(), Qt::Key_Escape);
    StepTogether(world);
    EXPECT_FALSE(world.account->actions.demoPanel.Shown());
    // Escape took away the notice only; the profile beneath it is still open.
    EXPECT_TRUE(world.account->screen->profilePanel.Shown());
    ExpectNoWarnings();
}

} // namespace
