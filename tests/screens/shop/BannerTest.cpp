#include "Pictures.h"
#include "ShopStage.h"

#include "screens/shop/LobbyBanners.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

// Joins the texts into one JSON object without escaping, so the arguments must not contain quotes
// or backslashes. Banner("", "game", "/shop") gives an empty imgUrl, the type game and the
// redirect /shop.
std::string Banner(const std::string& picture, const std::string& type, const std::string& target)
{
    return R"({"imgUrl":")" + picture + R"(","type":")" + type + R"(","redirect":")" + target + R"("})";
}

// Labels any bytes as a PNG, whether they are one or not; the picture test uses that to pass in a
// broken picture.
std::string DataAddress(const std::string& bytes)
{
    return "data:image/png;base64," + QByteArray::fromStdString(bytes).toBase64().toStdString();
}

// The backend is declared before the banners, which are built on its app and session, so it is
// also destroyed after them.
struct Banners : ::testing::Test
{
    ShopBackend backend;
    std::unique_ptr<LobbyBanners> banners = std::make_unique<LobbyBanners>(*backend.app, *backend.session);
    int shopOpened = 0;

    void SetUp() override
    {
        // Of the targets used here only /shop gets a handler, so shopOpened counts the presses
        // that reached a screen. The handler captures the fixture, which owns the banners.
        banners->redirect.Route("/shop", [this] { ++shopOpened; });
    }
    void Show(const std::string& data)
    {
        banners->GetListBanner(JsonNode::Parse(data));
        // A short run lets the list settle. It also lets picture requests finish, so a test that
        // looks at the loading state must call GetListBanner itself.
        backend.Run(0.05);
    }
};

struct CardCase
{
    // Printed with a failed check, because the generated test names carry only the index of the
    // case.
    const char* behaviour;
    const char* type;
    const char* target;
    // Also decides whether the card goes after the press: a card that cannot be pressed stays in
    // the list.
    bool clickable;
    /// After a press: the page the browser was sent to ("" for none) and whether the shop opened.
    const char* browsed;
    bool shop;
};

// Banners already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BannerCards : public Banners, public ::testing::WithParamInterface<CardCase>
{};

