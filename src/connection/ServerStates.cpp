/*
 * Holds the two server states: one starts the server, the other admits, seats and drops clients
 * while it listens. A client passes two steps: ApprovalCheck judges its payload and parks its GUID
 * and session id under the client id, then OnClientConnected takes that entry and either registers
 * the new player object or hands an existing one back. guidToNetworkObject and sessionOfGuid are
 * filled together at registration, and GetConnectStatus uses them to recognise a returning player.
 * Failure, stop and shutdown lead from either state to the offline state.
 */
#include "connection/ServerStates.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "connection/ConnectionPayload.h"
#include "connection/MatchAuthority.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "foundation/logging/GameLogger.h"

#include <fmt/format.h>

namespace Pellucor {

// ---------------------------------------------------------------- starting

void StartingServerState::Configure(std::string address, std::uint16_t port)
{
    // Only stored here and used by Enter, so this has to be called before the change to this
    // state.
    m_IPAddress = std::move(address);
    m_Port = port;
}

void StartingServerState::Enter()
{
    StartServer();
}

void StartingServerState::StartServer()
{
    auto* nm = m_ConnectionManager.NetworkManager();
    if (!nm) {
        StartServerFailed();
        return;
    }
    nm->transportAddress.listenAddress = m_IPAddress;
    nm->transportAddress.port = m_Port;
    GameLogger::Log(m_ConnectionManager.GetApp(),
                    fmt::format("Starting server, listening on {} with port {}", m_IPAddress, m_Port));
    // A true result changes no state here; the move to listening is left to OnServerStarted.
    if (!nm->StartServer())
        StartServerFailed();
}

void StartingServerState::OnServerStarted()
{
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::Success));
    m_ConnectionManager.ChangeState(m_ConnectionManager.ServerListening());
}

void StartingServerState::OnServerStopped()
{
    // A stop that arrives while this state is current counts as a failed start.
    StartServerFailed();
}

void StartingServerState::StartServerFailed()
{
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::StartServerFailed));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

// ---------------------------------------------------------------- listening

std::pair<int, int> ServerListeningState::PlayerLimits() const
{
    // The start-up component holds the match's player counts; without one a match is two players.
    const auto* entry = ApplicationEntryPoint::Singleton(m_ConnectionManager.GetApp());
    // The first number is the count of clients that triggers MinNumberPlayersConnectedEvent, the
    // second the limit on connections.
    return entry ? std::pair{entry->MinPlayers, entry->MaxPlayers} : std::pair{2, 2};
}

void ServerListeningState::Enter()
{
    // Cleared on entry so that the event for enough players can go out once during this stay in
    // the state.
    m_MinPlayerConnected = false;
}

void ServerListeningState::ApprovalCheck(const Net::ConnectionApprovalRequest& request,
                                         Net::ConnectionApprovalResponse& response)
{
    App& app = m_ConnectionManager.GetApp();
    response.pending = false;
    // Refusal is the default, so an early return below needs to give only its reason; the paths
    // that admit a client set this to true.
    response.approved = false;
    // Tested before parsing, so an oversized payload costs no JSON work.
    if (request.payload.size() > static_cast<std::size_t>(k_MaxConnectPayload)) {
        response.reason = "PayloadTooLarge";
        return;
    }
    if (request.payload.empty()) {
        app.Log().Warning(
            fmt::format("[Server] Empty connection payload from client {}. Rejecting or fallback required.",
                        request.clientId));
        response.reason = "EmptyPayload";
        return;
    }
    // The payload carries the player session id, a credential: only the fact of its arrival is logged.
    GameLogger::Log(app, fmt::format("[Server] Approval payload received from client {}.", request.clientId));
    std::string error;
    auto payload = ConnectionPayload::FromBytes(request.payload, error);
    if (!payload) {
        app.Log().Error(fmt::format("[Server] Failed to parse connection payload for client {}: {}",
                                    request.clientId, error));
        response.reason = "InvalidPayloadJson";
        return;
    }
    const ConnectStatus status =
        GetConnectStatus({payload->applicationVersion, payload->playerGuid, payload->playerSessionId});
    if (status == ConnectStatus::Success) {
        response.approved = true;
        response.createPlayerObject = true;
        app.Log().Info("[Server] Approval Spawn otomatis");
        // Parked instead of registered, because registration needs the id of the player's object,
        // which OnClientConnected looks up once the client is in.
        pendingClientGuid[request.clientId] = {payload->playerGuid, payload->playerSessionId};
        return;
    }
    if (status == ConnectStatus::Reconnecting) {
        response.approved = true;
        // A second object would leave the player with two. OnClientConnected finds none owned by
        // this client and hands over the earlier one.
        response.createPlayerObject = false;
        auto* nm = m_ConnectionManager.NetworkManager();
        const auto registered = guidToNetworkObject.find(payload->playerGuid);
        // A null result skips only the removal of the old connection below; the approval stands
        // either way.
        Net::NetworkObject* object =
            nm && registered != guidToNetworkObject.end() ? nm->FindSpawned(registered->second) : nullptr;
        if (object) {
            app.Log().Info(
                fmt::format("[Server] Found existing netObj for GUID {}. Reassigning ownership to {}",
                            payload->playerGuid, request.clientId));
            // The player is back before this server noticed its old connection go (the program was
            // killed and started again, or the phone lost its network without a word): that one is
            // dead, and the seat goes to the connection that proved it is the same player.
            const Net::ClientId stale = object->OwnerClientId();
            if (stale != Net::kServerClientId && stale != request.clientId)
                nm->DisconnectClient(stale, EncodeConnectStatus(ConnectStatus::GenericDisconnect));
        } else {
            app.Log().Info("[Server] Approval Reconnect");
        }
        pendingClientGuid[request.clientId] = {payload->playerGuid, payload->playerSessionId};
        return;
    }
    // Reached by the refusing statuses alone, since Success and Reconnecting have returned above.
    // The encoded status tells the client why.
    response.reason = EncodeConnectStatus(status);
}

