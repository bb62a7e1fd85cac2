/*
 * Runs the match clock on the server and its display on the clients. On spawn the server listens
 * for connection events and counts a networked value down once per real second, while a client
 * starts a loop that shows this value. When the time is up, the server marks the match ended,
 * tells the clients by RPC, lets the match settle its result and later asks the current connection
 * state to shut down. m_MatchStarted and m_MatchEnded guard the start and the end against repeats.
 */
#include "connection/NetworkedGameState.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "connection/MatchAuthority.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiRoot.h"

#include <fmt/format.h>

namespace Pellucor {

ConnectionManager* NetworkedGameState::Connection() const
{
    auto* entry = ApplicationEntryPoint::Singleton(GetApp());
    return entry ? entry->GetConnectionManager() : nullptr;
}

std::string NetworkedGameState::FormatClock(std::uint32_t seconds)
{
    // 65 gives 01:05 and 3000 gives 50:00. Minutes do not roll over into hours, so 4500 gives
    // 75:00.
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void NetworkedGameState::Awake()
{
    // A label that was set before Awake is kept.
    if (!CountdownText)
        CountdownText = &matchClock;
    if (auto* ui = GetApp().Service<UiRoot>())
        clockPublication_ = ui->Publish("matchClock", matchClock);
}

void NetworkedGameState::OnDestroy()
{
    clockPublication_ = {};
}

void NetworkedGameState::OnNetworkSpawn()
{
    if (IsServer()) {
        m_MatchEnded = false;
        if (auto* cm = Connection()) {
            cm->MatchEnded = false;
            cm->Events().AddListener(this, &NetworkedGameState::OnMinPlayers);
            cm->Events().AddListener(this, &NetworkedGameState::OnClientConnected);
            cm->Events().AddListener(this, &NetworkedGameState::OnClientDisconnected);
            // Set only when the listeners were really added, so despawning removes nothing on a
            // client.
            subscribed_ = true;
        }
        UpdatePlayersConnected();
        // Must be set before the routine starts: the value begins at 0, on which the countdown
        // loop would end at once.
        matchCountdown.SetValue(k_CountdownStartValue);
        m_CountdownRoutine = StartRoutine(ServerCountdown());
    } else {
        // 4500 ticks cover the 3000 s countdown plus the 1500 s extension, after which the display
        // loop ends by itself.
        matchCountdownLocal = k_LocalTickBudget;
        m_CountdownRoutine = StartRoutine(ClientDisplay());
    }
}

void NetworkedGameState::OnNetworkDespawn()
{
    StopRoutine(m_CountdownRoutine);
    if (subscribed_) {
        if (auto* cm = Connection()) {
            cm->Events().RemoveListener(this, &NetworkedGameState::OnMinPlayers);
            cm->Events().RemoveListener(this, &NetworkedGameState::OnClientConnected);
            cm->Events().RemoveListener(this, &NetworkedGameState::OnClientDisconnected);
        }
        subscribed_ = false;
    }
}

void NetworkedGameState::UpdatePlayersConnected()
{
    if (auto* nm = Manager())
        playersConnected.SetValue(static_cast<std::int32_t>(nm->ConnectedClientsIds().size()));
}

void NetworkedGameState::OnClientConnected(const ClientConnectedEvent&)
{
    UpdatePlayersConnected();
}
void NetworkedGameState::OnClientDisconnected(const ClientDisconnectedEvent&)
{
    UpdatePlayersConnected();
}

void NetworkedGameState::OnMinPlayers(const MinNumberPlayersConnectedEvent&)
{
    if (m_MatchStarted) {
        // Reported, never thrown: an error escaping here would end the server with the match in it.
        GetApp().Log().Error(
            "[Server] Match has already started and received an unexpected MinNumberPlayersConnectedEvent");
        return;
    }
    GetApp().Log().Info("[Server] Starting match!");
    m_MatchStarted = true;
    ClientStartMatchRpc();
    // The host heard the call itself; a dedicated server raises the news here.
    if (!IsHost())
        OnMatchStarted();
}

Routine NetworkedGameState::ServerCountdown()
{
    // Testing for 0 before each subtraction keeps the unsigned value from wrapping round.
    while (matchCountdown.Value() != 0 && !m_MatchEnded) {
        co_await RealSeconds(1);
        matchCountdown.SetValue(matchCountdown.Value() - 1);
    }
    auto* nm = Manager();
    // With players still connected the match runs on for another 1500 s while the networked clock
    // stays at 0; an empty server expires at once.
    if (nm && !nm->ConnectedClientsIds().empty())
        StartRoutine(RunOnThenExpire());
    else
        OnServerCountdownExpired();
}

Routine NetworkedGameState::RunOnThenExpire()
{
    co_await RealSeconds(k_ExtensionSeconds);
    OnServerCountdownExpired();
}

void NetworkedGameState::OnServerCountdownExpired()
{
    if (m_MatchEnded)
        return;
    m_MatchEnded = true;
    if (auto* cm = Connection())
        cm->MatchEnded = true;
    StopRoutine(m_CountdownRoutine);
    ClientEndMatchRpc();
    if (auto* match = GetApp().Singletons().Get<MatchAuthority>())
        match->CheckConditionDisconnect();
    GetApp().Log().Info("Server Countdown Expired");
    StartRoutine(ShutdownLater());
}

Routine NetworkedGameState::ShutdownLater()
{
    co_await RealSeconds(k_ShutdownDelayAfterCountdownEnd);
    // The state is looked up after the 40 s wait, so the request goes to whichever one is current
    // by then.
    if (auto* cm = Connection())
        cm->CurrentState().OnUserRequestedShutdown();
}

void NetworkedGameState::OnClientEndMatch()
{
    OnMatchEnded();
    // Kept on the connection manager, which lives longer than this networked object.
    if (auto* cm = Connection())
        cm->MatchEnded = true;
}

Routine NetworkedGameState::ClientDisplay()
{
    // The local counter only limits how many ticks are shown. The text comes from the networked
    // value, so a client that joins late shows the server's time and not one counted from its own
    // arrival.
    while (matchCountdownLocal >= 1) {
        co_await RealSeconds(1);
        --matchCountdownLocal;
        if (CountdownText) {
            CountdownText->SetText(FormatClock(matchCountdown.Value()));
            CountdownText->Show();
        }
    }
}

} // namespace Pellucor
