/*
 * Drives the account screen through its controls, with no window. Each test builds an
 * AccountWorld, whose callback plants session values and backend answers, then clicks or edits
 * controls and reads back labels, panels and recorded requests. Replies arrive while world.Run
 * advances, so a check placed between a click and the next Run sees the waiting state. Tests that
 * expect no request run the world first, so that a late one would be caught.
 */
#include "AccountWorld.h"

#include "engine/device/Prefs.h"
#include "foundation/device/SettingsKeys.h"
#include "online/auth/AuthBind.h"
#include "online/backend/JsonNode.h"
#include "screens/account/AccountFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

std::string Text(const UiLabel& label)
{
    return label.TextUtf8();
}

TEST(AccountScreen, StartShowsThePlayerFromTheSession)
{
    AccountWorld world;
    UIUserManager& account = *world.account;
    // Nothing has been clicked or run yet: these values must be in place as soon as the world is
    // built. The earning balance keeps four decimals and the shop balance two.
    EXPECT_EQ(Text(account.profile.coinBalance), "1,234.5679");
    EXPECT_EQ(Text(account.profile.USDTBalance), "1,234.57");
    EXPECT_EQ(Text(account.profile.username), "Ada");
    EXPECT_EQ(Text(account.profile.usernameProfile), "Ada");
    EXPECT_EQ(account.profile.mainRankTierImg.Source().toStdString(), "rank/4");
    EXPECT_EQ(Text(account.profile.currentExpPerMax), "250/1000");
    EXPECT_DOUBLE_EQ(account.profile.expFill.FillAmount(), 0.25);
    EXPECT_EQ(Text(account.profile.pvpWins), "7 of 9");
    EXPECT_EQ(Text(account.profile.winPrecentage), "77.8%");
    EXPECT_EQ(Text(account.profile.playerId), "77001");
    EXPECT_EQ(Text(account.profile.referralCode), "ADA123");
    EXPECT_EQ(Text(account.wallet->walletTruncDepo), "0x5290...69EE7");
    EXPECT_EQ(account.equipment.mainAvatarImg.Source().toStdString(), "avatar/3");
    EXPECT_EQ(account.equipment.myCue.Source().toStdString(), "cue/2");
    // Rows count from 0 and item keys from 1, so avatar 3 is row 2 and cue 2 is row 1.
    EXPECT_TRUE(account.equipment.avatarBtn[2].Used());
    EXPECT_TRUE(account.equipment.cueBtn[1].Used());
    EXPECT_TRUE(account.profile.notifMessage.Shown());
    EXPECT_TRUE(account.profile.googleBindBtn.Shown());
    EXPECT_FALSE(account.profile.googleBindConnected.Shown());
    EXPECT_FALSE(account.actions.demoTop.Shown());

    // Gains show as "+" and the general number, and restart their tween each time.
    const int serial = account.profile.addCoinAnim.Serial();
    world.session->news.earningBalanceGained(0.1 + 0.2);
    world.session->news.shopBalanceGained(5);
    EXPECT_EQ(Text(account.profile.addCoinText), "+0.3");
    EXPECT_EQ(Text(account.profile.addUSDTText), "+5");
    EXPECT_EQ(account.profile.addCoinAnim.TweenId().toStdString(), "show");
    // Two gains were announced, but the shop gain belongs to another label, so the coin tween
    // restarts just once.
    EXPECT_EQ(account.profile.addCoinAnim.Serial(), serial + 1);
}

TEST(AccountScreen, AGuestSeesTheMarkAndTheNoticeInsteadOfAccountCalls)
{
    AccountWorld world([](AccountWorld& w) { w.session->gameId = APIManager::kGuestId; });
    UIUserManager& account = *world.account;
    EXPECT_TRUE(account.actions.demoTop.Shown());
    // For a guest the press must end in the notice: the list never turns busy, and no request is
    // sent even after the world has run.
    account.screen->avatarButton.Click();
    world.Run(0.2);
    EXPECT_TRUE(account.actions.demoPanel.Shown());
    EXPECT_FALSE(account.equipment.avatarList.Busy());
    EXPECT_TRUE(world.RequestsTo("avatars/").empty());
    account.actions.closeDemoPanel.Click();
    EXPECT_FALSE(account.actions.demoPanel.Shown());
}

