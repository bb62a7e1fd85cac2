// A ranked match over real sockets, as two players live it: the local services run as their own
// process on loopback, the two clients are Apps of this process with Qt's web and ENet, configured
// by the services' client.env. They register and sign in by e-mail, pass the ranked checks, search
// with the same fee through the cloud's matchmaking, meet on the game server process that the
// services start, and one surrenders. The backend must then hold balances and ranks moved by exactly
// the fee, the prize and the points; no secret may reach any program's log; no process may be left.
#include "RankTable.h"
#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/net/EnetTransport.h"
#include "engine/runtime/SceneObject.h"
#include "engine/web/qt/QtWeb.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"
#include "online/auth/AuthManager.h"
#include "online/backend/APIManager.h"
#include "online/cloud/CognitoCredentials.h"
#include "online/cloud/FlexMatchManager.h"
#include "online/cloud/TransportLatency.h"
#include "scenes/PeerBuilder.h"
#include "support/LocalPrograms.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

namespace Pellucor {
namespace {

using Testing::FreeLoopbackPort;
using Testing::ReadEnvFile;
using Testing::ServicesProcess;

using Services::RankTable;

/// The whole story, the game server's 30 s on the result screen included.
constexpr int kBudgetMs = 100'000;
constexpr const char* kFee = "5";
constexpr double kFeeAmount = 5;

void EnsureQtApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "online_endtoend_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

/// What Qt itself prints in this process (the clients' side of the sockets).
std::string& QtMessages()
{
    static std::string text;
    return text;
}

void CaptureQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QtMessages() += message.toStdString() + "\n";
}

/// A phone of its own: the desktop's headless device with an id per player.
class PhoneDevice final : public HeadlessDevice
{
public:
    PhoneDevice(LogSink& log, std::string id) : HeadlessDevice(log), id_(std::move(id)) {}
    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
};

template <class T>
T* Find(App& app)
{
    T* found = nullptr;
    app.Scenes().ForEachObject([&](SceneObject& object) {
        if (!found)
            found = object.GetComponent<T>();
    });
    return found;
}

/// Plays the lobby's ranked search in the lobby's order: the fee's checks open the panel, the bot
/// status is asked, the round trip to the placement region is measured, the search starts with the
/// player's record; a found human match asks for the opponent's card and, once it is filled,
/// connects to the game server with the player's own session id.
class RankedSearchStandIn : public Component
{
public:
    RankedSearchStandIn(FlexMatchManager& flex, std::string fee) : flex_(flex), fee_(std::move(fee)) {}

    std::optional<std::pair<double, double>> panel; // fee and prize shown
    std::optional<bool> botOn;
    int roundTripMs = -1;
    bool searchFailed = false;
    std::optional<GameSessionConnectionInfo> match;
    std::optional<std::string> opponentName;

protected:
    void Start() override
    {
        APIManager& session = *APIManager::instance(GetApp());
        panelId_ = session.news.pvpPanelRequested.Connect(
            [this](double fee, double prize) { panel = std::make_pair(fee, prize); });
        botId_ = session.news.botStatusArrived.Connect([this](bool on) { botOn = on; });
        StartRoutine(Search());
    }
    void OnDestroy() override
    {
        if (APIManager* session = APIManager::instance(GetApp())) {
            session->news.pvpPanelRequested.Disconnect(panelId_);
            session->news.botStatusArrived.Disconnect(botId_);
        }
    }

private:
    Routine Search()
    {
        APIManager& session = *APIManager::instance(GetApp());
        session.CheckMatchmaking(fee_);
        co_await WaitUntil{[this] { return panel.has_value(); }};
        session.GetBotStatus();
        co_await WaitUntil{[this] { return botOn.has_value(); }};
        if (*botOn) {
            searchFailed = true; // a bot match is not the story told here
            co_return;
        }
        co_await TransportLatency::StartPingAsync(GetApp(), 200, roundTripMs);
        auto record = MatchmakingPlayerRecord(session.uid, session.gameId, session.typeFee, session.username,
                                              session.avatarEnv, session.rankedTier, flex_.placementRegion,
                                              roundTripMs);
        if (!record) {
            searchFailed = true;
            co_return;
        }
        flex_.FindMatch(
            {*record},
            [this](const std::optional<GameSessionConnectionInfo>& info) { OnSearchCompleted(info); },
            [](int) {});
        co_await WaitUntil{[this] { return opponentName.has_value() || searchFailed; }};
        if (searchFailed)
            co_return;
        ApplicationEntryPoint::Singleton(GetApp())->GetConnectionManager()->StartClient(
            match->IpAddress, static_cast<std::uint16_t>(*match->Port),
            match->MatchedPlayerSessions.front().PlayerSessionId);
    }

