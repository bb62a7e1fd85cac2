// Real processes over UDP on loopback: the server program, and clients in this process on ENet.
#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/EnetTransport.h"
#include "engine/runtime/SceneObject.h"
#include "match/game/GameManager.h"
#include "online/backend/APIManager.h"
#include "scenes/PeerBuilder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>

using namespace Pellucor;

namespace {

std::uint16_t FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

/// Seconds on the steady wall clock, the one ENet keeps its own times by.
double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// A client App on real UDP with a test session, ticked in real time.
struct RealClient
{
    std::unique_ptr<App> app;
    ConnectionManager* connection = nullptr;
    /// When each of its transports was made: one for each client start, so one for each try.
    std::vector<double> transportsAt;
    int reconnectPanels = 0;
    double panelAt = 0;

    explicit RealClient(std::uint64_t seed)
    {
        PeerSetup setup;
        setup.seed = seed;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"client"};
        setup.transports = [this](const Net::TransportOptions& o) {
            transportsAt.push_back(WallSeconds());
            return std::make_unique<Net::EnetTransport>(o);
        };
        app = BuildPeer(std::move(setup));
        app->Log().SetCapture(true);
        app->Tick(0);
        auto& sessionObject = app->Scenes().Persistent().AddObject("APIManager");
        sessionObject.AddComponent<APIManager>().SetTestUserData();
        connection = ApplicationEntryPoint::Singleton(*app)->GetConnectionManager();
        connection->reconnectPanelRequested.Connect([this] {
            ++reconnectPanels;
            panelAt = WallSeconds();
        });
    }
    std::string State() const { return connection->CurrentState().Name(); }
};

/// Ticks the clients until `done` holds, for at most `iterations` short real-time frames.
bool Pump(std::vector<RealClient*> clients, const std::function<bool()>& done, int iterations = 3000)
{
    for (int i = 0; i < iterations; ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents();
        for (auto* c : clients)
            c->app->Tick(0.005);
        QThread::msleep(5);
    }
    return done();
}

/// Ticks the clients by the real time each frame took, as the programs do,
/// until `done` holds or `budgetSeconds` of real time have gone; `each` runs after every frame.
bool PumpReal(std::vector<RealClient*> clients, const std::function<bool()>& done, double budgetSeconds,
              const std::function<void()>& each = {})
{
    const double end = WallSeconds() + budgetSeconds;
    double last = WallSeconds();
    while (!done()) {
        if (WallSeconds() >= end)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
        const double now = WallSeconds();
        for (auto* c : clients)
            c->app->Tick(static_cast<float>(now - last));
        last = now;
        if (each)
            each();
    }
    return true;
}

/// The Qt application that real clients and the server's process need, one per test.
struct CoreApp
{
    int argc = 1;
    char name[sizeof "process_tests"] = "process_tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication qt{argc, argv};
};

struct ServerProcess
{
    QProcess process;
    std::uint16_t port = FreeUdpPort();
    ServerProcess()
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(PELLUCOR_SERVER_BINARY, {"--port", QString::number(port)});
        process.waitForStarted();
    }
    ~ServerProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    std::string Output() { return process.readAll().toStdString(); }
    bool Listening(std::string& log)
    {
        for (int i = 0; i < 400 && log.find("ServerListeningState") == std::string::npos; ++i) {
            process.waitForReadyRead(10);
            log += Output();
        }
        return log.find("ServerListeningState") != std::string::npos;
    }
};

} // namespace

