/*
 * Carries a client through a connection as states that the ConnectionManager holds and switches
 * between: offline, connecting, connected and reconnecting. The offline state hands the address,
 * port and ids to the connecting state, which keeps them so that a reconnect can use them again.
 * Network callbacks drive the changes, and whether a disconnect reason came with a lost link helps
 * decide between retrying and going offline. Progress is reported through the manager's events,
 * while its overlay and panel callbacks tell the interface what to show.
 */
#include "connection/ClientStates.h"

#include "connection/ConnectionManager.h"
#include "connection/ConnectionPayload.h"
#include "engine/device/Prefs.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/App.h"
#include "foundation/logging/CustomDebug.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>

namespace Pellucor {

// ---------------------------------------------------------------- offline

void OfflineState::Enter()
{
    // Entering this state stops the network, so the paths that end a connection by switching here
    // need not shut it down themselves.
    if (auto* nm = m_ConnectionManager.NetworkManager())
        nm->Shutdown();
}

void OfflineState::StartClient(const std::string& address, std::uint16_t port,
                               const std::string& playerSessionId)
{
    // With no callback set, or one that returns no id, nothing is configured and the state stays
    // offline.
    std::optional<std::string> guid;
    if (m_ConnectionManager.sessionGameId)
        guid = m_ConnectionManager.sessionGameId();
    if (!guid) {
        GameLogger::LogError(m_ConnectionManager.GetApp(),
                             "A client can only start from a signed-in session.");
        return;
    }
    // A new connection is a new match: an earlier match's clock ending must not stop this one reconnecting.
    m_ConnectionManager.MatchEnded = false;
    // Configure has to come before the change of state, because entering the connecting state
    // starts the client at once with whatever is stored.
    m_ConnectionManager.ClientConnecting().Configure(address, port, *guid, playerSessionId);
    m_ConnectionManager.ChangeState(m_ConnectionManager.ClientConnecting());
}

void OfflineState::StartServerIP(const std::string& address, std::uint16_t port)
{
    m_ConnectionManager.StartingServer().Configure(address, port);
    m_ConnectionManager.ChangeState(m_ConnectionManager.StartingServer());
}

// ---------------------------------------------------------------- connecting

void ClientConnectingState::Configure(std::string address, std::uint16_t port, std::string playerGuid,
                                      std::string playerSessionId)
{
    m_IPAddress = std::move(address);
    m_Port = port;
    offlinePlayerGuid = std::move(playerGuid);
    pSessionId = std::move(playerSessionId);
}

void ClientConnectingState::Enter()
{
    // Broadcast before the attempt, because ConnectClient can fail on the spot and broadcast its
    // own status. In the other order listeners would hear Connecting after the failure.
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::Connecting));
    ConnectClient();
}

bool ClientConnectingState::ConnectClient()
{
    App& app = m_ConnectionManager.GetApp();
    auto* nm = m_ConnectionManager.NetworkManager();
    // The reconnecting state reuses this state's stored connection, not its own fields.
    const ClientConnectingState& stored = m_ConnectionManager.ClientConnecting();
    try {
        // Throwing sends a missing network manager down the same path as an exception from the
        // start itself: it is logged and then handled as a failed start.
        if (!nm)
            throw std::runtime_error("no network manager");
        stored.SetConnectionPayload(*nm);
        app.Log().Info(fmt::format("Attempting to connect to server on {} with port {}", stored.m_IPAddress,
                                   stored.m_Port));
        nm->transportAddress.address = stored.m_IPAddress;
        nm->transportAddress.port = stored.m_Port;
        // True means only that the attempt has begun; the connection itself is reported later
        // through OnClientConnected. The rejoin record is written at this point, so a refused
        // start leaves the previous record as it was.
        if (nm->StartClient()) {
            if (auto* prefs = app.Service<Prefs>()) {
                prefs->SetString("Rejoin_Ip", stored.m_IPAddress);
                prefs->SetInt("Rejoin_Port", stored.m_Port);
                prefs->SetString("Rejoin_Time", m_ConnectionManager.localTimeText
                                                    ? m_ConnectionManager.localTimeText()
                                                    : std::string());
                prefs->SetString("Rejoin_playerSessionId", stored.pSessionId);
            }
            return true;
        }
        GameLogger::LogError(app, "NetworkManager.StartClient returned false: the client could not start.");
    } catch (const std::exception& error) {
        app.Log().Error("Error connecting client, see following exception");
        app.Log().Error(error.what());
    }
    // A false return and an exception both end here. The call is virtual, so during a reconnect it
    // runs the override that also brings up the reconnect panel. When false reaches the caller,
    // the change to offline has already been made.
    StartingClientFailed();
    return false;
}

// ConnectClient calls this on the stored connecting state, so the ids in the payload are those
// given to Configure, even when the reconnecting state makes the attempt.
void ClientConnectingState::SetConnectionPayload(Net::NetworkManager& network) const
{
    network.connectionData =
        ConnectionPayload{m_ConnectionManager.applicationVersion, offlinePlayerGuid, pSessionId}.ToBytes();
}

