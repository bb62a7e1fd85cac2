/*
 * Plays a match between two clients and checks what the first one's HUD shows in a real window. A
 * test changes the game or the HUD manager, lets Play run the peers and the window for a while,
 * and only then looks up QML items by name and reads their properties. Panels that a player would
 * open by hand are opened by setting properties on the HUD item. Shoot saves pictures along the
 * way and also fails on clipped text.
 */
#include "MatchStage.h"
#include "ViewHarness.h"

#include "engine/ui/UiRoot.h"
#include "engine/web/MemoryHttp.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/PocketCall.h"
#include "support/MatchPeers.h"
#include "view/ClientWindow.h"
#include "view/WindowCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A running match on virtual time, and the HUD of its first phone in a real window.
struct MatchHudView : MatchStage
{
    MatchHudView() : MatchStage(21) {}

    // The order matters: the base takes the warnings gathered so far, StartMatch then sets alice,
    // and Mount needs her app to build the HUD on.
    void SetUp() override
    {
        MatchStage::SetUp();
        StartMatch("ps-alice", "ps-bob");
        view.Mount("HudStage.qml", *alice);
    }

    // The method may share its name with the scope of HudManager, because a name in front of :: is
    // looked up among scopes and types only.
    Hud::HudManager& Hud(App& app) { return *Hud::HudManager::Instance(app); }
    // Hides the base method of the same name and adds the prefix, so "play" at the default size is
    // saved as hud-play-1280x720.png.
    void Shoot(const QString& name, QSize size = {1280, 720}) { MatchStage::Shoot("hud", name, size); }
};

} // namespace

