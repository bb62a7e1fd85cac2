// The match simulator: a dedicated server and two clients, built as the programs build them, play
// whole games through the calls a player's phone makes, over the in-memory network. After every
// turn each client must hold exactly the server's table, lists, groups, turn and state.
#include "engine/device/Prefs.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/device/SettingsKeys.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/MatchEnd.h"
#include "match/rules/PocketCall.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace Pellucor::Game {
namespace {

struct Conditions
{
    std::uint64_t seed;
    bool lossy = false;
    /// A turn after which one client loses its connection for 5.5 s and comes back (0: none).
    int outageAfterTurn = 0;
    /// A turn after which one client's program restarts and rejoins the match (0: none).
    int restartAfterTurn = 0;
};

void PrintTo(const Conditions& c, std::ostream* os)
{
    *os << "seed " << c.seed << (c.lossy ? " lossy" : "") << (c.outageAfterTurn ? " with an outage" : "");
}

struct Simulator : ::testing::TestWithParam<Conditions>
{
    Testing::MatchPeers peers{GetParam().seed};
    Random random{GetParam().seed * 7919};
    App* alice = nullptr;
    App* bob = nullptr;
    int turns = 0;
    /// Alice's phone keeps its power bar on the right, across a restart too.
    bool aliceBarRight = false;

    static GameManager& Game(App& app) { return *GameManager::Instance(app); }
    static MatchPhysics& Table(App& app) { return *MatchPhysics::Instance(app); }
    static BoardManager& Board(App& app) { return *BoardManager::Instance(app); }
    App& Server() { return peers.Server(); }

    void SetUp() override
    {
        if (GetParam().lossy)
            peers.Memory().SetDefaultConditions({0.04, 0.02, 0.1, 0.05});
        alice = &peers.AddClient("alice");
        bob = &peers.AddClient("bob");
        peers.Join(*alice, "ps-alice");
        peers.Join(*bob, "ps-bob");
        ASSERT_TRUE(peers.RunUntilAtTheBreak({alice, bob}));
    }

    App& OnTurn() { return Game(*alice).IsMyTurn() ? *alice : *bob; }
    bool Over() { return Testing::Over(Server()); }
    bool Rolling() { return Testing::Rolling(Server()); }
    /// A ball the seat on turn may play, chosen at random among those still on the table.
    std::optional<glm::vec3> Target() { return Testing::RandomTarget(Server(), random); }

    /// The phone on turn plays one shot through its real calls; returns once the turn is complete.
    bool PlayTurn()
    {
        App& shooter = OnTurn();
        if (auto* call = PocketCall::Instance(shooter); call && call->AwaitingChoice()) {
            call->SelectPocket8Ball(random.Range(0, PocketCall::kPocketCount));
            peers.Run(0.5);
        }
        const auto target = Target();
        if (!target)
            return false;
        auto& stick = *CueStickManager::Instance(shooter);
        stick.UpdateForceValueRpc(random.Range(0.35f, 1.0f));
        peers.Run(0.3);
        const glm::vec3 cue = Table(shooter).World().Position(Table(shooter).Body(kCueBallIndex));
        glm::vec3 aim = *target - cue;
        aim.y = 0;
        if (glm::length(aim) < 1e-4f)
            return false;
        aim = glm::normalize(aim);
        const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
        // The side is drawn negated so that each seed still plays the game it was picked for, from the
        // days when a positive side struck the shooter's left.
        const float side = -random.Range(-0.3f, 0.3f);
        const float top = random.Range(-0.3f, 0.3f);
        stick.StrikeTheBallRpc({0, yaw, 0}, Game(shooter).player->Id(), side, top, aim);
        if (!peers.RunUntil([&] { return Rolling() || Over(); }, 5, 1.0 / 30))
            return false;
        if (!peers.RunUntil([&] { return !Rolling(); }, 30, 1.0 / 30))
            return false;
        peers.Run(3.0, 1.0 / 30); // the tray routine and the stick reset
        ++turns;
        return true;
    }