TEST(AccountScreen, AvatarListMarksRowsByTheirKeyAndLeavesTheRestAlone)
{
    // The list has eight rows, for keys 1 to 8. The answer adds awkward records: a key 9 past the
    // last row, a key that is no number, a price sent as the text "8", and key 1 named twice with
    // different ownership.
    AccountWorld world([](AccountWorld& w) {
        w.Answer("avatars/", 200,
                 BackendFixture::Ok(R"([{"id":"a1","env":"1","price":2,"owned":true},)"
                                    R"({"id":"a2","env":"2","price":4,"owned":true},)"
                                    R"({"id":"a3","env":"3","price":6,"owned":true},)"
                                    R"({"id":"a4","env":"4","price":"8","owned":false},)"
                                    R"({"id":"a9","env":"9","price":1,"owned":true},)"
                                    R"({"id":"ax","env":"abc","price":1,"owned":true},)"
                                    R"({"id":"a1b","env":"1","price":99,"owned":false}])"));
    });
    EquipmentView& rows = world.account->equipment;
    world.account->screen->avatarButton.Click();
    // The list is busy from the press until the reply has been handled.
    EXPECT_TRUE(rows.avatarList.Busy());
    world.Run(0.3);
    EXPECT_FALSE(rows.avatarList.Busy());
    // Owned and not in use offers "use"; the equipped one is in use; not owned leads to the shop. A row
    // named twice follows the later record.
    EXPECT_TRUE(rows.avatarBtn[1].Use());
    EXPECT_EQ(rows.avatarBtn[0].id, "a1b");
    // The first record for key 1 said owned and the later one did not, so the row ends up locked.
    EXPECT_TRUE(rows.avatarBtn[0].Locked());
    EXPECT_TRUE(rows.avatarBtn[2].Used());
    EXPECT_TRUE(rows.avatarBtn[3].Locked());
    EXPECT_FLOAT_EQ(rows.avatarBtn[3].price, 8);
    // Rows the list does not name keep their state.
    EXPECT_TRUE(rows.avatarBtn[7].id.empty());
    EXPECT_TRUE(rows.avatarBtn[7].Locked());
    ASSERT_EQ(rows.avatarList.Count(), 8);
    EXPECT_EQ(rows.avatarList.Row(3)["price"].toString(), "8");

    // A locked row's use does nothing; its shop button leads to the shop and closes the profile.
    UiButton shop;
    int shopOpened = 0;
    QObject::connect(&shop, &UiButton::clicked, [&] { ++shopOpened; });
    // The account screen reaches the lobby's shop button by its published name, so a local button
    // published under that name can count the presses.
    const auto publication = world.root->Publish("lobby.ButtonShop", shop);
    world.account->screen->OpenProfile();
    rows.avatarList.Activate(3, "use");
    rows.avatarList.Activate(3, "shop");
    // A row number past the end of the list must be ignored.
    rows.avatarList.Activate(42, "use");
    world.Run(0.2);
    // Of the three activations above, only the "shop" one may press the button.
    EXPECT_EQ(shopOpened, 1);
    EXPECT_FALSE(world.account->screen->profilePanel.Shown());
    EXPECT_TRUE(world.RequestsTo("avatars/change/a4").empty());

    // The avatar of an unknown key shows no other avatar's picture and marks no row.
    world.account->ChangeAvatar("12");
    EXPECT_EQ(rows.mainAvatarImg.Source().toStdString(), "avatar/0");
    // Avatar 3 was in use until now, so its row has to lose the mark as well.
    for (const UIAvatar& row : rows.avatarBtn)
        EXPECT_FALSE(row.Used());
}

