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

#include <csignal>

using namespace Pellucor;

namespace {

std::uint16_t FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

/// A client App on real UDP with a test session, ticked in real time.
struct RealClient
{
    std::unique_ptr<App> app;
    ConnectionManager* connection = nullptr;

    explicit RealClient(std::uint64_t seed)
    {
        PeerSetup setup;
        setup.seed = seed;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"client"};
        setup.transports = [](const Net::TransportOptions& o) {
            return std::make_unique<Net::EnetTransport>(o);
        };
        app = BuildPeer(std::move(setup));
        app->Log().SetCapture(true);
        app->Tick(0);
        auto& sessionObject = app->Scenes().Persistent().AddObject("APIManager");
        sessionObject.AddComponent<APIManager>().SetTestUserData();
        connection = ApplicationEntryPoint::Singleton(*app)->GetConnectionManager();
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
    int argc = 1;
    char name[] = "process_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication qt(argc, argv);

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
