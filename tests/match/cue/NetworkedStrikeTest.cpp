// A dedicated server and two clients, built as the programs build them, on the in-memory network: the
// strike, the stick and the cue ball in hand travel through their real calls.

#include "engine/runtime/SceneObject.h"
#include "match/aim/Aimer.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/cue/StrikeMath.h"
#include "match/game/PlayerNetwork.h"
#include "match/sync/BallNetwork.h"
#include "support/MatchPeers.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Pellucor::Game {
namespace {

using Testing::MatchPeers;

struct NetworkedTable : ::testing::Test
{
    MatchPeers peers{11};
    App* shooter = nullptr;
    App* other = nullptr;
    int strikes[3] = {};

    void SetUp() override
    {
        App& a = peers.AddClient("alice");
        App& b = peers.AddClient("bob");
        peers.Join(a);
        peers.Join(b);
        ASSERT_TRUE(peers.RunUntilAtTheBreak({&a, &b}, 40));
        shooter = GameManager::Instance(a)->IsMyTurn() ? &a : &b;
        other = shooter == &a ? &b : &a;
        ASSERT_FALSE(GameManager::Instance(*other)->IsMyTurn());
        int i = 0;
        for (App* app : {&peers.Server(), shooter, other}) {
            int* count = &strikes[i++];
            CueStickManager::Instance(*app)->strikeApplied.Connect([count] { ++*count; });
        }
    }

    App& Server() { return peers.Server(); }
    static CueStickManager& Stick(App& app) { return *CueStickManager::Instance(app); }
    static CueBallManager& Hand(App& app) { return *CueBallManager::Instance(app); }
    static MatchPhysics& Table(App& app) { return *MatchPhysics::Instance(app); }
    static GameManager& Game(App& app) { return *GameManager::Instance(app); }
    QString SeatOf(App& app)
    {
        const Player* seat = Game(Server()).firstPlayer.get();
        const std::string id = GameManager::Instance(app)->player->Id().toStdString();
        if (seat->id != id)
            seat = Game(Server()).secondPlayer.get();
        return QString::fromStdString(seat->id);
    }
    void SetState(GameState state)
    {
        Game(Server()).CurrentGameStateRpc(static_cast<std::int32_t>(state));
        peers.Run(0.3);
    }
    glm::vec3 Cue(App& app) { return Table(app).World().Position(Table(app).Body(kCueBallIndex)); }
    bool AllRest()
    {
        for (App* app : {&Server(), shooter, other})
            if (!Table(*app).AreAllBallsStopped())
                return false;
        return true;
    }
    void ExpectSameTable(App& client)
    {
        for (int ball = 0; ball < kBallCount; ++ball) {
            SCOPED_TRACE(BallName(ball));
            const glm::vec3 s = Table(Server()).World().Position(Table(Server()).Body(ball));
            const glm::vec3 c = Table(client).World().Position(Table(client).Body(ball));
            EXPECT_LE(glm::length(s - c), 1e-4f);
        }
    }
};

TEST_F(NetworkedTable, OneStrikeFromTheSeatOnTurnEndsWithEqualTables)
{
    SetState(GameState::isReadyForStrike);
    const glm::vec3 start = Cue(Server());

    // The stick turns only at the request of the seat on turn, and alike everywhere.
    Stick(*other).TapAndRotateCueStickRpc(90.0f);
    peers.Run(0.3);
    EXPECT_NEAR(Stick(Server()).CurrentYaw(), 0.0f, 1e-3f);
    Stick(*shooter).TapAndRotateCueStickRpc(135.0f);
    peers.Run(0.5);
    for (App* app : {&Server(), shooter, other})
        EXPECT_NEAR(Stick(*app).CurrentYaw(), 225.0f, 1e-2f);

    // The power reaches the server, and every tip shows it.
    Stick(*other).UpdateForceValueRpc(1.0f);
    Stick(*shooter).UpdateForceValueRpc(0.45f);
    peers.Run(0.3);
    EXPECT_FLOAT_EQ(Stick(Server()).v_forceValue, 0.45f);
    const glm::vec3 serverTip = Stick(Server()).cueTip->localPosition;
    for (App* app : {shooter, other}) {
        EXPECT_FLOAT_EQ(Stick(*app).prevSliderValue, 0.45f);
        EXPECT_LE(glm::length(Stick(*app).cueTip->localPosition - serverTip), 1e-6f);
    }

    // Strikes from the other seat, or naming the other seat, are dropped.
    const glm::vec3 aim = Aimer::Instance(*shooter)->m_aimDirection;
    EXPECT_LE(glm::length(aim - AimOfYaw(225.0f)), 1e-4f);
    const glm::vec3 rotation{0.0f, 225.0f, 0.0f};
    Stick(*other).StrikeTheBallRpc(rotation, SeatOf(*other), 0.0f, 0.0f, aim);
    Stick(*shooter).StrikeTheBallRpc(rotation, SeatOf(*other), 0.0f, 0.0f, aim);
    peers.Run(0.2);
    EXPECT_EQ(strikes[0], 0);

    // Sent twice, the strike is taken once.
    Stick(*shooter).StrikeTheBallRpc(rotation, SeatOf(*shooter), 0.2f, 0.3f, aim);
    Stick(*shooter).StrikeTheBallRpc(rotation, SeatOf(*shooter), 0.2f, 0.3f, aim);
    ASSERT_TRUE(
        peers.RunUntil([&] { return Game(Server()).CurrentGameState() == GameState::isStrikeDone; }, 2));
    EXPECT_EQ(strikes[0], 1);
    EXPECT_EQ(strikes[1], 1);
    EXPECT_EQ(strikes[2], 1);
    // A strike in the rolling state is refused too.
    Stick(*shooter).StrikeTheBallRpc(rotation, SeatOf(*shooter), 0.0f, 0.0f, aim);
    ASSERT_TRUE(peers.RunUntil([&] { return AllRest(); }, 20));
    // The turn completes, and the next shot's stick comes back to the cue ball.
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return Game(Server()).CurrentGameState() != GameState::isStrikeDone &&
                   !Stick(Server()).strikeInProgress;
        },
        10));
    peers.Run(1.0);
    EXPECT_EQ(strikes[0], 1);

    EXPECT_GT(glm::length(Cue(Server()) - start), 1.0f) << "the cue ball travelled";
    ExpectSameTable(*shooter);
    ExpectSameTable(*other);
}

