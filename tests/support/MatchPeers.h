#pragma once

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectionManager.h"
#include "engine/net/MemoryNetwork.h"
#include "engine/runtime/App.h"
#include "match/game/GameManager.h"
#include "online/backend/APIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor::Testing {

/// Peers built exactly as the programs build them (every real scene), on one in-memory network
/// and one virtual clock: a dedicated server and any number of signed-in test clients.
class MatchPeers
{
public:
    /// Without `withServer` no dedicated server runs until `AddServer` (a practice host needs none).
    /// `serverFlags` go on the server's command line, as the services pass them (`--bot-match`).
    explicit MatchPeers(std::uint64_t seed = 5, bool withServer = true,
                        std::vector<std::string> serverFlags = {});

    App& Server() { return *server_; }
    /// Starts the dedicated server, listening on port 7777.
    App& AddServer();
    App& AddClient(const std::string& name);
    /// A client process that restarts: the old App goes, a new one signs in as the same player.
    App& RestartClient(App& client, const std::string& newName);
    Net::MemoryNetwork& Memory() { return network_; }
    double Now() const { return now_; }

    static ConnectionManager& Connection(App& app);
    static APIManager* Session(App& app) { return APIManager::instance(app); }
    static Game::GameManager* Match(App& app) { return Game::GameManager::Instance(app); }
    /// Starts a client connection to the server, as a found match does.
    void Join(App& client, const std::string& playerSessionId = {});
    bool BothSeated();
    /// The match has begun on this peer and waits for its break: a seat on turn, the stick in place.
    static bool AtTheBreak(App& app);
    /// Runs until the server and every one of `clients` stand at the break; whether they came to it.
    bool RunUntilAtTheBreak(const std::vector<App*>& clients, double maxSeconds = 60);

    void Tick(double dt);
    void Run(double seconds, double dt = 1.0 / 60.0);
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt = 1.0 / 60.0);

private:
    std::unique_ptr<App> Build(const std::string& name, MultiplayerRole role);

    double now_ = 0;
    Net::MemoryNetwork network_;
    std::uint64_t seed_;
    std::vector<std::string> serverFlags_;
    std::unique_ptr<App> server_;
    std::vector<std::unique_ptr<App>> clients_;
    std::map<std::string, int> transports_;
};

} // namespace Pellucor::Testing
