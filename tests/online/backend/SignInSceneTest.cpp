// The sign-in scene as the client builds it, against a backend that answers nothing it should.
#include "engine/runtime/SceneObject.h"
#include "engine/web/MemoryHttp.h"
#include "engine/web/MemoryWebSockets.h"
#include "online/backend/APIManager.h"
#include "scenes/PeerBuilder.h"
#include "screens/login/UILoginManager.h"

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

/// A client peer on the real scenes whose backend answers every request with `reply`.
std::unique_ptr<App> ClientAgainst(int status, std::string body, MemoryHttp*& web)
{
    PeerSetup setup;
    setup.role = MultiplayerRole::Client;
    setup.arguments = {"client"};
    setup.web = [&web, status, body](App& app) {
        web = &MemoryHttp::Install(app);
        web->handler = [status, body](const HttpRequest&) { return MemoryHttp::Reply(status, body); };
        MemoryWebSockets::Install(app);
    };
    auto app = BuildPeer(std::move(setup));
    app->Log().SetCapture(true);
    app->Tick(0);
    return app;
}

// Every request refused: one message, and the screen with what the player typed stays where it is.
TEST(SignInScene, ABackendThatRefusesEverythingShowsItOnceAndTheScreenStays)
{
    MemoryHttp* web = nullptr;
    auto app =
        ClientAgainst(401, R"({"status":"failed","message":"Please sign in again.","data":null})", web);
    ASSERT_TRUE(app->RunUntil([&] { return UILoginManager::instance(*app) != nullptr; }, 5, 1.0 / 60.0));
    UILoginManager* login = UILoginManager::instance(*app);
    APIManager* session = APIManager::instance(*app);
    ASSERT_TRUE(login->loginInputEmail.Edit(QStringLiteral("ana@pool.test")));
    const double start = app->Time().realTime;
    app->Run(60, 1.0 / 60.0);
    ASSERT_FALSE(app->QuitRequested());
    ASSERT_GE(app->Time().realTime - start, 59.9);
    EXPECT_EQ(UILoginManager::instance(*app), login) << "the sign-in scene was not loaded again";
    EXPECT_EQ(APIManager::instance(*app), session);
    EXPECT_EQ(login->loginInputEmail.TextUtf8(), "ana@pool.test");
    EXPECT_LE(web->Requests().size(), 2u) << "the automatic sign-in and the top codes, once each";
    EXPECT_TRUE(session->InfoPanel.Shown());
    EXPECT_EQ(session->information.TextUtf8(), "Please sign in again.");
}

// A captive portal's page in place of every reply: a server problem each time, never an empty notice.
TEST(SignInScene, APortalsPageIsAServerProblemAndNeverAnEmptyNotice)
{
    MemoryHttp* web = nullptr;
    auto app = ClientAgainst(200, "<html><body>Sign in to the hotel Wi-Fi</body></html>", web);
    ASSERT_TRUE(app->RunUntil([&] { return UILoginManager::instance(*app) != nullptr; }, 5, 1.0 / 60.0));
    APIManager* session = APIManager::instance(*app);
    app->Run(5, 1.0 / 60.0);
    EXPECT_TRUE(session->ServerProblemPanel.Shown());
    EXPECT_FALSE(session->InfoPanel.Shown() && session->information.TextUtf8().empty());
    UILoginManager::instance(*app)->loginInputEmail.Edit(QStringLiteral("ana@pool.test"));
    UILoginManager::instance(*app)->loginInputPass.Edit(QStringLiteral("Secret1"));
    session->ServerProblemPanel.Hide();
    UILoginManager::instance(*app)->loginButton.Click();
    app->Run(2, 1.0 / 60.0);
    EXPECT_TRUE(session->ServerProblemPanel.Shown()) << "the sign-in's answer is no answer";
    EXPECT_FALSE(session->InfoPanel.Shown() && session->information.TextUtf8().empty());
}

} // namespace
} // namespace Pellucor