TEST_F(NetworkedTable, ARawStrikeAimedUpLeavesEveryBallOnTheBedAndTheServerRestsOnlyOnIt)
{
    for (App* app : {&Server(), shooter, other})
        app->Log().SetCapture(true);
    const float rest = Table(Server()).Layout().restHeight;
    // The highest any ball stood above the bed on any peer, and on the server at each rest it reported.
    float highest = 0.0f;
    std::vector<float> highestAtRest;
    const auto heightOf = [&](App& app) {
        float h = 0.0f;
        for (int ball : Table(app).remainingBallsInPlay)
            h = std::max(h, Table(app).World().Position(Table(app).Body(ball)).y - rest);
        return h;
    };
    Table(Server()).allBallsStopped.Connect([&](GameState) { highestAtRest.push_back(heightOf(Server())); });
    const auto watch = [&] {
        for (App* app : {&Server(), shooter, other})
            highest = std::max(highest, heightOf(*app));
    };
    const auto strikeFrom = [&](App& seat, glm::vec3 aim, int strikesBefore) {
        Stick(seat).UpdateForceValueRpc(1.0f);
        peers.Run(0.2);
        // As a raw client sends it: a stick turned 1e38 degrees, full top spin, an aim off the bed.
        Stick(seat).StrikeTheBallRpc({1e38f, -1e38f, 3e37f}, SeatOf(seat), 0.0f, 1.0f, aim);
        EXPECT_TRUE(peers.RunUntil(
            [&] {
                watch();
                return strikes[0] == strikesBefore + 1;
            },
            1))
            << "the strike was taken";
        // Until the turn has completed and the stick is back.
        EXPECT_TRUE(peers.RunUntil(
            [&] {
                watch();
                const GameState s = Game(Server()).CurrentGameState();
                return s != GameState::isStrikeDone && s != GameState::isItCueballBreakDone &&
                       !Stick(Server()).strikeInProgress;
            },
            30));
        peers.Run(1.0);
    };

    // Straight up: no part along the bed, so no aim; the strike is spent and the ball stays where it was.
    const glm::vec3 start = Cue(Server());
    strikeFrom(*shooter, {0.0f, 1.0f, 0.0f}, 0);
    EXPECT_LE(glm::length(Cue(Server()) - start), 1e-4f);
    // 45 degrees up from the next seat: along the bed only, at full power.
    App& next = GameManager::Instance(*shooter)->IsMyTurn() ? *shooter : *other;
    const glm::vec3 before = Cue(Server());
    strikeFrom(next, glm::normalize(glm::vec3{1.0f, 1.0f, 0.0f}), 1);
    EXPECT_EQ(strikes[0], 2);
    EXPECT_GT(glm::length(Cue(Server()) - before), 0.5f) << "struck along the bed";

    EXPECT_LE(highest, MatchPhysics::kOnTheBedTolerance) << "no ball left the bed on any peer";
    ASSERT_EQ(highestAtRest.size(), 2u);
    for (float h : highestAtRest)
        EXPECT_LE(h, MatchPhysics::kOnTheBedTolerance) << "the rest was judged with every ball on the bed";
    // Every peer turned its stick to angles within a turn, whatever the raw client sent.
    for (App* app : {&Server(), shooter, other}) {
        int seen = 0;
        for (const LogLine& line : app->Log().Captured()) {
            float x = -1, y = -1, z = -1;
            if (std::sscanf(line.text.c_str(), "cue stick rot : (%f, %f, %f)", &x, &y, &z) != 3)
                continue;
            ++seen;
            for (float angle : {x, y, z})
                EXPECT_LE(std::abs(angle), 360.0f);
        }
        EXPECT_EQ(seen, 2);
    }
}