TEST(ServerProcess, TwoRealClientsJoinOverUdpAndSigtermEndsTheSessionForBoth)
{
    CoreApp qt;

    ServerProcess server;
    std::string log;
    ASSERT_TRUE(server.Listening(log)) << log;

    RealClient alice(11), bob(22);
    // Players start from a signed-in screen, once the client has finished booting.
    ASSERT_TRUE(Pump({&alice, &bob}, [&] {
        return alice.app->Scenes().ActiveName() == "AuthMenu" && bob.app->Scenes().ActiveName() == "AuthMenu";
    }));
    alice.connection->StartClient("127.0.0.1", server.port, "");
    bob.connection->StartClient("127.0.0.1", server.port, "");
    ASSERT_TRUE(Pump(
        {&alice, &bob},
        [&] { return alice.State() == "ClientConnectedState" && bob.State() == "ClientConnectedState"; }))
        << alice.State() << " " << bob.State();
    // Both followed the server into the match, and the match seated both of them.
    const bool seated = Pump({&alice, &bob}, [&] {
        auto* gm = Game::GameManager::Instance(*alice.app);
        return gm && gm->firstPlayer && gm->secondPlayer;
    });
    ASSERT_TRUE(seated) << log + server.Output();
    EXPECT_EQ(alice.app->Scenes().ActiveName(), "PvpScene");

    ::kill(static_cast<pid_t>(server.process.processId()), SIGTERM);
    // The clients keep running while the server winds down, as players' phones do.
    ASSERT_TRUE(Pump({&alice, &bob}, [&] {
        server.process.waitForFinished(1);
        return server.process.state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(server.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process.exitCode(), 0);
    // The ended-session reason reached both clients before the server went: no reconnect.
    ASSERT_TRUE(Pump({&alice, &bob}, [&] {
        return !alice.connection->NetworkManager()->IsConnectedClient() &&
               !bob.connection->NetworkManager()->IsConnectedClient();
    }));
    for (RealClient* c : {&alice, &bob}) {
        EXPECT_EQ(c->connection->NetworkManager()->DisconnectReason(),
                  EncodeConnectStatus(ConnectStatus::ServerEndedSession));
        EXPECT_EQ(c->State(), "ClientConnectedState");
    }
}

TEST(ServerProcess, ABadPortIsAClearErrorAndAFailure)
{
    for (const char* port : {"0", "65536", "7x"}) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(PELLUCOR_SERVER_BINARY, {"--port", port});
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_NE(process.exitCode(), 0) << port;
        EXPECT_NE(process.readAll().indexOf("whole number from 1 to 65535"), -1) << port;
    }
}

TEST(ServerProcess, HelpAndVersionAnswer)
{
    QProcess process;
    process.start(PELLUCOR_SERVER_BINARY, {"--version"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("pellucor-server "));
    process.start(PELLUCOR_SERVER_BINARY, {"--help"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_NE(process.readAllStandardOutput().indexOf("--port"), -1);
}

TEST(ServerProcess, AReconnectToAServerOutOfReachMakesTwoTriesThenShowsThePanel)
{
    CoreApp qt;

    ServerProcess server;
    std::string log;
    ASSERT_TRUE(server.Listening(log)) << log;
    RealClient alice(33);
    ASSERT_TRUE(PumpReal(
        {&alice}, [&] { return alice.app->Scenes().ActiveName() == "AuthMenu"; }, 30));
    alice.connection->StartClient("127.0.0.1", server.port, "");
    ASSERT_TRUE(PumpReal(
        {&alice}, [&] { return alice.State() == "ClientConnectedState"; }, 30));

    // The server stops answering, as a machine that is gone does: no word, no refusal.
    ::kill(static_cast<pid_t>(server.process.processId()), SIGSTOP);
    const double lost = WallSeconds();
    double noticed = 0;
    std::vector<double> failedAt;
    const auto& said = alice.app->Log();
    ASSERT_TRUE(PumpReal(
        {&alice}, [&] { return alice.reconnectPanels > 0; }, 60,
        [&] {
            if (noticed == 0 && alice.State() == "ClientReconnectingState")
                noticed = WallSeconds();
            while (static_cast<int>(failedAt.size()) < said.Count("failed (timeout 10s)"))
                failedAt.push_back(WallSeconds());
        }))
        << alice.State();
    ::kill(static_cast<pid_t>(server.process.processId()), SIGCONT);

    ASSERT_EQ(alice.transportsAt.size(), 3u) << "the first connection and two tries";
    EXPECT_EQ(failedAt.size(), 2u) << "each try ran its whole time";
    EXPECT_EQ(said.Count("[Reconnecting] Try reconnect"), 2);
    EXPECT_TRUE(said.Contains("Semua percobaan reconnect otomatis gagal"));
    EXPECT_EQ(alice.State(), "OfflineState");
    // The timeline, for the record (real time is not asserted).
    std::printf("reconnect timeline, seconds after the server stopped answering:\n"
                "  drop noticed %.2f\n",
                noticed - lost);
    for (std::size_t i = 1; i < alice.transportsAt.size(); ++i)
        std::printf("  try %zu starts %.2f, ends %.2f (%.2f long)\n", i, alice.transportsAt[i] - lost,
                    i <= failedAt.size() ? failedAt[i - 1] - lost : -1.0,
                    i <= failedAt.size() ? failedAt[i - 1] - alice.transportsAt[i] : -1.0);
    std::printf("  reconnect panel %.2f\n", alice.panelAt - lost);
}

TEST(ServerProcess, SilentConnectionsFillingTheServerCannotKeepASeatedPlayerFromComingBack)
{
    CoreApp qt;

    ServerProcess server;
    std::string log;
    ASSERT_TRUE(server.Listening(log)) << log;
    auto alice = std::make_unique<RealClient>(44);
    RealClient bob(55);
    const auto signedIn = [](RealClient& c) { return c.app->Scenes().ActiveName() == "AuthMenu"; };
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob}, [&] { return signedIn(*alice) && signedIn(bob); }, 30));
    alice->connection->StartClient("127.0.0.1", server.port, "");
    bob.connection->StartClient("127.0.0.1", server.port, "");
    const auto seated = [](RealClient& c) {
        auto* gm = Game::GameManager::Instance(*c.app);
        return gm && gm->firstPlayer && gm->secondPlayer;
    };
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob}, [&] { return seated(*alice) && seated(bob); }, 60))
        << log + server.Output();

    // Someone else's program connects again and again and never says a word: more connections
    // than the server has, the first of them all at once.
    Net::EnetTransport strangers({.maxPeers = 64});
    std::vector<Net::TransportEvent> events;
    int made = 0, connected = 0, dropped = 0, live = 0;
    double nextConnect = 0;
    const auto connectStranger = [&] {
        Net::PeerId peer = 0;
        if (strangers.Connect("127.0.0.1", server.port, peer))
            ++made;
    };
    const auto strangerFrame = [&] {
        if (WallSeconds() >= nextConnect) {
            connectStranger();
            nextConnect = WallSeconds() + 0.05;
        }
        events.clear();
        strangers.Poll(events);
        for (const Net::TransportEvent& e : events) {
            if (e.type == Net::TransportEvent::Type::Connected) {
                ++connected;
                ++live;
            } else if (e.type == Net::TransportEvent::Type::Disconnected && live > 0) {
                ++dropped;
                --live;
            }
        }
        strangers.Flush();
    };
    for (int i = 0; i < 40; ++i)
        connectStranger();
    // At least as many as a server of eight connections had left beside the two players.
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob}, [&] { return connected >= 6; }, 20, strangerFrame))
        << "strangers got in: " << connected;

    // Alice's program ends and starts again as the same player while the strangers keep coming;
    // her way back is through whatever connection they leave free.
    auto* was = APIManager::instance(*alice->app);
    const std::string gameId = was->gameId, uid = was->uid, username = was->username;
    alice.reset();
    PumpReal(
        {&bob}, [] { return false; }, 1, strangerFrame);
    alice = std::make_unique<RealClient>(66);
    auto* session = APIManager::instance(*alice->app);
    session->gameId = gameId;
    session->uid = uid;
    session->username = username;
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob}, [&] { return signedIn(*alice); }, 30, strangerFrame));
    alice->connection->StartClient("127.0.0.1", server.port, "");
    std::string serverLog = log;
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob},
        [&] {
            serverLog += server.Output();
            return alice->State() == "ClientConnectedState" &&
                   serverLog.find("Reassigned ownership of GUID " + gameId) != std::string::npos;
        },
        40, strangerFrame))
        << alice->State() << "\n"
        << serverLog;
    ASSERT_TRUE(PumpReal(
        {alice.get(), &bob}, [&] { return seated(*alice); }, 20, strangerFrame))
        << "she is back at the table";
    EXPECT_EQ(bob.State(), "ClientConnectedState");
    EXPECT_GT(dropped, 0) << "the server drops connections that never ask to join";
    std::printf("strangers: %d connects made, %d connected, %d dropped by the server\n", made, connected,
                dropped);
    strangers.Shutdown();
}
