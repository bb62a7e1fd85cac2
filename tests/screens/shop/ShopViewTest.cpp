#include "Pictures.h"
#include "ShopStage.h"
#include "view/ViewHarness.h"

#include "screens/shop/LobbyBanners.h"
#include "screens/shop/LobbyLeaderboard.h"
#include "screens/shop/LobbyShop.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

/// A name longer than any row has room for, with markup that must be shown as it stands.
const std::string kLongName = "<b>Bold</b> " + std::string(120, 'W');

struct ShopView : ::testing::Test
{
    ShopBackend backend;
    LobbyShop shop{*backend.app, *backend.session};
    LobbyLeaderboard board{*backend.app, *backend.session};
    LobbyBanners banners{*backend.app, *backend.session};
    WindowStage view;

    void SetUp() override
    {
        backend.session->balanceUSDT = 1234.5;
        std::string avatars = "[";
        for (int key = 1; key <= 8; ++key)
            avatars +=
                (key > 1 ? "," : "") +
                ShopBackend::Item(std::to_string(key), key == 4 ? kLongName : "Avatar " + std::to_string(key),
                                  key == 6 ? "\"123456789012345678901234567890\"" : std::to_string(key * 2),
                                  key == 1 || key == 3);
        backend.Answer("avatars/", 200, BackendFixture::Ok(avatars + "]"));
        backend.Answer("set-billiards/", 200,
                       BackendFixture::Ok("[" + ShopBackend::Item("2", "Sapphire", "5", true) + "," +
                                          ShopBackend::Item("3", "Crimson", "8", false) + "," +
                                          ShopBackend::Item("5", kLongName, "15", false) + "]"));
        backend.Answer(
            "avatars/5", 200,
            BackendFixture::Ok(R"({"env":"5","name":"Avatar 5","owned":true,"currentBalanceShop":1224.5})"));
        backend.Answer(
            "set-billiards/3", 200,
            BackendFixture::Ok(R"({"env":"3","name":"Crimson","owned":true,"currentBalanceShop":1216.5})"));
        std::string leaders = "[";
        for (int i = 0; i < 12; ++i)
            leaders += (i ? "," : "") + std::string(R"({"username":")") +
                       (i == 2 ? kLongName : "Player " + std::to_string(i + 1)) + R"(","name":")" +
                       (i < 4   ? "QX7"
                        : i < 8 ? "QX3"
                                : "Rookie") +
                       R"(","currentPoint":)" + std::to_string(5000 - i * 300) + "}";
        backend.Answer("ranks/leaderboard/", 200, BackendFixture::Ok(leaders + "]"));
        backend.session->username = "Player 2";
        view.Mount("ShopStage.qml", *backend.app);
        ASSERT_TRUE(view.stage);
        Render(view.Window(), {1280, 720});
        EXPECT_TRUE(TakeWarnings().isEmpty());
    }

    /// Runs the session and the window together, then fails on any warning the view printed.
    void Step(double seconds = 0.3)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            backend.Run(0.05);
            PumpUntil([] { return false; }, 2);
        }
        ExpectNoWarnings();
    }
    QQuickItem* Find(const char* name) const { return FindItem(view.Window(), QString::fromLatin1(name)); }
    void ClickOn(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        ClickItem(view.Window(), *item);
        Step(0.1);
    }
    void Key(Qt::Key key)
    {
        SendKey(view.Window(), key);
        Step(0.1);
    }
    /// Pumps the window until the banner strip's current card has slid to its place in the middle.
    bool StripSettled()
    {
        QQuickItem* strip = Find("bannerStrip");
        if (!strip)
            return false;
        return PumpUntil(
            [strip] {
                auto* card = strip->property("currentItem").value<QQuickItem*>();
                const QPointF at = card ? card->mapToItem(strip, QPointF(0, 0)) : QPointF(-1, 0);
                return card && std::abs(at.x() - (strip->width() - card->width()) / 2) < 0.5;
            },
            400);
    }
    /// Saves the frame as `shop-<name>-WxH.png` and fails on text cut off where it must not be.
    void Shoot(const QString& name, QSize size = {1280, 720})
    {
        SaveShot(view.Window(), SizedShotName("shop", name, size), size);
        for (const QString& cut : ClippedTexts(view.Window()))
            // Long names and prices are elided on purpose.
            EXPECT_TRUE(cut.contains(QStringLiteral("WWWW")) || cut.contains(QStringLiteral("1234567890")))
                << name.toStdString() << ": " << cut.toStdString();
        EXPECT_TRUE(TakeWarnings().isEmpty()) << name.toStdString();
    }
};