ConnectStatus ServerListeningState::GetConnectStatus(const PayloadView& payload) const
{
    // The order of the tests decides which answer a client gets: a full server comes before a
    // wrong version, and both come before the question of whether the player is known. A missing
    // network manager counts as no connections.
    auto* nm = m_ConnectionManager.NetworkManager();
    const std::size_t connected = nm ? nm->ConnectedClientsIds().size() : 0;
    // An empty GUID does not count as known, so players without one are not taken for each other.
    const bool registered = !payload.playerGuid.empty() && guidToNetworkObject.count(payload.playerGuid);
    const auto session = sessionOfGuid.find(payload.playerGuid);
    // The GUID alone does not prove a return; the session id must equal the one stored at
    // registration. With a limit of 2 and 2 connected, a seated player with the same session
    // passes the next test and ends as Reconnecting, while the same GUID with another session gets
    // ServerFull.
    const bool sameSession = session != sessionOfGuid.end() && session->second == payload.playerSessionId;
    // A seated player coming back still counts in `connected` through its old connection until that
    // one times out; it is not a third player.
    if (connected >= static_cast<std::size_t>(PlayerLimits().second) && !(registered && sameSession))
        return ConnectStatus::ServerFull;
    // An exact text comparison that comes before the reconnect answer, so a returning player with
    // a different version is refused too.
    if (payload.applicationVersion != m_ConnectionManager.applicationVersion)
        return ConnectStatus::IncompatibleVersions;
    if (registered)
        return sameSession ? ConnectStatus::Reconnecting : ConnectStatus::ServerFull;
    // With both seats taken, a stranger would only get a player object that no seat will ever use.
    const auto* match = m_ConnectionManager.GetApp().Singletons().Get<MatchAuthority>();
    // Catches what the connection count misses: with two seats taken and one player away, 1
    // connection is below the limit of 2, yet a stranger is still refused. Without a registered
    // match this test is skipped.
    if (match && match->SeatsFilled())
        return ConnectStatus::ServerFull;
    return ConnectStatus::Success;
}

void ServerListeningState::OnClientConnected(std::uint64_t clientId)
{
    App& app = m_ConnectionManager.GetApp();
    auto* nm = m_ConnectionManager.NetworkManager();
    app.Log().Info(fmt::format("Client {} connected to the server.", clientId));
    m_ConnectionManager.Events().Broadcast(ClientConnectedEvent());
    if (!m_MinPlayerConnected && nm &&
        nm->ConnectedClientsIds().size() >= static_cast<std::size_t>(PlayerLimits().first)) {
        // Set before the broadcast and cleared only in Enter, so the event goes out once. With a
        // minimum of 2, the first client gives 1 and sends nothing, the second sends it, and a
        // later reconnect does not repeat it.
        m_MinPlayerConnected = true;
        m_ConnectionManager.Events().Broadcast(MinNumberPlayersConnectedEvent());
    }
    const auto pending = pendingClientGuid.find(clientId);
    // The events above have already gone out by now; only the link between client and player is
    // skipped.
    if (pending == pendingClientGuid.end()) {
        app.Log().Warning(fmt::format("[Server] No pending GUID for client {}", clientId));
        return;
    }
    // Copied because the erase on the next line invalidates the iterator, while the GUID and
    // session id are still needed.
    const Pending entry = pending->second;
    pendingClientGuid.erase(pending);
    if (nm)
        for (Net::NetworkObject* object : nm->SpawnedObjects()) {
            // A client approved as new owns a player object at this point, and the loop returns
            // once it has been handled. A returning client was given none, so the loop runs out
            // and the code after it takes over.
            if (object->OwnerClientId() != clientId)
                continue;
            auto* player = object->Object().GetComponentInChildren<NetworkedPlayer>();
            if (!player)
                continue;
            player->PlayerGuid.SetValue(Net::FixedString128(QString::fromStdString(entry.guid)));
            // The first registration is kept: a GUID already in the map holds on to its object id
            // and session id.
            if (!guidToNetworkObject.count(entry.guid)) {
                guidToNetworkObject[entry.guid] = object->NetworkObjectId();
                sessionOfGuid[entry.guid] = entry.sessionId;
                app.Log().Info(fmt::format("[Server] Registered spawned player: GUID={} → netObjId={}",
                                           entry.guid, object->NetworkObjectId()));
            }
            app.Log().Info(fmt::format("[Server] Spawn otomatis PlayerObject untuk client {}", clientId));
            return;
        }
    // Reached when the client owns no player object, which is the expected case after a
    // Reconnecting approval.
    OnUserRequestedReconnect(entry.guid, clientId);
    app.Log().Info(fmt::format(
        "[Server] Client {} connect, tapi tidak ditemukan PlayerObject baru → RECONNECT CASE.", clientId));
}

