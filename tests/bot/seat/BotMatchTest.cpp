// The computer opponent in whole matches: on a dedicated server against a phone, and on a phone's
// practice host, played through the real calls over the in-memory network.
#include "bot/seat/BotNetwork.h"
#include "connection/ApplicationEntryPoint.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/rules/BoardManager.h"
#include "online/backend/APIManager.h"
#include "scenes/DirectScene.h"
#include "scenes/PeerBuilder.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <QJsonObject>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellucor::Bot {
namespace {

using Game::BoardManager;
using Game::GameManager;
using Game::MatchPhysics;
using Testing::MatchPeers;

GameManager& Match(App& app)
{
    return *GameManager::Instance(app);
}

/// The bot seats of an App's match scene, spawned or not.
std::vector<BotNetwork*> Bots(App& app)
{
    std::vector<BotNetwork*> bots;
    if (auto* network = app.Service<Net::NetworkManager>())
        for (auto* object : network->SpawnedObjects())
            if (auto* bot = object->Object().GetComponent<BotNetwork>())
                bots.push_back(bot);
    return bots;
}

QJsonObject Profile(const QString& difficulty)
{
    return QJsonObject{{"difficulty", difficulty},
                       {"username", "Robo"},
                       {"userUid", "u-robo"},
                       {"gameId", "bot-robo"},
                       {"avatar", QJsonObject{{"env", 3}}},
                       {"usedBilliardTool", QJsonObject{{"cueEnv", 2}, {"tableEnv", 4}, {"ballEnv", 5}}}};
}

/// Plays whole turns on `authority` (the dedicated server or the practice host); `phone` is the human.
struct TurnPlayer
{
    MatchPeers& peers;
    App& authority;
    App& phone;
    Random random;
    int turns = 0;

    bool PhoneOnTurn() { return Match(phone).IsMyTurn(); }

    /// One turn, by whoever is on it; false when it did not complete.
    bool PlayTurn()
    {
        if (PhoneOnTurn()) {
            const auto target = Testing::RandomTarget(authority, random);
            if (!target || !Testing::StrikeToward(phone, *target, random))
                return false;
        }
        // The bot thinks, turns, sets its power and strikes within a few seconds; it may place the cue
        // ball or call a pocket first.
        if (!peers.RunUntil([&] { return Testing::Rolling(authority) || Testing::Over(authority); }, 15,
                            1.0 / 30))
            return false;
        if (!peers.RunUntil([&] { return !Testing::Rolling(authority); }, 30, 1.0 / 30))
            return false;
        // The stick reset; the bot strikes again no sooner than its think, turn and settle times later.
        peers.Run(1.0, 1.0 / 30);
        // Over a poor link a lost datagram holds back the reliable messages behind it (the ping's
        // among them): give the phone a few seconds more to hear the turn's outcome.
        peers.RunUntil([&] { return Match(phone).CurrentGameState() == Match(authority).CurrentGameState(); },
                       5, 1.0 / 30);
        ++turns;
        return true;
    }
};

struct BotOnServer : ::testing::TestWithParam<std::uint64_t>
{
    MatchPeers peers{GetParam(), true, {Game::GameManager::kBotMatchFlag}};
    App* phone = nullptr;

    void Start(const QJsonValue& profile)
    {
        // Odd seeds play over a poor link.
        if (GetParam() % 2 == 1)
            peers.Memory().SetDefaultConditions({0.04, 0.02, 0.1, 0.05});
        phone = &peers.AddClient("alice");
        auto* session = MatchPeers::Session(*phone);
        session->isBotPvp = true;
        session->botData = profile;
        peers.Join(*phone, "ps-alice");
    }

    bool Begun()
    {
        return peers.RunUntil(
            [&] {
                return Match(peers.Server()).isGameInit.Value() && Match(*phone).currentPlayer &&
                       Match(peers.Server()).currentPlayer;
            },
            30);
    }

