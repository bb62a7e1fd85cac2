/*
 * Runs the match rules on three peers without ball physics: BoardPeers adds a server, alice and
 * bob to one TestNetwork, and the scene callback it hands to each builds the managers and a
 * RecordingTable. The table registers itself as the app's BoardTable, so rule code that asks for
 * that interface works on plain arrays and counters a test can set and read. A test calls
 * StartMatch first; the turn lookup and Roll dereference state that is only sure to exist after
 * it.
 */
#pragma once

// A dedicated server and two signed-in clients in a match scene with the real match manager, board and
// HUD over a recording table, on one virtual clock and the in-memory network.

#include "engine/runtime/SceneObject.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/hud/HudManager.h"
#include "match/rules/BoardManager.h"
#include "match/rules/BoardTable.h"
#include "match/rules/MatchBoard.h"
#include "match/rules/MatchEnd.h"
#include "match/rules/PocketCall.h"
#include "online/backend/APIManager.h"
#include "support/TestPeers.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace Pellucor::Testing {

/// The table in motion as the rules see it: poses, what is hidden, the tray, and the cue calls made.
class RecordingTable : public Component, public Game::BoardTable
{
public:
    std::array<Game::BallPose, Game::kBallCount> poses{};
    std::array<bool, Game::kBallCount> hidden{};
    // Empty while a ball is not in the tray; PutInTray fills the slot and PlaceAtRest empties it
    // again.
    std::array<std::optional<glm::vec3>, Game::kBallCount> tray{};
    /// Added to a preferred spot: a ball lies on the 8-ball's rack spot.
    glm::vec3 spotShift{0.0f, 0.0f, 0.3f};
    // These only count up, so a test of one step compares the values before and after it.
    // handShown counts requests to show, not to hide.
    int cueBallResets = 0, stickResets = 0, handShown = 0;
    bool cueEnabled = true;

    Game::BallPose Pose(int ball) const override { return poses[static_cast<std::size_t>(ball)]; }
    void PlaceAtRest(int ball, const Game::BallPose& pose) override
    {
        poses[static_cast<std::size_t>(ball)] = pose;
        hidden[static_cast<std::size_t>(ball)] = false;
        tray[static_cast<std::size_t>(ball)].reset();
    }
    void HidePotted(int ball) override { hidden[static_cast<std::size_t>(ball)] = true; }
    void ShowBall(int ball) override { hidden[static_cast<std::size_t>(ball)] = false; }
    // Lands at once and ignores the start point, so the result can be checked without running the
    // clock for a glide.
    void GlideToTray(int ball, glm::vec3, glm::vec3 target) override { PutInTray(ball, target); }
    void PutInTray(int ball, glm::vec3 position) override
    {
        tray[static_cast<std::size_t>(ball)] = position;
        poses[static_cast<std::size_t>(ball)].position = position;
        hidden[static_cast<std::size_t>(ball)] = false;
    }
    Game::TrayPlaces Tray() const override { return {{4.0f, 0.1f, -1.0f}, {4.0f, 0.1f, -0.8f}, 0.11f}; }
    // Each ball has its own z, so a position tells whose spot was used: ball 7 gets 0.07.
    glm::vec3 RackSpot(int ball) const override { return {1.5f, 0.11f, 0.01f * static_cast<float>(ball)}; }
    // Always finds a spot, whichever ball asks. With the default shift, ball 7's rack spot at z
    // 0.07 comes back as z 0.37.
    std::optional<glm::vec3> FreeSpotNear(int, glm::vec3 preferred) const override
    {
        return preferred + spotShift;
    }
    void SetRemainingBallsKinematic(bool) override {}
    void ResetCueBallOnFreeSpot() override
    {
        ++cueBallResets;
        PlaceAtRest(Game::kCueBallIndex, {{-1.5f, 0.11f, 0.0f}, {}});
    }
    void ResetCueStick() override { ++stickResets; }
    void ShowHandImage(bool show) override { handShown += show ? 1 : 0; }
    void EnableCue(bool enable) override { cueEnabled = enable; }
    std::uint64_t NetworkIdOf(int ball) const override { return 1000u + static_cast<std::uint64_t>(ball); }
    int BallOfNetworkId(std::uint64_t id) const override
    {
        // Inverse of NetworkIdOf: ball 7 has id 1007, while id 999 gives -1. Both bounds are
        // tested before the subtraction, which would wrap on an unsigned id below 1000.
        return id >= 1000u && id < 1000u + Game::kBallCount ? static_cast<int>(id - 1000u) : -1;
    }

protected:
    void Awake() override
    {
        GetApp().Singletons().Set<Game::BoardTable>(this, Life());
        for (int b = 0; b < Game::kBallCount; ++b)
            poses[static_cast<std::size_t>(b)].position = {0.2f * static_cast<float>(b), 0.11f, 0.0f};
    }
    void OnDestroy() override { GetApp().Singletons().ClearIf<Game::BoardTable>(this); }
};

inline SceneObject& BuildPlayerObject(Scene& scene)
{
    auto& player = scene.AddObject("PlayerNetwork");
    player.AddComponent<Net::NetworkObject>();
    player.AddComponent<Network::PlayerNetwork>();
    return player;
}