    void OnSearchCompleted(const std::optional<GameSessionConnectionInfo>& info)
    {
        if (!info || info->IsBot() ||
            info->MatchedPlayerSessions.front().PlayerId == FlexMatchManager::kBotPlaceholder) {
            searchFailed = true;
            return;
        }
        match = info;
        const std::string uid = APIManager::instance(GetApp())->uid;
        flex_.GetGameSessionData(*info, [this, uid](const QJsonValue& team) {
            for (const QJsonValue& player : team["players"].toArray())
                if (player["playerId"].toString().toStdString() != uid)
                    opponentName =
                        player["attributes"]["username"]["valueAttribute"].toString().toStdString();
        });
    }

    FlexMatchManager& flex_;
    std::string fee_;
    Signal<double, double>::Id panelId_ = 0;
    Signal<bool>::Id botId_ = 0;
};

struct Player
{
    std::string name;
    std::string email;
    std::string password;
    std::unique_ptr<App> app;
    std::shared_ptr<std::string> log = std::make_shared<std::string>();
    RankedSearchStandIn* search = nullptr;

    APIManager& Session() const { return *APIManager::instance(*app); }
    Game::GameManager* Match() const { return Game::GameManager::Instance(*app); }
    ConnectionManager& Connection() const
    {
        return *ApplicationEntryPoint::Singleton(*app)->GetConnectionManager();
    }
};

/// A GET of the backend through the player's own session, as the client sends it.
struct RecordRead
{
    std::shared_ptr<std::optional<JsonNode>> data = std::make_shared<std::optional<JsonNode>>();
    bool Done() const { return data->has_value(); }
    const JsonNode& operator*() const { return **data; }
};

class OnlineMatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        previousHandler_ = qInstallMessageHandler(CaptureQtMessage);
        clock_.start();
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        if (HasFailure()) {
            services.Drain();
            std::cerr << "--- alice\n"
                      << *alice.log << "--- bob\n"
                      << *bob.log << "--- Qt\n"
                      << QtMessages() << "--- services\n"
                      << services.out.toStdString() << services.err.toStdString();
        }
    }

    std::unique_ptr<App> BuildClient(Player& player, const std::string& deviceId)
    {
        PeerSetup setup;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"pellucor", "--config", services.ClientEnv().toStdString()};
        setup.seed = std::hash<std::string>()(player.name);
        setup.log = [log = player.log](const LogLine& line) { *log += line.text + "\n"; };
        setup.transports = [](const Net::TransportOptions& options) {
            return std::make_unique<Net::EnetTransport>(options);
        };
        setup.device = [deviceId](LogSink& log) { return std::make_unique<PhoneDevice>(log, deviceId); };
        setup.web = InstallQtWeb;
        return BuildPeer(std::move(setup));
    }

    /// Ticks every App with the real time that passed, from Qt's event loop, until `done` holds or
    /// the test's budget is spent.
    bool Until(const std::function<bool()>& done, const char* what)
    {
        if (done())
            return true;
        bool met = false;
        QEventLoop loop;
        QTimer frame;
        QObject::connect(&frame, &QTimer::timeout, [&] {
            Tick();
            if (done()) {
                met = true;
                loop.quit();
            } else if (budget_.hasExpired()) {
                loop.quit();
            }
        });
        frame.start(5);
        loop.exec();
        if (!met)
            ADD_FAILURE() << "gave up waiting: " << what;
        return met;
    }

    void Tick()
    {
        const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
        const double dt = now - lastTick_;
        lastTick_ = now;
        for (Player* p : {&alice, &bob})
            if (p->app && !p->app->QuitRequested())
                p->app->Tick(dt);
        services.Drain();
    }

    RecordRead ReadUserRecord(Player& player)
    {
        RecordRead read;
        player.Session().Send(ApiRequest{"GET", "users", {}}, [data = read.data](const ApiResult& reply) {
            *data = reply.Success() ? reply.Data() : JsonNode();
        });
        return read;
    }

    /// Every credential of the run, named for the failure message.
    std::vector<std::pair<std::string, std::string>> Secrets() const
    {
        const auto client = ReadEnvFile(services.ClientEnv());
        const auto server = ReadEnvFile(services.ServerEnv());
        std::vector<std::pair<std::string, std::string>> secrets{
            {"the client's bearer key", client.value("API_BEARER").toStdString()},
            {"the salt", client.value("API_SALT").toStdString()},
            {"the game servers' bearer key", server.value("API_BEARER").toStdString()},
            {"the Google client secret", client.value("GOOGLE_CLIENT_SECRET").toStdString()},
            {"the Firebase key", client.value("FIREBASE_API_KEY").toStdString()},
            {"alice's password", alice.password},
            {"bob's password", bob.password}};
        secrets.insert(secrets.end(), heldSecrets_.begin(), heldSecrets_.end());
        return secrets;
    }
    void RememberSecret(const std::string& what, const std::string& value)
    {
        if (std::find(heldSecrets_.begin(), heldSecrets_.end(), std::make_pair(what, value)) ==
            heldSecrets_.end())
            heldSecrets_.push_back({what, value});
    }
    void RememberTokens(const Player& p)
    {
        RememberSecret(p.name + "'s access token", p.Session().AccesToken);
        RememberSecret(p.name + "'s refresh token", p.Session().RefreshToken);
    }

    ServicesProcess services;
    Player alice{"alice", "alice@example.test", "a long walk 31"};
    Player bob{"bob", "bob@example.test", "blue kettle 77"};
    QDeadlineTimer budget_{kBudgetMs};