TEST(AccountScreen, OwnedSetsFillTheParallelRowsAndAPurchaseUnlocksThem)
{
    AccountWorld world([](AccountWorld& w) {
        w.Answer(
            "set-billiards/owned", 200,
            BackendFixture::Ok(R"([{"env":"1","id":"s1"},{"env":"2","id":"s2"},{"env":"7","id":"s7"}])"));
    });
    EquipmentView& rows = world.account->equipment;
    world.account->screen->equipmentButton.Click();
    world.Run(0.3);
    // One owned set unlocks the same row in the cue, table and ball lists: key 1 fills row 0 in
    // all three, and key 2 fills row 1. Set 3 is not in the answer, so row 2 stays locked.
    for (auto* kind : {&rows.cueBtn, &rows.tableBtn, &rows.ballBtn}) {
        EXPECT_EQ((*kind)[0].id, "s1");
        EXPECT_EQ((*kind)[1].id, "s2");
        EXPECT_TRUE((*kind)[2].Locked());
    }
    // Being owned is not the same as being in use: cue 2 is equipped, so row 1 is marked used,
    // while row 0 is owned and offers "use".
    EXPECT_TRUE(rows.cueBtn[1].Used());
    EXPECT_TRUE(rows.cueBtn[0].Use());
    EXPECT_TRUE(rows.tableBtn[0].Used());
    EXPECT_TRUE(rows.ballBtn[0].Used());

    // A purchase is applied from its record alone, without asking for the whole list again. Key 3
    // unlocks row 2 of each kind, and the record carries no id.
    world.account->UpdateOwnSetBilliard(JsonNode::Parse(R"({"env":"3","owned":true})"));
    EXPECT_TRUE(rows.cueBtn[2].Owned());
    EXPECT_TRUE(rows.tableBtn[2].Owned());
    EXPECT_TRUE(rows.ballBtn[2].Owned());
    // The list model must follow the row object, since the model is what a view would draw.
    EXPECT_EQ(rows.cueList.Row(2)["use"].toBool(), true);
}

TEST(AccountScreen, AnEmptyNameAndAMissingReasonAreRefusedWithAMessage)
{
    AccountWorld world;
    UIUserManager& account = *world.account;
    // A name made of blanks alone counts as empty.
    for (const char* name : {"", "   "}) {
        account.screen->changeUsername.SetText(std::string_view(name));
        account.screen->saveUsername.Click();
        EXPECT_EQ(world.session->information.TextUtf8(), "Username cannot be empty");
        world.session->InfoPanel.Hide();
    }
    // Longer than the field takes is refused whole.
    EXPECT_FALSE(account.screen->changeUsername.Edit(QString(200, 'x')));
    account.actions.openDeleteAccount.Click();
    account.actions.deleteAccount.Click();
    EXPECT_EQ(world.session->information.TextUtf8(), "Choose the reason for Deleting the account");
    // There is no such reason, so the selection must stay at -1, which stands for none chosen.
    account.actions.reasonDeleteAcc.Activate(99, "select");
    EXPECT_EQ(account.actions.selectedReason, -1);
    // Running the world gives a wrongly sent request time to be recorded before the two checks for
    // none.
    world.Run(0.2);
    EXPECT_TRUE(world.RequestsTo("users/change-username").empty());
    EXPECT_TRUE(world.RequestsTo("users/delete").empty());

    account.actions.reasonDeleteAcc.Activate(2, "select");
    account.actions.deleteAccount.Click();
    world.Run(0.2);
    const auto sent = world.RequestsTo("users/delete");
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the wording of the chosen reason, not just its row number.
    EXPECT_NE(sent[0].body.find("worried"), std::string::npos);
    EXPECT_FALSE(account.actions.deleteAccountPanel.Shown());
}

TEST(AccountScreen, QuittingSchedulesTheReminderUnlessSwitchedOff)
{
    // The same quit is played with the notification switch off and on. A value of 1 suppresses the
    // reminder, but the app must still quit.
    for (const int off : {0, 1}) {
        AccountWorld world([off](AccountWorld& w) {
            w.prefs->SetInt(SettingsKeys::kNotifOff, off);
            // 23:30 UTC.
            w.device->clock.utcMilliseconds = 19'800LL * 86'400'000 + 84'600'000;
        });
        world.account->actions.openQuit.Click();
        world.account->actions.exitGame.Click();
        EXPECT_TRUE(world.app->QuitRequested());
        if (off == 1) {
            EXPECT_TRUE(world.device->posted.empty());
            continue;
        }
        ASSERT_FALSE(world.device->posted.empty());
        // The reminder is looked for as the last notification posted, so others may come before
        // it.
        const auto& reminder = world.device->posted.back().notification;
        EXPECT_EQ(reminder.title, "Ferndrift..");
        EXPECT_EQ(reminder.text, "Come on, check your business now");
        EXPECT_EQ(reminder.largeIcon, "reminder");
        // The clock stands 84,600 seconds into a day of 86,400, which leaves 1800 until midnight.
        EXPECT_DOUBLE_EQ(reminder.fireInSeconds, 1800);
    }
}

