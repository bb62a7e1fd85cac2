#pragma once

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "connection/MatchAuthority.h"
#include "connection/NetworkedGameState.h"
#include "engine/device/Prefs.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"
#include "foundation/loading/LoadingScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor::Testing {

/// A player object for connection tests: carries the GUID and counts the hand-backs it hears.
class TestPlayer : public NetworkedPlayer
{
public:
    int reconnectOwnerCalls = 0;
    Net::Rpc<> ReconnectOwnerRpc{*this,
                                 "ReconnectOwnerRpc",
                                 {Net::To::Owner, Net::Delivery::Reliable, Net::From::Server},
                                 [this](const Net::RpcContext&) { ++reconnectOwnerCalls; }};
    void SendReconnectOwner() override { ReconnectOwnerRpc(); }
};

/// Stands in for the match manager: records the stale-match ends it is asked for.
class TestMatch : public Component, public MatchAuthority
{
public:
    int staleEnds = 0;
    void CheckConditionDisconnect() override { ++staleEnds; }
    bool SeatsFilled() const override { return seatsFilled; }
    bool seatsFilled = false;

protected:
    void Awake() override { GetApp().Singletons().Set<MatchAuthority>(this, Life()); }
    void OnDestroy() override { GetApp().Singletons().ClearIf<MatchAuthority>(this); }
};

/// One peer: an App with the boot scene (connection manager, start-up component, loading screen).
struct TestPeer
{
    std::string name;
    std::unique_ptr<App> app;
    ConnectionManager* connection = nullptr;
    ApplicationEntryPoint* entry = nullptr;
    int transportsMade = 0;
    std::vector<ConnectStatus> events;
    int overlayShown = 0, overlayHidden = 0, reconnectPanels = 0;
    bool overlayUp = false;

    Net::NetworkManager& Network() { return *app->Service<Net::NetworkManager>(); }
    Prefs& Store() { return *app->Service<Prefs>(); }
    /// The name of this peer's current transport on the memory network.
    std::string TransportName() const { return name + "/" + std::to_string(transportsMade); }
    void OnEvent(const ConnectionEvent& e) { events.push_back(e.status); }
};

struct PeerOptions
{
    MultiplayerRole role = MultiplayerRole::Client;
    std::vector<std::string> arguments;
    /// Builds the match scene; the default has a match clock and a stand-in match manager.
    std::function<void(Scene&)> matchScene;
    std::optional<std::string> gameId = std::string("guid");
};

/// Peers on one in-memory network and one virtual clock.
class TestNetwork
{
public:
    explicit TestNetwork(std::uint64_t seed = 7) : network_([this] { return now_; }, seed) {}

    Net::MemoryNetwork& Memory() { return network_; }
    double Now() const { return now_; }

    TestPeer& AddPeer(const std::string& name, PeerOptions options = {});

    void Tick(double dt)
    {
        now_ += dt;
        for (auto& peer : peers_)
            if (!peer->app->QuitRequested())
                peer->app->Tick(dt);
        if (onTick)
            onTick();
    }
    /// Runs after every tick: what a test drives beside the peers (a raw transport).
    std::function<void()> onTick;
    void Run(double seconds, double dt = 1.0 / 60.0)
    {
        const double end = now_ + seconds - 1e-9;
        while (now_ < end)
            Tick(std::min(dt, end + 1e-9 - now_));
    }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt = 1.0 / 60.0)
    {
        const double end = now_ + maxSeconds;
        while (!condition()) {
            if (now_ >= end)
                return false;
            Tick(dt);
        }
        return true;
    }

    static void DefaultMatchScene(Scene& scene);

private:
    double now_ = 0;
    Net::MemoryNetwork network_;
    std::vector<std::unique_ptr<TestPeer>> peers_;
};

} // namespace Pellucor::Testing
