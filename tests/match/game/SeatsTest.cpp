/*
 * Joins clients to a server through MatchPeers and checks who is given a seat, what each peer then
 * holds, and what a returning client gets back. Most tests follow one path: add the clients, join
 * them, run the peers until both sides have a match, then compare a client's copy with the
 * server's. Messages move while the peers are run, so a change on one side needs a Run or RunUntil
 * before the other side is read. The equipment test uses no network and sets up a data manager in
 * a bare scene.
 */
#include "match/game/BilliardDataManager.h"
#include "match/game/PlayerNetwork.h"
#include "support/MatchPeers.h"

#include <gtest/gtest.h>

using namespace Pellucor;
using namespace Pellucor::Testing;

namespace {
// Gives null while the app has no match, so a caller that polls during a reconnect has to test the
// result before using it.
Network::PlayerNetwork* Own(App& app)
{
    auto* match = MatchPeers::Match(app);
    return match ? match->player.Get() : nullptr;
}
} // namespace

TEST(Seats, TwoPlayersAreSeatedAndEveryPeerBuildsTheSameSeats)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return MatchPeers::Match(alice) && MatchPeers::Match(alice)->firstPlayer &&
                   MatchPeers::Match(bob)->firstPlayer;
        },
        10));
    auto* server = MatchPeers::Match(peers.Server());
    for (App* c : {&alice, &bob}) {
        auto* m = MatchPeers::Match(*c);
        EXPECT_EQ(m->firstPlayer->id, server->firstPlayer->id);
        EXPECT_EQ(m->secondPlayer->id, server->secondPlayer->id);
        // firstPlayer follows the server's order and is the same everywhere, while
        // localFirstPlayer is the holder of this phone. With two clients the two must therefore
        // differ on one of them.
        EXPECT_EQ(m->localFirstPlayer->id, MatchPeers::Session(*c)->gameId)
            << "each phone shows its own seat first";
        EXPECT_EQ(m->CurrentGameState(), Game::GameState::isItCueballBreak);
    }
    // The breaker is the same on every peer, and exactly one phone has the turn.
    ASSERT_TRUE(peers.RunUntil(
        [&] { return MatchPeers::Match(alice)->currentPlayer && MatchPeers::Match(bob)->currentPlayer; }, 2));
    EXPECT_EQ(MatchPeers::Match(alice)->currentPlayer->id, server->currentPlayer->id);
    // Two flags that differ are one true and one false, so this fails when neither phone has the
    // turn as well as when both do.
    EXPECT_NE(MatchPeers::Match(alice)->IsMyTurn(), MatchPeers::Match(bob)->IsMyTurn());
    EXPECT_TRUE(server->isGameInit.Value());
    EXPECT_TRUE(MatchPeers::Match(alice)->isGameInit.Value());
    // Table and balls follow seat 1 on every phone.
    auto* data = Data::BilliardDataManager::Instance(bob);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->tableSet, server->firstPlayer->tableEnv);
}

TEST(Seats, ASeatRecordIsTakenOnceAndOnlyForTheApprovedPlayer)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& mallory = peers.AddClient("mallory");
    peers.Join(alice, "ps-a");
    // Mallory connects as herself, then claims Alice's id in her seat record.
    peers.Join(mallory, "ps-m");
    // The real id is saved first because the next line overwrites the session's copy, and the
    // honest record further down needs it.
    const std::string realId = MatchPeers::Session(mallory)->gameId;
    MatchPeers::Session(mallory)->gameId = MatchPeers::Session(alice)->gameId;
    peers.Run(3);
    auto* server = MatchPeers::Match(peers.Server());
    EXPECT_EQ(server->players.size(), 1u) << "the forged record seats nobody";
    EXPECT_TRUE(peers.Server().Log().Contains("refused"));
    // Her honest record is still welcome, but only once.
    auto* own = Own(mallory);
    ASSERT_NE(own, nullptr);
    // The session still carries Alice's id at this point, so the record built from it has to get
    // Mallory's own id back before it is sent.
    auto honest = Network::PlayerNetwork::DataFromSession(*MatchPeers::Session(mallory));
    honest.gameId = QString::fromStdString(realId);
    own->SendDataServerRpc(honest);
    peers.Run(0.5);
    ASSERT_EQ(server->players.size(), 2u);
    // The second record has the right id and differs in the name alone. If the server took it,
    // playerData[1] would now hold the new name instead of the one from the session.
    honest.username = "Someone else";
    own->SendDataServerRpc(honest);
    peers.Run(0.5);
    EXPECT_EQ(server->playerData[1].username.toStdString(), MatchPeers::Session(mallory)->username);
}

TEST(Seats, OnceBothSeatsAreTakenAStrangerIsRefusedAsFull)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    // Both seats must be filled before Bob leaves. Otherwise Carol could be taking a seat that was
    // never given out, and the test would say nothing about a reserved one.
    ASSERT_TRUE(peers.RunUntil([&] { return MatchPeers::Match(peers.Server())->players.size() == 2; }, 10));
    // Bob leaves; his seat stays his, so a stranger may not take the free connection.
    MatchPeers::Connection(bob).RequestShutdown();
    // Leaves the server time to notice that Bob has gone, so that Carol meets a free connection
    // and can be turned away for the seats alone.
    peers.Run(1);
    App& carol = peers.AddClient("carol");
    peers.Join(carol, "ps-c");
    peers.Run(2);
    EXPECT_NE(MatchPeers::Connection(carol).CurrentState().Name(), std::string("ClientConnectedState"));
    // The state check would also pass for a client that is still connecting or has timed out, so
    // the reason the server gave is compared too.
    EXPECT_EQ(carol.Service<Net::NetworkManager>()->DisconnectReason(),
              EncodeConnectStatus(ConnectStatus::ServerFull));
}