TEST(AccountScreen, WithdrawalIsCoveredUntilWithdrawAllAndAnAddress)
{
    // A balance of 100 with a fee of 1 and a tax of 0.5 leaves 98.5 to pay out. The authenticator
    // is marked as set up, so the code panel can open.
    AccountWorld world([](AccountWorld& w) {
        w.session->balanceCoin = 100;
        w.session->networkFee = 1;
        w.session->taxPayout = 0.5;
        w.session->isTotpBound = true;
        w.Answer("cashouts/request-withdraw", 200, BackendFixture::Ok(R"({"code":"WD1"})"));
    });
    WalletView& wallet = *world.account->wallet;
    const QString address = QStringLiteral("0x52908400098527886e0f7030069857d2e4169ee7");
    EXPECT_TRUE(wallet.payoutBtnDisable.Shown());
    // An address alone does not uncover the button, because no amount has been chosen yet.
    wallet.walletPayout.Edit(QStringLiteral("0xabc"));
    EXPECT_TRUE(wallet.payoutBtnDisable.Shown());
    wallet.openPinPayout.Click();
    EXPECT_FALSE(wallet.pinPanel.Shown());

    // Withdraw-all takes the whole balance as the amount and then covers its own button. It also
    // uncovers the withdrawal, as the address field already holds text.
    wallet.maxInputPayout.Click();
    EXPECT_EQ(Text(wallet.TronPayout), "100");
    EXPECT_EQ(Text(wallet.TronCalculationPayout), "100 - (1 (network fee) + 0.5 (tax))");
    EXPECT_EQ(Text(wallet.TronPayoutTotal), "98.5");
    EXPECT_TRUE(wallet.p_maxBtnDisable.Shown());
    // The cover only asks for some text in the address field: "0xabc" is enough to lift it.
    // Whether that text is an address is checked when the button is pressed.
    EXPECT_FALSE(wallet.payoutBtnDisable.Shown());
    wallet.walletPayout.Edit(QString());
    EXPECT_TRUE(wallet.payoutBtnDisable.Shown());
    // Something that is not an address is told, and no code asked for.
    wallet.walletPayout.Edit(QStringLiteral("0xabc"));
    wallet.openPinPayout.Click();
    EXPECT_FALSE(wallet.pinPanel.Shown());
    EXPECT_FALSE(wallet.payoutProblem.Text().isEmpty());
    wallet.walletPayout.Edit(address);
    EXPECT_TRUE(wallet.payoutProblem.Text().isEmpty());

    wallet.openPinPayout.Click();
    ASSERT_TRUE(wallet.pinPanel.Shown());
    // The blank keeps its place, so the third box is empty and the 4 stands in the fourth.
    wallet.pinTotp.Edit(QStringLiteral("12 4"));
    EXPECT_EQ(wallet.pinBoxes.Row(2)["digit"].toString(), "");
    EXPECT_EQ(wallet.pinBoxes.Row(3)["digit"].toString(), "4");
    // Seven characters exceed the six boxes, and the edit is refused whole rather than cut.
    EXPECT_FALSE(wallet.pinTotp.Edit(QStringLiteral("1234567")));
    wallet.pinTotp.Edit(QStringLiteral("123456"));
    // The code is sent three times with no Run in between: two presses and a submit from the
    // field. Only the first may produce a request, otherwise one code would ask for several
    // withdrawals.
    wallet.payoutBalanceButton.Click();
    wallet.payoutBalanceButton.Click();
    wallet.pinTotp.Submit();
    // The code is wiped as soon as it is sent, before any reply has come.
    EXPECT_TRUE(wallet.pinTotp.Text().isEmpty());
    EXPECT_EQ(wallet.pinBoxes.Row(0)["digit"].toString(), "");
    world.Run(0.3);
    const auto sent = world.RequestsTo("cashouts/request-withdraw");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("totp=123456"), std::string::npos);
    EXPECT_NE(sent[0].body.find("walletAddress=" + address.toStdString()), std::string::npos);
    // Success resets the calculation and covers the button again.
    EXPECT_TRUE(wallet.successPayout.Shown());
    EXPECT_EQ(Text(wallet.TronCalculationPayout), "0");
    EXPECT_EQ(Text(wallet.TronPayout), "0");
    // The withdraw-all state is cleared too, so its button is free again and another withdrawal
    // has to start from a new choice of amount.
    EXPECT_FALSE(wallet.p_IsMax);
    EXPECT_FALSE(wallet.p_maxBtnDisable.Shown());
    EXPECT_TRUE(wallet.payoutBtnDisable.Shown());
}