    void ExpectClientsEqualServer()
    {
        App& server = Server();
        for (App* client : {alice, bob}) {
            SCOPED_TRACE(client == alice ? "alice" : "bob");
            ASSERT_TRUE(Game(*client).currentPlayer);
            EXPECT_EQ(Board(*client).potted, Board(server).potted);
            EXPECT_EQ(Board(*client).pottedBalls, Board(server).pottedBalls);
            EXPECT_EQ(Game(*client).currentPlayer->id, Game(server).currentPlayer->id);
            EXPECT_EQ(Game(*client).CurrentGameState(), Game(server).CurrentGameState());
            EXPECT_EQ(CueBallManager::Instance(*client)->handImageShown,
                      CueBallManager::Instance(server)->handImageShown);
            for (auto seat : {&GameManager::firstPlayer, &GameManager::secondPlayer}) {
                EXPECT_EQ((Game(*client).*seat)->remainingBalls, (Game(server).*seat)->remainingBalls);
                EXPECT_EQ((Game(*client).*seat)->ballGroupType, (Game(server).*seat)->ballGroupType);
            }
            for (int ball = 0; ball < kBallCount; ++ball) {
                SCOPED_TRACE(BallName(ball));
                EXPECT_EQ(Table(*client).InPlay(ball), Table(server).InPlay(ball));
                if (!Table(server).InPlay(ball))
                    continue;
                const glm::vec3 s = Table(server).World().Position(Table(server).Body(ball));
                const glm::vec3 c = Table(*client).World().Position(Table(*client).Body(ball));
                // A ball that ended the match in a pocket lies in that pocket on every peer; where
                // exactly inside it does not matter. Balls on the bed lie exactly alike.
                const bool pocketed = Table(server).World().HeldByHole(Table(server).Body(ball)) >= 0;
                EXPECT_LE(glm::length(s - c), pocketed ? 0.2f : 1e-4f);
            }
        }
    }

    /// The client's program restarts into a fresh scene and rejoins as the same player.
    void RestartAndRejoin(App*& client)
    {
        const bool isAlice = client == alice;
        client = &peers.RestartClient(*client, isAlice ? "alice-again" : "bob-again");
        if (auto* prefs = client->Service<Prefs>()) {
            prefs->SetInt(SettingsKeys::kAimingWheel, 1);
            if (isAlice && aliceBarRight)
                prefs->SetInt(SettingsKeys::kPowerbarLocation, 1);
        }
        Testing::MatchPeers::Connection(*client).StartClient("127.0.0.1", 7777,
                                                             isAlice ? "ps-alice" : "ps-bob");
        App& back = *client;
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                auto* game = GameManager::Instance(back);
                return game && game->currentPlayer && game->player && game->player->IsOwner();
            },
            25));
        peers.Run(2.0);
        EXPECT_TRUE(back.Log().Contains("Reconnected to the game session."));
    }

    void CutAliceAndWaitForHerReturn()
    {
        CutAndWaitForReturn(*alice, "alice/1", [] {});
    }

    /// The client's connection (its transport `transport`) is down for 5.5 s; `meanwhile` runs as it
    /// drops out. It comes back into its kept scene.
    void CutAndWaitForReturn(App& client, const std::string& transport,
                             const std::function<void()>& meanwhile)
    {
        peers.Memory().CutTransport(transport, peers.Now(), peers.Now() + 5.5);
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                return Testing::MatchPeers::Connection(client).CurrentState().Name() ==
                       std::string("ClientReconnectingState");
            },
            10));
        meanwhile();
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                auto* own = Game(client).player.Get();
                return own && own->IsOwner() &&
                       Testing::MatchPeers::Connection(client).CurrentState().Name() ==
                           std::string("ClientConnectedState");
            },
            25));
        peers.Run(2.0);
    }
};

TEST_P(Simulator, AWholeGameEndsWithEveryClientEqualToTheServerAfterEveryTurn)
{
    const int maxTurns = 150;
    while (!Over() && turns < maxTurns) {
        ASSERT_TRUE(PlayTurn()) << "turn " << turns << " did not complete";
        SCOPED_TRACE("after turn " + std::to_string(turns));
        ExpectClientsEqualServer();
        if (HasFailure())
            return;
        if (GetParam().restartAfterTurn == turns && !Over()) {
            RestartAndRejoin(alice);
            // The resting table came back with the rejoin: no need to wait for the next completion.
            ExpectClientsEqualServer();
            if (HasFailure())
                return;
            continue;
        }
        if (GetParam().outageAfterTurn == turns && !Over()) {
            CutAliceAndWaitForHerReturn();
            ExpectClientsEqualServer();
            if (HasFailure())
                return;
        }
    }
    ASSERT_TRUE(Over()) << "no result after " << maxTurns << " turns";
    ASSERT_NE(Game(Server()).winner, nullptr);
    for (App* client : {alice, bob})
        EXPECT_EQ(Game(*client).winner ? Game(*client).winner->id : "", Game(Server()).winner->id);
}

