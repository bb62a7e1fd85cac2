// Whole shots on the real table: a dedicated server and two clients built as the programs build them.
// After every completion each client's table must be the server's.

#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/BoardManager.h"
#include "support/MatchPeers.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Pellucor::Game {
namespace {

struct Run
{
    std::uint64_t seed;
    bool lossy; ///< latency, jitter, a tenth of the datagrams lost and some twice
};

void PrintTo(const Run& run, std::ostream* os)
{
    *os << "seed " << run.seed << (run.lossy ? " on a lossy network" : "");
}

struct RealTable : ::testing::TestWithParam<Run>
{
    Testing::MatchPeers peers{GetParam().seed};
    App* alice = nullptr;
    App* bob = nullptr;

    static GameManager& Game(App& app) { return *GameManager::Instance(app); }
    static MatchPhysics& Physics(App& app) { return *MatchPhysics::Instance(app); }
    static BoardManager& Board(App& app) { return *BoardManager::Instance(app); }

    void SetUp() override
    {
        alice = &peers.AddClient("alice");
        bob = &peers.AddClient("bob");
        peers.Join(*alice);
        peers.Join(*bob);
        ASSERT_TRUE(peers.RunUntilAtTheBreak({alice, bob}, 40));
    }

    App& OnTurn() { return Game(*alice).IsMyTurn() ? *alice : *bob; }

    /// The phone on turn strikes at full power toward `target`; returns once the turn has completed.
    void Shoot(glm::vec3 target)
    {
        App& shooter = OnTurn();
        auto& stick = *CueStickManager::Instance(shooter);
        stick.UpdateForceValueRpc(1.0f);
        peers.Run(0.5);
        const glm::vec3 cue = Physics(shooter).World().Position(Physics(shooter).Body(kCueBallIndex));
        glm::vec3 aim = target - cue;
        aim.y = 0.0f;
        aim = glm::normalize(aim);
        const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
        stick.StrikeTheBallRpc({0.0f, yaw, 0.0f}, Game(shooter).player->Id(), 0.0f, 0.0f, aim);
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                const auto s = Game(peers.Server()).CurrentGameState();
                return s == GameState::isStrikeDone || s == GameState::isItCueballBreakDone;
            },
            5));
        ASSERT_TRUE(peers.RunUntil(
            [&] {
                const auto s = Game(peers.Server()).CurrentGameState();
                return s != GameState::isStrikeDone && s != GameState::isItCueballBreakDone &&
                       !Board(peers.Server()).IsProcessingTurnCompletion();
            },
            20));
        peers.Run(3.0); // the tray routine and the stick reset
    }

    void ExpectClientsEqualServer()
    {
        App& server = peers.Server();
        for (App* client : {alice, bob}) {
            SCOPED_TRACE(client == alice ? "alice" : "bob");
            EXPECT_EQ(Board(*client).potted, Board(server).potted);
            EXPECT_EQ(Board(*client).pottedBalls, Board(server).pottedBalls);
            EXPECT_EQ(Game(*client).currentPlayer->id, Game(server).currentPlayer->id);
            EXPECT_EQ(Game(*client).CurrentGameState(), Game(server).CurrentGameState());
            EXPECT_EQ(Game(*client).firstPlayer->remainingBalls, Game(server).firstPlayer->remainingBalls);
            EXPECT_EQ(Game(*client).secondPlayer->ballGroupType, Game(server).secondPlayer->ballGroupType);
            for (int ball = 0; ball < kBallCount; ++ball) {
                SCOPED_TRACE(BallName(ball));
                EXPECT_EQ(Physics(*client).InPlay(ball), Physics(server).InPlay(ball));
                // A ball in the tray ends its glide within a tenth of a metre of its place, wherever
                // the peer's own steps leave it; the balls on the table must lie exactly alike.
                if (!Physics(server).InPlay(ball))
                    continue;
                const glm::vec3 s = Physics(server).World().Position(Physics(server).Body(ball));
                const glm::vec3 c = Physics(*client).World().Position(Physics(*client).Body(ball));
                EXPECT_LE(glm::length(s - c), 1e-4f);
            }
        }
    }
};

TEST_P(RealTable, AfterTheBreakAndTheNextShotEveryClientHasTheServersTable)
{
    Shoot(Physics(peers.Server()).Layout().footSpot);
    ExpectClientsEqualServer();
    EXPECT_TRUE(Physics(peers.Server()).World().Position(Physics(peers.Server()).Body(kCueBallIndex)) !=
                Physics(peers.Server()).Layout().headSpot)
        << "the break was played";
    EXPECT_NE(Game(peers.Server()).CurrentGameState(), GameState::isItCueballBreak);
    // The next shot at the nearest object ball still on the table.
    App& server = peers.Server();
    const glm::vec3 cue = Physics(server).World().Position(Physics(server).Body(kCueBallIndex));
    int nearest = -1;
    float best = 1e9f;
    for (int ball = 0; ball < kObjectBallCount; ++ball)
        if (Physics(server).InPlay(ball) && !Board(server).potted.Has(ball)) {
            const float d = glm::length(Physics(server).World().Position(Physics(server).Body(ball)) - cue);
            if (d < best) {
                best = d;
                nearest = ball;
            }
        }
    ASSERT_GE(nearest, 0);
    Shoot(Physics(server).World().Position(Physics(server).Body(nearest)));
    ExpectClientsEqualServer();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RealTable,
                         ::testing::Values(Run{5, false}, Run{6, false}, Run{7, true}, Run{8, true},
                                           Run{9, true}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) +
                                    (info.param.lossy ? "lossy" : "");
                         });

} // namespace
} // namespace Pellucor::Game
