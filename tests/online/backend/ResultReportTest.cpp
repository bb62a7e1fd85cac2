// The dedicated server's result report, and its wait for a report still in flight before it quits.
#include "engine/device/ConfigResource.h"
#include "engine/device/RecordingDevice.h"
#include "engine/runtime/SceneObject.h"
#include "engine/web/MemoryHttp.h"
#include "online/backend/MatchResultReporter.h"
#include "scenes/ServerDriver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Pellucor {
namespace {

// Long and distinctive, so that a search through the log cannot match it by chance.
constexpr const char* kServerBearer = "server-bearer-0e1f2a3b";

/// A server App with its own configuration, its reporter and the in-memory web.
struct ServerReport : ::testing::Test
{
    // Declared before the app and so destroyed after it: the folder with the configuration file
    // outlives its reader.
    QTemporaryDir folder;
    std::unique_ptr<App> app;
    // Both raw pointers refer to objects the app owns and are valid only as long as it is.
    MemoryHttp* http = nullptr;
    MatchResultReporter* reporter = nullptr;

    ServerReport()
    {
        const QString config = folder.filePath(QStringLiteral("server.env"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("API_HOST=https://api.test/\nAPI_BEARER=") + kServerBearer + "\n");
        // Closed before the app is built, so that buffered text is in the file when the
        // configuration is read.
        file.close();
        AppOptions options;
        options.role = MultiplayerRole::Server;
        options.arguments = {"server", "--config", config.toStdString()};
        app = std::make_unique<App>(std::move(options));
        app->Log().SetCapture(true);
        app->AddService(std::make_unique<ConfigResource>(app->Arguments(), app->Log()));
        app->AddService<Device>(std::make_unique<RecordingDevice>());
        // AddService hands back the Http interface; the downcast is valid because the object just
        // made is a MemoryHttp.
        http = static_cast<MemoryHttp*>(&app->AddService<Http>(std::make_unique<MemoryHttp>(*app)));
        reporter =
            &app->Scenes().Persistent().AddObject("MatchResultReporter").AddComponent<MatchResultReporter>();
        app->Tick(0);
    }
};

TEST_F(ServerReport, TheResultGoesWithTheServersOwnKeyAndNoUserTokens)
{
    http->handler = [](const HttpRequest&) { return MemoryHttp::Reply(200, R"({"status":"success"})"); };
    reporter->ResultPvP("uid-a b", "uid-c", "player2", 10);
    app->Run(0.5);
    ASSERT_EQ(http->Requests().size(), 1u);
    const HttpRequest& request = http->Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://api.test/pvp-server/pvp/finish-match");
    // The space in the first id shows that values are percent-encoded: "uid-a b" is sent as
    // "uid-a%20b".
    EXPECT_EQ(request.body, "player1=uid-a%20b&player2=uid-c&winner=player2&type=10");
    std::vector<std::string> names;
    for (const auto& header : request.headers)
        names.push_back(header.name);
    // The whole list is compared, so one extra header, such as a user's access token, fails the
    // test.
    EXPECT_EQ(names, (std::vector<std::string>{"Authorization", "x-app-version", "x-device-id",
                                               "x-device-platform", "Content-Type"}));
    EXPECT_EQ(request.headers[0].value, std::string("Bearer ") + kServerBearer);
    EXPECT_EQ(request.headers[3].value, "pvp-server");
    EXPECT_TRUE(app->Log().Contains("Type match : 10"));
    EXPECT_TRUE(app->Log().Contains("Success : "));
    EXPECT_FALSE(reporter->InFlight());
}

TEST_F(ServerReport, AFailedReportIsLoggedOnceWithTheKeyMaskedAndNeverRepeated)
{
    // The reply echoes the Authorization header, which stands first, so its message contains the
    // server's key. Logging that reply unmasked would put the key in the log.
    http->handler = [](const HttpRequest& r) {
        return MemoryHttp::Reply(403, R"({"message":"bad key )" + r.headers[0].value + R"("})");
    };
    reporter->ResultPvP("a", "b", "player1", 1);
    // Leaves time for a repeated request to show up in the count.
    app->Run(3);
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(app->Log().Count("Failed : "), 1);
    // Every captured line is searched, not just the one that reports the failure.
    for (const auto& line : app->Log().Captured())
        EXPECT_EQ(line.text.find(kServerBearer), std::string::npos) << line.text;
}

TEST_F(ServerReport, AServerThatWantsToQuitWaitsForAReportInFlightButNotForEver)
{
    // No network manager here: only the report can hold the exit back.
    http->handler = [](const HttpRequest&) { return MemoryHttp::Later(); };
    // The second argument is the time already waited. It is passed in, so the limit can be tested
    // without running the clock that long.
    EXPECT_TRUE(ServerDriver::ReadyToExit(*app, 0.2)) << "nothing in flight";
    reporter->ResultPvP("a", "b", "player1", 1);
    app->Run(0.1);
    ASSERT_TRUE(reporter->InFlight());
    EXPECT_FALSE(ServerDriver::ReadyToExit(*app, 0.2));
    // Half a second short of the limit the open report still holds the server back; at the limit
    // itself it no longer does.
    EXPECT_FALSE(ServerDriver::ReadyToExit(*app, ServerDriver::kReportWaitSeconds - 0.5));
    EXPECT_TRUE(ServerDriver::ReadyToExit(*app, ServerDriver::kReportWaitSeconds)) << "the wait is bounded";

    // Answers the request held by Later, chosen by its index. The assertion makes sure there was
    // one to answer.
    ASSERT_TRUE(http->Answer(0, HttpResponse{200, R"({"status":"success"})"}));
    app->Run(0.2);
    EXPECT_FALSE(reporter->InFlight());
    EXPECT_TRUE(ServerDriver::ReadyToExit(*app, 0.2)) << "once answered the server may go";
    EXPECT_TRUE(app->Log().Contains("Success : "));
}

// Here nobody answers by hand: the reporter's own timeout has to end the request and log the
// failure.
TEST_F(ServerReport, AReportThatNeverHearsBackEndsWithinTheWait)
{
    http->handler = [](const HttpRequest&) { return MemoryHttp::NoAnswer(); };
    reporter->ResultPvP("a", "b", "player1", 1);
    app->Run(MatchResultReporter::kTimeoutSeconds + 0.5);
    EXPECT_FALSE(reporter->InFlight());
    // The timeout must stay the shorter of the two. Otherwise the server could quit while the
    // report is still open, before its failure is logged.
    EXPECT_LT(MatchResultReporter::kTimeoutSeconds, ServerDriver::kReportWaitSeconds);
    EXPECT_TRUE(app->Log().Contains("Failed : "));
}

} // namespace
} // namespace Pellucor