void ClientConnectingState::OnClientConnected(std::uint64_t)
{
    auto* nm = m_ConnectionManager.NetworkManager();
    const std::string& sessionId = m_ConnectionManager.ClientConnecting().pSessionId;
    if (nm && !sessionId.empty()) {
        // At most 125 bytes of UTF-8, as a fixed-capacity text; the server has no handler and ignores it.
        Net::Writer w;
        Net::Write(w, Net::FixedString128(QString::fromStdString(sessionId)));
        nm->SendNamedMessage("Handshake", Net::kServerClientId, w.Bytes());
    }
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::Success));
    m_ConnectionManager.ChangeState(m_ConnectionManager.ClientConnected());
    m_ConnectionManager.GetApp().Log().Info("Client connecting");
}

void ClientConnectingState::OnClientDisconnect(std::uint64_t)
{
    StartingClientFailed();
}

void ClientConnectingState::StartingClientFailed()
{
    auto* nm = m_ConnectionManager.NetworkManager();
    // Read before the change to offline, whose Enter shuts the network down. An empty reason
    // becomes StartClientFailed, "\"ServerFull\"" becomes ServerFull, and text that is no encoded
    // status becomes Undefined.
    const std::string reason = nm ? nm->DisconnectReason() : std::string();
    if (reason.empty())
        m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::StartClientFailed));
    else
        m_ConnectionManager.Events().Broadcast(ConnectionEvent(DecodeConnectStatus(reason)));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

// ---------------------------------------------------------------- connected

void ClientConnectedState::OnClientDisconnect(std::uint64_t clientId)
{
    auto* nm = m_ConnectionManager.NetworkManager();
    // Only the loss of this client's own connection matters here; a notice about another id is
    // ignored.
    if (!nm || clientId != nm->LocalClientId())
        return;
    App& app = m_ConnectionManager.GetApp();
    // The overlay goes up first and the branches below take it down again, except the one that
    // starts a reconnect. There it stays until the reconnecting state succeeds or fails.
    m_ConnectionManager.loadingOverlayRequested(true);
    m_ConnectionManager.ClientReconnecting().SavePlayerDisconnect(
        m_ConnectionManager.ClientConnecting().PlayerGuid());
    const std::string reason = nm->DisconnectReason();
    app.Log().Info("Disconnect Reason : " + reason);
    // Once the match has ended, no event is broadcast and no reconnect begins, so nothing takes
    // the player away from the result.
    if (m_ConnectionManager.MatchEnded) {
        m_ConnectionManager.loadingOverlayRequested(false);
        return;
    }
    if (!reason.empty() && DecodeConnectStatus(reason) == ConnectStatus::ServerEndedSession) {
        app.Log().Warning("[ConnectionManager] Server benar-benar mati.");
        m_ConnectionManager.loadingOverlayRequested(false);
        return;
    }
    // Only an empty reason leads to a retry. Any other text that gets this far, even one that
    // decodes to Undefined, goes offline and offers the reconnect panel.
    if (reason.empty()) {
        m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::Reconnecting));
        m_ConnectionManager.ChangeState(m_ConnectionManager.ClientReconnecting());
        return;
    }
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(DecodeConnectStatus(reason)));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
    m_ConnectionManager.loadingOverlayRequested(false);
    m_ConnectionManager.reconnectPanelRequested();
}

void ClientConnectedState::OnTransportFailure()
{
    OnlineState::OnTransportFailure();
    // A match that the clock has ended keeps its result screen.
    if (!m_ConnectionManager.MatchEnded)
        m_ConnectionManager.reconnectPanelRequested();
}

// ---------------------------------------------------------------- reconnecting

void ClientReconnectingState::SavePlayerDisconnect(const std::string& guid)
{
    savedPlayerGuid = guid;
    CustomDebug::Log(m_ConnectionManager.GetApp(), "[Reconnecting] Saved player GUID: " + guid);
}

void ClientReconnectingState::Enter()
{
    // The count starts again on each entry, so every reconnect gets the full number of attempts.
    m_NbAttempts = 0;
    m_ReconnectCoroutine = m_ConnectionManager.StartRoutine(ReconnectCoroutine());
}

void ClientReconnectingState::Exit()
{
    // Stopping the routine on the way out keeps a state that is no longer current from starting
    // another attempt. The cleared id also tells OnClientDisconnect that no routine is running.
    if (m_ReconnectCoroutine)
        m_ConnectionManager.StopRoutine(m_ReconnectCoroutine);
    m_ReconnectCoroutine = {};
}

