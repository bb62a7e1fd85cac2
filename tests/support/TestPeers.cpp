/*
 * Builds light peers for connection tests, with in-memory preferences, empty menu scenes and a
 * small match scene. AddPeer registers the services and scenes first, then loads the boot scene,
 * whose builder fills in the peer's connection and entry pointers.
 */
#include "support/TestPeers.h"

#include "engine/runtime/SceneObject.h"

namespace Pellucor::Testing {

void TestNetwork::DefaultMatchScene(Scene& scene)
{
    scene.AddObject("Match").AddComponent<TestMatch>();
    auto& clock = scene.AddObject("GameState");
    clock.AddComponent<Net::NetworkObject>();
    clock.AddComponent<NetworkedGameState>();
}

TestPeer& TestNetwork::AddPeer(const std::string& name, PeerOptions options)
{
    auto peer = std::make_unique<TestPeer>();
    // The callbacks below keep this raw pointer. It stays valid when peers_ grows, because the
    // vector moves only the unique_ptr and not the peer.
    TestPeer* p = peer.get();
    p->name = name;
    AppOptions appOptions;
    appOptions.role = options.role;
    appOptions.arguments = options.arguments.empty() ? std::vector<std::string>{name} : options.arguments;
    // Depends on the name alone, so two peers of the same name get the same seed within a run.
    appOptions.seed = std::hash<std::string>()(name);
    p->app = std::make_unique<App>(std::move(appOptions));
    App& app = *p->app;
    app.Log().SetCapture(true);
    app.AddService(Prefs::InMemory(app.Log()));
    app.AddService(std::make_unique<UiRoot>(app));
    app.AddService(std::make_unique<Net::NetworkManager>(app, [this, p](const Net::TransportOptions& o) {
        // Counted before the name is built, so TransportName() gives "ana/1" for the first
        // transport of "ana" and keeps naming the newest one.
        ++p->transportsMade;
        return network_.CreateTransport(p->TransportName(), o);
    }));
    auto& nm = *app.Service<Net::NetworkManager>();
    nm.playerPrefab = "Player";
    nm.RegisterPrefab("Player", [](Scene& s) -> SceneObject& {
        auto& o = s.AddObject("Player");
        o.AddComponent<Net::NetworkObject>();
        o.AddComponent<TestPlayer>();
        return o;
    });
    auto matchScene = options.matchScene ? options.matchScene : DefaultMatchScene;
    app.Scenes().Register("PvpScene", matchScene);
    app.Scenes().Register("AuthMenu", [](Scene&) {});
    app.Scenes().Register("LobbyMenu", [](Scene&) {});
    // Copied out because the boot scene's builder is stored and must not refer to `options`, which
    // ends with this call.
    const auto gameId = options.gameId;
    app.Scenes().Register("Boot", [p, gameId](Scene& s) {
        auto& cmObject = s.AddObject("ConnectionManager");
        p->connection = &cmObject.AddComponent<ConnectionManager>();
        p->connection->sessionGameId = [gameId] { return gameId; };
        // A fixed text keeps the tests independent of the machine's clock and time zone.
        p->connection->localTimeText = [] { return std::string("12/29/2026 5:00:00 PM"); };
        p->connection->loadingOverlayRequested.Connect([p](bool show) {
            (show ? p->overlayShown : p->overlayHidden)++;
            // The counters tell how often each request came, and this flag only which came last.
            p->overlayUp = show;
        });
        p->connection->reconnectPanelRequested.Connect([p] { ++p->reconnectPanels; });
        p->entry = &s.AddObject("EntryPoint").AddComponent<ApplicationEntryPoint>(p->connection);
        s.AddObject("Loading").AddComponent<LoadingScene>();
    });
    app.Scenes().Load("Boot");
    app.Tick(0); // brings the boot scene to life
    // The connection exists only once the boot scene is built, so the listener goes on here and
    // statuses sent earlier are not in `events`.
    p->connection->Events().AddListener(p, &TestPeer::OnEvent);
    peers_.push_back(std::move(peer));
    return *p;
}

} // namespace Pellucor::Testing