TEST_F(NetworkedTable, DuringAShotEveryClientTakesTheServersBatchesEveryThirdStep)
{
    Stick(*shooter).UpdateForceValueRpc(1.0f);
    peers.Run(0.3);
    const glm::vec3 aim = glm::normalize(Table(Server()).Layout().rackSpots[0] - Cue(Server()));
    Stick(*shooter).StrikeTheBallRpc({0.0f, 0.0f, 0.0f}, SeatOf(*shooter), 0.0f, 0.0f,
                                     glm::vec3{aim.x, 0.0f, aim.z});
    ASSERT_TRUE(peers.RunUntil(
        [&] { return Game(Server()).CurrentGameState() == GameState::isItCueballBreakDone; }, 2));
    peers.Run(0.5);
    for (App* client : {shooter, other}) {
        const auto* ball = Table(*client).BallObject(kCueBallIndex)->GetComponent<BallNetwork>();
        ASSERT_NE(ball, nullptr);
        const auto& records = ball->Buffer().Records();
        ASSERT_GE(records.size(), 3u);
        // Records carry the server's frame time, so single gaps follow its frames; on average they
        // are three 0.02 s steps apart.
        for (std::size_t i = 1; i < records.size(); ++i)
            EXPECT_EQ(records[i].ServerTick, records[i - 1].ServerTick + 1);
        const float mean =
            (records.back().Timestamp - records.front().Timestamp) / static_cast<float>(records.size() - 1);
        EXPECT_NEAR(mean, 3 * 0.02f, 0.005f);
        // The newest record is the server's ball as it was a moment ago.
        const glm::vec3 server = Table(Server()).World().Position(Table(Server()).Body(kCueBallIndex));
        EXPECT_LE(glm::length(records.back().Position - server), 0.08f * 12.0f);
    }
}

