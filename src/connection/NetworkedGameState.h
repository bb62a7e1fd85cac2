#pragma once

#include "connection/ConnectStatus.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPublication.h"

#include <cstdint>

namespace Pellucor {

class ConnectionManager;

/// The match clock. The server counts it down from 3000 s, tells the clients when the match starts
/// and ends, ends a match still running when the clock runs out, and shuts the session down 40 s
/// later; the clients show the remaining time.
class NetworkedGameState : public Net::NetworkBehaviour
{
public:
    static constexpr std::uint32_t k_CountdownStartValue = 3000;
    static constexpr double k_ShutdownDelayAfterCountdownEnd = 40;
    /// How long a clock that ran out with players still connected runs on, once.
    static constexpr double k_ExtensionSeconds = 1500;
    static constexpr int k_LocalTickBudget = 4500;

    Net::NetworkVariable<std::uint32_t> matchCountdown{*this, 0};
    Net::NetworkVariable<std::int32_t> playersConnected{*this, 0};

    /// Where a client shows the remaining time ("mm:ss"); the scene may point it elsewhere. By default it
    /// is the clock's own label, which the match view finds as "matchClock" and which stays hidden until
    /// the first second has been shown.
    UiLabel* CountdownText = nullptr;
    UiLabel matchClock{false};

    Signal<> OnMatchStarted;
    Signal<> OnMatchEnded;

    bool MatchStarted() const { return m_MatchStarted; }
    bool MatchEndedByClock() const { return m_MatchEnded; }
    int LocalTicksLeft() const { return matchCountdownLocal; }

    static std::string FormatClock(std::uint32_t seconds);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;

private:
    ConnectionManager* Connection() const;
    void OnMinPlayers(const MinNumberPlayersConnectedEvent&);
    void OnClientConnected(const ClientConnectedEvent&);
    void OnClientDisconnected(const ClientDisconnectedEvent&);
    void UpdatePlayersConnected();
    void OnServerCountdownExpired();
    Routine ServerCountdown();
    Routine ClientDisplay();
    Routine RunOnThenExpire();
    Routine ShutdownLater();

    Net::Rpc<> ClientStartMatchRpc{*this,
                                   "ClientStartMatchRpc",
                                   {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
                                   [this](const Net::RpcContext&) { OnMatchStarted(); }};
    Net::Rpc<> ClientEndMatchRpc{*this,
                                 "ClientEndMatchRpc",
                                 {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
                                 [this](const Net::RpcContext&) { OnClientEndMatch(); }};
    void OnClientEndMatch();

    bool m_MatchStarted = false;
    bool m_MatchEnded = false;
    RoutineId m_CountdownRoutine;
    int matchCountdownLocal = 0;
    bool subscribed_ = false;
    UiPublication clockPublication_;
};

} // namespace Pellucor