private:
    QElapsedTimer clock_;
    double lastTick_ = 0;
    QtMessageHandler previousHandler_ = nullptr;
    std::vector<std::pair<std::string, std::string>> heldSecrets_;
};

TEST_F(OnlineMatch, TwoAccountsPlayARankedMatchToASurrenderAndTheBackendSettlesIt)
{
    ASSERT_TRUE(services.Start(QStringLiteral(PELLUCOR_BIN_DIR "/pellucor-services"), budget_))
        << services.out.toStdString() << services.err.toStdString();
    alice.app = BuildClient(alice, "phone-of-alice-0001");
    bob.app = BuildClient(bob, "phone-of-bob-0002");
    Player* players[] = {&alice, &bob};

    // The sign-in scene; its automatic sign-in finds no stored token.
    ASSERT_TRUE(Until(
        [&] {
            for (Player* p : players)
                if (!Find<AuthManager>(*p->app) || p->app->Scenes().ActiveName() != "AuthMenu")
                    return false;
            return true;
        },
        "the sign-in scene"));

    // Registration, then the e-mail sign-in, which loads the user record and opens the lobby.
    int registered = 0;
    for (Player* p : players) {
        AuthManager& auth = *Find<AuthManager>(*p->app);
        auth.loginPanelRequested.Connect([&registered] { ++registered; });
        auth.RegisterEmail(p->email, p->password, "");
    }
    ASSERT_TRUE(Until([&] { return registered == 2; }, "both registrations"));
    for (Player* p : players)
        Find<AuthManager>(*p->app)->LoginEmail(p->email, p->password);
    ASSERT_TRUE(Until(
        [&] {
            for (Player* p : players)
                if (p->app->Scenes().ActiveName() != "LobbyMenu" || p->Session().gameId.empty() ||
                    p->Session().uid.empty())
                    return false;
            return true;
        },
        "both lobbies with their user records"));
    struct Before
    {
        double earning;
        double points;
        int wins, played;
    };
    std::map<const Player*, Before> before;
    for (Player* p : players) {
        APIManager& s = p->Session();
        EXPECT_FALSE(s.AccesToken.empty());
        EXPECT_FALSE(s.IsGuest()) << "an account session, not a test one";
        EXPECT_GE(s.balanceCoin, kFeeAmount) << "a new account can afford a match";
        before[p] = {s.balanceCoin, s.currentExp, s.pvpWins, s.pvpPlayed};
        RememberTokens(*p);
    }
    EXPECT_NE(alice.Session().uid, bob.Session().uid);

    // The lobby's part: checks, bot status, round trip and the search, in that order.
    for (Player* p : players) {
        SceneObject& lobby = p->app->Scenes().Active()->AddObject("FlexMatchManager");
        // The first player matched leaves the lobby for the table while the other still waits: the
        // search and what it found must outlive the lobby scene.
        p->app->Scenes().DontDestroyOnLoad(lobby);
        auto& flex = lobby.AddComponent<FlexMatchManager>();
        p->search = &lobby.AddComponent<RankedSearchStandIn>(flex, kFee);
    }
    ASSERT_TRUE(Until(
        [&] {
            for (Player* p : players)
                if (p->search->searchFailed)
                    return true;
            return alice.search->opponentName && bob.search->opponentName;
        },
        "both matched"));
    for (Player* p : players) {
        ASSERT_FALSE(p->search->searchFailed) << p->name << "'s search failed:\n" << *p->log;
        EXPECT_EQ(*p->search->panel, std::make_pair(kFeeAmount, 2 * kFeeAmount)) << "fee and prize shown";
        EXPECT_FALSE(*p->search->botOn);
        ASSERT_EQ(p->search->match->MatchedPlayerSessions.size(), 1u);
        EXPECT_EQ(p->search->match->MatchedPlayerSessions[0].PlayerId, p->Session().uid);
        RememberSecret(p->name + "'s player session id",
                       p->search->match->MatchedPlayerSessions[0].PlayerSessionId);
        auto credentials = CognitoCredentials::Of(*p->app).Get();
        ASSERT_TRUE(credentials->Done() && credentials->Succeeded()) << "the search's credentials are kept";
        RememberSecret(p->name + "'s AWS secret key", credentials->Value().secretKey);
        RememberSecret(p->name + "'s AWS session token", credentials->Value().sessionToken);
    }
    EXPECT_EQ(*alice.search->opponentName, bob.Session().username);
    EXPECT_EQ(*bob.search->opponentName, alice.Session().username);
    EXPECT_EQ(alice.search->match->GameSessionArn, bob.search->match->GameSessionArn) << "one game session";
    EXPECT_EQ(alice.search->match->Port, bob.search->match->Port);
    EXPECT_NE(alice.search->match->MatchedPlayerSessions[0].PlayerSessionId,
              bob.search->match->MatchedPlayerSessions[0].PlayerSessionId);
    const auto serverPort = static_cast<quint16>(*alice.search->match->Port);

    // Both reach the game server; it seats them and starts the match, and each phone has reported its
    // start, which takes its fee.
    ASSERT_TRUE(Until(
        [&] {
            for (Player* p : players) {
                auto* m = p->Match();
                if (!m || !m->isGameInit.Value() || !m->firstPlayer || !m->secondPlayer ||
                    !m->CurrentPlayer())
                    return false;
            }
            return true;
        },
        "the match's start on both phones"));
    for (Player* p : players) {
        const std::set<std::string> seats{p->Match()->firstPlayer->id, p->Match()->secondPlayer->id};
        EXPECT_EQ(seats, (std::set<std::string>{alice.Session().gameId, bob.Session().gameId})) << p->name;
        EXPECT_EQ(p->Connection().CurrentState().Name(), std::string("ClientConnectedState"));
    }
    std::map<const Player*, RecordRead> during;
    for (Player* p : players)
        during[p] = ReadUserRecord(*p);
    ASSERT_TRUE(Until([&] { return during[&alice].Done() && during[&bob].Done(); }, "the records mid-match"));
    for (Player* p : players) {
        EXPECT_DOUBLE_EQ((*during[p])["currentBalanceEarning"].Number(), before[p].earning - kFeeAmount)
            << p->name << ": the start was reported and the fee taken";
        EXPECT_TRUE((*during[p])["pvpPlaying"].Bool()) << p->name;
    }

    // Bob gives up from the HUD; the server names Alice and reports the result with its own key.
    Hud::HudManager::Instance(*bob.app)->OnSurrenderButtonClicked();
    bool aliceRewarded = false, bobRewarded = false;
    alice.Session().news.gameOverRewardArrived.Connect([&](float, bool) { aliceRewarded = true; });
    bob.Session().news.gameOverRewardArrived.Connect([&](float, bool) { bobRewarded = true; });
    ASSERT_TRUE(Until([&] { return aliceRewarded && bobRewarded; }, "the latest reward on both phones"));
    for (Player* p : players) {
        ASSERT_NE(p->Match()->winner, nullptr);
        EXPECT_EQ(p->Match()->winner->id, alice.Session().gameId) << p->name;
    }

    const double prize = 2 * kFeeAmount;
    const double aliceEarning = before[&alice].earning - kFeeAmount + prize;
    const double bobEarning = before[&bob].earning - kFeeAmount;
    const double alicePoints = before[&alice].points + RankTable::kWinPoints;
    const double bobPoints = std::max(0.0, before[&bob].points - RankTable::kLossPoints);
    struct Expected
    {
        Player* player;
        double earning, points;
        int wins, played;
        const char* addExp;
        const char* reward;
    };
    const Expected expected[] = {
        {&alice, aliceEarning, alicePoints, before[&alice].wins + 1, before[&alice].played + 1, "+ 25",
         "+ 10"},
        {&bob, bobEarning, bobPoints, before[&bob].wins, before[&bob].played + 1, "0", "- 5"},
    };
    ASSERT_EQ(alicePoints - before[&alice].points, 25) << "the HUD's texts below assume the services' rules";
    ASSERT_EQ(bobPoints, 0);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.player->name);
        const APIManager& s = e.player->Session();
        EXPECT_DOUBLE_EQ(s.balanceCoin, e.earning) << "the reward's balance";
        EXPECT_DOUBLE_EQ(s.currentExp, e.points);
        EXPECT_EQ(s.pvpWins, e.wins);
        EXPECT_EQ(s.pvpPlayed, e.played);
        auto* hud = Hud::HudManager::Instance(*e.player->app);
        EXPECT_EQ(hud->addExp.TextUtf8(), e.addExp);
        EXPECT_EQ(hud->rewardMatch.TextUtf8(), e.reward);
    }

    // Read back from the backend: what the session shows is what the backend keeps.
    std::map<const Player*, RecordRead> after;
    for (Player* p : players)
        after[p] = ReadUserRecord(*p);
    ASSERT_TRUE(
        Until([&] { return after[&alice].Done() && after[&bob].Done(); }, "the records after the match"));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.player->name);
        const JsonNode& record = *after[e.player];
        ASSERT_TRUE(record.IsObject());
        EXPECT_DOUBLE_EQ(record["currentBalanceEarning"].Number(), e.earning);
        EXPECT_DOUBLE_EQ(record["rank"]["currentPoint"].Number(), e.points);
        const APIManager& s = e.player->Session();
        EXPECT_EQ(record["rank"]["name"].Text(), s.rankedTier) << "the tier the result screen took";
        EXPECT_DOUBLE_EQ(record["rank"]["maxPoint"].Number(), s.maxExp);
        EXPECT_EQ(record["stats"]["pvpWin"].Int(), e.wins);
        EXPECT_EQ(record["stats"]["pvpPlayed"].Int(), e.played);
        EXPECT_FALSE(record["pvpPlaying"].Bool());
    }

    // The game server ends its session after its time on the result screen, and exits by itself.
    ASSERT_TRUE(Until([&] { return services.err.contains("exited with code 0"); }, "the game server's exit"))
        << services.err.toStdString();
    // Only the game servers' key may settle a match, so a settled report was sent with the server's.
    EXPECT_TRUE(services.err.contains(R"("settled":true)")) << "the game server's result report was accepted";
    for (Player* p : players)
        RememberTokens(*p); // a refresh on the way would have brought new ones
    alice.app.reset();
    bob.app.reset();
    EXPECT_TRUE(services.Stop()) << services.err.toStdString();
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::AnyIPv4, serverPort)) << "no game server still holds its port";

    const std::vector<std::pair<std::string, const std::string*>> logs{{"alice's client", alice.log.get()},
                                                                       {"bob's client", bob.log.get()},
                                                                       {"Qt in the clients", &QtMessages()}};
    const std::string servicesLog = (services.out + services.err).toStdString();
    for (const auto& [what, secret] : Secrets()) {
        ASSERT_GE(secret.size(), 8u) << what << " is known";
        for (const auto& [where, text] : logs)
            EXPECT_EQ(text->find(secret), std::string::npos) << what << " appears in " << where;
        EXPECT_EQ(servicesLog.find(secret), std::string::npos) << what << " appears in the services' log";
    }
}

} // namespace
} // namespace Pellucor