// The addresses that must not open are tried as web cards, and a web page is tried on a game card,
// so both the type and the scheme are shown to matter. The names are the plain index because the
// behaviour texts contain spaces, which gtest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Targets, BannerCards,
    ::testing::Values(
        CardCase{"a web card opens its page", "web", "https://pellucor.test/cup", true,
                 "https://pellucor.test/cup", false},
        CardCase{"a web card with no target cannot be pressed", "web", "", false, "", false},
        CardCase{"a script address is never opened", "web", "javascript:alert(1)", false, "", false},
        CardCase{"a file address is never opened", "web", "file:///etc/passwd", false, "", false},
        CardCase{"an app scheme is never opened", "web", "intent://pay#Intent;end", false, "", false},
        CardCase{"a game card opens the shop", "game", "/shop", true, "", true},
        CardCase{"the event target only closes the card", "game", "/event", true, "", false},
        CardCase{"a target no screen answers only closes the card", "game", "deposit", true, "", false},
        CardCase{"a game card with no target cannot be pressed", "game", "", false, "", false},
        CardCase{"a web page on a game card opens no browser", "game", "https://pellucor.test", true, "",
                 false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_P(BannerCards, APressDoesWhatItsTargetSaysThenTheCardGoes)
{
    const CardCase& c = GetParam();
    // The second card keeps the list from running empty, so the panel stays up and the count tells
    // what the press did: 2 becomes 1 for a clickable card and stays 2 otherwise.
    Show("[" + Banner("", c.type, c.target) + "," + Banner("", "game", "/event") + "]");
    ASSERT_EQ(banners->contenBanner.Count(), 2);
    EXPECT_EQ(banners->contenBanner.Row(0)["clickable"].toBool(), c.clickable) << c.behaviour;
    // Activates the row even when it is not clickable, so the refusal is tested in the banners
    // themselves and not left to a view that hides the press.
    banners->contenBanner.Activate(0, "open");
    backend.Run(0.05);
    // Reads the first character of the address: for "" that is the terminating zero, so no browser
    // call is expected.
    EXPECT_EQ(backend.device->Count("OpenUrl"), *c.browsed ? 1 : 0) << c.behaviour;
    if (*c.browsed)
        EXPECT_EQ(backend.device->calls.back(), "OpenUrl(\"" + std::string(c.browsed) + "\")");
    EXPECT_EQ(shopOpened, c.shop ? 1 : 0) << c.behaviour;
    EXPECT_EQ(banners->contenBanner.Count(), c.clickable ? 1 : 2) << c.behaviour;
    EXPECT_TRUE(banners->bannerPanel.Shown());
}

TEST_F(Banners, OnlyAListOpensThePanelAndAnEmptyOneShowsItsEmptyState)
{
    // All three are valid JSON but not lists, and the object even looks like a single banner. None
    // of them may open the panel.
    for (const char* data : {"null", R"({"imgUrl":"x"})", "\"banner\""}) {
        Show(data);
        EXPECT_FALSE(banners->bannerPanel.Shown()) << data;
        EXPECT_EQ(banners->contenBanner.Count(), 0) << data;
    }
    Show("[]");
    EXPECT_TRUE(banners->bannerPanel.Shown());
    EXPECT_EQ(banners->contenBanner.Count(), 0);
    EXPECT_FALSE(banners->contenBanner.EmptyText().isEmpty());
    // Closing the empty panel closes it.
    banners->closeAllBanner.Click();
    backend.Run(0.5);
    EXPECT_FALSE(banners->bannerPanel.Shown());

    // An entry without picture or target still gets its card, one that cannot be pressed.
    Show("[" + std::string(R"({"type":"web"})") + "]");
    EXPECT_TRUE(banners->bannerPanel.Shown());
    EXPECT_EQ(banners->contenBanner.Count(), 1);
    EXPECT_FALSE(banners->contenBanner.Row(0)["clickable"].toBool());
}

TEST_F(Banners, EveryEntryGetsACardAndANewListReplacesTheOld)
{
    std::string many = "[";
    for (int i = 0; i < 20; ++i)
        many += (i ? "," : "") + Banner("", "game", "/shop");
    Show(many + "]");
    EXPECT_EQ(banners->contenBanner.Count(), 20);
    // One card and not 21: the new list is not appended.
    Show("[" + Banner("", "game", "/event") + "]");
    EXPECT_EQ(banners->contenBanner.Count(), 1);
}

TEST_F(Banners, ThePanelClosesAMomentAfterItsLastCard)
{
    Show("[" + Banner("", "game", "/shop") + "," + Banner("", "web", "") + "]");
    // Closes the later row first, so the remaining card keeps index 0. The 0.5 s that follow show
    // that the panel does not close while a card is left.
    banners->contenBanner.Activate(1, "close");
    backend.Run(0.5);
    EXPECT_TRUE(banners->bannerPanel.Shown());
    banners->contenBanner.Activate(0, "close");
    EXPECT_TRUE(banners->bannerPanel.Shown());
    // Half the delay is too early; the full delay run after it makes one and a half in total,
    // which is past it.
    backend.Run(LobbyBanners::kHideDelay / 2);
    EXPECT_TRUE(banners->bannerPanel.Shown());
    backend.Run(LobbyBanners::kHideDelay);
    EXPECT_FALSE(banners->bannerPanel.Shown());
}

TEST_F(Banners, CloseAllClosesEveryCardAndThePanel)
{
    Show("[" + Banner("", "game", "/shop") + "," + Banner("", "game", "/shop") + "," + Banner("", "web", "") +
         "]");
    banners->closeAllBanner.Click();
    // The cards go at once, before any time has run, while the panel is checked after a run.
    EXPECT_EQ(banners->contenBanner.Count(), 0);
    backend.Run(0.5);
    EXPECT_FALSE(banners->bannerPanel.Shown());
    // Closing is not pressing: two of the cards lead to the shop, and neither opened it.
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(Banners, ANewListWhileThePanelClosesKeepsItOpen)
{
    Show("[" + Banner("", "game", "/shop") + "]");
    banners->contenBanner.Activate(0, "close");
    // Comes before any time has run, so the close started by the last card is still pending. The
    // 0.5 s below would be enough for it to happen, so a panel still up shows that the new list
    // called it off.
    Show("[" + Banner("", "game", "/shop") + "]");
    backend.Run(0.5);
    EXPECT_TRUE(banners->bannerPanel.Shown());
    EXPECT_EQ(banners->contenBanner.Count(), 1);
}

TEST_F(Banners, ThePanelWaitsBehindTheFirstRunPanelsAndComesBackAfterThem)
{
    // One hold is already up when it is registered and the other is not, so both starting states
    // are covered.
    UiPanel prompt{true};
    UiPanel tutorial{false};
    banners->HoldWhile(prompt);
    banners->HoldWhile(tutorial);
    // The list arrives while held and is kept: the panel comes up with it once the last hold goes,
    // without a second call.
    Show("[" + Banner("", "game", "/shop") + "]");
    EXPECT_FALSE(banners->bannerPanel.Shown());
    // The prompt makes way for the tutorial: still held.
    prompt.Hide();
    // Between the two calls no hold is up, so the panel may come forward for a moment; what counts
    // is that it is away once the tutorial shows.
    tutorial.Show();
    EXPECT_FALSE(banners->bannerPanel.Shown());
    tutorial.Hide();
    EXPECT_TRUE(banners->bannerPanel.Shown());
    // A hold that comes up over open banners puts them aside until it goes.
    tutorial.Show();
    EXPECT_FALSE(banners->bannerPanel.Shown());
    tutorial.Hide();
    EXPECT_TRUE(banners->bannerPanel.Shown());
    // Closed, they stay closed whatever the holds do.
    banners->closeAllBanner.Click();
    backend.Run(0.5);
    // The same show and hide brought the panel back above; after a close it must not.
    tutorial.Show();
    tutorial.Hide();
    EXPECT_FALSE(banners->bannerPanel.Shown());
}

TEST_F(Banners, PicturesThatAreWholeAreShownAndAnyOtherLeavesTheCardsOwn)
{
    const std::string png = PngOf(320, 120);
    backend.Answer("https://cdn.test/ok.png", 200, png);
    backend.Answer("https://cdn.test/gone.png", 404, "Not Found");
    // The first half of the file's bytes: the reply succeeds, but the picture does not decode.
    backend.Answer("https://cdn.test/broken.png", 200, png.substr(0, png.size() / 2));
    // A whole picture, turned down for its width of 5000.
    backend.Answer("https://cdn.test/huge.png", 200, PngOf(5000, 4));
    backend.Answer("https://cdn.test/down.png", [](const HttpRequest&) { return MemoryHttp::Failure(); });
    // Not through Show, whose run could finish the downloads before the loading checks below.
    banners->GetListBanner(JsonNode::Parse("[" + Banner(DataAddress(png), "game", "/shop") + "," +
                                           Banner("https://cdn.test/ok.png", "game", "/shop") + "," +
                                           Banner("https://cdn.test/gone.png", "game", "/shop") + "," +
                                           Banner("https://cdn.test/broken.png", "game", "/shop") + "," +
                                           Banner("https://cdn.test/huge.png", "game", "/shop") + "," +
                                           Banner("https://cdn.test/down.png", "game", "/shop") + "," +
                                           Banner("file:///tmp/x.png", "game", "/shop") + "," +
                                           Banner(DataAddress("not a picture"), "game", "/shop") + "]"));
    EXPECT_TRUE(banners->contenBanner.Row(1)["loading"].toBool());
    // A data address carries its own bytes, so that card has nothing to wait for.
    EXPECT_FALSE(banners->contenBanner.Row(0)["loading"].toBool());
    backend.Run(0.5);
    const QString expected = QString::fromStdString(DataAddress(png));
    // Rows 0 and 1 show the same picture, since a downloaded one is also stored as a data address.
    // The six empty texts stand for cards left with their own look.
    const QString shown[] = {expected, expected, {}, {}, {}, {}, {}, {}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(banners->contenBanner.Row(i)["image"].toString(), shown[i]) << "card " << i;
        EXPECT_FALSE(banners->contenBanner.Row(i)["loading"].toBool()) << "card " << i;
    }
    // The file address was never fetched; the refused reply is logged.
    EXPECT_EQ(backend.http->Requests().size(), 5u);
    EXPECT_NE(backend.LogText().find("refused (404): Not Found"), std::string::npos);
}

TEST_F(Banners, ACardClosedWhileItsPictureLoadsDropsTheDownload)
{
    backend.Answer("https://cdn.test/slow.png", [](const HttpRequest&) { return MemoryHttp::Later(); });
    Show("[" + Banner("https://cdn.test/slow.png", "game", "/shop") + "]");
    // The reply is held back, so the request has to be open here for the close below to have
    // something to drop.
    ASSERT_EQ(backend.http->Open(), 1u);
    banners->contenBanner.Activate(0, "close");
    EXPECT_EQ(backend.http->Open(), 0u);
    // The late reply is turned down, as no request is waiting for it any more.
    EXPECT_FALSE(backend.http->Answer(0, {200, PngOf(4, 4), {}, {}, false}));
}

// The banner list is asked for in the first lobby after a sign-in, and in no other.
TEST(BannerRequest, OnceAfterEachSignIn)
{
    ShopBackend backend;
    backend.Answer("/banners", 200, BackendFixture::Ok("[" + Banner("", "game", "/shop") + "]"));
    // Counts all requests since the test began, so the expected values add up from one lobby to
    // the next: 1, 1, 2, 2.
    const auto asked = [&] { return backend.RequestsTo("/banners").size(); };

    backend.session->loadIn = true;
    auto lobby = std::make_unique<LobbyBanners>(*backend.app, *backend.session);
    // Cleared after the lobby is built and before Start, which still asks. The flag must therefore
    // be read in the constructor, and setting it later would have no effect.
    backend.session->loadIn = false; // the lobby's start clears it
    lobby->Start();
    // A second Start on the same lobby must not ask again.
    lobby->Start();
    backend.Run();
    EXPECT_EQ(asked(), 1u);
    EXPECT_TRUE(lobby->bannerPanel.Shown());

    // Back from a match: a new lobby, no new sign-in.
    lobby = std::make_unique<LobbyBanners>(*backend.app, *backend.session);
    lobby->Start();
    backend.Run();
    EXPECT_EQ(asked(), 1u);
    EXPECT_FALSE(lobby->bannerPanel.Shown());

    // Signed in again.
    backend.session->loadIn = true;
    lobby = std::make_unique<LobbyBanners>(*backend.app, *backend.session);
    lobby->Start();
    backend.Run();
    EXPECT_EQ(asked(), 2u);

    // A guest's session asks the backend nothing.
    backend.session->SetDemoUserData(false);
    // The test does not clear loadIn before this lobby is built, unlike before the first Start
    // above.
    lobby = std::make_unique<LobbyBanners>(*backend.app, *backend.session);
    lobby->Start();
    backend.Run();
    EXPECT_EQ(asked(), 2u);
}

} // namespace