// Makes up to NbReconnectAttempts tries, each waiting at most ten seconds for a connection. With
// three tries that all time out, the player waits about 1 + 3 × 10 + 2 × 5 = 41 seconds, plus any
// time spent shutting down, before GiveUp runs.
Routine ClientReconnectingState::ReconnectCoroutine()
{
    App& app = m_ConnectionManager.GetApp();
    co_await Seconds(k_TimeBeforeFirstAttempt);
    while (true) {
        // This catches a limit of zero, which gives up without trying. After a failed try the same
        // check further down normally ends the loop first.
        if (m_NbAttempts >= m_ConnectionManager.NbReconnectAttempts()) {
            GiveUp();
            co_return;
        }
        ++m_NbAttempts;
        app.Log().Info(fmt::format("[Reconnecting] Try reconnect {}/{}...", m_NbAttempts,
                                   m_ConnectionManager.NbReconnectAttempts()));
        auto* nm = m_ConnectionManager.NetworkManager();
        // The old session must be fully down before the client starts again, so the routine waits
        // for the shutdown to finish and not just for the request.
        if (nm && nm->IsListening()) {
            nm->Shutdown();
            co_await WaitWhile{[nm] { return nm->ShutdownInProgress(); }};
        }
        // Cleared after the shutdown, so that a disconnect notice from the old connection is not
        // counted against the new try.
        m_AttemptLost = false;
        if (!ConnectClient())
            co_return; // the refused start has ended this state
        double elapsed = 0;
        while (true) {
            if (nm && nm->IsConnectedClient())
                co_return; // the connected notification moves the state on
            // A lost connection ends the wait early; without the flag, a try that had already
            // failed would still use up its ten seconds.
            if (elapsed >= k_ConnectionTimeout || m_AttemptLost)
                break;
            elapsed += app.Time().deltaTime;
            co_await NextFrame();
        }
        app.Log().Warning(fmt::format("[Reconnecting] Try {} failed (timeout {}s).", m_NbAttempts,
                                      static_cast<int>(k_ConnectionTimeout)));
        // Checked before the pause, so the last failure does not keep the player waiting five more
        // seconds for a try that will not come.
        if (m_NbAttempts >= m_ConnectionManager.NbReconnectAttempts()) {
            GiveUp();
            co_return;
        }
        co_await Seconds(k_TimeBetweenAttempts);
    }
}

void ClientReconnectingState::GiveUp()
{
    App& app = m_ConnectionManager.GetApp();
    CustomDebug::LogError(
        app, "[Reconnecting] Semua percobaan reconnect otomatis gagal. Menampilkan panel reconnect manual.");
    m_ConnectionManager.loadingOverlayRequested(false);
    m_ConnectionManager.reconnectPanelRequested();
    auto* nm = m_ConnectionManager.NetworkManager();
    // The reason is read while the network is still up, because going offline shuts it down. A try
    // that timed out usually has no reason, and the empty text then decodes to Undefined, which
    // loads no scene on a client and leaves the player with the panel.
    m_ConnectionManager.Events().Broadcast(
        ConnectionEvent(DecodeConnectStatus(nm ? nm->DisconnectReason() : "")));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

void ClientReconnectingState::OnClientDisconnect(std::uint64_t clientId)
{
    auto* nm = m_ConnectionManager.NetworkManager();
    if (m_ReconnectCoroutine && nm && nm->DisconnectReason().empty()) {
        m_AttemptLost = true;
        return;
    }
    // The base handler calls the virtual StartingClientFailed, so this state's own version runs
    // and the player gets the panel.
    ClientConnectingState::OnClientDisconnect(clientId);
}

void ClientReconnectingState::OnTransportFailure()
{
    OnlineState::OnTransportFailure();
    m_ConnectionManager.loadingOverlayRequested(false);
    m_ConnectionManager.reconnectPanelRequested();
}

void ClientReconnectingState::StartingClientFailed()
{
    // A refusal or a disconnect during an attempt ends the reconnect as giving up does: the player
    // gets the reconnect panel, not a loading overlay that never goes.
    ClientConnectingState::StartingClientFailed();
    m_ConnectionManager.loadingOverlayRequested(false);
    m_ConnectionManager.reconnectPanelRequested();
}

// Does not call the base handler, so a reconnect sends no Handshake message and broadcasts no
// Success event. The change of state runs Exit, which stops the attempt loop.
void ClientReconnectingState::OnClientConnected(std::uint64_t clientId)
{
    App& app = m_ConnectionManager.GetApp();
    m_ConnectionManager.ChangeState(m_ConnectionManager.ClientConnected());
    app.Log().Info("Client Reconnecting");
    auto* nm = m_ConnectionManager.NetworkManager();
    if (nm && clientId == nm->LocalClientId()) {
        app.Log().Info("Reconnected as client " + std::to_string(clientId));
        // The rejoin record stays: the match runs on, and should this program end before it does, the
        // lobby's offer needs the record to bring the player back to the seat.
        m_ConnectionManager.loadingOverlayRequested(false);
    }
}

} // namespace Pellucor
