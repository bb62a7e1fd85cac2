#pragma once

#include "connection/ClientStates.h"
#include "connection/ConnectStatus.h"
#include "connection/ServerStates.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Signal.h"
#include "foundation/events/EventManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Pellucor {

/// Owns the connection state machine of the process: one instance of each state, the current one,
/// the event bus on which the states report outcomes, and the network manager. Every input goes to
/// the current state. Lives for the whole process.
class ConnectionManager : public Component
{
public:
    ConnectionManager();
    ~ConnectionManager() override;

    Net::NetworkManager* NetworkManager() const { return m_NetworkManager; }
    int NbReconnectAttempts() const { return m_NbReconnectAttempts; }
    EventManager& Events();

    void StartClient(const std::string& address, std::uint16_t port, const std::string& playerSessionId);
    void StartServerIP(const std::string& address, std::uint16_t port);
    void StartServerMatchmaker();
    void RequestShutdown();
    /// Server: drops one client, with no reason text.
    void RequestDisconnect(std::uint64_t clientId);
    /// Stops the transport and the network (queued messages still go out) and points the
    /// transport back at 0.0.0.0:7777. No state change.
    void StopClient();
    /// The practice host, outside the state machine.
    void StartHost();
    void StopHost();
    /// Server: runs the idle check after `seconds` of scaled time.
    void WaitCheckShutdown(double seconds);
    void CheckShutdown();
    void ChangeState(ConnectionState& next);

    ConnectionState& CurrentState() const { return *m_CurrentState; }
    OfflineState& Offline() { return m_Offline; }
    ClientConnectingState& ClientConnecting() { return m_ClientConnecting; }
    ClientConnectedState& ClientConnected() { return m_ClientConnected; }
    ClientReconnectingState& ClientReconnecting() { return m_ClientReconnecting; }
    StartingServerState& StartingServer() { return m_StartingServer; }
    ServerListeningState& ServerListening() { return m_ServerListening; }

    /// Set when the server's match clock ended the match; cleared when this client starts a new
    /// connection, so one clock-ended match does not disable reconnecting for good.
    bool MatchEnded = false;

    /// The application's version, sent in the payload and compared by the server.
    std::string applicationVersion = PELLUCOR_VERSION;

    // What the states need from the session and show through the screens, wired by the scenes.
    /// The signed-in session's game id; nothing when no session exists.
    std::function<std::optional<std::string>()> sessionGameId;
    /// Asks for the session's loading overlay to be shown or hidden.
    Signal<bool> loadingOverlayRequested;
    /// Asks the match HUD to show its reconnect panel.
    Signal<> reconnectPanelRequested;

    /// The local date and time text the rejoin record keeps ("Rejoin_Time"); the clock is the App's.
    std::function<std::string()> localTimeText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class OfflineState;
    void Subscribe();
    void Unsubscribe();
    Routine CheckShutdownAfter(double seconds);

    Net::NetworkManager* m_NetworkManager = nullptr;
    int m_NbReconnectAttempts = 2;
    std::unique_ptr<EventManager> m_EventManager;
    OfflineState m_Offline{*this};
    ClientConnectingState m_ClientConnecting{*this};
    ClientConnectedState m_ClientConnected{*this};
    ClientReconnectingState m_ClientReconnecting{*this};
    StartingServerState m_StartingServer{*this};
    ServerListeningState m_ServerListening{*this};
    ConnectionState* m_CurrentState = &m_Offline;
    Signal<Net::ConnectionEventData>::Id connectionEventId_ = 0;
    Signal<>::Id serverStartedId_ = 0, transportFailureId_ = 0;
    Signal<bool>::Id serverStoppedId_ = 0;
};

} // namespace Pellucor