struct BoardPeers
{
    TestNetwork net{11};
    TestPeer* server = nullptr;
    TestPeer* alice = nullptr;
    TestPeer* bob = nullptr;

    static PeerOptions Options(MultiplayerRole role, std::string guid, std::string name)
    {
        PeerOptions o;
        o.role = role;
        if (role == MultiplayerRole::Server)
            o.arguments = {"pellucor-server", "--port", "7777"};
        o.gameId = guid;
        // Captures by value, because the callback can run after Options has returned and its
        // parameters are gone.
        o.matchScene = [guid, name, role](Scene& s) {
            // Only clients carry a session. The seat helpers compare against literal ids, so the
            // guids given in the constructor must match those in PhoneOf and OffTurnIdOf.
            if (role == MultiplayerRole::Client) {
                auto& session = s.AddObject("Session").AddComponent<APIManager>();
                session.gameId = guid;
                session.username = name;
                session.uid = "uid-" + name;
                session.typeFee = "5";
            }
            auto& game = s.AddObject("GameManager");
            game.AddComponent<Net::NetworkObject>();
            game.AddComponent<Game::GameManager>();
            auto& clock = s.AddObject("GameState");
            clock.AddComponent<Net::NetworkObject>();
            clock.AddComponent<NetworkedGameState>();
            s.AddObject("Table").AddComponent<RecordingTable>();
            Game::AddBoard(s);
        };
        return o;
    }

    TestPeer& Add(const std::string& name, MultiplayerRole role, const std::string& guid)
    {
        TestPeer& p = net.AddPeer(name, Options(role, guid, name));
        p.Network().playerPrefab = "PlayerNetwork";
        p.Network().RegisterPrefab("PlayerNetwork", BuildPlayerObject);
        return p;
    }

    BoardPeers()
    {
        server = &Add("server", MultiplayerRole::Server, "");
        alice = &Add("alice", MultiplayerRole::Client, "guid-alice");
        bob = &Add("bob", MultiplayerRole::Client, "guid-bob");
    }

    // Each lookup goes through one peer's own app, which keeps the three peers apart within one
    // process. The result can be null before the match scene is up, so StartMatch tests Gm before
    // use.
    static Game::GameManager* Gm(TestPeer& p) { return Game::GameManager::Instance(*p.app); }
    static Game::BoardManager* Board(TestPeer& p) { return Game::BoardManager::Instance(*p.app); }
    static Game::PocketCall* Call(TestPeer& p) { return Game::PocketCall::Instance(*p.app); }
    static Game::MatchEnd* End(TestPeer& p) { return Game::MatchEnd::Instance(*p.app); }
    static Hud::HudManager* Hud(TestPeer& p) { return Hud::HudManager::Instance(*p.app); }
    static RecordingTable* Table(TestPeer& p)
    {
        // The cast yields null when no table is registered or it is of another class.
        return dynamic_cast<RecordingTable*>(p.app->Singletons().Get<Game::BoardTable>());
    }
    std::array<TestPeer*, 2> Clients() { return {alice, bob}; }

    /// Both players seated and the match started on every peer.
    void StartMatch()
    {
        // Clients connect only once the server listens and both have reached the menu. ASSERT_TRUE
        // returns from StartMatch alone, so the calling test goes on after a failure unless it
        // checks HasFatalFailure.
        ASSERT_TRUE(net.RunUntil(
            [&] {
                return server->connection->CurrentState().Name() == std::string("ServerListeningState") &&
                       alice->app->Scenes().ActiveName() == "AuthMenu" &&
                       bob->app->Scenes().ActiveName() == "AuthMenu";
            },
            10));
        alice->connection->StartClient("127.0.0.1", 7777, "ps-alice");
        bob->connection->StartClient("127.0.0.1", 7777, "ps-bob");
        ASSERT_TRUE(net.RunUntil(
            [&] {
                for (TestPeer* p : {server, alice, bob}) {
                    // The null tests come before isGameInit is read, since a peer may still be
                    // loading; one lagging peer keeps the whole wait going, up to the limit of 20.
                    auto* gm = Gm(*p);
                    if (!gm || !gm->currentPlayer || !gm->isGameInit.Value())
                        return false;
                }
                return true;
            },
            20));
        net.Run(0.2);
    }

    /// The client peer whose player holds the seat with this id.
    TestPeer& PhoneOf(const std::string& id) { return id == "guid-alice" ? *alice : *bob; }
    // Asks the server, so the answer does not depend on whether a client has already learned of a
    // turn change.
    std::string OnTurnId() { return Gm(*server)->currentPlayer->id; }
    static std::string OffTurnIdOf(const std::string& id)
    {
        // Any id other than guid-alice is taken as bob's, as in PhoneOf.
        return id == "guid-alice" ? "guid-bob" : "guid-alice";
    }

    /// Puts every peer in a rolling state, as the after-strike routine does.
    void Roll(Game::GameState state)
    {
        // Called on the server's manager; the short run then gives the clients time to receive the
        // state before a test looks at them.
        Gm(*server)->CurrentGameStateRpc(static_cast<std::int32_t>(state));
        net.Run(0.1);
    }
};

} // namespace Pellucor::Testing
