#pragma once

#include "engine/net/MemoryNetwork.h"
#include "engine/web/MemoryDatagrams.h"
#include "engine/web/MemoryWebSockets.h"
#include "online/cloud/CloudFixture.h"
#include "online/support/BackendFixture.h"

#include <functional>
#include <string>

namespace Pellucor {
class ConnectionManager;
class FlexMatchManager;
class TutorialManager;
class UILobbyManager;
class WebsocketManager;
} // namespace Pellucor

namespace Pellucor::Testing {

/// A signed-in client on virtual time with the lobby up: the backend played by routes, the cloud by
/// `FakeCloud`, the ping beacon by `MemoryDatagrams`, the push channel by `MemoryWebSockets`, and a
/// network that no game server answers (a connection that starts is seen in the rejoin record and the
/// payload; it never completes).
struct LobbyWorld
{
    struct Options
    {
        std::string username = "Ada";
        std::string rankedTier = "QX3";
        bool playingPvp = false;
        /// Stored before the lobby starts.
        std::function<void(Prefs&)> prefs;
        /// The lobby is the first after a sign-in.
        bool fromSignIn = false;
    };

    explicit LobbyWorld(Options options);
    LobbyWorld() : LobbyWorld(Options{}) {}
    ~LobbyWorld();

    void Run(double seconds) { backend.Run(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30)
    {
        return backend.app->RunUntil(condition, seconds, 1.0 / 60.0);
    }
    App& GetApp() { return *backend.app; }

    /// The player session id and address of the last connection started, from the payload and the
    /// rejoin record; empty when none started.
    std::string ConnectedSessionId() const;
    std::string ConnectedAddress() const;
    int ConnectedPort() const;
    /// Sends a push from the backend over the channel.
    void Push(const std::string& json);

    BackendFixture backend;
    FakeCloud cloud;
    MemoryDatagrams* udp = nullptr;
    MemoryWebSockets* sockets = nullptr;
    Net::MemoryNetwork network{[this] { return backend.app->Time().realTime; }, 7};
    ConnectionManager* connection = nullptr;
    WebsocketManager* push = nullptr;
    UILobbyManager* lobby = nullptr;
    FlexMatchManager* flex = nullptr;
    TutorialManager* tutorial = nullptr;
    /// Connection events raised, by status number.
    std::vector<int> events;

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace Pellucor::Testing