TEST(Seats, EquipmentNumbersOutOfRangeStandForTheFirstItem)
{
    App app;
    Scene scene(app, "s");
    auto& data = scene.AddObject("d").AddComponent<Data::BilliardDataManager>();
    // Each number is judged by itself: 99, 7 and -3 all become 1, while the 2 beside them is kept.
    data.SetupBilliard(99, 7, -3, 2);
    EXPECT_EQ(data.tableSet, 1);
    EXPECT_EQ(data.ballSet, 1);
    EXPECT_EQ(data.cues[0], 1);
    EXPECT_EQ(data.cues[1], 2);
    // A later setup replaces the earlier one, and numbers in range pass through unchanged: table 3
    // and balls 4.
    data.SetupBilliard(3, 4, 5, 6);
    EXPECT_EQ(data.tableSet, 3);
    EXPECT_EQ(data.ballSet, 4);
    data.ChangeCueStick(false);
    EXPECT_EQ(data.shownCue, 1);
}

TEST(Seats, ARejoiningPlayerGetsItsObjectBackAndTheSeatsFromTheServer)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] { return MatchPeers::Match(alice) && MatchPeers::Match(alice)->currentPlayer; }, 10));
    auto* server = MatchPeers::Match(peers.Server());
    // Alice's connection is cut for longer than her time-out; the automatic reconnect brings her back.
    const double outage = Net::NetworkSettings{}.clientTimeoutSeconds + 0.5;
    peers.Memory().CutTransport("alice/1", peers.Now(), peers.Now() + outage);
    // This wait has to come before the next one. Alice's old object and match are still there just
    // after the cut, so a wait for them alone could end at once without any reconnect.
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            return MatchPeers::Connection(alice).CurrentState().Name() ==
                   std::string("ClientReconnectingState");
        },
        outage + 5));
    ASSERT_TRUE(peers.RunUntil(
        [&] {
            auto* own = Own(alice);
            return own && own->IsOwner() && MatchPeers::Match(alice)->currentPlayer;
        },
        20));
    peers.Run(0.5);
    auto* m = MatchPeers::Match(alice);
    EXPECT_EQ(m->currentPlayer->id, server->currentPlayer->id);
    EXPECT_EQ(m->localFirstPlayer->id, MatchPeers::Session(alice)->gameId);
    EXPECT_EQ(Own(alice)->Id().toStdString(), MatchPeers::Session(alice)->gameId);
    EXPECT_TRUE(alice.Log().Contains("Reconnected to the game session."));
    EXPECT_TRUE(alice.Log().Contains("Reconnected PlayerId : "));
    EXPECT_FALSE(bob.Log().Contains("Reconnected PlayerId : ")) << "the other client ignores the broadcast";
}

TEST(Seats, AClientStartedAgainTakesItsMatchTypeAndPrizeFromTheServersSeatRecord)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    // Set before the join, so that the seat record the server receives carries the fee and the
    // prize.
    MatchPeers::Session(alice)->typeFee = "5";
    MatchPeers::Session(alice)->totalEarnings = 10;
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(peers.RunUntil(
        [&] { return MatchPeers::Match(alice) && MatchPeers::Match(alice)->currentPlayer; }, 10));
    // Proves that the fee was 5 before it is wiped, so the same value at the end means it was
    // restored.
    ASSERT_EQ(Own(alice)->MatchFee(), 5.0f);
    // What a restart leaves: an empty seat record, and a session that knows nothing of the match.
    Own(alice)->playerData = {};
    // With the session at zero, a client that fell back on its own data would report a fee of 0
    // and not 5.
    MatchPeers::Session(alice)->typeFee = "0";
    MatchPeers::Session(alice)->totalEarnings = 0;
    const double outage = Net::NetworkSettings{}.clientTimeoutSeconds + 0.5;
    peers.Memory().CutTransport("alice/1", peers.Now(), peers.Now() + outage);
    // One wait covers both the loss and the return: the outage itself and up to 25 seconds for the
    // reconnect.
    ASSERT_TRUE(
        peers.RunUntil([&] { return alice.Log().Count("Reconnected PlayerId : ") > 0; }, outage + 25));
    peers.Run(0.5);
    EXPECT_EQ(Own(alice)->MatchFee(), 5.0f) << "the result screen reckons the reward from it";
    EXPECT_EQ(Own(alice)->playerData.totalEarnings, 10.0f);
    EXPECT_EQ(Own(alice)->Id().toStdString(), MatchPeers::Session(alice)->gameId);
}

TEST(Seats, MatchDataGoesOnlyToThePlayerWhoseSeatItNames)
{
    MatchPeers peers;
    App& alice = peers.AddClient("alice");
    App& bob = peers.AddClient("bob");
    peers.Join(alice, "ps-a");
    peers.Join(bob, "ps-b");
    ASSERT_TRUE(
        peers.RunUntil([&] { return MatchPeers::Match(bob) && MatchPeers::Match(bob)->currentPlayer; }, 10));
    // Bob asks for Alice's seat.
    MatchPeers::Match(bob)->RequestDataPlayersRpc(QString::fromStdString(MatchPeers::Session(alice)->gameId),
                                                  true);
    peers.Run(0.5);
    EXPECT_TRUE(peers.Server().Log().Contains("another seat's match data was refused"));
    // A client logs this line when it takes match data meant for it, as the rejoin test shows. Had
    // the server answered Bob's request, the line would stand in Alice's log.
    EXPECT_FALSE(alice.Log().Contains("Reconnected PlayerId : "));
}