TEST_F(MatchHudView, TheHudOfARunningMatchShowsItsStateAtEverySizeAndWarnsNothing)
{
    // Someone's turn is running: the panels, the clock and the message are up.
    Play(1.5);
    QQuickItem* hud = Find("MatchHud");
    ASSERT_NE(hud, nullptr);
    QQuickItem* panel1 = Find("playerPanel1");
    ASSERT_NE(panel1, nullptr);
    // The test does not fix who begins, so the expected state of both panels is taken from the
    // game itself.
    const bool aliceOnTurn = MatchPeers::Match(*alice)->IsMyTurn();
    EXPECT_EQ(panel1->property("active").toBool(), aliceOnTurn);
    EXPECT_EQ(Find("playerPanel2")->property("active").toBool(), !aliceOnTurn);

    QQuickItem* camera = Find("hudCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isVisible()) << "the table beside the HUD can switch its camera";

    // Groups taken and a few balls down: both rows, this phone's set.
    auto* gm = MatchPeers::Match(*alice);
    // The lists are set directly on alice's players, so the display updates below have to be
    // called by hand. Five balls against seven make rows of different length.
    gm->localFirstPlayer->remainingBalls = {0, 2, 3, 6, 7};
    gm->localSecondPlayer->remainingBalls = {8, 9, 10, 11, 12, 13, 14};
    Hud(*alice).UpdatePlayer1BallType("Solid");
    Hud(*alice).UpdatePlayer2BallType("Stripe");
    Hud(*alice).UpdatePlayer1BallListDisplay();
    Hud(*alice).UpdatePlayer2BallListDisplay();

    // The emoji starts at bob and has to travel to alice, which is why the check waits for Play to
    // run 0.6 seconds, or 36 ticks.
    Hud(*bob).SendingEmoji(9);
    Hud(*alice).SetMessage("A name that is rather long Breaks!");
    Play(0.6);
    EXPECT_TRUE(Find("emojiBubble1")->isVisible()) << "the opponent's emoji over its panel";
    // The sizes stand for 16:9, 4:3 and 21:9 (1680 / 720 is about 2.33), so the layout is tried
    // both narrower and wider than the default.
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("play", size);

    // The emoji picker and the settings panel.
    hud->setProperty("emojiOpen", true);
    Shoot("emoji");
    hud->setProperty("emojiOpen", false);
    hud->setProperty("settingsOpen", true);
    // The condition never holds, so PumpUntil uses up its whole allowance. The window gets time to
    // follow the change while the match stands still, as no peer is ticked.
    PumpUntil([] { return false; }, 3);
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("settings", size);
    // A switch shows the stored state after the player flips it.
    QQuickItem* music = Find("setting-musicOn");
    ASSERT_NE(music, nullptr);
    const bool before = music->property("checked").toBool();
    EXPECT_EQ(before, Hud(*alice).musicOn.On());
    // The stored setting is flipped, not the item, so the check below shows that the switch
    // follows the setting.
    Hud(*alice).musicOn.Flip(!before);
    PumpUntil([] { return false; }, 3);
    EXPECT_EQ(music->property("checked").toBool(), !before);
    hud->setProperty("settingsOpen", false);

    // Surrender asks first.
    hud->setProperty("surrenderOpen", true);
    Shoot("surrender");
    hud->setProperty("surrenderOpen", false);

    // The pocket call, on the phone that must choose.
    auto* call = Game::PocketCall::Instance(peers.Server());
    ASSERT_NE(call, nullptr);
    // The call is sent from the server with the id of its current player, so it must first reach
    // alice's client before the prompt can show.
    call->SendSelectPocketRpc(QString::fromStdString(MatchPeers::Match(peers.Server())->currentPlayer->id));
    Play(0.3);
    EXPECT_TRUE(Find("pocketPrompt")->isVisible());
    Shoot("pocket");

    // The reconnect panel.
    Hud(*alice).panelReconnect.Show();
    // No connection is cut here; the panel is shown and hidden by hand just to picture it.
    Play(0.1);
    Shoot("reconnect");
    Hud(*alice).panelReconnect.Hide();

    // The opponent surrenders: the result, then the reward and a new tier.
    Hud(*bob).OnSurrenderButtonClicked();
    Play(2.5);
    ASSERT_TRUE(Find("resultScreen")->isVisible());
    Hud(*alice).DisplayGameOverReward(20, true);
    Play(1.0);
    EXPECT_TRUE(Find("rankUpScreen")->isVisible());
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("rankup", size);
    // Marks the rank-up screen as seen, so the result beneath it can be pictured.
    hud->setProperty("rankUpSeen", true);
    Play(0.5);
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("result", size);
}

TEST_F(MatchHudView, ARewardThatCannotBeCountedLeavesTheNamesAndClosesTheCard)
{
    // An account session whose backend holds the reward and then refuses it.
    auto& web = static_cast<MemoryHttp&>(alice->AddService<Http>(std::make_unique<MemoryHttp>(*alice)));
    // The reward request is left open until the test answers it, which gives time to look at the
    // counting state. All other requests succeed at once with empty data.
    web.handler = [](const HttpRequest& r) {
        if (r.url.find("pvp/latest-reward/") != std::string::npos)
            return MemoryHttp::Later();
        return MemoryHttp::Reply(200, R"({"status":"success","message":"ok","data":{}})");
    };
    MatchPeers::Session(*alice)->gameId = "acct-alice";
    MatchPeers::Match(*alice)->player.Get()->playerData.matchType = 5;

    Hud(*bob).OnSurrenderButtonClicked();
    Play(2.5);
    ASSERT_TRUE(Find("resultScreen")->isVisible());
    EXPECT_TRUE(Find("resultCounting")->isVisible());
    Shoot("result-counting");

    // The number of requests serves as "not found". The loop keeps the last match: with four
    // requests and the reward asked in 1 and 3, asked ends as 3. Without a match it stays 4 and
    // the assertion below stops the test.
    std::size_t asked = web.Requests().size();
    for (std::size_t i = 0; i < web.Requests().size(); ++i)
        if (web.Requests()[i].url.find("pvp/latest-reward/") != std::string::npos)
            asked = i;
    ASSERT_LT(asked, web.Requests().size());
    HttpResponse refused;
    refused.status = 409;
    refused.body =
        R"({"status":"error","message":"The result of your match has not arrived yet.","data":null})";
    ASSERT_TRUE(web.Answer(asked, refused));
    Play(1.0);
    // The refusal has to end the counting, or the card would wait for a number that never comes.
    // Sharing goes away with the reward, but saving does not depend on it.
    EXPECT_FALSE(Find("resultCounting")->isVisible());
    EXPECT_FALSE(Find("resultRewardArea")->isVisible());
    EXPECT_FALSE(Find("resultShare")->isVisible());
    EXPECT_TRUE(Find("resultSave")->isVisible());
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("result-no-reward", size);
}

TEST_F(MatchHudView, AWinWithAPrizeSharesThePictureOfTheResultCard)
{
    // The folder is deleted with this object, so the picture has to be read before the test ends.
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    // Alice's captures now come from the test window and land in the temporary folder, where they
    // can be counted.
    alice->AddService<ScreenCapture>(
        std::make_unique<WindowCapture>(&view.Window(), pictures.path().toStdString()));
    MatchPeers::Match(*alice)->player.Get()->playerData.matchType = 5;

    Hud(*bob).OnSurrenderButtonClicked();
    Play(2.5);
    ASSERT_TRUE(Find("resultScreen")->isVisible());
    QQuickItem* share = Find("resultShare");
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->isVisible()) << "nothing to share before the reward is known";

    Hud(*alice).DisplayGameOverReward(20, false);
    Play(1.0);
    ASSERT_TRUE(share->isVisible());
    const QString line = Find("resultWinLine")->property("text").toString();
    EXPECT_EQ(line,
              "Won 10 against " + QString::fromStdString(MatchPeers::Match(*alice)->localSecondPlayer->name));
    Shoot("result-share");

    ClickItem(view.Window(), *share);
    Play(0.5);
    const QStringList files = QDir(pictures.path()).entryList({"screenshot_*.png"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << "one press, one picture";
    const QImage picture(QDir(pictures.path()).filePath(files.front()), "PNG");
    QQuickItem* card = Find("resultCard");
    const qreal scale = view.Window().effectiveDevicePixelRatio();
    // Item sizes are in logical units, so the card's width is multiplied by its own scale and by
    // the pixel ratio of the window. A card 600 wide at scale 0.5 and ratio 2 gives 600 pixels;
    // the margin of 2 allows for rounding.
    EXPECT_NEAR(picture.width(), card->width() * card->scale() * scale, 2.0) << "the card, not the window";
    EXPECT_LT(picture.width(), view.Window().width() * scale);
    EXPECT_TRUE(Find("resultShareNotice")->isVisible()) << "the player hears what the share did";
}

TEST_F(MatchHudView, AnyResultCanBeSavedAsAPictureOfTheWholeWindowWithoutItsButtons)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    alice->AddService<ScreenCapture>(
        std::make_unique<WindowCapture>(&view.Window(), pictures.path().toStdString()));
    MatchPeers::Match(*alice)->player.Get()->playerData.matchType = 5;

    // A loss: no prize to share, and nothing falling over the card to blur the comparison below.
    Hud(*alice).OnSurrenderButtonClicked();
    Play(2.5);
    ASSERT_TRUE(Find("resultScreen")->isVisible());
    Hud(*alice).DisplayGameOverReward(-3, false);
    Play(1.0);
    EXPECT_FALSE(Find("resultShare")->isVisible());
    QQuickItem* save = Find("resultSave");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isVisible()) << "a loss may be kept too";
    for (const QSize size : {QSize(1280, 720), QSize(1024, 768), QSize(1680, 720)})
        Shoot("result-save", size);

    // Taken before the click, while the buttons are still up, as the reference for the saved file.
    // Both images are brought to the same format so that the comparison depends on their pixels
    // alone.
    const QImage live = view.Window().grabWindow().convertToFormat(QImage::Format_RGB888);
    ClickItem(view.Window(), *save);
    Play(0.5);
    const QStringList files = QDir(pictures.path()).entryList({"*.png"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << "one press, one picture";
    // The name needs eight digits and then six, as in Winner_12345678_123456.png, and starts with
    // Winner even after a loss.
    EXPECT_TRUE(QRegularExpression("^Winner_\\d{8}_\\d{6}\\.png$").match(files.front()).hasMatch())
        << files.front().toStdString();
    QImage picture(QDir(pictures.path()).filePath(files.front()), "PNG");
    ASSERT_FALSE(picture.isNull());
    // This must be asked before the conversion below, since RGB888 has no alpha channel and the
    // check would then pass for any file.
    EXPECT_FALSE(picture.hasAlphaChannel());
    ASSERT_EQ(picture.size(), live.size()) << "the whole window, not the card";
    picture = picture.convertToFormat(QImage::Format_RGB888);

    // The title of the card is in the picture as the player saw it; the buttons are not.
    const qreal ratio = view.Window().effectiveDevicePixelRatio();
    // Cuts an item out of a window picture. The item's rectangle is mapped to the scene and scaled
    // to device pixels, then widened to whole ones: at ratio 1.5, a left edge of 10.5 and a width
    // of 100 span 15.75 to 165.75, which becomes 15 to 166.
    auto pixels = [ratio](const QImage& image, const QQuickItem& item, qreal height) {
        const QRectF r = item.mapRectToScene(QRectF(0, 0, item.width(), height));
        return image.copy(QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect());
    };
    const QQuickItem& card = *Find("resultCard");
    // Only the top 80 units of the card, where the title is, must match pixel for pixel.
    EXPECT_EQ(pixels(picture, card, 80), pixels(live, card, 80));
    EXPECT_NE(pixels(picture, *save, save->height()), pixels(live, *save, save->height()))
        << "the buttons stay out of the picture";

    // Read from the parent of the save button, which must be fully opaque again once the picture
    // is taken.
    EXPECT_EQ(save->parentItem()->opacity(), 1.0) << "the buttons come back";
    QQuickItem* notice = Find("resultShareNotice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(Find("resultNoticeWords")->property("text").toString(), "Screenshot saved.");
    Shoot("result-saved");
}