/// A client that comes back at a chosen moment of a match, checked against the server right after the
/// rejoin: the table and tray, the lists, the clock, the pocket call, its controls and the result.
struct Rejoin : Simulator
{
    void SetUp() override
    {
        Simulator::SetUp();
        for (App* client : {alice, bob})
            client->Service<Prefs>()->SetInt(SettingsKeys::kAimingWheel, 1);
    }

    App*& OnTurnSlot() { return Game(*alice).IsMyTurn() ? alice : bob; }

    /// Plays until `stop` holds between two shots; false when the match ended first.
    bool PlayUntil(const std::function<bool()>& stop, int maxTurns = 150)
    {
        while (!Over() && turns < maxTurns) {
            if (stop())
                return true;
            if (!PlayTurn())
                return false;
        }
        return stop();
    }

    /// The tray as the server holds it: every ball in it lies where the server's does.
    void ExpectTrayEqualsServer(App& client)
    {
        App& server = Server();
        ASSERT_EQ(Board(client).pottedBalls, Board(server).pottedBalls);
        for (int ball : Board(server).pottedBalls) {
            // The shot that ended the match leaves its balls in their pockets.
            if (Table(server).InPlay(ball))
                continue;
            SCOPED_TRACE("tray " + BallName(ball));
            EXPECT_FALSE(Table(client).InPlay(ball));
            const glm::vec3 s = Table(server).World().Position(Table(server).Body(ball));
            const glm::vec3 c = Table(client).World().Position(Table(client).Body(ball));
            EXPECT_LE(glm::length(s - c), 1e-3f);
        }
    }

    /// The seat on turn's clock and panel as the server runs them, on a client.
    void ExpectClockEqualsServer(App& client)
    {
        const Player& onTurn = *Game(Server()).currentPlayer;
        auto& hud = *Hud::HudManager::Instance(client);
        ASSERT_NE(hud.TimerText, nullptr);
        const bool ownSeat = Game(client).localFirstPlayer->id == onTurn.id;
        EXPECT_EQ(hud.TimerText, ownSeat ? &hud.player1Timer : &hud.player2Timer);
        EXPECT_EQ(hud.Player1TimerDark.Shown(), ownSeat);
        // The server counts on while its ticks travel, and a lost one is sent again: two seconds apart
        // at most.
        const int shown = hud.TimerText->Text().toInt();
        EXPECT_LE(std::abs(shown - onTurn.timer), 2);
        EXPECT_LT(shown, Game(Server()).maxTimePerShot) << "the clock restarted instead of resuming";
        EXPECT_LE(std::abs(Game(client).currentPlayer->timer - onTurn.timer), 2);
        EXPECT_FALSE(hud.stopTimer);
    }
};

TEST_P(Rejoin, AClientRestartedBetweenShotsGetsItsTableTrayClockAndControlsBackAtOnce)
{
    // Some balls in the tray, and a clock that has run for a while.
    ASSERT_TRUE(PlayUntil([&] { return Board(Server()).pottedBalls.size() >= 2; }));
    peers.Run(6.0);
    App*& shooter = OnTurnSlot();
    App& other = shooter == alice ? *bob : *alice;
    const bool wheelBefore = Hud::HudManager::Instance(*shooter)->aimingWheel.Shown();
    ASSERT_TRUE(wheelBefore) << "the phone on turn shows its aiming wheel";
    const std::string otherMessage = Hud::HudManager::Instance(other)->messageText.Text().toStdString();

    RestartAndRejoin(shooter);
    ExpectClientsEqualServer();
    ExpectTrayEqualsServer(other);
    ExpectTrayEqualsServer(*shooter);
    ExpectClockEqualsServer(*shooter);
    ExpectClockEqualsServer(other);
    EXPECT_TRUE(Game(*shooter).IsMyTurn());
    EXPECT_EQ(Hud::HudManager::Instance(*shooter)->aimingWheel.Shown(), wheelBefore);
    EXPECT_FALSE(Hud::HudManager::Instance(other)->aimingWheel.Shown());
    // The other phone hears nothing of it.
    EXPECT_EQ(Hud::HudManager::Instance(other)->messageText.Text().toStdString(), otherMessage);

    // And the match goes on from there.
    ASSERT_TRUE(PlayTurn());
    ExpectClientsEqualServer();
}

