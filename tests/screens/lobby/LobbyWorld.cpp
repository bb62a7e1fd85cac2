/*
 * Assembles a complete client for the lobby tests out of in-memory parts: session, configuration,
 * transports, connection objects and finally the lobby menu. The order matters, because options,
 * preferences and services have to be in place before the components that run on them. Requests
 * under the backend's base address go to its routes and the rest to the fake cloud. A started
 * connection is read back from two places: the seat from the network manager's payload, the
 * address and port from the stored preferences.
 */
#include "screens/lobby/LobbyWorld.h"

#include "connection/ApplicationEntryPoint.h"
#include "connection/ConnectStatus.h"
#include "connection/ConnectionManager.h"
#include "engine/device/ConfigResource.h"
#include "engine/net/NetworkManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UiRoot.h"
#include "online/cloud/FlexMatchManager.h"
#include "online/push/WebsocketManager.h"
#include "screens/lobby/LobbyScene.h"
#include "screens/lobby/TutorialManager.h"
#include "screens/lobby/UILobbyManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace Pellucor::Testing {

// Kept on the heap so that its address stays the same: that pointer is used both to register the
// listener and to remove it.
struct LobbyWorld::Listener
{
    LobbyWorld& world;
    void OnEvent(const ConnectionEvent& event) { world.events.push_back(static_cast<int>(event.status)); }
};

LobbyWorld::LobbyWorld(Options options)
{
    App& app = *backend.app;
    backend.SignedIn();
    APIManager& session = *backend.session;
    session.username = options.username;
    session.rankedTier = options.rankedTier;
    session.avatarEnv = "4";
    session.isPlayingPvp = options.playingPvp;
    session.typeFee = "10";
    session.loadIn = options.fromSignIn;
    // Runs before any scene object is added, so start-up code finds the stored values. An unset
    // function is skipped, since calling an empty `std::function` throws.
    if (options.prefs)
        options.prefs(*backend.prefs);

    // The backend's configuration and the cloud's, read by whoever asks from now on.
    const QString path = backend.folder.filePath(QStringLiteral("lobby.env"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const std::string text = std::string("API_HOST=") + kBase +
                                 "\nAPI_WSS=wss://push.test/ws?userId=\nAPI_BEARER=" + kBearer +
                                 "\nAPI_SALT=" + kSalt +
                                 "\nIDENTITY_POOL_ID=ap-southeast-1:pool-guid\nPING_HOST=ping.test"
                                 "\nConfigFlexMatch=TestConfig\nGameSessionQueue=TestQueue\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    app.AddService(std::make_unique<ConfigResource>(
        std::vector<std::string>{"client", "--config", path.toStdString()}, app.Log()));
    backend.device->clock.utcMilliseconds = CloudWorld::kStart;
    // The clock counts milliseconds and the expiry seconds: the start is divided by 1000, and 3600
    // puts the expiry one hour later.
    cloud.expiration = CloudWorld::kStart / 1000.0 + 3600;
    // The backend's handler is copied before it is replaced, because the new one still passes
    // requests on to it. `rfind` with position 0 tests the prefix alone, so an address that
    // contains the base further along goes to the cloud.
    auto backendRoutes = backend.http->handler;
    backend.http->handler = [this, backendRoutes](const HttpRequest& request) {
        return request.url.rfind(kBase, 0) == 0 ? backendRoutes(request) : cloud.Handle(request);
    };
    udp = &MemoryDatagrams::Install(app);
    // Every datagram is answered; tests set the round trip through `delaySeconds`.
    udp->handler = [](const MemoryDatagrams::Sent&) { return std::optional<std::string>("pong"); };
    sockets = &MemoryWebSockets::Install(app);
    app.AddService(std::make_unique<UiRoot>(app));
    app.AddService(std::make_unique<Net::NetworkManager>(
        app, [this](const Net::TransportOptions& o) { return network.CreateTransport("client", o); }));
    // Empty scenes under these names, so that loading one of them finds a scene and builds
    // nothing.
    app.Scenes().Register("TrainingScene", [](Scene&) {});
    app.Scenes().Register("PvpScene", [](Scene&) {});

    Scene& keep = app.Scenes().Persistent();
    connection = &keep.AddObject("ConnectionManager").AddComponent<ConnectionManager>();
    // Reads the id through the session at each call, so a test that changes `gameId` later is
    // still followed.
    connection->sessionGameId = [&session]() -> std::optional<std::string> { return session.gameId; };
    connection->localTimeText = [] { return std::string("1/2/2024 3:04:05 AM"); };
    keep.AddObject("ApplicationEntryPoint").AddComponent<ApplicationEntryPoint>(connection);
    push = &keep.AddObject("WebsocketManager").AddComponent<WebsocketManager>();
    listener_ = std::make_unique<Listener>(Listener{*this});
    // Registered before the first tick, so that events raised during start-up are recorded too.
    connection->Events().AddListener<ConnectionEvent>(listener_.get(), &Listener::OnEvent);
    // A frame of zero length: the components get a tick while the clock stands still.
    app.Tick(0);
    push->ConnectServer(session.APIWss, session.uid, session.AccesToken, session.RefreshToken);

    // The lobby scene's objects, kept in the persistent scene: the start-up component's own scene
    // loads must not take them away.
    AddLobbyMenu(keep);
    app.Tick(1.0 / 60.0);
    lobby = UILobbyManager::instance(app);
    tutorial = TutorialManager::instance(app);
    // Looks at the root objects themselves, not their children; `flex` stays null if none of them
    // carries the component.
    for (const auto& root : keep.Roots())
        if (auto* found = root->GetComponent<FlexMatchManager>())
            flex = found;
}

LobbyWorld::~LobbyWorld()
{
    // `listener_` is the last member declared and so the first destroyed, while the app still
    // lives; without this the connection would keep a dangling pointer.
    if (connection)
        connection->Events().RemoveListener<ConnectionEvent>(listener_.get(), &Listener::OnEvent);
}

std::string LobbyWorld::ConnectedSessionId() const
{
    const auto* nm = backend.app->Service<Net::NetworkManager>();
    // Without a manager or a payload the result is empty, and a payload lacking the key gives an
    // empty string too, so empty reads as no connection started.
    if (!nm || nm->connectionData.empty())
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(nm->connectionData.data()),
                           static_cast<qsizetype>(nm->connectionData.size()));
    return QJsonDocument::fromJson(bytes).object().value("playerSessionId").toString().toStdString();
}

std::string LobbyWorld::ConnectedAddress() const
{
    return backend.prefs->GetString("Rejoin_Ip");
}

int LobbyWorld::ConnectedPort() const
{
    return backend.prefs->GetInt("Rejoin_Port");
}

void LobbyWorld::Push(const std::string& json)
{
    // Goes out on the latest socket; with none opened yet the message is dropped silently.
    if (sockets->Count() > 0)
        sockets->Last().Send(json);
}

} // namespace Pellucor::Testing
