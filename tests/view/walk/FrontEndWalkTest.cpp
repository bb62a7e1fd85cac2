// A new player's first visit, in the real window and by the pointer alone, against the local services
// run as their own process: the registration and the first sign-in, the tutorial, every panel behind
// the lobby's bottom bar, a ranked search given up, a private room opened and left, then a practice
// match against the computer and back to the lobby. Any QML warning on the way fails the walk; a
// picture of every stop is saved for a person to look at.
#include "engine/device/Device.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/net/EnetTransport.h"
#include "engine/web/qt/QtWeb.h"
#include "scenes/PeerBuilder.h"
#include "support/LocalPrograms.h"
#include "view/ClientWindow.h"
#include "view/ViewHarness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {
namespace {

using Testing::DragItem;
using Testing::FindItem;
using Testing::Opacity;
using Testing::PumpFor;
using Testing::PumpUntil;
using Testing::ScreenshotDir;
using Testing::Seen;
using Testing::ServicesProcess;
using Testing::TakeWarnings;

/// How long a step may wait for the window, and how long for something that may not come. The
/// window's own driver ticks the client with the time that passes, and a loaded machine makes
/// everything slower, so these are budgets on real time, never expectations of it.
constexpr int kStepBudgetMs = 120'000;
constexpr int kMaybeBudgetMs = 8'000;

bool Within(QQuickItem* item, QQuickItem* ancestor)
{
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at == ancestor)
            return true;
    return false;
}

/// Why an item is not seen, for a failure message.
std::string Describe(QQuickItem* item)
{
    if (!item)
        return " (no such item)";
    std::string chain;
    for (QQuickItem* at = item; at; at = at->parentItem())
        chain += " <" + at->objectName().toStdString() + " " + at->metaObject()->className() +
                 (at->isVisible() ? "" : " hidden") + " opacity " + std::to_string(at->opacity()) + ">";
    return " (" + std::to_string(item->width()) + "x" + std::to_string(item->height()) + chain + ")";
}

/// The desktop's device, which keeps the last text shared, as a share sheet would have it.
struct SharingDevice : HeadlessDevice
{
    using HeadlessDevice::HeadlessDevice;
    void ShareText(const std::string&, const std::string& text, const std::string&) override
    {
        shared = text;
    }
    std::string shared;
};

class FrontEndWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TakeWarnings();
        ASSERT_TRUE(
            services.Start(QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-services"), QDeadlineTimer(30000)))
            << services.out.toStdString() << services.err.toStdString();
        PeerSetup setup;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"pellucor", "--config", services.ClientEnv().toStdString()};
        setup.seed = 11;
        setup.log = [this](const LogLine& line) { log += line.text + "\n"; };
        setup.transports = [](const Net::TransportOptions& options) {
            return std::make_unique<Net::EnetTransport>(options);
        };
        setup.device = [](LogSink& sink) { return std::make_unique<SharingDevice>(sink); };
        setup.web = InstallQtWeb;
        app = BuildPeer(std::move(setup));
        app->targetFrameRate = 60;
        window = std::make_unique<ClientWindow>(*app);
        ASSERT_NE(window->Window(), nullptr) << log;
        window->Window()->resize(1280, 720);
        window->Show();
    }
    void TearDown() override
    {
        const QStringList warnings = TakeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        if (HasFailure()) {
            services.Drain();
            std::cerr << "--- client\n"
                      << log << "--- services\n"
                      << services.out.toStdString() << services.err.toStdString();
        }
        window.reset();
        app.reset();
        EXPECT_TRUE(services.Stop());
    }

    QQuickWindow& Window() const { return *window->Window(); }
    QQuickItem* Item(const QString& name) const { return FindItem(Window(), name); }

    bool WaitSeen(const QString& name)
    {
        const bool seen = PumpFor([&] { return Seen(Item(name)); }, kStepBudgetMs);
        EXPECT_TRUE(seen) << "never seen: " << name.toStdString() << Describe(Item(name));
        if (!seen)
            Shot("never-seen-" + name);
        return seen;
    }
    bool WaitGone(const QString& name)
    {
        const bool gone = PumpFor([&] { return !Seen(Item(name)); }, kStepBudgetMs);
        EXPECT_TRUE(gone) << "never went: " << name.toStdString();
        return gone;
    }

    /// A press and release at the middle of the item, as a mouse gives them.
    bool Click(const QString& name)
    {
        if (!WaitSeen(name))
            return false;
        // Enabled and faded in all the way: a panel on its way in or out lets no press through.
        const bool ready =
            PumpFor([&] { return Item(name) && Item(name)->isEnabled() && Opacity(Item(name)) > 0.99; },
                    kStepBudgetMs);
        EXPECT_TRUE(ready) << "never enabled and opaque: " << name.toStdString() << Describe(Item(name));
        if (!ready)
            return false;
        QQuickItem* item = Item(name);
        // Let an opening animation come to rest first, so the press lands where the item stays.
        QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        PumpUntil(
            [&] {
                const QPointF now = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                const bool still = now == at;
                at = now;
                return still;
            },
            100);
        const QPoint point = at.toPoint();
        QTest::mouseMove(&Window(), point);
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, point);
        PumpUntil([] { return false; }, 3);
        return true;
    }

    /// Clicks the field, then types into it key by key.
    void Type(const QString& name, const QString& text)
    {
        if (!Click(name))
            return;
        const bool focused =
            PumpFor([&] { return Within(Window().activeFocusItem(), Item(name)); }, kMaybeBudgetMs);
        ASSERT_TRUE(focused) << name.toStdString() << " took no keyboard";
        for (const QChar c : text)
            QTest::keyClick(&Window(), c.toLatin1());
        PumpUntil([] { return false; }, 3);
        QObject* field = Window().activeFocusItem();
        EXPECT_EQ(field ? field->property("text").toString() : QString(), text)
            << "typed into " << name.toStdString();
    }

    /// Brings the carousel's card `index` to the front by its knob, until `shows` is seen on it. A
    /// press while a panel above is still fading out is not the carousel's, so it is pressed again.
    bool ShowCard(int index, const QString& shows)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            QQuickItem* knobs = Item("carouselKnobs");
            if (!knobs)
                break;
            std::vector<QQuickItem*> each;
            for (QQuickItem* child : knobs->childItems())
                if (child->width() > 0 && child->height() > 0)
                    each.push_back(child);
            if (static_cast<int>(each.size()) <= index)
                break;
            const QPoint point =
                each[index]
                    ->mapToScene(QPointF(each[index]->width() / 2, each[index]->height() / 2))
                    .toPoint();
            QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, point);
            if (PumpFor([&] { return Seen(Item(shows)); }, kMaybeBudgetMs))
                return true;
        }
        ADD_FAILURE() << "card " << index << " never came to the front with " << shows.toStdString();
        return false;
    }

    void Key(Qt::Key key)
    {
        QTest::keyClick(&Window(), key);
        PumpUntil([] { return false; }, 3);
    }

    void Shot(const QString& name)
    {
        PumpUntil([] { return false; }, 20);
        Window().grabWindow().save(
            QDir(ScreenshotDir())
                .filePath(QStringLiteral("walk-%1-%2.png").arg(++shots_, 2, 10, QChar('0')).arg(name)));
    }

    /// Fails the walk at once on a QML warning, naming the step it came in.
    void NoWarnings(const char* step)
    {
        const QStringList warnings = TakeWarnings();
        ASSERT_TRUE(warnings.isEmpty()) << step << ":\n" << warnings.join('\n').toStdString();
    }

    ServicesProcess services;
    std::string log;
    std::unique_ptr<App> app;
    std::unique_ptr<ClientWindow> window;

private:
    int shots_ = 0;
};

