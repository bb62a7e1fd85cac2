#include "screens/lobby/LobbyWorld.h"

#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"
#include "screens/shop/LobbyBanners.h"
#include "screens/shop/LobbyLeaderboard.h"
#include "screens/shop/LobbyShop.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {

constexpr const char* kBanners =
    R"({"status":"success","message":"ok","data":[{"imgUrl":"","type":"game","redirect":"/shop"},)"
    R"({"imgUrl":"","type":"web","redirect":"https://pellucor.test/cup"}]})";

std::size_t Asked(LobbyWorld& world, const std::string& path)
{
    return world.backend.RequestsTo(path).size();
}

// The lobby the game really builds holds the three, asks for the banners only after a sign-in, and a
// banner that leads to the shop opens the lobby's own shop.
TEST(LobbyShop, TheLobbyAsksForBannersAfterASignInAndTheirShopCardOpensItsShop)
{
    LobbyWorld world({.fromSignIn = true});
    world.backend.Answer("avatars/", 200, BackendFixture::Ok("[]"));
    world.backend.Answer("set-billiards/", 200, BackendFixture::Ok("[]"));
    world.Run(1);
    UILobbyManager& lobby = *world.lobby;
    ASSERT_TRUE(lobby.shop && lobby.leaderboard && lobby.banners);
    // The world's lobby asked as it started, before any route could answer; the reply comes as news.
    EXPECT_EQ(Asked(world, "/banners"), 1u);
    world.backend.session->news.bannersArrived(JsonNode::Parse(kBanners)["data"]);
    // A new player's tutorial comes first; the banners follow once it is skipped.
    ASSERT_TRUE(world.tutorial->tutorialObject.Shown());
    EXPECT_FALSE(lobby.banners->bannerPanel.Shown());
    world.tutorial->skip.Click();
    ASSERT_TRUE(lobby.banners->bannerPanel.Shown());
    ASSERT_EQ(lobby.banners->contenBanner.Count(), 2);

    lobby.banners->contenBanner.Activate(0, "open");
    world.Run(0.5);
    EXPECT_TRUE(lobby.shop->shopPanel.Shown());
    EXPECT_EQ(Asked(world, "avatars/"), 1u);
    EXPECT_EQ(Asked(world, "set-billiards/"), 1u);
    EXPECT_EQ(lobby.banners->contenBanner.Count(), 1);
    world.Run(5);
    EXPECT_EQ(Asked(world, "/banners"), 1u);
}

TEST(LobbyShop, ALobbyThatNoSignInLedToAsksForNoBanners)
{
    LobbyWorld world;
    world.backend.Answer("/banners", 200, kBanners);
    world.backend.Answer("ranks/leaderboard/", 200, BackendFixture::Ok("[]"));
    world.Run(1);
    EXPECT_EQ(Asked(world, "/banners"), 0u);
    ASSERT_TRUE(world.lobby->banners);
    EXPECT_FALSE(world.lobby->banners->bannerPanel.Shown());
    // The lobby's own names reach its parts.
    world.lobby->GetLeaderboard();
    world.Run(0.5);
    EXPECT_EQ(Asked(world, "ranks/leaderboard/"), 1u);
    EXPECT_TRUE(world.lobby->leaderboard->leaderboardPanel.Shown());
}

} // namespace
