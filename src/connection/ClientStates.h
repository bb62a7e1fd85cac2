#pragma once

#include "connection/ConnectionState.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineScheduler.h"

namespace Pellucor {

class OfflineState final : public ConnectionState
{
public:
    using ConnectionState::ConnectionState;
    const char* Name() const override { return "OfflineState"; }
    void Enter() override;
    void Exit() override {}
    void StartClient(const std::string& address, std::uint16_t port,
                     const std::string& playerSessionId) override;
    void StartServerIP(const std::string& address, std::uint16_t port) override;
};

class ClientConnectingState : public OnlineState
{
public:
    using OnlineState::OnlineState;
    const char* Name() const override { return "ClientConnectingState"; }
    void Configure(std::string address, std::uint16_t port, std::string playerGuid,
                   std::string playerSessionId);
    void Enter() override;
    void Exit() override {}
    void OnClientConnected(std::uint64_t clientId) override;
    void OnClientDisconnect(std::uint64_t clientId) override;
    /// Starts the network as a client with the stored address, port, GUID and session id.
    /// False when the start was refused (the failure has then been handled).
    bool ConnectClient();

    const std::string& Address() const { return m_IPAddress; }
    std::uint16_t Port() const { return m_Port; }
    const std::string& PlayerGuid() const { return offlinePlayerGuid; }

protected:
    virtual void StartingClientFailed();
    /// Puts this player's connection payload into the network's connection data.
    void SetConnectionPayload(Net::NetworkManager& network) const;

    std::string m_IPAddress;
    std::uint16_t m_Port = 0;
    std::string offlinePlayerGuid;
    std::string pSessionId;
};

class ClientConnectedState final : public OnlineState
{
public:
    using OnlineState::OnlineState;
    const char* Name() const override { return "ClientConnectedState"; }
    void Enter() override {}
    void Exit() override {}
    void OnClientDisconnect(std::uint64_t clientId) override;
    /// Offline, as for every state; the player in the match is given the reconnect panel.
    void OnTransportFailure() override;
};

class ClientReconnectingState final : public ClientConnectingState
{
public:
    static constexpr double k_TimeBeforeFirstAttempt = 1.0;
    static constexpr double k_TimeBetweenAttempts = 5.0;
    static constexpr double k_ConnectionTimeout = 10.0;

    using ClientConnectingState::ClientConnectingState;
    const char* Name() const override { return "ClientReconnectingState"; }
    void Enter() override;
    void Exit() override;
    void OnClientConnected(std::uint64_t clientId) override;
    /// A try that nobody answers, or whose connection goes without a reason, is one failed try and
    /// the routine goes on to the next; a refusal, which carries a reason, ends the reconnect.
    void OnClientDisconnect(std::uint64_t clientId) override;
    /// Offline, with the reconnect panel in place of the loading overlay.
    void OnTransportFailure() override;
    void SavePlayerDisconnect(const std::string& guid);
    const std::string& SavedPlayerGuid() const { return savedPlayerGuid; }
    int Attempts() const { return m_NbAttempts; }

protected:
    void StartingClientFailed() override;

private:
    Routine ReconnectCoroutine();
    void GiveUp();

    RoutineId m_ReconnectCoroutine;
    int m_NbAttempts = 0;
    bool m_AttemptLost = false; ///< the current try's connection went without a reason
    std::string savedPlayerGuid;
};

} // namespace Pellucor