TEST_P(Rejoin, AClientThatReturnsDuringAPocketCallGetsTheCallAndCanAnswerIt)
{
    const auto calling = [&] {
        const auto* call = PocketCall::Instance(Server());
        return call && call->AwaitingChoice();
    };
    ASSERT_TRUE(PlayUntil(calling)) << "no pocket call in this game";
    const auto expectCallEqualsServer = [&](App& client) {
        const auto& s = *PocketCall::Instance(Server());
        const auto& c = *PocketCall::Instance(client);
        EXPECT_EQ(c.selectPocket8Ball, s.selectPocket8Ball);
        EXPECT_EQ(c.choosedPocket8Ball, s.choosedPocket8Ball);
        EXPECT_EQ(c.p_selectPocket, s.p_selectPocket);
        EXPECT_EQ(c.ChoosePocket8Ball.Shown(), !s.choosedPocket8Ball);
        for (int pocket = 0; pocket < PocketCall::kPocketCount; ++pocket)
            EXPECT_EQ(c.SelectedPocket8Ball[static_cast<std::size_t>(pocket)].Shown(),
                      s.choosedPocket8Ball && pocket == s.selectedPocketIndex);
    };
    App*& chooser = OnTurnSlot();
    RestartAndRejoin(chooser);
    ExpectClientsEqualServer();
    expectCallEqualsServer(*chooser);
    EXPECT_TRUE(PocketCall::Instance(*chooser)->AwaitingChoice());
    EXPECT_FALSE(Hud::HudManager::Instance(*chooser)->aimingWheel.Shown()) << "the call holds the controls";

    // The restored phone answers the call while the other phone is away; that one comes back into its
    // kept scene with the answer.
    App& other = chooser == alice ? *bob : *alice;
    CutAndWaitForReturn(other, &other == alice ? "alice/1" : "bob/1", [&] {
        PocketCall::Instance(*chooser)->SelectPocket8Ball(4);
        peers.Run(0.5);
        ASSERT_TRUE(PocketCall::Instance(Server())->choosedPocket8Ball);
        EXPECT_EQ(PocketCall::Instance(Server())->selectedPocketIndex, 4);
        EXPECT_TRUE(Hud::HudManager::Instance(*chooser)->aimingWheel.Shown());
    });
    ExpectClientsEqualServer();
    expectCallEqualsServer(other);
    ExpectClockEqualsServer(other);

    // The chooser comes back once more, with its answer kept.
    RestartAndRejoin(chooser);
    expectCallEqualsServer(*chooser);
    EXPECT_EQ(PocketCall::Instance(*chooser)->selectedPocketIndex, 4);
    EXPECT_TRUE(Hud::HudManager::Instance(*chooser)->aimingWheel.Shown());
    for (App* client : {alice, bob})
        expectCallEqualsServer(*client);

    ASSERT_TRUE(PlayTurn());
    ExpectClientsEqualServer();
}

TEST_P(Rejoin, AClientRestartedBeforeTheBreakGetsTheBallInHandBack)
{
    ASSERT_EQ(Game(Server()).CurrentGameState(), GameState::isItCueballBreak);
    App*& breaker = OnTurnSlot();
    ASSERT_TRUE(peers.RunUntil([&] { return CueBallManager::Instance(*breaker)->handImageShown; }, 5))
        << "the breaker starts with the ball in hand";
    RestartAndRejoin(breaker);
    EXPECT_EQ(Game(*breaker).CurrentGameState(), GameState::isItCueballBreak);
    EXPECT_TRUE(Game(*breaker).IsMyTurn());
    EXPECT_TRUE(CueBallManager::Instance(*breaker)->handImageShown);
    EXPECT_TRUE(Hud::HudManager::Instance(*breaker)->aimingWheel.Shown());
    ASSERT_TRUE(PlayTurn());
    ExpectClientsEqualServer();
}

TEST_P(Rejoin, AClientRestartedWithTheBallInHandGetsTheBallInHand)
{
    ASSERT_TRUE(PlayUntil([&] { return Game(Server()).CurrentGameState() == GameState::isItResetCueballOn; }))
        << "no foul in this game";
    ASSERT_TRUE(CueBallManager::Instance(Server())->handImageShown);
    App*& shooter = OnTurnSlot();
    RestartAndRejoin(shooter);
    ExpectClientsEqualServer();
    EXPECT_TRUE(CueBallManager::Instance(*shooter)->handImageShown);
    EXPECT_TRUE(Hud::HudManager::Instance(*shooter)->aimingWheel.Shown());
    ASSERT_TRUE(PlayTurn());
    ExpectClientsEqualServer();
}