TEST(AccountScreen, OnlyAUserRecordThatSaysSoStopsAWithdrawalForWantOfAnAuthenticator)
{
    struct Case
    {
        const char* record;
        bool asksForCode;
    };
    // A backend that never says whether an authenticator is set up must still let its players
    // give their code: only an explicit "no" sends them to the set-up first.
    for (const Case& c : {Case{R"({"gameId":"G-1","currentBalanceEarning":100})", true},
                          Case{R"({"gameId":"G-1","currentBalanceEarning":100,"bindTotp":true})", true},
                          Case{R"({"gameId":"G-1","currentBalanceEarning":100,"bindTotp":false})", false}}) {
        SCOPED_TRACE(c.record);
        AccountWorld world([&c](AccountWorld& w) {
            // The record goes through the session's own user request, so a missing bindTotp field
            // is read the way a real reply would be. The request is made and answered inside the
            // callback.
            w.Answer("users", 200, BackendFixture::Ok(c.record));
            w.session->GetUserData();
            w.Run(0.5);
        });
        WalletView& wallet = *world.account->wallet;
        wallet.maxInputPayout.Click();
        wallet.walletPayout.Edit(QStringLiteral("0x52908400098527886e0f7030069857d2e4169ee7"));
        wallet.openPinPayout.Click();
        // Exactly one of the two panels opens: the code entry, or the notice that the
        // authenticator is missing.
        EXPECT_EQ(wallet.pinPanel.Shown(), c.asksForCode);
        EXPECT_EQ(wallet.totpMissingPanel.Shown(), !c.asksForCode);
    }
}

TEST(AccountScreen, OnlyAWholePictureReplacesTheAuthenticatorCode)
{
    AccountWorld world;
    WalletView& wallet = *world.account->wallet;
    const std::string png = AccountWorld::Png(64, 64);
    wallet.SetCashoutTOTPData({"KEY1", AccountWorld::Base64(png)});
    EXPECT_TRUE(wallet.totpPanel.Shown());
    EXPECT_EQ(Text(wallet.keyCodeCashout), "KEY1");
    // This first picture is the reference: each refused one below must leave it in place.
    const QString good = wallet.barcodeCashout.Source();
    ASSERT_TRUE(good.startsWith(QStringLiteral("data:image/png;base64,")));

    // Six MiB of the letter A is well-formed base64, so the alphabet gives no ground to refuse it.
    // It decodes to 4.5 MiB that are not a picture.
    const std::string huge(6 * 1024 * 1024, 'A');
    // The refusals differ in kind: text that is not base64, a PNG cut in half, base64 of something
    // that is no picture, an oversized text and an empty one.
    for (const std::string& bad :
         {std::string("not base64 at all!"), AccountWorld::Base64(png.substr(0, png.size() / 2)),
          AccountWorld::Base64("just some text"), huge, std::string()}) {
        wallet.SetCashoutTOTPData({"KEY2", bad});
        EXPECT_EQ(wallet.barcodeCashout.Source(), good) << bad.substr(0, 20);
    }
    // The key and the picture are handled apart: the new key is shown although its picture was
    // refused.
    EXPECT_EQ(Text(wallet.keyCodeCashout), "KEY2");
}

