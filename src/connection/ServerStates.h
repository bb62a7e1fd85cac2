/*
 * Declares two connection states, both final subclasses of OnlineState that replace some of its
 * event handlers. One is configured with an address and port before it starts a server. The other
 * answers approval requests and keeps maps keyed by client id and by GUID. Exit does nothing in
 * either state, so leaving one clears none of its members.
 */
#pragma once

#include "connection/ConnectStatus.h"
#include "connection/ConnectionState.h"

#include <map>
#include <string>
#include <utility>

namespace Pellucor {

class StartingServerState final : public OnlineState
{
public:
    using OnlineState::OnlineState;
    const char* Name() const override { return "StartingServerState"; }
    void Configure(std::string address, std::uint16_t port);
    void Enter() override;
    void Exit() override {}
    void OnServerStarted() override;
    void OnServerStopped() override;

private:
    void StartServer();
    void StartServerFailed();

    std::string m_IPAddress;
    std::uint16_t m_Port = 0;
};

class ServerListeningState final : public OnlineState
{
public:
    static constexpr int k_MaxConnectPayload = 1080;

    using OnlineState::OnlineState;
    const char* Name() const override { return "ServerListeningState"; }
    void Enter() override;
    void Exit() override {}
    void OnClientConnected(std::uint64_t clientId) override;
    void OnClientDisconnect(std::uint64_t clientId) override;
    void OnUserRequestedShutdown() override;
    void ApprovalCheck(const Net::ConnectionApprovalRequest& request,
                       Net::ConnectionApprovalResponse& response) override;
    void OnServerStopped() override;

    struct PayloadView
    {
        std::string applicationVersion;
        std::string playerGuid;
        std::string playerSessionId;
    };
    // Const, so judging a payload cannot change the maps or the flag below.
    ConnectStatus GetConnectStatus(const PayloadView& payload) const;
    /// The minimum and maximum of connected clients, from the start-up component.
    std::pair<int, int> PlayerLimits() const;
    void OnUserRequestedReconnect(const std::string& guid, std::uint64_t clientId);
    void CheckConditionDisconnect();

    /// GUID -> networked object id of the player object first spawned for it.
    const std::map<std::string, std::uint64_t>& Registry() const { return guidToNetworkObject; }

private:
    struct Pending
    {
        std::string guid;
        std::string sessionId;
    };
    bool m_MinPlayerConnected = false;
    // Keyed by client id, so a connection has at most one entry here.
    std::map<std::uint64_t, Pending> pendingClientGuid;
    // Keyed by GUID rather than client id, so an entry does not depend on which connection the
    // player uses. Registry() returns this very map, so its callers see later changes.
    std::map<std::string, std::uint64_t> guidToNetworkObject;
    std::map<std::string, std::string> sessionOfGuid;
};

} // namespace Pellucor