TEST_F(ShopView, EveryPanelDrawsWithoutAWarningAndAnswersPointerAndKeys)
{
    shop.buttonShop.Click();
    Step();
    // The shop balance and every price wear the shop balance's own token, as the header does.
    ASSERT_NE(Find("shopBalance-token"), nullptr);
    EXPECT_TRUE(Find("shopBalance-token")->property("source").toString().endsWith("/account/usdt.svg"))
        << Find("shopBalance-token")->property("source").toString().toStdString();
    Shoot("avatars");
    Shoot("avatars", {960, 720});
    Shoot("avatars", {1680, 720});

    // A pointer on an avatar for sale opens the question; Escape closes it without a purchase.
    ClickOn(Find("shopAvatar5"));
    ASSERT_TRUE(shop.confirmBuyPanel.Shown());
    Shoot("confirm");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    EXPECT_TRUE(shop.shopPanel.Shown());
    EXPECT_EQ(backend.Purchases("avatars/"), 0);

    // Enter on the question buys, once, however often it is pressed before the reply.
    ClickOn(Find("shopAvatar5"));
    backend.http->holdReplies = true;
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    backend.http->holdReplies = false;
    Step();
    EXPECT_EQ(backend.Purchases("avatars/"), 1);
    ASSERT_TRUE(shop.successBuyAvatar.Shown());
    Shoot("success-avatar");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(shop.successBuyAvatar.Shown());

    // By keys alone: Enter on a focused card asks, Enter on the question buys that card's item.
    backend.Answer(
        "avatars/7", 200,
        BackendFixture::Ok(R"({"env":"7","name":"Avatar 7","owned":true,"currentBalanceShop":1210.5})"));
    QQuickItem* card = Find("shopAvatar7");
    ASSERT_NE(card, nullptr);
    card->forceActiveFocus();
    Key(Qt::Key_Return);
    ASSERT_TRUE(shop.confirmBuyPanel.Shown());
    Key(Qt::Key_Return);
    Step();
    EXPECT_EQ(backend.Purchases("avatars/"), 2);
    EXPECT_EQ(backend.RequestsTo("avatars/7").size(), 1u);
    ASSERT_TRUE(shop.successBuyAvatar.Shown());
    Key(Qt::Key_Escape);
    // Enter on the focused Cancel cancels.
    ClickOn(Find("shopAvatar8"));
    ASSERT_TRUE(shop.confirmBuyPanel.Shown());
    Find("CancelBuy")->forceActiveFocus();
    Key(Qt::Key_Return);
    EXPECT_FALSE(shop.confirmBuyPanel.Shown());
    EXPECT_EQ(backend.Purchases("avatars/"), 2);

    ClickOn(Find("ButtonShopBilliard"));
    EXPECT_TRUE(shop.shopSetTab.Shown());
    Shoot("sets");
    ClickOn(Find("shopSet3"));
    ASSERT_TRUE(shop.detailBuyBilliardPanel.Shown());
    Shoot("set-detail");
    // While the purchase is on its way the detail stays up with its button waiting.
    backend.http->holdReplies = true;
    ClickOn(Find("buyBilliard"));
    ClickOn(Find("buyBilliard"));
    EXPECT_TRUE(shop.detailBuyBilliardPanel.Shown());
    Shoot("set-detail-buying");
    backend.http->holdReplies = false;
    Step();
    EXPECT_EQ(backend.Purchases("set-billiards/"), 1);
    ASSERT_TRUE(shop.successBuyBilliard.Shown());
    Shoot("success-set");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(shop.detailOwned.Shown());
    Shoot("set-detail-bought");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(shop.detailBuyBilliardPanel.Shown());
    ClickOn(Find("shopSet2"));
    ASSERT_TRUE(shop.detailBuyBilliardPanel.Shown());
    Shoot("set-detail-owned");
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(shop.shopPanel.Shown());

    board.getLeaderboard.Click();
    Step();
    Shoot("leaderboard");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(board.leaderboardPanel.Shown());
    backend.Answer("ranks/leaderboard/", 200, BackendFixture::Ok("[]"));
    board.getLeaderboard.Click();
    Step();
    Shoot("leaderboard-empty");
    Key(Qt::Key_Escape);

    // Banners: a whole picture, a broken one, one that never comes, and the card's own.
    const std::string png = PngOf(640, 240);
    const std::string broken = png.substr(0, png.size() / 2);
    backend.Answer("https://cdn.test/slow.png", [](const HttpRequest&) { return MemoryHttp::Later(); });
    const auto address = [](const std::string& bytes) {
        return "data:image/png;base64," + QByteArray::fromStdString(bytes).toBase64().toStdString();
    };
    banners.redirect.Route("/shop", [this] { shop.ButtonShop(); });
    banners.GetListBanner(JsonNode::Parse(
        R"([{"imgUrl":")" + address(png) + R"(","type":"game","redirect":"/shop"},{"imgUrl":")" +
        address(broken) + R"(","type":"web","redirect":"javascript:x"},)" +
        R"({"imgUrl":"https://cdn.test/slow.png","type":"game","redirect":""},)" +
        R"({"imgUrl":"","type":"game","redirect":"/event"}])"));
    Step();
    Shoot("banners");
    // The lobby under the layer takes the keyboard (as its own panels do when they come and go):
    // the banners take it back, so the arrows and Escape still reach them.
    qobject_cast<QQuickItem*>(view.stage.get())->forceActiveFocus();
    Step(0.1);
    // A mouse swipes the cards as a finger does: dragged to the left, the next card comes.
    QQuickItem* strip = Find("bannerStrip");
    ASSERT_NE(strip, nullptr);
    DragItem(view.Window(), *Find("banner-0"), QPointF(-420, 0));
    Step(0.1);
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(strip->property("currentIndex").toInt(), 1) << "a drag to the left shows the next card";
    DragItem(view.Window(), *Find("banner-1"), QPointF(420, 0));
    Step(0.1);
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(strip->property("currentIndex").toInt(), 0) << "and one to the right the card before";
    Key(Qt::Key_Right);
    ASSERT_TRUE(StripSettled());
    Shoot("banners-broken");
    // The first card leads to the shop, which opens over the rest.
    Key(Qt::Key_Left);
    ASSERT_TRUE(StripSettled());
    ClickOn(Find("banner-0"));
    Step();
    EXPECT_TRUE(shop.shopPanel.Shown());
    EXPECT_EQ(banners.contenBanner.Count(), 3);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Step(0.5);
    EXPECT_FALSE(banners.bannerPanel.Shown());
    Shoot("closed");

    // An empty list says so, and closes like any other.
    banners.GetListBanner(JsonNode::Parse("[]"));
    Step();
    EXPECT_TRUE(banners.bannerPanel.Shown());
    Shoot("banners-empty");
    ClickOn(Find("CloseAllBanner"));
    Step(0.5);
    EXPECT_FALSE(banners.bannerPanel.Shown());
}

} // namespace
