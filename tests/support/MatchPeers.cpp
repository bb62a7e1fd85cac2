/*
 * Runs a dedicated server and its clients inside one process, on one in-memory network and one
 * clock that moves only when Tick adds to it. AddServer and AddClient build a peer and then tick
 * the whole group until that peer reaches a known state, so adding one also moves the others
 * forward. Run and RunUntil are the loops the waiting methods rest on.
 */
#include "support/MatchPeers.h"

#include "match/cue/CueStickManager.h"
#include "scenes/PeerBuilder.h"

namespace Pellucor::Testing {

// The network reads the time through this object, so the object must stay where it was built. now_
// is declared before network_ and is therefore already 0 when the lambda can first be called.
MatchPeers::MatchPeers(std::uint64_t seed, bool withServer, std::vector<std::string> serverFlags)
    : network_([this] { return now_; }, seed), seed_(seed), serverFlags_(std::move(serverFlags))
{
    if (withServer)
        AddServer();
}

App& MatchPeers::AddServer()
{
    server_ = Build("server", MultiplayerRole::Server);
    RunUntil(
        [this] { return Connection(*server_).CurrentState().Name() == std::string("ServerListeningState"); },
        5);
    return *server_;
}

std::unique_ptr<App> MatchPeers::Build(const std::string& name, MultiplayerRole role)
{
    PeerSetup setup;
    setup.role = role;
    setup.arguments = {name, "--port", "7777"};
    if (role == MultiplayerRole::Server)
        setup.arguments.insert(setup.arguments.end(), serverFlags_.begin(), serverFlags_.end());
    // With seed 5 a peer gets a number from 5000 to 5999, picked by its name, so peers usually
    // differ from each other within a run.
    setup.seed = seed_ * 1000 + std::hash<std::string>()(name) % 1000;
    setup.transports = [this, name](const Net::TransportOptions& o) {
        // The count goes up before it is used: the first transport of "server" is "server/1", the
        // next one "server/2".
        return network_.CreateTransport(name + "/" + std::to_string(++transports_[name]), o);
    };
    auto app = BuildPeer(std::move(setup));
    app->Log().SetCapture(true);
    app->Tick(0);
    return app;
}

App& MatchPeers::AddClient(const std::string& name)
{
    // The client joins clients_ before the waits below, because Tick drives only the apps it finds
    // there.
    clients_.push_back(Build(name, MultiplayerRole::Client));
    App& client = *clients_.back();
    // The client boots into the sign-in scene, where the test button starts a test session.
    RunUntil([&] { return client.Scenes().ActiveName() == "AuthMenu" && Session(client); }, 5);
    Session(client)->SetTestUserData();
    // As a player does, the client goes on to the lobby before it looks for a match.
    RunUntil([&] { return client.Scenes().ActiveName() == "LobbyMenu"; }, 5);
    return client;
}

App& MatchPeers::RestartClient(App& client, const std::string& newName)
{
    const APIManager& was = *Session(client);
    const struct
    {
        // Copies, not references: the erase below destroys the App that owns the session.
        std::string gameId, uid, username, cueEnv, tableEnv, ballEnv;
    } old{was.gameId, was.uid, was.username, was.cueEnv, was.tableEnv, was.ballEnv};
    for (auto it = clients_.begin(); it != clients_.end(); ++it)
        if (it->get() == &client) {
            // From here on `client` dangles, and so does `it`, hence the break.
            clients_.erase(it);
            break;
        }
    App& fresh = AddClient(newName);
    APIManager& session = *Session(fresh);
    // Written after AddClient, which calls SetTestUserData on the new session.
    session.gameId = old.gameId;
    session.uid = old.uid;
    session.username = old.username;
    session.cueEnv = old.cueEnv;
    session.tableEnv = old.tableEnv;
    session.ballEnv = old.ballEnv;
    return fresh;
}

ConnectionManager& MatchPeers::Connection(App& app)
{
    return *ApplicationEntryPoint::Singleton(app)->GetConnectionManager();
}

void MatchPeers::Join(App& client, const std::string& playerSessionId)
{
    Connection(client).StartClient("127.0.0.1", 7777, playerSessionId);
}

bool MatchPeers::BothSeated()
{
    auto* match = server_ ? Match(*server_) : nullptr;
    if (!match || !match->firstPlayer)
        return false;
    // Only a client that has a match, a session and a player can hold the answer back.
    for (auto& c : clients_)
        if (auto* m = Match(*c); m && Session(*c) && m->player && !m->firstPlayer)
            return false;
    return true;
}

bool MatchPeers::AtTheBreak(App& app)
{
    auto* game = Match(app);
    return game && game->isGameInit.Value() && game->currentPlayer &&
           game->CurrentGameState() == Game::GameState::isItCueballBreak &&
           Game::CueStickManager::Instance(app);
}

bool MatchPeers::RunUntilAtTheBreak(const std::vector<App*>& clients, double maxSeconds)
{
    return RunUntil(
        [&] {
            if (!server_ || !AtTheBreak(*server_))
                return false;
            for (App* client : clients)
                if (!AtTheBreak(*client))
                    return false;
            return true;
        },
        maxSeconds);
}

void MatchPeers::Tick(double dt)
{
    // The clock moves first, so every peer ticked in this step sees the same new time.
    now_ += dt;
    if (server_ && !server_->QuitRequested())
        server_->Tick(dt);
    for (auto& c : clients_)
        if (!c->QuitRequested())
            c->Tick(dt);
}

void MatchPeers::Run(double seconds, double dt)
{
    // The tiny margin keeps rounding in now_ from adding a sliver of a tick. The last tick is cut
    // to fit: 0.1 seconds at 0.04 runs as 0.04, 0.04 and 0.02.
    const double end = now_ + seconds - 1e-9;
    while (now_ < end)
        Tick(std::min(dt, end + 1e-9 - now_));
}

bool MatchPeers::RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt)
{
    const double end = now_ + maxSeconds;
    // The condition is tested before the first tick, so one that already holds costs no time, and
    // once more after the last tick. Ticks are not cut here and may pass the limit by less than
    // dt.
    while (!condition()) {
        if (now_ >= end)
            return false;
        Tick(dt);
    }
    return true;
}

} // namespace Pellucor::Testing
