#pragma once

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

class Prefs;
class Device;

/// Everything a peer is built from. The real programs pass real adapters; tests pass the
/// in-memory network and stores.
struct PeerSetup
{
    MultiplayerRole role = MultiplayerRole::Client;
    std::vector<std::string> arguments;
    std::uint64_t seed = 1;
    LogSink::Writer log;
    Net::NetworkManager::TransportFactory transports;
    /// Null: settings and secrets in memory.
    std::function<std::unique_ptr<Prefs>(LogSink&)> prefs;
    /// Null: a device with no screen and no phone.
    std::function<std::unique_ptr<Device>(LogSink&)> device;
    /// Gives the App its web (HTTP, web sockets, datagrams): the real programs install Qt's, a test the
    /// in-memory stand-ins. Null: no web.
    std::function<void(App&)> web;
    /// Runs after the services exist and before the boot scene loads: the client adds its sound and window.
    std::function<void(App&)> addServices;
};

/// Builds one peer's App: its services, every scene of the game registered by name, and the boot
/// scene loaded (it starts on the first tick).
std::unique_ptr<App> BuildPeer(PeerSetup setup);

/// The names of the scenes a player may open directly.
std::vector<std::string> SceneNames(App& app);

} // namespace Pellucor