TEST_P(Rejoin, AChoiceMadeAfterASurrenderDuringThePocketCallChangesNothing)
{
    ASSERT_TRUE(PlayUntil([&] { return PocketCall::Instance(Server())->AwaitingChoice(); }))
        << "no pocket call in this game";
    App*& chooser = OnTurnSlot();
    App& other = chooser == alice ? *bob : *alice;
    const std::int32_t before = PocketCall::Instance(Server())->selectedPocketIndex;
    Hud::HudManager::Instance(other)->ReqSurrenderRpc(Game(other).player->Id());
    ASSERT_TRUE(peers.RunUntil(
        [&] { return Over() && Game(*chooser).CurrentGameState() == GameState::isGameOver; }, 5));
    EXPECT_FALSE(PocketCall::Instance(*chooser)->ChoosePocket8Ball.Shown()) << "the call ends with the match";

    PocketCall::Instance(*chooser)->SelectPocket8BallRpc((before + 1) % PocketCall::kPocketCount);
    peers.Run(2.0);
    EXPECT_EQ(PocketCall::Instance(Server())->selectedPocketIndex, before);
    EXPECT_FALSE(Hud::HudManager::Instance(*chooser)->aimingWheel.Shown());
    EXPECT_TRUE(Hud::HudManager::Instance(*chooser)->winnerScreen.Shown());
}

TEST_P(Rejoin, AClientAwayOverACompletionThatPotsGetsThePottedBallIntoItsTray)
{
    // Shots until one pots a ball; the phone not on turn drops out just as that shot's completion starts.
    for (int shot = 0; shot < 150 && !Over(); ++shot) {
        App& shooter = OnTurn();
        App& other = &shooter == alice ? *bob : *alice;
        const auto target = Testing::RandomTarget(Server(), random);
        ASSERT_TRUE(target);
        ASSERT_TRUE(Testing::StrikeToward(shooter, *target, random));
        ASSERT_TRUE(peers.RunUntil([&] { return Rolling() || Over(); }, 5, 1.0 / 30));
        ASSERT_TRUE(peers.RunUntil([&] { return Board(Server()).IsProcessingTurnCompletion() || Over(); }, 30,
                                   1.0 / 30));
        const bool potting = !Over() && !Board(Server()).currentlyPottedBalls.empty();
        if (potting)
            CutAndWaitForReturn(other, &other == alice ? "alice/1" : "bob/1", [] {});
        ASSERT_TRUE(peers.RunUntil([&] { return !Rolling(); }, 30, 1.0 / 30));
        peers.Run(3.0, 1.0 / 30);
        if (!potting)
            continue;
        ExpectClientsEqualServer();
        ExpectTrayEqualsServer(other);
        for (int ball : Board(Server()).pottedBalls)
            EXPECT_FALSE(Table(other).InPlay(ball)) << BallName(ball) << " still lies in its pocket";
        return;
    }
    GTEST_SKIP() << "no shot potted a ball in this game";
}

TEST_P(Rejoin, ATrayMovedToTheHeadWithThePowerBarKeepsItsBallsThereThroughShotsAndARestart)
{
    // Alice puts her power bar on the right: her tray goes to the wheel's side, the head of the table.
    aliceBarRight = true;
    Hud::HudManager::Instance(*alice)->powerBarRight.Flip(true);
    ASSERT_TRUE(PlayUntil([&] { return Board(Server()).pottedBalls.size() >= 2; }));
    // Every ball lies in its place at her end, as the server's does at the foot; Bob's tray is the
    // server's.
    auto expectTray = [&](App& client, bool mirrored) {
        ASSERT_EQ(Board(client).pottedBalls, Board(Server()).pottedBalls);
        for (int ball : Board(Server()).pottedBalls) {
            SCOPED_TRACE("tray " + BallName(ball));
            ASSERT_FALSE(Table(client).InPlay(ball));
            glm::vec3 s = Table(Server()).World().Position(Table(Server()).Body(ball));
            if (mirrored)
                s.x = -s.x;
            const glm::vec3 c = Table(client).World().Position(Table(client).Body(ball));
            // A glide stops within a tenth of a metre of its place, and the tray's balls touch on the
            // way: the mirrored glide need not end bit for bit where the server's does.
            EXPECT_LE(glm::length(s - c), 0.1f);
        }
    };
    expectTray(*alice, true);
    expectTray(*bob, false);
    EXPECT_LT(Board(*alice).TraySpot(0).x, 0.0f);
    EXPECT_GT(Board(*bob).TraySpot(0).x, 0.0f);

    // Restarted, her phone lays its tray at the head again and puts the server's balls into it at once.
    RestartAndRejoin(alice);
    expectTray(*alice, true);

    // Back to the left: the tray and its balls return to the foot.
    Hud::HudManager::Instance(*alice)->powerBarRight.Flip(false);
    expectTray(*alice, false);
    aliceBarRight = false;
    ASSERT_TRUE(PlayTurn());
    expectTray(*alice, false);
}