TEST_F(FrontEndWalk, ANewPlayerRegistersVisitsEveryPanelPlaysAPracticeMatchAndComesBack)
{
    // The sign-in screen, then the registration form, filled by keys.
    ASSERT_TRUE(WaitSeen("signInPanel"));
    // The top referral codes are asked for a moment after the screen comes, behind the session's
    // wait, which holds touches and keys until the answer is in.
    if (PumpFor([&] { return Seen(Item("sessionWait")); }, kMaybeBudgetMs))
        ASSERT_TRUE(WaitGone("sessionWait"));
    Shot("sign-in");
    ASSERT_TRUE(Click("registerLink"));
    ASSERT_TRUE(WaitSeen("registerPanel"));
    Type("registerEmail", "walker@example.test");
    Type("registerPassword", "a long walk 31");
    Type("registerConfirm", "a long walk 31");
    Shot("registration");
    ASSERT_TRUE(Click("registerButton"));
    ASSERT_TRUE(WaitSeen("infoPanel"));
    Shot("registered");
    ASSERT_TRUE(Click("infoPanelPrimary"));
    ASSERT_TRUE(WaitGone("infoPanel"));
    NoWarnings("registration");

    // The first sign-in opens the lobby, whose tutorial greets a new player. The form comes with
    // the new account's e-mail in it.
    ASSERT_TRUE(Click("loginEmail"));
    ASSERT_TRUE(
        PumpFor([&] { return Within(Window().activeFocusItem(), Item("loginEmail")); }, kMaybeBudgetMs));
    EXPECT_EQ(Window().activeFocusItem()->property("text").toString(), QStringLiteral("walker@example.test"));
    Type("loginPassword", "a long walk 31");
    ASSERT_TRUE(Click("signInButton"));
    ASSERT_TRUE(WaitSeen("LobbyMenuView"));
    // A new player is greeted by the tutorial, and only once it is gone by the banners.
    ASSERT_TRUE(WaitSeen("lobbyTutorial"));
    Shot("tutorial");
    EXPECT_FALSE(Seen(Item("CloseAllBanner"))) << "one greeting at a time";
    ASSERT_TRUE(Click("tutorialSkip"));
    ASSERT_TRUE(WaitGone("lobbyTutorial"));
    ASSERT_TRUE(WaitSeen("CloseAllBanner"));
    Shot("banners");
    // The cards swipe under a mouse as under a finger: dragged to the left, the next one comes.
    if (QQuickItem* strip = Item("bannerStrip"); strip && strip->property("count").toInt() > 1) {
        ASSERT_TRUE(WaitSeen("banner-0"));
        PumpUntil([] { return false; }, 30);
        DragItem(Window(), *Item("banner-0"), QPointF(-420, 0));
        EXPECT_TRUE(PumpFor([&] { return strip->property("currentIndex").toInt() == 1; }, kMaybeBudgetMs))
            << "a mouse drag did not swipe the banners";
        Shot("banners-swiped");
    }
    ASSERT_TRUE(Click("CloseAllBanner"));
    ASSERT_TRUE(WaitGone("CloseAllBanner"));
    ASSERT_FALSE(Seen(Item("infoPanel"))) << "a sign-in must not leave a notice behind";
    Shot("lobby");
    NoWarnings("sign-in");

    // Every panel of the bottom bar opens by the pointer and closes with Escape.
    // Each by something only it shows.
    const std::pair<const char*, const char*> panels[] = {
        {"bar-shop", "shopPanel"},
        {"bar-trophy", "leaderboardPanel"},
        {"bar-profile", "ProfileInfoButton"},
        {"bar-wallet", "DepositTabButton"},
        {"bar-mail", "inboxList"},
        {"bar-friends", "referralCard"},
        {"bar-settings", "lobbySettings"},
    };
    for (const auto& [button, panel] : panels) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(Click(button));
        ASSERT_TRUE(WaitSeen(panel));
        Shot(panel);
        if (std::string(panel) == "shopPanel") {
            // A set up close, and Escape takes it away and leaves the shop.
            ASSERT_TRUE(Click("ButtonShopBilliard"));
            ASSERT_TRUE(Click("shopSet3"));
            ASSERT_TRUE(WaitSeen("detailBuyBilliardPanel"));
            Shot("set-detail");
            // Escape closes it wherever the keyboard is: here the lobby under the shop has taken it,
            // as it does when a focused control goes away, and the key comes before the shop takes it
            // back.
            Item("LobbyMenuView")->forceActiveFocus();
            QTest::keyClick(&Window(), Qt::Key_Escape);
            PumpUntil([] { return false; }, 3);
            ASSERT_TRUE(WaitGone("detailBuyBilliardPanel"));
            EXPECT_TRUE(Seen(Item("shopPanel")));
            // Bought by the pointer: the success notice and then the detail each go with Escape.
            ASSERT_TRUE(Click("shopSet3"));
            ASSERT_TRUE(Click("buyBilliard"));
            ASSERT_TRUE(WaitSeen("CloseSuccessBuyBilliard"));
            Shot("set-bought");
            Key(Qt::Key_Escape);
            ASSERT_TRUE(WaitGone("CloseSuccessBuyBilliard"));
            PumpUntil([] { return false; }, 10);
            Key(Qt::Key_Escape);
            ASSERT_TRUE(WaitGone("detailBuyBilliardPanel"));
            EXPECT_TRUE(Seen(Item("shopPanel")));
        }
        if (std::string(panel) == "referralCard") {
            // The shared invitation names the services' own page, and that page opens with the code.
            ASSERT_TRUE(Click("ShareTextButton"));
            auto* device = dynamic_cast<SharingDevice*>(app->Service<Device>());
            ASSERT_NE(device, nullptr);
            ASSERT_TRUE(PumpFor([&] { return device->shared.find("/invitation?ref=") != std::string::npos; },
                                kMaybeBudgetMs))
                << device->shared;
            const QString text = QString::fromStdString(device->shared);
            const QString link = text.section(QStringLiteral("Register Now "), 1).trimmed();
            EXPECT_TRUE(link.startsWith(QStringLiteral("http://127.0.0.1:"))) << text.toStdString();
            QNetworkAccessManager net;
            std::unique_ptr<QNetworkReply> page(net.get(QNetworkRequest(QUrl(link))));
            ASSERT_TRUE(PumpFor([&] { return page->isFinished(); }, kMaybeBudgetMs));
            EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
                << link.toStdString();
            EXPECT_TRUE(page->readAll().contains(link.section(QStringLiteral("ref="), 1).toUtf8()));
        }
        if (std::string(panel) == "DepositTabButton") {
            // The local services see the sample deposit a moment after the wallet shows its address.
            ASSERT_TRUE(WaitSeen("closeSuccessDeposit"));
            Shot("deposit-received");
            ASSERT_TRUE(Click("closeSuccessDeposit"));
            ASSERT_TRUE(WaitGone("closeSuccessDeposit"));
        }
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitGone(panel));
        NoWarnings(panel);
    }

    // A ranked search for the smallest fee, given up before anyone is found.
    ASSERT_TRUE(Click("rankedFee-1"));
    ASSERT_TRUE(WaitSeen("searchPanel"));
    Shot("search");
    ASSERT_TRUE(Click("cancelSearch"));
    ASSERT_TRUE(WaitGone("searchPanel"));
    NoWarnings("ranked search");

    // A private room, opened from the second card and left.
    ASSERT_TRUE(ShowCard(1, "roomFee-1"));
    ASSERT_TRUE(Click("roomFee-1"));
    ASSERT_TRUE(WaitSeen("roomPanel"));
    Shot("room");
    ASSERT_TRUE(Click("leaveRoom"));
    ASSERT_TRUE(WaitGone("roomPanel"));
    NoWarnings("private room");

    // The practice table against the computer, then back to the lobby through the match's settings.
    ASSERT_TRUE(ShowCard(2, "training-1"));
    ASSERT_TRUE(Click("training-1"));
    ASSERT_TRUE(WaitSeen("MatchHud"));
    ASSERT_TRUE(WaitGone("LoadingScreen"));
    Shot("practice");
    ASSERT_TRUE(Click("hudSettings"));
    ASSERT_TRUE(WaitSeen("settingsPanel"));
    ASSERT_TRUE(Click("settingsLeave"));
    if (PumpFor([&] { return Seen(Item("leaveDialog")); }, kMaybeBudgetMs))
        ASSERT_TRUE(Click("leaveDialog-accept"));
    ASSERT_TRUE(WaitSeen("LobbyMenuView"));
    Shot("back-in-the-lobby");
    NoWarnings("practice match");
}

} // namespace
} // namespace Pellucor