TEST_F(NetworkedTable, TheNextShotWaitsForItsStickSoThatATurnStrikesOnce)
{
    // A break without power touches nothing: a foul, and the turn passes.
    Stick(*shooter).UpdateForceValueRpc(0.0f);
    peers.Run(0.3);
    Stick(*shooter).StrikeTheBallRpc({0.0f, 0.0f, 0.0f}, SeatOf(*shooter), 0.0f, 0.0f, AimOfYaw(0.0f));
    ASSERT_TRUE(peers.RunUntil(
        [&] { return Game(Server()).CurrentGameState() == GameState::isItCueballBreakDone; }, 2));
    ASSERT_TRUE(peers.RunUntil(
        [&] { return Game(Server()).CurrentGameState() == GameState::isItResetCueballOn; }, 10));
    ASSERT_EQ(Game(Server()).currentPlayer->id, SeatOf(*other).toStdString());

    // Struck soon after the completion, before the stick is back behind the cue ball: refused.
    peers.Run(0.15);
    const auto strike = [&] {
        Stick(*other).UpdateForceValueRpc(0.6f);
        Stick(*other).StrikeTheBallRpc({0.0f, 90.0f, 0.0f}, SeatOf(*other), 0.0f, 0.0f, AimOfYaw(90.0f));
    };
    strike();
    peers.Run(0.2);
    EXPECT_EQ(strikes[0], 1);
    // Once the stick is back the strike is taken, and neither the stick's return nor anything else
    // lets the same turn strike again while it rolls.
    peers.Run(0.5);
    strike();
    peers.Run(0.2);
    EXPECT_EQ(strikes[0], 2);
    for (int i = 0; i < 6; ++i) {
        peers.Run(0.2);
        strike();
        Hand(*other).OnPointerDownFunctionRpc();
    }
    peers.Run(0.2);
    EXPECT_EQ(strikes[0], 2);
    EXPECT_FALSE(Hand(Server()).isMouseButtonPressed) << "a press during the shot freezes nothing";
}

TEST_F(NetworkedTable, AFullPowerBreakEndsWithEqualTablesAfterItsCompletion)
{
    // The break push runs on the server alone; the completion brings every client to the server's table.
    Stick(*shooter).UpdateForceValueRpc(1.0f);
    peers.Run(0.2);
    const glm::vec3 aim = Aimer::Instance(*shooter)->m_aimDirection;
    Stick(*shooter).StrikeTheBallRpc({}, SeatOf(*shooter), 0.0f, 0.0f, aim);
    ASSERT_TRUE(peers.RunUntil(
        [&] { return Game(Server()).CurrentGameState() == GameState::isItCueballBreakDone; }, 2));
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            const GameState s = Game(Server()).CurrentGameState();
            return s != GameState::isItCueballBreakDone && !Stick(Server()).strikeInProgress;
        },
        30));
    // Long enough for every potted ball's glide into the tray to end.
    peers.Run(10.0);
    EXPECT_EQ(strikes[0], 1);
    ExpectSameTable(*shooter);
    ExpectSameTable(*other);
}