TEST(AccountScreen, HistoriesRebuildFromEachPageAndAskForAChosenPageOnce)
{
    AccountWorld world([](AccountWorld& w) {
        const std::string rows =
            R"([{"amount":12,"createdAt":"2024-05-01T10:20:30.000Z","code":"WD1","status":"accepted"},)"
            R"({"amount":"lots","createdAt":"yesterday","code":"WD2","status":"rejected"}])";
        // Page 1 carries the two rows and page 2 none, while both report four pages in all. The
        // deposit answer further down has no "meta".
        for (int page = 1; page <= 2; ++page)
            w.Answer("cashouts/withdraw-history?page=" + std::to_string(page) + "&limit=10", 200,
                     R"({"status":"success","message":"ok","meta":{"page":)" + std::to_string(page) +
                         R"(,"totalPage":4},"data":)" + (page == 1 ? rows : "[]") + "}");
        w.Answer(
            "deposit/list", 200,
            R"({"status":"success","message":"ok","data":[{"amount":3,"createdAt":"2024-05-01T10:20:30Z",)"
            R"("txHash":"0x)" +
                std::string(64, 'f') + R"("}]})");
    });
    HistoryView& history = *world.account->history;
    history.payoutHistoryButton.Click();
    EXPECT_TRUE(history.contenPayoutHistory.Busy());
    world.Run(0.3);
    ASSERT_EQ(history.contenPayoutHistory.Count(), 2);
    EXPECT_FALSE(history.noMessagePayout.Shown());
    EXPECT_EQ(history.contenPayoutHistory.Row(0)["date"].toString(), "May 1, 2024 10:20");
    EXPECT_EQ(history.contenPayoutHistory.Row(0)["status"].toInt(), 0);
    // An amount and a date that cannot be read show a dash, and the row itself is kept.
    EXPECT_EQ(history.contenPayoutHistory.Row(1)["amount"].toString(),
              QString::fromUtf8(Account::kUnknownDate));
    EXPECT_EQ(history.contenPayoutHistory.Row(1)["date"].toString(),
              QString::fromUtf8(Account::kUnknownDate));
    EXPECT_EQ(history.paginationListPayout.totalPage, 4);
    EXPECT_TRUE(history.paginationListPayout.pageButtonPanel.Shown());

    // The second choice comes while the first is still unanswered and must not send another
    // request.
    history.paginationListPayout.ChoosePage(2);
    history.paginationListPayout.ChoosePage(2);
    world.Run(0.3);
    EXPECT_EQ(world.RequestsTo("cashouts/withdraw-history?page=2&limit=10").size(), 1u);
    EXPECT_EQ(history.paginationListPayout.pageNow, 2);
    // A page replaces the rows before it. Page 2 is empty, so the list empties and the "no
    // message" note appears.
    EXPECT_EQ(history.contenPayoutHistory.Count(), 0);
    EXPECT_TRUE(history.noMessagePayout.Shown());

    history.depositHistoryButton.Click();
    world.Run(0.3);
    ASSERT_EQ(history.contenDepositHistory.Count(), 1);
    // The 66-character hash is cut to 20 + 3 + 26 = 49 characters; trimming removes the blanks
    // that centre it in its column.
    EXPECT_EQ(history.contenDepositHistory.Row(0)["id"].toString().trimmed().size(), 49);
    EXPECT_EQ(history.contenDepositHistory.Row(0)["amount"].toString(), "3");
    EXPECT_FALSE(history.noMessageDeposit.Shown());
    // A reply without its "meta" leaves the selector hidden.
    EXPECT_FALSE(history.paginationListDeposit.pageButtonPanel.Shown());
}

} // namespace

namespace {

TEST(AccountScreen, TheLinkButtonStartsTheGoogleBindingAndSignOutLeavesForTheSignIn)
{
    AccountWorld world(
        [](AccountWorld& w) { w.Answer("auth/signout", 200, BackendFixture::Ok("null", "Signed out")); });
    UIUserManager& account = *world.account;
    auto* bind = account.Object().GetComponentInChildren<AuthBind>();
    ASSERT_NE(bind, nullptr);
    account.profile.googleBindBtn.Click();
    world.Run(0.2);
    EXPECT_TRUE(bind->FlowRunning());
    // A linked account shows the mark, and its button takes no press.
    world.session->news.googleBindingChanged(true);
    // The mark and the button trade places on the session's announcement alone, without a new
    // request for the user.
    EXPECT_TRUE(account.profile.googleBindConnected.Shown());
    EXPECT_FALSE(account.profile.googleBindBtn.Shown());

    account.actions.buttonLogout.Click();
    // The run is long enough for the sign-out reply and for the scene change that follows it.
    world.Run(2.0);
    EXPECT_EQ(world.RequestsTo("auth/signout").size(), 1u);
    // The lists that held the session are gone with it.
    EXPECT_EQ(account.lists, nullptr);
    EXPECT_NE(std::find(world.scenesLoaded.begin(), world.scenesLoaded.end(), "AuthMenu"),
              world.scenesLoaded.end());
}

} // namespace