    void ExpectPhoneEqualsServer()
    {
        App& server = peers.Server();
        EXPECT_EQ(BoardManager::Instance(*phone)->potted, BoardManager::Instance(server)->potted);
        EXPECT_EQ(Match(*phone).currentPlayer->id, Match(server).currentPlayer->id);
        EXPECT_EQ(Match(*phone).CurrentGameState(), Match(server).CurrentGameState());
        auto& a = *MatchPhysics::Instance(*phone);
        auto& b = *MatchPhysics::Instance(server);
        EXPECT_EQ(BoardManager::Instance(*phone)->pottedBalls, BoardManager::Instance(server)->pottedBalls);
        // The balls on the bed lie exactly alike; the potted ones are on their way to the tray.
        for (int ball = 0; ball < Game::kBallCount; ++ball) {
            if (!b.InPlay(ball) || BoardManager::Instance(server)->potted.Has(ball))
                continue;
            SCOPED_TRACE(Game::BallName(ball));
            EXPECT_LE(glm::length(a.World().Position(a.Body(ball)) - b.World().Position(b.Body(ball))),
                      1e-4f);
        }
    }
};

TEST_P(BotOnServer, AHardBotPlaysAWholeMatchToTheEightBallAndThePhoneAgreesAfterEveryTurn)
{
    Start(Profile("3"));
    ASSERT_TRUE(Begun());
    App& server = peers.Server();
    const auto bots = Bots(server);
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0]->playerData.gameId, "bot-robo");
    EXPECT_EQ(bots[0]->playerData.username, "Robo");
    EXPECT_EQ(bots[0]->playerData.rank, "Bot");
    EXPECT_EQ(bots[0]->playerData.cueEnv, 2);
    EXPECT_EQ(bots[0]->tuning.accuracy, 1.0f);

    TurnPlayer player{peers, server, *phone, Random(GetParam() * 31), 0};
    int botTurns = 0;
    while (!Testing::Over(server) && player.turns < 200) {
        const bool botsTurn = !player.PhoneOnTurn();
        botTurns += botsTurn ? 1 : 0;
        ASSERT_TRUE(player.PlayTurn()) << "turn " << player.turns << (botsTurn ? " (bot)" : " (phone)");
        SCOPED_TRACE("after turn " + std::to_string(player.turns) + (botsTurn ? " (bot)" : " (phone)") +
                     ", state " + std::to_string(static_cast<int>(Match(server).CurrentGameState())));
        ExpectPhoneEqualsServer();
        if (HasFailure())
            return;
    }
    ASSERT_TRUE(Testing::Over(server)) << "no result after " << player.turns << " turns";
    EXPECT_GT(botTurns, 0);
    ASSERT_NE(Match(server).winner, nullptr);
    ASSERT_NE(Match(*phone).winner, nullptr);
    EXPECT_EQ(Match(*phone).winner->id, Match(server).winner->id);
    // The bot's copy on the phone has no record and never acted.
    const auto copies = Bots(*phone);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->playerData.gameId.isEmpty());
    EXPECT_FALSE(copies[0]->IsBotTurn());
}

TEST_P(BotOnServer, PlanningLeavesTheRealTableAsItWas)
{
    Start(Profile("3"));
    ASSERT_TRUE(Begun());
    App& server = peers.Server();
    BotNetwork& bot = *Bots(server).at(0);
    // After the break the rack has opened up and some pot is on.
    TurnPlayer player{peers, server, *phone, Random(GetParam()), 0};
    BotTable table;
    std::vector<ShotCandidate> candidates;
    while (candidates.empty() && !Testing::Over(server) && player.turns < 12) {
        ASSERT_TRUE(player.PlayTurn());
        table = bot.CaptureTable();
        candidates = BuildShotCandidates(server, table, bot.tuning, nullptr, std::nullopt);
    }
    ASSERT_FALSE(candidates.empty());
    const auto& world = MatchPhysics::Instance(server)->World();
    const std::uint64_t before = world.StateHash();
    candidates = BuildShotCandidates(server, table, bot.tuning, bot.simProxy.get(), std::nullopt);
    for (const auto& c : candidates)
        (void)FindPowerForCandidate(server, table, bot.tuning, bot.simProxy.get(), c);
    EXPECT_EQ(world.StateHash(), before);
}