TEST_F(NetworkedTable, TheCarriedBallIsSetDownOnItsLastClearTargetAndATurnEndFreesTheBalls)
{
    SetState(GameState::isItResetCueballOn);
    const auto& layout = Table(Server()).Layout();
    const glm::vec3 spot = layout.centre + glm::vec3{-1.0f, 0.0f, 0.6f};

    // The other seat may neither pick the ball up nor drag it.
    Hand(*other).OnPointerDownFunctionRpc();
    peers.Run(0.2);
    EXPECT_FALSE(Hand(Server()).isMouseButtonPressed);

    Hand(*shooter).OnPointerDownFunctionRpc();
    Hand(*shooter).OnDragFunctionRpc(spot.x, spot.z);
    // A spot on top of an object ball is refused: the target stays on the last clear one.
    const glm::vec3 onBall = Table(Server()).World().Position(Table(Server()).Body(0));
    Hand(*shooter).OnDragFunctionRpc(onBall.x, onBall.z);
    peers.Run(0.1);
    for (App* app : {&Server(), shooter, other}) {
        EXPECT_TRUE(Hand(*app).isMouseButtonPressed);
        EXPECT_TRUE(Table(*app).World().IsKinematic(Table(*app).Body(3))) << "the balls are frozen";
    }
    // No strike while the ball is carried.
    Stick(*shooter).UpdateForceValueRpc(0.5f);
    Stick(*shooter).StrikeTheBallRpc({}, SeatOf(*shooter), 0.0f, 0.0f, {1, 0, 0});
    // Released before its glide has arrived.
    Hand(*shooter).OnPointerUpFunctionRpc();
    peers.Run(0.5);
    EXPECT_EQ(strikes[0], 0);
    for (App* app : {&Server(), shooter, other}) {
        const glm::vec3 cue = Cue(*app);
        EXPECT_EQ(cue.x, spot.x);
        EXPECT_EQ(cue.z, spot.z);
        EXPECT_NEAR(cue.y, layout.restHeight, 1e-4f);
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
        EXPECT_FALSE(Table(*app).World().IsKinematic(Table(*app).Body(3)));
    }

    // The turn leaves a carrier who never lets go: the server ends the carry on every peer.
    const glm::vec3 second = spot + glm::vec3{0.0f, 0.0f, -1.2f};
    Hand(*shooter).OnPointerDownFunctionRpc();
    Hand(*shooter).OnDragFunctionRpc(second.x, second.z);
    peers.Run(0.2);
    ASSERT_TRUE(Hand(Server()).isMouseButtonPressed);
    Game(Server()).SwitchPlayerTurn();
    peers.Run(0.5);
    for (App* app : {&Server(), shooter, other}) {
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
        EXPECT_FALSE(Table(*app).World().IsKinematic(Table(*app).Body(3)));
        EXPECT_EQ(Cue(*app).x, second.x);
        EXPECT_EQ(Cue(*app).z, second.z);
    }
}

TEST_F(NetworkedTable, ACarrierWhoDropsOutLeavesTheBallsFree)
{
    SetState(GameState::isItResetCueballOn);
    const glm::vec3 spot = Table(Server()).Layout().centre + glm::vec3{-1.5f, 0.0f, -0.5f};
    Hand(*shooter).OnPointerDownFunctionRpc();
    Hand(*shooter).OnDragFunctionRpc(spot.x, spot.z);
    peers.Run(0.2);
    ASSERT_TRUE(Hand(Server()).isMouseButtonPressed);
    shooter->Service<Net::NetworkManager>()->Shutdown();
    peers.Run(6.0);
    for (App* app : {&Server(), other}) {
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
        EXPECT_FALSE(Table(*app).World().IsKinematic(Table(*app).Body(0)));
        EXPECT_EQ(Cue(*app).x, spot.x);
        EXPECT_EQ(Cue(*app).z, spot.z);
    }
}

TEST_F(NetworkedTable, AResetBeforeTheBreakPutsStickAndBallBackEverywhere)
{
    const glm::vec3 spawn = Cue(Server());
    const glm::vec3 spot = spawn + glm::vec3{-0.4f, 0.0f, 0.5f};
    Stick(*shooter).TapAndRotateCueStickRpc(-40.0f);
    Hand(*shooter).OnPointerDownFunctionRpc();
    Hand(*shooter).OnDragFunctionRpc(spot.x, spot.z);
    peers.Run(0.3);
    ASSERT_TRUE(Hand(*other).isMouseButtonPressed);
    EXPECT_NEAR(Stick(*other).CurrentYaw(), 40.0f, 1e-2f);
    // A time-out before the break: the server resets the stick on every peer.
    Stick(Server()).ResetCueStickServer();
    peers.Run(0.3);
    for (App* app : {&Server(), shooter, other}) {
        EXPECT_NEAR(Stick(*app).CurrentYaw(), 0.0f, 1e-3f);
        EXPECT_FALSE(Hand(*app).isMouseButtonPressed);
        EXPECT_FALSE(Table(*app).World().IsKinematic(Table(*app).Body(5)));
        EXPECT_LE(glm::length(Cue(*app) - spawn), 1e-5f)
            << "the break's cue ball goes back to its spawn point";
    }
}

