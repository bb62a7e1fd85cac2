// News that reaches a client after the moment it was about: a ball-state batch of a shot that has
// already come to rest, a ball in hand that the shot clock or the end of the match took away, the state
// of a ball that has since dropped, and the resting table of a shot that ended the match with a scratch.
// Each used to leave a client unlike the server once the table rested.
#include "engine/net/NetworkManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueBallManager.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/sync/BallNetwork.h"
#include "match/sync/BallSnapshotReceiver.h"
#include "support/MatchPeers.h"
#include "support/ShotDriver.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>
#include <vector>

namespace Pellucor::Game {
namespace {

struct LateNews : ::testing::Test
{
    Testing::MatchPeers peers{23};
    Random random{23};
    App* alice = nullptr;
    App* bob = nullptr;

    static GameManager& Game(App& app) { return *GameManager::Instance(app); }
    static MatchPhysics& Table(App& app) { return *MatchPhysics::Instance(app); }
    static BoardTable& Rules(App& app) { return *app.Singletons().Get<BoardTable>(); }
    static BoardManager& Board(App& app) { return *BoardManager::Instance(app); }
    App& Server() { return peers.Server(); }
    App& OnTurn() { return Game(*alice).IsMyTurn() ? *alice : *bob; }
    glm::vec3 Position(App& app, int ball) { return Table(app).World().Position(Table(app).Body(ball)); }
    BallNetwork& Sync(App& app, int ball)
    {
        return *Table(app).BallObject(ball)->GetComponent<BallNetwork>();
    }

    void SetUp() override
    {
        alice = &peers.AddClient("alice");
        bob = &peers.AddClient("bob");
        peers.Join(*alice, "ps-alice");
        peers.Join(*bob, "ps-bob");
        ASSERT_TRUE(peers.RunUntilAtTheBreak({alice, bob}));
        // The break, played to its rest.
        peers.Run(1.0);
        const auto target = Testing::RandomTarget(Server(), random);
        ASSERT_TRUE(target);
        ASSERT_TRUE(Testing::StrikeToward(OnTurn(), *target, random));
        ASSERT_TRUE(peers.RunUntil([&] { return Testing::Rolling(Server()); }, 5, 1.0 / 30));
        ASSERT_TRUE(peers.RunUntil([&] { return !Testing::Rolling(Server()); }, 30, 1.0 / 30));
        peers.Run(3.0, 1.0 / 30);
        ASSERT_FALSE(Testing::Over(Server()));
    }

    /// A ball still on the table after the break.
    int BallOnTable()
    {
        for (int ball = 0; ball < kObjectBallCount; ++ball)
            if (Table(Server()).InPlay(ball))
                return ball;
        return kCueBallIndex;
    }