TEST_P(BotOnServer, ABotWhoseTurnRunsOutWhileItThinksPlaysNothingForTheOtherSeat)
{
    Start(Profile("2"));
    ASSERT_TRUE(Begun());
    App& server = peers.Server();
    BotNetwork& bot = *Bots(server).at(0);
    TurnPlayer player{peers, server, *phone, Random(GetParam()), 0};
    // Until the bot is on turn and has begun to think.
    while (!bot.thinking) {
        if (player.PhoneOnTurn())
            ASSERT_TRUE(player.PlayTurn());
        else
            peers.Run(0.1);
        ASSERT_FALSE(Testing::Over(server));
    }
    int strikes = 0;
    Game::CueStickManager::Instance(server)->strikeApplied.Connect([&] { ++strikes; });
    const float yawBefore = Game::CueStickManager::Instance(server)->CurrentYaw();
    // The shot clock runs out: the turn passes, as the clock's time-out passes it.
    Match(server).SwitchPlayerTurn();
    peers.Run(4.0);
    EXPECT_TRUE(Match(*phone).IsMyTurn());
    EXPECT_EQ(strikes, 0);
    EXPECT_FLOAT_EQ(Game::CueStickManager::Instance(server)->CurrentYaw(), yawBefore);
    EXPECT_FALSE(bot.thinking);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotOnServer, ::testing::Values(3u, 8u, 13u));

struct BotSpawn : ::testing::Test
{
    MatchPeers peers{11, true, {Game::GameManager::kBotMatchFlag}};
};

TEST_F(BotSpawn, AProfileThatIsNotJsonOrNamesNoTemplateSpawnsNothingAndSaysWhy)
{
    App& server = peers.Server();
    for (const auto& [profile, why] :
         std::vector<std::pair<QString, std::string>>{{"", "not a JSON object"},
                                                      {"{not json", "not a JSON object"},
                                                      {"[1,2]", "not a JSON object"},
                                                      {R"({"difficulty":"9"})", "names no bot template"},
                                                      {R"({"username":"x"})", "names no bot template"}}) {
        SCOPED_TRACE(profile.toStdString());
        EXPECT_FALSE(Match(server).SpawnBot(profile));
        EXPECT_TRUE(server.Log().Contains(why));
    }
    EXPECT_TRUE(Bots(server).empty());
}

TEST_F(BotSpawn, ASecondRequestOrOneWhenBothSeatsAreFilledIsIgnored)
{
    App& server = peers.Server();
    // A difficulty given as a number names the same template.
    ASSERT_TRUE(Match(server).SpawnBot(R"({"difficulty":2,"gameId":"bot-a"})"));
    peers.Run(1.0);
    EXPECT_FALSE(Match(server).SpawnBot(R"({"difficulty":"1","gameId":"bot-b"})"));
    peers.Run(1.0);
    ASSERT_EQ(Bots(server).size(), 1u);
    EXPECT_EQ(Bots(server)[0]->botEnv, "2");

    // Two humans fill a fresh match: no bot may take a seat.
    MatchPeers full{12, true, {Game::GameManager::kBotMatchFlag}};
    App& alice = full.AddClient("alice");
    App& bob = full.AddClient("bob");
    full.Join(alice, "ps-alice");
    full.Join(bob, "ps-bob");
    ASSERT_TRUE(full.RunUntil([&] { return Match(full.Server()).SeatsFilled(); }, 30));
    EXPECT_FALSE(Match(full.Server()).SpawnBot(R"({"difficulty":"1"})"));
    EXPECT_TRUE(Bots(full.Server()).empty());
}