void ServerListeningState::OnUserRequestedReconnect(const std::string& guid, std::uint64_t clientId)
{
    auto* nm = m_ConnectionManager.NetworkManager();
    if (!nm)
        return;
    for (Net::NetworkObject* object : nm->SpawnedObjects()) {
        auto* player = object->Object().GetComponentInChildren<NetworkedPlayer>();
        // Compares the networked GUID that OnClientConnected wrote to the player object, not the
        // entry in guidToNetworkObject.
        if (!player || player->PlayerGuid.Value().value.toStdString() != guid)
            continue;
        // Ownership has to move first, because the call after it addresses the new owner.
        object->ChangeOwnership(clientId);
        player->SendReconnectOwner();
        m_ConnectionManager.GetApp().Log().Info(
            fmt::format("Reassigned ownership of GUID {} to client {}", guid, clientId));
        return;
    }
}

void ServerListeningState::OnClientDisconnect(std::uint64_t clientId)
{
    auto* nm = m_ConnectionManager.NetworkManager();
    m_ConnectionManager.GetApp().Log().Info(fmt::format("Client {} disconnected from the server.", clientId));
    // Only the parked entry goes. The registered GUID and session stay, since without them
    // GetConnectStatus could not recognise the player on return.
    pendingClientGuid.erase(clientId);
    m_ConnectionManager.Events().Broadcast(ClientDisconnectedEvent());
    // An empty server is not closed at once: players have 300 s to come back before CheckShutdown
    // looks again.
    if (nm && nm->ConnectedClientsIds().empty())
        m_ConnectionManager.WaitCheckShutdown(300);
}

void ServerListeningState::CheckConditionDisconnect()
{
    auto* nm = m_ConnectionManager.NetworkManager();
    // The method repeats this test itself, so a call while anyone is connected has no effect.
    if (nm && !nm->ConnectedClientsIds().empty())
        return;
    App& app = m_ConnectionManager.GetApp();
    // The match settles its result first, before the change to the offline state.
    if (auto* match = app.Singletons().Get<MatchAuthority>())
        match->CheckConditionDisconnect();
    app.Log().Info("All clients have disconnected. Shutting down.");
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::ServerEndedSession));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

void ServerListeningState::OnUserRequestedShutdown()
{
    const std::string reason = EncodeConnectStatus(ConnectStatus::ServerEndedSession);
    // The reason goes out before the network closes, so every client learns the session ended
    // instead of seeing a silent drop that it would try to reconnect through.
    if (auto* nm = m_ConnectionManager.NetworkManager()) {
        // Held as a separate copy, so the loop does not depend on a list that DisconnectClient may
        // change.
        const std::vector<Net::ClientId> clients = nm->ConnectedClientsIds();
        for (Net::ClientId client : clients)
            if (client != Net::kServerClientId)
                nm->DisconnectClient(client, reason);
    }
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::ServerEndedSession));
    // Once offline is current, a stop signal that arrives later goes to that state and not to
    // OnServerStopped below, which would quit the program.
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
}

void ServerListeningState::OnServerStopped()
{
    m_ConnectionManager.Events().Broadcast(ConnectionEvent(ConnectStatus::GenericDisconnect));
    m_ConnectionManager.ChangeState(m_ConnectionManager.Offline());
    // A stop that reaches this state ends the whole process with exit code 0, whereas a requested
    // shutdown just goes offline.
    m_ConnectionManager.GetApp().Quit(0);
}

} // namespace Pellucor
