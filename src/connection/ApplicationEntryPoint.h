#pragma once

#include "connection/ConnectStatus.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

class ConnectionManager;

/// The program's start: lives for the whole process, boots the client (the sign-in scene) or the
/// dedicated server of one match (the match scene, then the listener), routes connection events
/// to scene changes or to quitting, and starts and stops the practice host.
class ApplicationEntryPoint : public Component
{
public:
    static constexpr const char* k_DefaultServerListenAddress = "0.0.0.0";
    static constexpr const char* k_DefaultClientAutoConnectServerAddress = "127.0.0.1";
    static constexpr int k_DefaultServerPort = 7777;
    static constexpr double k_ServerSystemsTimeout = 10;

    explicit ApplicationEntryPoint(ConnectionManager* connectionManager)
        : m_ConnectionManager(connectionManager)
    {}

    /// The first start-up component that was created in this App.
    static ApplicationEntryPoint* Singleton(App& app);
    ConnectionManager* GetConnectionManager() const { return m_ConnectionManager; }

    int MinPlayers = 2;
    int MaxPlayers = 2;

    void StartHostLocal(const std::string& scene);
    void StopHostLocal();
    void StartClientLocal();
    void Quit(int exitCode = 0);

    /// Keys without their leading '-' and '/', compared without regard to case; see the rules below.
    using CommandLine = std::map<std::string, std::string>;
    static CommandLine ParseCommandLineArgs(const std::vector<std::string>& arguments);
    /// The listening port named on the command line: 7777 when absent; nothing (and `error` says
    /// why) when the value is not a whole number from 1 to 65535.
    static std::optional<std::uint16_t> ServerPort(const CommandLine& args, std::string& error);

    /// True when the network manager and the match's authority both exist.
    bool ServerSystemsReady();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeNetworkLogic();
    void OnConnectionEvent(const ConnectionEvent& event);
    Routine BootServerSequence(std::uint16_t port);
    void StartServerNow(std::uint16_t port);
    Routine WaitConnectHost();

    ConnectionManager* m_ConnectionManager = nullptr;
    bool subscribed_ = false;
};

/// Only loads the sign-in scene when it starts. Nothing requires a scene to carry it.
class AppEntryPoint : public Component
{
protected:
    void Start() override;
};

/// An empty start-up component.
class ServerBootstrap : public Component
{};

} // namespace Pellucor