TEST_P(Rejoin, TheReconnectPanelsButtonBringsAPlayerWhoseRetriesFailedBackIntoTheMatch)
{
    ASSERT_TRUE(PlayUntil([&] { return turns >= 2; }));
    // Every automatic retry fails: the link is down for a minute.
    peers.Memory().CutTransport("alice/1", peers.Now(), peers.Now() + 60.0);
    for (int attempt = 2; attempt <= 6; ++attempt)
        peers.Memory().CutTransport("alice/" + std::to_string(attempt), 0, peers.Now() + 60.0);
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return Testing::MatchPeers::Connection(*alice).CurrentState().Name() ==
                   std::string("OfflineState");
        },
        60));
    peers.Run(60.0, 1.0 / 10); // until the link is back
    Hud::HudManager::Instance(*alice)->ReconnectPvpButton();
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* own = Game(*alice).player.Get();
            return own && own->IsOwner() &&
                   Testing::MatchPeers::Connection(*alice).CurrentState().Name() ==
                       std::string("ClientConnectedState");
        },
        25));
    peers.Run(2.0);
    ExpectClientsEqualServer();
    ASSERT_TRUE(PlayTurn());
    ExpectClientsEqualServer();
}

TEST_P(Rejoin, AClientThatReturnsAfterTheEndSeesTheResult)
{
    PlayUntil([] { return false; });
    ASSERT_TRUE(Over());
    const Player& winner = *Game(Server()).winner;
    const std::string bobWinner = Hud::HudManager::Instance(*bob)->winnerNameText.Text().toStdString();
    ASSERT_TRUE(Hud::HudManager::Instance(*alice)->winnerScreen.Shown());

    RestartAndRejoin(alice);
    ExpectClientsEqualServer();
    ExpectTrayEqualsServer(*alice);
    ASSERT_NE(Game(*alice).winner, nullptr);
    EXPECT_EQ(Game(*alice).winner->id, winner.id);
    auto& hud = *Hud::HudManager::Instance(*alice);
    EXPECT_TRUE(hud.winnerScreen.Shown());
    EXPECT_EQ(hud.winnerNameText.Text().toStdString(), winner.name);
    EXPECT_FALSE(hud.aimingWheel.Shown());
    EXPECT_FALSE(PocketCall::Instance(*alice)->selectPocket8Ball);
    // The other phone keeps its result as it was.
    EXPECT_EQ(Hud::HudManager::Instance(*bob)->winnerNameText.Text().toStdString(), bobWinner);
}

std::vector<Conditions> Seeds()
{
    std::vector<Conditions> all;
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        all.push_back({seed, false, 0});
    for (std::uint64_t seed = 101; seed <= 106; ++seed)
        all.push_back({seed, true, 0});
    for (std::uint64_t seed = 201; seed <= 204; ++seed)
        all.push_back({seed, true, 2});
    for (std::uint64_t seed = 301; seed <= 303; ++seed)
        all.push_back({seed, false, 0, 2});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Rejoin, // Seeds whose games reach a pocket call.
                         ::testing::Values(Conditions{11}, Conditions{14, true}, Conditions{19},
                                           Conditions{21, true}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) +
                                    (info.param.lossy ? "_lossy" : "");
                         });

INSTANTIATE_TEST_SUITE_P(Seeds, Simulator, ::testing::ValuesIn(Seeds()), [](const auto& info) {
    return "seed" + std::to_string(info.param.seed) + (info.param.lossy ? "_lossy" : "") +
           (info.param.outageAfterTurn ? "_outage" : "") + (info.param.restartAfterTurn ? "_restart" : "");
});

} // namespace
} // namespace Pellucor::Game