TEST(BotSeat, AMatchNotPlacedAsABotMatchSeatsNoBotAndTheOtherPlayerStillJoins)
{
    // A phone that claims a bot match in a ranked match: its request reaches the server, which
    // keeps the second seat for the player the match was made for.
    MatchPeers peers{14};
    App& cheat = peers.AddClient("mallory");
    auto* session = MatchPeers::Session(cheat);
    session->isBotPvp = true;
    session->botData =
        QJsonObject{{"difficulty", "1"}, {"userUid", "uid-of-someone-else"}, {"gameId", "someone-else"}};
    peers.Join(cheat, "ps-mallory");
    ASSERT_TRUE(peers.RunUntil([&] { return Match(peers.Server()).players.size() == 1; }, 30));
    peers.Run(3);
    EXPECT_TRUE(Bots(peers.Server()).empty());
    EXPECT_TRUE(peers.Server().Log().Contains("No bot spawned: this match was not placed as a bot match."));

    App& bob = peers.AddClient("bob");
    peers.Join(bob, "ps-bob");
    ASSERT_TRUE(peers.RunUntil([&] { return Match(peers.Server()).isGameInit.Value(); }, 30));
    const auto& seats = Match(peers.Server()).playerData;
    ASSERT_EQ(seats.size(), 2u);
    for (const auto& seat : seats)
        EXPECT_NE(seat.uid.toStdString(), "uid-of-someone-else");
    EXPECT_TRUE(Bots(peers.Server()).empty());
}

} // namespace
} // namespace Pellucor::Bot

namespace Pellucor::Bot {
namespace {

/// Practice on the phone: the phone hosts the match itself and the bot takes the other seat.
struct Training : ::testing::Test
{
    MatchPeers peers{21, false};
    App* phone = nullptr;

    void SetUp() override
    {
        phone = &peers.AddClient("alice");
        auto* session = MatchPeers::Session(*phone);
        session->isBotTrain = true;
        session->botTrainEnv = "1";
    }

    ApplicationEntryPoint& Entry() { return *ApplicationEntryPoint::Singleton(*phone); }
    Net::NetworkManager& Network() { return *phone->Service<Net::NetworkManager>(); }

    /// Starts the practice host and waits until the bot is seated and the match has begun.
    void Host()
    {
        Entry().StartHostLocal("Training");
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                auto* game = GameManager::Instance(*phone);
                return Network().IsHost() && game && game->isGameInit.Value() && game->currentPlayer &&
                       game->players.size() == 2;
            },
            30));
    }
};

TEST_F(Training, APracticeTableStartsWhenItsUsualPortIsTaken)
{
    // A second practice table, or a server, on the same machine already holds the port.
    auto other = peers.Memory().CreateTransport("other");
    ASSERT_TRUE(other->Listen("0.0.0.0", 7777));
    Host();
    EXPECT_NE(Network().transportAddress.port, 7777);
    EXPECT_TRUE(phone->Log().Contains("The practice table took a free port instead."));
}