    /// What a batch of the shot would carry for `ball`: the ball `offset` from where it came to rest.
    BallSnapshot Record(App& client, int ball, glm::vec3 offset)
    {
        BallSnapshot record;
        record.NetworkObjectId = Sync(client, ball).NetworkObjectId();
        record.Position = Position(Server(), ball) + offset;
        record.Velocity = glm::vec3(0.4f, 0.0f, 0.0f);
        return record;
    }
};

TEST_F(LateNews, ABatchOfTheShotThatArrivesAfterTheRestMovesNoBallUntilTheNextStrike)
{
    const int ball = BallOnTable();
    const glm::vec3 rest = Position(Server(), ball);
    ASSERT_LE(glm::length(Position(*alice, ball) - rest), 1e-4f);
    // Each size of error takes its own correction: a nudge, a blend, a snap.
    for (const glm::vec3 offset : {glm::vec3(0.05f, 0, 0), glm::vec3(0.3f, 0, 0), glm::vec3(0, 0, 0.9f)}) {
        SCOPED_TRACE(offset.x + offset.z);
        BallSnapshotReceiver::Of(*alice).HandleIncomingSnapshotBatch(
            std::vector<BallSnapshot>{Record(*alice, ball, offset)}, 0.0f);
        peers.Run(0.5);
        EXPECT_LE(glm::length(Position(*alice, ball) - rest), 1e-4f);
    }

    // The next strike makes this shot's records news again.
    const auto target = Testing::RandomTarget(Server(), random);
    ASSERT_TRUE(target);
    ASSERT_TRUE(peers.RunUntil([&] { return !CueStickManager::Instance(OnTurn())->strikeTakenThisTurn; }, 5));
    ASSERT_TRUE(Testing::StrikeToward(OnTurn(), *target, random));
    ASSERT_TRUE(peers.RunUntil([&] { return Testing::Rolling(Server()); }, 5, 1.0 / 30));
    for (App* client : {alice, bob})
        EXPECT_FALSE(Sync(*client, ball).HeldAtRest());
}

TEST_F(LateNews, TheStateOfTheWholeTableThatAConnectingClientGetsStillPlacesItsBalls)
{
    const int ball = BallOnTable();
    const BallSnapshot current = Record(*bob, ball, glm::vec3(0, 0, 0.9f));
    BallSnapshotReceiver::Of(*bob).HandleIncomingSnapshotBatch(std::vector<BallSnapshot>{current}, 0.0f,
                                                               true);
    EXPECT_LE(glm::length(Position(*bob, ball) - current.Position), 1e-4f);
    EXPECT_FALSE(Sync(*bob, ball).HeldAtRest());
}

TEST_F(LateNews, ASeatWhoseClockRunsOutWithTheBallInHandLeavesNoHintOnAnyTable)
{
    // As after a foul: the seat on turn gets the ball in hand.
    Game(Server()).SetCueBallInHandRpc();
    peers.Run(1.0);
    for (App* app : {&Server(), alice, bob}) {
        ASSERT_EQ(Game(*app).CurrentGameState(), GameState::isItResetCueballOn);
        ASSERT_TRUE(CueBallManager::Instance(*app)->handImageShown);
    }
    const std::string seat = Game(Server()).currentPlayer->id;
    ASSERT_TRUE(peers.RunUntil([&] { return Game(Server()).currentPlayer->id != seat; }, 40, 1.0 / 30));
    peers.Run(1.0);
    for (App* app : {&Server(), alice, bob}) {
        EXPECT_EQ(Game(*app).CurrentGameState(), GameState::isReadyForStrike);
        EXPECT_FALSE(CueBallManager::Instance(*app)->handImageShown) << "the next seat has no ball in hand";
    }
}

TEST_F(LateNews, AMatchThatEndsWhileASeatHasTheBallInHandLeavesNoHintOnAnyTable)
{
    Game(Server()).SetCueBallInHandRpc();
    peers.Run(1.0);
    ASSERT_TRUE(CueBallManager::Instance(*alice)->handImageShown);
    Hud::HudManager::Instance(*alice)->OnSurrenderButtonClicked();
    ASSERT_TRUE(peers.RunUntil([&] { return Testing::Over(Server()); }, 5));
    peers.Run(1.0);
    for (App* app : {&Server(), alice, bob}) {
        EXPECT_EQ(Game(*app).CurrentGameState(), GameState::isGameOver);
        EXPECT_FALSE(CueBallManager::Instance(*app)->handImageShown);
    }
}

TEST_F(LateNews, AShotThatEndsTheMatchAndPotsTheCueBallKeepsItOffEveryBed)
{
    // The cue ball drops; a ball then lies where the hidden cue ball waits, at the table's centre.
    const int ball = BallOnTable();
    Board(Server()).PocketedBallDetails(kCueBallIndex, 0);
    const glm::vec3 centre = Table(Server()).Layout().centre;
    const float r = Table(Server()).Layout().ballRadius;
    Rules(Server()).PlaceAtRest(ball, BallPose{centre + glm::vec3(1.4f * r, 0, 0)});
    const glm::vec3 rest = Position(Server(), ball);

    // As at the completion of that shot: its resting table, then the result.
    const TableRest table = Board(Server()).CaptureRest();
    EXPECT_EQ(table.balls[kCueBallIndex].traySlot, kInPocket);
    Board(Server()).RestingTableRpc.SendTo(Server().Service<Net::NetworkManager>()->ConnectedClientsIds(),
                                           table);
    ASSERT_TRUE(Board(Server()).EndMatch(Game(Server()).currentPlayer->id));
    peers.Run(3.0, 1.0 / 30);
    for (App* client : {alice, bob}) {
        EXPECT_FALSE(Rules(*client).Shown(kCueBallIndex));
        EXPECT_LE(glm::length(Position(*client, ball) - rest), 1e-4f) << "pushed by a cue ball in the pocket";
    }
}

TEST_F(LateNews, ABallGlidingToTheTrayIsNotPulledBackByTheStateOfItBeforeItDropped)
{
    // A client back in the match before its seats are: its balls still follow the records alone.
    const int ball = BallOnTable();
    BallNetwork& sync = Sync(*alice, ball);
    sync.AllowClientPhysics(false);
    const BallSnapshot before = Record(*alice, ball, glm::vec3(0));
    BallSnapshotReceiver::Of(*alice).HandleIncomingSnapshotBatch(std::vector<BallSnapshot>{before}, 0.0f,
                                                                 true);
    ASSERT_FALSE(sync.Buffer().Empty());

    const TrayPlaces tray = Rules(*alice).Tray();
    Rules(*alice).UnregisterFromSync(ball);
    Rules(*alice).GlideToTray(ball, tray.start, tray.end);
    peers.Run(0.5, 1.0 / 30);
    // The same state again, as a server that sends it to a client that has just connected.
    BallSnapshotReceiver::Of(*alice).HandleIncomingSnapshotBatch(std::vector<BallSnapshot>{before}, 0.0f,
                                                                 true);
    ASSERT_TRUE(
        peers.RunUntil([&] { return glm::length(Position(*alice, ball) - tray.end) <= 0.1f; }, 10, 1.0 / 30))
        << "held at " << Position(*alice, ball).x << ", " << Position(*alice, ball).z;
    EXPECT_FALSE(Table(*alice).InPlay(ball));
}

} // namespace
} // namespace Pellucor::Game
