#pragma once

#include "engine/net/NetworkTypes.h"

#include <cstdint>
#include <string>

namespace Pellucor {

class ConnectionManager;

/// One state of the connection state machine. Every input of the process is handed to the
/// current state, which decides what happens and which state follows.
class ConnectionState
{
public:
    explicit ConnectionState(ConnectionManager& manager) : m_ConnectionManager(manager) {}
    virtual ~ConnectionState() = default;
    virtual const char* Name() const = 0;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void OnClientConnected(std::uint64_t) {}
    virtual void OnClientDisconnect(std::uint64_t) {}
    virtual void OnServerStarted() {}
    virtual void StartClient(const std::string&, std::uint16_t, const std::string&) {}
    virtual void StartServerIP(const std::string&, std::uint16_t) {}
    virtual void StartHost(const std::string&, std::uint16_t) {}
    virtual void StartServerMatchmaker() {}
    virtual void OnUserRequestedShutdown() {}
    virtual void ApprovalCheck(const Net::ConnectionApprovalRequest&, Net::ConnectionApprovalResponse&) {}
    virtual void OnTransportFailure() {}
    virtual void OnServerStopped() {}

protected:
    ConnectionManager& m_ConnectionManager;
};

class OnlineState : public ConnectionState
{
public:
    using ConnectionState::ConnectionState;
    void OnUserRequestedShutdown() override;
    void OnTransportFailure() override;
};

} // namespace Pellucor