TEST_F(Training, TheHostPlaysABotToTheEndAgainAndAgainAndThenAnOnlineMatchStillWorks)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("practice " + std::to_string(round));
        Host();
        if (HasFailure())
            return;
        const auto bots = Bots(*phone);
        ASSERT_EQ(bots.size(), 1u);
        EXPECT_EQ(bots[0]->botEnv, "1");
        EXPECT_TRUE(bots[0]->playerData.gameId.startsWith("BOT_")) << "no profile: the id is made up";
        EXPECT_EQ(bots[0]->OwnerClientId(), Network().LocalClientId());
        EXPECT_TRUE(phone->Log().Contains("SpawnBotTrainRpc: 1 index: 0"));

        TurnPlayer player{peers, *phone, *phone, Random(77 + static_cast<std::uint64_t>(round)), 0};
        int botTurns = 0;
        const int turnsToPlay = round == 0 ? 200 : 6;
        while (!Testing::Over(*phone) && player.turns < turnsToPlay) {
            botTurns += player.PhoneOnTurn() ? 0 : 1;
            ASSERT_TRUE(player.PlayTurn()) << "turn " << player.turns;
        }
        EXPECT_GT(botTurns, 0);
        if (round == 0) {
            ASSERT_TRUE(Testing::Over(*phone)) << "no result after " << player.turns << " turns";
            EXPECT_NE(Match(*phone).winner, nullptr);
        }
        Entry().StopHostLocal();
        ASSERT_TRUE(peers.RunUntil([&] { return !Network().IsListening(); }, 10));
        peers.Run(1.0);
    }

    // The same program then plays online.
    auto* session = MatchPeers::Session(*phone);
    session->isBotTrain = false;
    peers.AddServer();
    App& bob = peers.AddClient("bob");
    peers.Join(*phone, "ps-alice");
    peers.Join(bob, "ps-bob");
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* game = GameManager::Instance(*phone);
            return game && game->isGameInit.Value() && game->currentPlayer && Network().IsConnectedClient();
        },
        40));
    EXPECT_TRUE(Bots(peers.Server()).empty());
    EXPECT_EQ(Match(peers.Server()).players.size(), 2u);
    TurnPlayer online{peers, peers.Server(), Match(*phone).IsMyTurn() ? *phone : bob, Random(5), 0};
    ASSERT_TRUE(online.PlayTurn());
    EXPECT_EQ(Match(*phone).currentPlayer->id, Match(peers.Server()).currentPlayer->id);
}

} // namespace
} // namespace Pellucor::Bot

namespace Pellucor {
namespace {

TEST(SceneFlag, TakesTheNameAfterTheFlagAndRefusesAFlagWithoutOne)
{
    std::string error;
    EXPECT_EQ(SceneFlag({"pellucor", "--scene", "TrainingScene"}, error), "TrainingScene");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(SceneFlag({"pellucor", "--profile", "x"}, error), std::nullopt);
    EXPECT_TRUE(error.empty());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"pellucor", "--scene"}, {"pellucor", "--scene", "--profile", "x"}}) {
        error.clear();
        EXPECT_EQ(SceneFlag(args, error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
}

struct DirectScene : ::testing::Test
{
    double now = 0;
    Net::MemoryNetwork network{[this] { return now; }, 9};
    int transports = 0;

    std::unique_ptr<App> Client(const std::string& scene)
    {
        PeerSetup setup;
        setup.role = MultiplayerRole::Client;
        setup.arguments = {"pellucor", "--scene", scene};
        setup.seed = 9;
        setup.transports = [this](const Net::TransportOptions& o) {
            return network.CreateTransport("phone/" + std::to_string(++transports), o);
        };
        auto app = BuildPeer(std::move(setup));
        app->Log().SetCapture(true);
        return app;
    }

    bool RunUntil(App& app, const std::function<bool()>& done, double seconds)
    {
        for (double end = now + seconds; !done(); now += 1.0 / 30) {
            if (now >= end)
                return false;
            app.Tick(1.0 / 30);
        }
        return true;
    }
};

TEST_F(DirectScene, TrainingSceneStartsAPracticeMatchAgainstTheBotAsAGuest)
{
    auto app = Client("TrainingScene");
    ASSERT_TRUE(RunUntil(
        *app,
        [&] {
            auto* game = Game::GameManager::Instance(*app);
            return game && game->isGameInit.Value() && game->currentPlayer && game->players.size() == 2;
        },
        30));
    EXPECT_EQ(app->Scenes().ActiveName(), "TrainingScene");
    EXPECT_TRUE(APIManager::instance(*app)->IsGuest());
    EXPECT_TRUE(app->Service<Net::NetworkManager>()->IsHost());
}

TEST_F(DirectScene, AnUnknownNameSaysWhichScenesThereAreAndStaysAtTheSignIn)
{
    auto app = Client("NoSuchScene");
    RunUntil(
        *app, [] { return false; }, 3);
    EXPECT_EQ(app->Scenes().ActiveName(), "AuthMenu");
    EXPECT_TRUE(app->Log().Contains("There is no scene named \"NoSuchScene\"; the scenes are: "));
}

} // namespace
} // namespace Pellucor
