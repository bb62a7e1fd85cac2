#include "match/rules/MatchFixture.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiRoot.h"

using namespace Pellucor;
using namespace Pellucor::Game;
using namespace Pellucor::Testing;

namespace {

constexpr int kSolid = 2;
constexpr int kStripe = 10;

struct BoardMatch : ::testing::Test, BoardPeers
{
    void SetUp() override { StartMatch(); }

    /// Gives every ball on the server a resting pose no client has.
    void MoveServerBalls()
    {
        auto* table = Table(*server);
        for (int b = 0; b < kBallCount; ++b)
            table->poses[static_cast<std::size_t>(b)] = {
                {-2.0f + 0.25f * static_cast<float>(b), 0.11f, 0.7f},
                glm::angleAxis(0.1f * static_cast<float>(b), glm::vec3(0, 1, 0))};
    }

    Shooter ShooterOfSeat(const Player& seat) { return Board(*server)->ShooterOf(seat); }

    void ExpectClientsEqualServer()
    {
        auto* sb = Board(*server);
        auto* sg = Gm(*server);
        auto* st = Table(*server);
        for (TestPeer* c : Clients()) {
            SCOPED_TRACE(c->name);
            auto* cb = Board(*c);
            auto* cg = Gm(*c);
            auto* ct = Table(*c);
            EXPECT_EQ(cb->potted, sb->potted);
            EXPECT_EQ(cb->pottedBalls, sb->pottedBalls);
            EXPECT_EQ(cb->solidBallList, sb->solidBallList);
            EXPECT_EQ(cb->stripeBallList, sb->stripeBallList);
            EXPECT_EQ(cg->currentPlayer->id, sg->currentPlayer->id);
            EXPECT_EQ(cg->currentGameState, sg->currentGameState);
            for (const auto& [mine, theirs] : {std::pair{cg->firstPlayer.get(), sg->firstPlayer.get()},
                                               std::pair{cg->secondPlayer.get(), sg->secondPlayer.get()}}) {
                EXPECT_EQ(mine->ballGroupType, theirs->ballGroupType);
                EXPECT_EQ(mine->remainingBalls, theirs->remainingBalls);
            }
            for (int b = 0; b < kBallCount; ++b) {
                SCOPED_TRACE(b);
                const auto i = static_cast<std::size_t>(b);
                EXPECT_EQ(ct->hidden[i], st->hidden[i]);
                EXPECT_EQ(ct->poses[i].position, st->poses[i].position);
                EXPECT_EQ(ct->tray[i], st->tray[i]);
            }
        }
    }
};

TEST_F(BoardMatch, EveryClientTakesTheServersRestingTableAtTheCompletion)
{
    Roll(GameState::isItCueballBreakDone); // the break, with nothing down
    Board(*server)->AddHitBallsCount(kSolid);
    Board(*server)->StartTurnCompletion(GameState::isItCueballBreakDone);
    net.Run(1.5);
    const std::string shooter = OnTurnId();
    Roll(GameState::isStrikeDone);

    MoveServerBalls();
    Board(*server)->AddHitBallsCount(kSolid);
    Board(*server)->PocketedBallDetails(kSolid, 1);
    // Alice's own simulation potted the solid and also a stripe the server kept on the table; Bob's potted
    // nothing (his last ball-state batch was lost).
    Board(*alice)->PocketedBallDetails(kSolid, 1);
    Board(*alice)->PocketedBallDetails(kStripe, 4);
    Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
    net.Run(2.0);

    // A legal shot that drops only a solid: the shooter goes on and takes the solids.
    EXPECT_EQ(OnTurnId(), shooter);
    EXPECT_EQ(Gm(*server)->currentPlayer->ballGroupType, "Solid");
    EXPECT_EQ(Gm(*server)->currentGameState, GameState::isReadyForStrike);
    EXPECT_EQ(Board(*server)->pottedBalls, std::vector<int>{kSolid});
    EXPECT_TRUE(Table(*server)->tray[kSolid].has_value());
    EXPECT_FALSE(Table(*alice)->hidden[kStripe]);
    ExpectClientsEqualServer();
    for (TestPeer* c : Clients())
        EXPECT_EQ(Hud(*c)->player1BallTypeText.TextUtf8() + Hud(*c)->player2BallTypeText.TextUtf8(),
                  c == &PhoneOf(shooter) ? "SolidStripe" : "StripeSolid")
            << c->name;

    // A client back in a fresh scene has no groups or lists; the board data restores them, and only it
    // acts on the call.
    auto* fresh = Gm(*bob);
    for (Player* seat : {fresh->firstPlayer.get(), fresh->secondPlayer.get()}) {
        seat->ballGroupType.clear();
        seat->remainingBalls.clear();
    }
    Board(*bob)->potted = {};
    Board(*bob)->RefreshLists();
    Gm(*alice)->firstPlayer->remainingBalls = {99};
    Board(*server)->SendBoardData("guid-bob");
    net.Run(0.5);
    EXPECT_EQ(Gm(*alice)->firstPlayer->remainingBalls, std::vector<int>{99});
    Gm(*alice)->firstPlayer->remainingBalls = Gm(*server)->firstPlayer->remainingBalls;
    ExpectClientsEqualServer();
}

TEST_F(BoardMatch, TheEightBallDownOnTheBreakComesBackOnAFreeSpotEverywhere)
{
    const std::string breaker = OnTurnId();
    Roll(GameState::isItCueballBreakDone);
    Board(*server)->AddHitBallsCount(kSolid);
    for (TestPeer* p : {server, alice, bob})
        Board(*p)->PocketedBallDetails(kEightBallIndex, 2);
    Board(*server)->PocketedBallDetails(kStripe, 3);
    Board(*server)->StartTurnCompletion(GameState::isItCueballBreakDone);
    net.Run(2.0);

    EXPECT_EQ(Gm(*server)->currentGameState, GameState::isReadyForStrike);
    EXPECT_EQ(OnTurnId(), breaker); // a ball of a group dropped: the breaker goes on
    const auto spot = Table(*server)->RackSpot(kEightBallIndex) + Table(*server)->spotShift;
    EXPECT_EQ(Table(*server)->poses[kEightBallIndex].position, spot);
    EXPECT_FALSE(Table(*server)->hidden[kEightBallIndex]);
    EXPECT_EQ(Gm(*server)->firstPlayer->ballGroupType, ""); // groups are never given on the break
    EXPECT_EQ(Board(*server)->stripeBallList.size(), 6u);
    ExpectClientsEqualServer();
}

TEST_F(BoardMatch, FoulsGiveTheBallInHandAndAScratchAFreeSpot)
{
    const std::string breaker = OnTurnId();
    Roll(GameState::isItCueballBreakDone);
    Board(*server)->StartTurnCompletion(GameState::isItCueballBreakDone); // no contact at all
    net.Run(1.5);
    EXPECT_EQ(OnTurnId(), OffTurnIdOf(breaker));
    for (TestPeer* p : {server, alice, bob})
        EXPECT_EQ(Gm(*p)->currentGameState, GameState::isItResetCueballOn) << p->name;
    EXPECT_EQ(Table(*server)->cueBallResets, 0);

    const std::string shooter = OnTurnId();
    Roll(GameState::isStrikeDone);
    Board(*server)->AddHitBallsCount(kStripe);
    Board(*server)->PocketedBallDetails(kStripe, 0);
    Board(*server)->PocketedBallDetails(kCueBallIndex, 5);
    Board(*alice)->PocketedBallDetails(kCueBallIndex, 5);
    Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
    net.Run(2.0);
    // The scratch passes the turn; the stripe that dropped goes to the seat now on turn.
    EXPECT_EQ(OnTurnId(), OffTurnIdOf(shooter));
    EXPECT_EQ(Gm(*server)->currentPlayer->ballGroupType, "Stripe");
    EXPECT_EQ(Table(*server)->cueBallResets, 1);
    EXPECT_FALSE(Table(*alice)->hidden[kCueBallIndex]);
    ExpectClientsEqualServer();
}

TEST_F(BoardMatch, ASeatGivenAGroupThatIsAllDownIsOnTheEightEverywhere)
{
    Roll(GameState::isItCueballBreakDone);
    Board(*server)->AddHitBallsCount(kSolid);
    Board(*server)->StartTurnCompletion(GameState::isItCueballBreakDone);
    net.Run(1.5);
    // Every solid and one stripe in one legal shot: the table stays open.
    Roll(GameState::isStrikeDone);
    Board(*server)->AddHitBallsCount(kSolid);
    for (int b = 0; b < kEightBallIndex; ++b)
        Board(*server)->PocketedBallDetails(b, 0);
    Board(*server)->PocketedBallDetails(kStripe, 1);
    Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
    net.Run(5.0);
    EXPECT_EQ(Gm(*server)->firstPlayer->ballGroupType, "");
    // Then only a stripe: the shooter takes the stripes, and the other seat gets the solids, all down.
    const std::string shooter = OnTurnId();
    Roll(GameState::isStrikeDone);
    Board(*server)->AddHitBallsCount(kStripe + 1);
    Board(*server)->PocketedBallDetails(kStripe + 1, 2);
    Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
    net.Run(2.0);
    ASSERT_EQ(OnTurnId(), shooter);
    const Player& other =
        Gm(*server)->firstPlayer->id == shooter ? *Gm(*server)->secondPlayer : *Gm(*server)->firstPlayer;
    EXPECT_EQ(other.ballGroupType, "Solid");
    EXPECT_EQ(other.remainingBalls, std::vector<int>{kEightBallIndex});
    EXPECT_TRUE(ShooterOfSeat(other).OnTheEight());
    ExpectClientsEqualServer();
}

TEST_F(BoardMatch, GameOverIsFinalAndReportedOnce)
{
    int reports = 0;
    End(*server)->resultReported.Connect([&](const MatchReport&) { ++reports; });
    const std::string loser = "guid-alice";
    // Bob may not surrender Alice's seat.
    Hud(*bob)->ReqSurrenderRpc(QString::fromStdString(loser));
    net.Run(0.5);
    EXPECT_FALSE(Board(*server)->MatchOver());

    Hud(*alice)->OnSurrenderButtonClicked();
    net.Run(0.5);
    for (TestPeer* p : {server, alice, bob}) {
        ASSERT_NE(Gm(*p)->winner, nullptr) << p->name;
        EXPECT_EQ(Gm(*p)->winner->id, "guid-bob") << p->name;
        EXPECT_EQ(Gm(*p)->currentGameState, GameState::isGameOver) << p->name;
    }
    // A later surrender, the stale-match end, a state from a late routine and a rest change nothing.
    Hud(*bob)->OnSurrenderButtonClicked();
    Gm(*server)->CheckConditionDisconnect();
    Gm(*server)->CurrentGameStateRpc(static_cast<std::int32_t>(GameState::isStrikeDone));
    Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
    net.Run(1.0);
    for (TestPeer* p : {server, alice, bob}) {
        EXPECT_EQ(Gm(*p)->winner->id, "guid-bob") << p->name;
        EXPECT_EQ(Gm(*p)->currentGameState, GameState::isGameOver) << p->name;
    }
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(End(*server)->report);
    // The winner label names the seat record of the winner.
    EXPECT_EQ(End(*server)->report->winner == "player1" ? Gm(*server)->playerData[0].gameId
                                                        : Gm(*server)->playerData[1].gameId,
              "guid-bob");
    EXPECT_EQ(End(*server)->report->uid1, Gm(*server)->playerData[0].uid.toStdString());
    EXPECT_EQ(End(*server)->report->matchType, 5);

    // The result screen, and the server's session ends 30 s of real time after the game over.
    net.Run(2.0);
    EXPECT_TRUE(Hud(*alice)->winnerScreen.Shown());
    EXPECT_EQ(Hud(*alice)->winnerNameText.TextUtf8(), "bob");
    EXPECT_FALSE(End(*server)->ShutdownRequested());
    ASSERT_TRUE(net.RunUntil([&] { return End(*server)->ShutdownRequested(); }, 30));
    // No shot clock ran out meanwhile.
    for (TestPeer* p : {alice, bob}) {
        EXPECT_EQ(Gm(*p)->winner->id, "guid-bob") << p->name;
        EXPECT_EQ(Gm(*p)->currentGameState, GameState::isGameOver) << p->name;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(BoardMatch, AQuickNextShotKeepsItsPottedBallsApartFromTheTrayStillFilling)
{
    Roll(GameState::isItCueballBreakDone);
    Board(*server)->AddHitBallsCount(kSolid);
    Board(*server)->StartTurnCompletion(GameState::isItCueballBreakDone);
    net.Run(1.5);
    const std::string shooter = OnTurnId();
    for (int ball : {kSolid, kSolid + 1}) {
        Roll(GameState::isStrikeDone);
        Board(*server)->AddHitBallsCount(ball);
        Board(*server)->PocketedBallDetails(ball, 0);
        Board(*server)->StartTurnCompletion(GameState::isStrikeDone);
        net.Run(0.2); // the first shot's tray routine is still waiting
    }
    net.Run(3.0);
    // The second shot's solid counted for its own decision, and both reached the tray in order.
    EXPECT_EQ(OnTurnId(), shooter);
    EXPECT_EQ(Board(*server)->pottedBalls, (std::vector<int>{kSolid, kSolid + 1}));
    EXPECT_EQ(Table(*server)->tray[kSolid + 1], Board(*server)->TraySpot(1));
    ExpectClientsEqualServer();
}

TEST_F(BoardMatch, AStaleMatchEndsWithTheSeatOnTurnWinning)
{
    const std::string onTurn = OnTurnId();
    Gm(*server)->CheckConditionDisconnect();
    net.Run(0.5);
    for (TestPeer* p : {server, alice, bob}) {
        ASSERT_NE(Gm(*p)->winner, nullptr) << p->name;
        EXPECT_EQ(Gm(*p)->winner->id, onTurn) << p->name;
        EXPECT_EQ(Gm(*p)->currentGameState, GameState::isGameOver) << p->name;
    }
    ASSERT_TRUE(End(*server)->report);
    Hud(PhoneOf(onTurn))->OnSurrenderButtonClicked();
    net.Run(0.5);
    EXPECT_EQ(Gm(*server)->winner->id, onTurn);
}

TEST_F(BoardMatch, APocketCallIsAnsweredOnlyByTheChooserAndOnlyOnce)
{
    const std::string chooser = OnTurnId();
    Gm(*server)->currentPlayer->remainingBalls = {kEightBallIndex};
    Call(*server)->CheckSelectPocketLastBall();
    net.Run(0.3);
    for (TestPeer* c : Clients()) {
        EXPECT_TRUE(Call(*c)->AwaitingChoice()) << c->name;
        EXPECT_TRUE(Call(*c)->ChoosePocket8Ball.Shown()) << c->name;
        EXPECT_EQ(Hud(*c)->messageText.TextUtf8(),
                  Gm(*c)->currentPlayer->name + " Choose a Pocket, Pot 8 ball");
    }
    TestPeer& other = PhoneOf(OffTurnIdOf(chooser));
    // The pocket buttons are the chooser's alone.
    const auto button = [](TestPeer& p, int pocket) {
        return p.app->Service<UiRoot>()->FindAs<UiButton>("pocketCall.pocketButtons." +
                                                          std::to_string(pocket));
    };
    for (int pocket = 0; pocket < PocketCall::kPocketCount; ++pocket) {
        ASSERT_NE(button(PhoneOf(chooser), pocket), nullptr);
        EXPECT_TRUE(button(PhoneOf(chooser), pocket)->Shown()) << pocket;
        EXPECT_FALSE(button(other, pocket)->Shown()) << pocket;
    }
    button(other, 1)->Click();                                       // hidden: nothing
    other.app->Singletons().Get<PocketCall>()->SelectPocket8Ball(1); // refused at home
    Call(other)->SelectPocket8BallRpc(2);                            // and by everyone else
    net.Run(0.3);
    for (TestPeer* p : {server, alice, bob})
        EXPECT_TRUE(Call(*p)->AwaitingChoice()) << p->name;

    button(PhoneOf(chooser), 4)->Click();
    net.Run(0.3);
    EXPECT_FALSE(button(PhoneOf(chooser), 5)->Shown()) << "the buttons go with the choice";
    EXPECT_TRUE(PhoneOf(chooser).app->Log().Contains("Selected Pocket: 4"));
    Call(PhoneOf(chooser))->SelectPocket8BallRpc(5); // a second choice
    net.Run(0.3);
    for (TestPeer* p : {server, alice, bob}) {
        EXPECT_FALSE(Call(*p)->AwaitingChoice()) << p->name;
        EXPECT_EQ(Call(*p)->selectedPocketIndex, 4) << p->name;
        EXPECT_TRUE(Call(*p)->SelectedPocket8Ball[4].Shown()) << p->name;
        EXPECT_FALSE(Call(*p)->SelectedPocket8Ball[5].Shown()) << p->name;
    }

    // The turn goes to a seat that still has group balls: the call ends and the marker goes.
    Gm(*server)->currentPlayer->remainingBalls = {1, 2};
    Call(*server)->CheckSelectPocketLastBall();
    net.Run(0.3);
    for (TestPeer* p : {server, alice, bob}) {
        EXPECT_FALSE(Call(*p)->selectPocket8Ball) << p->name;
        EXPECT_FALSE(Call(*p)->SelectedPocket8Ball[4].Shown()) << p->name;
        EXPECT_EQ(Call(*p)->selectedPocketIndex, 4) << p->name; // kept until a new choice
    }
}

} // namespace
