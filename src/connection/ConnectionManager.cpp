/*
 * Passes network signals and callers' requests on to the current connection state, so the same
 * input can have a different effect in each state. Awake fetches the network manager and connects
 * the handlers, ChangeState swaps the state they reach, and OnDestroy disconnects them. The
 * practice host, StopClient and RequestDisconnect call the network manager directly instead of
 * asking a state. The OnlineState methods at the end give online states their shared reactions,
 * and both lead to the offline state.
 */
#include "connection/ConnectionManager.h"

#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "foundation/logging/GameLogger.h"

namespace Pellucor {

ConnectionManager::ConnectionManager() = default;
ConnectionManager::~ConnectionManager() = default;

EventManager& ConnectionManager::Events()
{
    // Built on first use, so a caller may ask for the bus before Awake has run; later calls return
    // the same one.
    if (!m_EventManager)
        m_EventManager = std::make_unique<EventManager>();
    return *m_EventManager;
}

void ConnectionManager::Awake()
{
    GetApp().Scenes().DontDestroyOnLoad(Object());
    m_NetworkManager = GetApp().Service<Net::NetworkManager>();
    // Comes after the lookup because it reads the pointer and connects nothing when that is null.
    Subscribe();
}

void ConnectionManager::OnDestroy()
{
    Unsubscribe();
}

void ConnectionManager::Subscribe()
{
    if (!m_NetworkManager)
        return;
    auto& nm = *m_NetworkManager;
    // The handlers read m_CurrentState when a signal fires, not when they are connected, so this
    // one subscription stays right across state changes. They capture this object, so the ids are
    // kept for Unsubscribe.
    connectionEventId_ = nm.OnConnectionEvent.Connect([this](const Net::ConnectionEventData& e) {
        switch (e.type) {
        case Net::ConnectionEventType::ClientConnected:
            m_CurrentState->OnClientConnected(e.clientId);
            break;
        case Net::ConnectionEventType::ClientDisconnected:
            m_CurrentState->OnClientDisconnect(e.clientId);
            break;
        default:
            GameLogger::Log(GetApp(), "Unhandled ConnectionEvent encountered.");
            break;
        }
    });
    serverStartedId_ = nm.OnServerStarted.Connect([this] { m_CurrentState->OnServerStarted(); });
    transportFailureId_ = nm.OnTransportFailure.Connect([this] { m_CurrentState->OnTransportFailure(); });
    serverStoppedId_ = nm.OnServerStopped.Connect([this](bool) { m_CurrentState->OnServerStopped(); });
    nm.approvalCallback = [this](const Net::ConnectionApprovalRequest& request,
                                 Net::ConnectionApprovalResponse& response) {
        m_CurrentState->ApprovalCheck(request, response);
    };
}

void ConnectionManager::Unsubscribe()
{
    if (!m_NetworkManager)
        return;
    auto& nm = *m_NetworkManager;
    nm.OnConnectionEvent.Disconnect(connectionEventId_);
    nm.OnServerStarted.Disconnect(serverStartedId_);
    nm.OnTransportFailure.Disconnect(transportFailureId_);
    nm.OnServerStopped.Disconnect(serverStoppedId_);
    // A single slot rather than a signal, so it is emptied instead of disconnected by id.
    nm.approvalCallback = nullptr;
}

void ConnectionManager::ChangeState(ConnectionState& next)
{
    GameLogger::Log(GetApp(), Object().Name() + ": Changed connection state from " + m_CurrentState->Name() +
                                  " to " + next.Name() + ".");
    m_CurrentState->Exit();
    // The pointer moves before Enter runs because Enter may change state again:
    // StartingServerState goes offline from inside its own Enter when the server cannot start.
    // That inner change must call Exit on the starting state, not on the one already left.
    m_CurrentState = &next;
    next.Enter();
}

void ConnectionManager::StartClient(const std::string& address, std::uint16_t port,
                                    const std::string& playerSessionId)
{
    // A state that does not override this inherits the empty default, so the request is then
    // ignored without an error. The same holds for the two server starts below.
    m_CurrentState->StartClient(address, port, playerSessionId);
}

void ConnectionManager::StartServerIP(const std::string& address, std::uint16_t port)
{
    m_CurrentState->StartServerIP(address, port);
}

void ConnectionManager::StartServerMatchmaker()
{
    m_CurrentState->StartServerMatchmaker();
}
void ConnectionManager::RequestShutdown()
{
    m_CurrentState->OnUserRequestedShutdown();
}

void ConnectionManager::RequestDisconnect(std::uint64_t clientId)
{
    if (m_NetworkManager)
        m_NetworkManager->DisconnectClient(clientId);
}

void ConnectionManager::StopClient()
{
    if (!m_NetworkManager)
        return;
    m_NetworkManager->Shutdown();
    m_NetworkManager->transportAddress.address = "0.0.0.0";
    m_NetworkManager->transportAddress.port = 7777;
}

void ConnectionManager::StartHost()
{
    if (!m_NetworkManager)
        return;
    // The practice match approves everyone and gives each a player object, for the rest of the process.
    m_NetworkManager->approvalCallback = [](const Net::ConnectionApprovalRequest&,
                                            Net::ConnectionApprovalResponse& response) {
        response.approved = true;
        response.createPlayerObject = true;
    };
    if (m_NetworkManager->StartHost())
        return;
    // Nobody joins a practice table from outside, so when its usual port is taken (a second practice
    // table or a server on this machine) any free port serves; without one the table never starts.
    m_NetworkManager->transportAddress.port = 0;
    if (m_NetworkManager->StartHost())
        GetApp().Log().Info("The practice table took a free port instead.");
}

void ConnectionManager::StopHost()
{
    if (m_NetworkManager)
        m_NetworkManager->Shutdown();
}

Routine ConnectionManager::CheckShutdownAfter(double seconds)
{
    co_await Seconds(seconds);
    CheckShutdown();
}

void ConnectionManager::WaitCheckShutdown(double seconds)
{
    // No id is kept, so a wait cannot be cancelled and several may overlap. CheckShutdown
    // therefore judges the situation afresh when each one ends.
    StartRoutine(CheckShutdownAfter(seconds));
}

void ConnectionManager::CheckShutdown()
{
    // Someone who joined during the wait keeps the server up: if it empties at 0 s and a client
    // joins at 100 s, the check at 300 s stops here.
    if (m_NetworkManager && !m_NetworkManager->ConnectedClientsIds().empty())
        return;
    if (m_CurrentState == &m_ServerListening)
        m_ServerListening.CheckConditionDisconnect();
}

void OnlineState::OnUserRequestedShutdown()
{
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::UserRequestedDisconnect));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

void OnlineState::OnTransportFailure()
{
    // No event is broadcast here, unlike in a requested shutdown.
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

} // namespace Pellucor