TEST_F(NetworkedTable, PowerStepsAlwaysSumToThePowerOnEveryPeer)
{
    SetState(GameState::isReadyForStrike);
    std::vector<glm::vec3> rest;
    for (App* app : {&Server(), shooter, other})
        rest.push_back(Stick(*app).cueTip->localPosition);
    const glm::vec3 unit = glm::normalize(rest[0]);
    // A drag, a smaller value, the release's -0.2 and the reset's 0.
    for (float power : {0.5f, 0.3f, -0.2f, 0.0f}) {
        SCOPED_TRACE(power);
        Stick(*shooter).UpdateForceValueRpc(power);
        peers.Run(0.2);
        int i = 0;
        for (App* app : {&Server(), shooter, other}) {
            const glm::vec3 offset = Stick(*app).cueTip->localPosition - rest[static_cast<std::size_t>(i++)];
            EXPECT_LE(glm::length(offset - unit * power), 1e-5f);
        }
    }
}

TEST_F(NetworkedTable, APowerBeyondWhatACueSendsMovesEveryTipAndStrikesOnlyAsACueCan)
{
    SetState(GameState::isReadyForStrike);
    for (App* app : {&Server(), shooter, other})
        app->Log().SetCapture(true);
    std::vector<glm::vec3> rest;
    for (App* app : {&Server(), shooter, other})
        rest.push_back(Stick(*app).cueTip->localPosition);
    const glm::vec3 unit = glm::normalize(rest[0]);
    const struct
    {
        float sent, taken;
    } powers[] = {
        {0.7f, 0.7f}, {1e38f, 1.0f},  {-0.2f, -0.2f}, {-1e38f, -0.2f},    {1.0f, 1.0f},
        {3.0f, 1.0f}, {-0.5f, -0.2f}, {0.0f, 0.0f},   {1.0000001f, 1.0f},
    };
    for (const auto& p : powers) {
        SCOPED_TRACE(p.sent);
        // As a raw client sends it, through the network.
        Stick(*shooter).UpdateForceValueRpc(p.sent);
        peers.Run(0.2);
        EXPECT_EQ(Stick(Server()).v_forceValue, p.taken);
        EXPECT_EQ(Stick(Server()).forceFromCueStick, Stick(Server()).constantForceFromCueStick * p.taken);
        int i = 0;
        for (App* app : {&Server(), shooter, other}) {
            EXPECT_EQ(Stick(*app).prevSliderValue, p.taken);
            const glm::vec3 offset = Stick(*app).cueTip->localPosition - rest[static_cast<std::size_t>(i++)];
            EXPECT_LE(glm::length(offset - unit * p.taken), 1e-5f);
        }
    }

    // The strike after an absurd power is a full-power strike, not the harder one its cap would allow.
    Stick(*shooter).UpdateForceValueRpc(1e38f);
    peers.Run(0.2);
    Stick(*shooter).StrikeTheBallRpc({0.0f, 0.0f, 0.0f}, SeatOf(*shooter), 0.0f, 0.0f, AimOfYaw(0.0f));
    ASSERT_TRUE(peers.RunUntil([&] { return strikes[0] == 1; }, 1));
    const float mass = Table(Server()).World().Mass(Table(Server()).Body(kCueBallIndex));
    int seen = 0;
    for (const LogLine& line : Server().Log().Captured()) {
        const auto at = line.text.find(" length: ");
        if (line.text.rfind("impulse : ", 0) != 0 || at == std::string::npos)
            continue;
        ++seen;
        EXPECT_NEAR(std::stof(line.text.substr(at + 9)), mass * Stick(Server()).maxTargetSpeed, 0.01f);
    }
    EXPECT_EQ(seen, 1);
}

} // namespace
} // namespace Pellucor::Game
