/*
 * Runs one networked session for an App as server, host or client. EarlyUpdate polls the transport
 * and dispatches each message by its kind byte; PostLateUpdate sends changed values and flushes. A
 * peer passes through request, approval, scene report and sync, and broadcasts go to synced peers
 * alone. The spawned_ map, keyed by ids the server hands out, links messages to objects on both
 * sides. Clients send their calls to the server, which checks the sender, runs its own share and
 * passes the rest on.
 */
#include "engine/net/NetworkManager.h"

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkObject.h"

#include <algorithm>

// Wire format of the network layer. Every transport message begins with one kind byte:
//
//   1 Request     client -> server  blob connection payload
//   2 Approved    server -> client  packed client id, utf8 name of the server's scene
//   3 Reason      server -> client  utf8 disconnect reason; a disconnect follows
//   4 SceneLoaded client -> server  utf8 scene name
//   5 Spawn       server -> client  packed object id, packed owner, bool player object,
//                                   utf8 prefab ("" for an object placed in the scene), utf8 path in the
//                                   scene, vector position, quaternion rotation (x, y, z, w),
//                                   packed behaviour count, per behaviour: packed value count, per value:
//                                   blob
//   6 Despawn     server -> client  packed object id, bool destroy
//   7 Owner       server -> client  packed object id, packed new owner
//   8 Value       server -> client  packed object id, packed behaviour, packed value, blob value
//   9 Call        either way        packed object id, packed behaviour, packed call, [group: packed count,
//                                   packed ids], [server -> client: packed original sender], blob payload
//  10 Named       either way        utf8 name, blob payload
//  11 LoadScene   server -> client  utf8 scene name
//  12 Synced      server -> client  nothing: every object is known, the client is connected
//
// Utf8 and blob are a packed length and bytes (Serialize.h). Anything that does not decode, names an
// unknown object or call, or comes from a peer that may not send it is dropped and counted.

namespace Pellucor::Net {

// These numbers are the first byte on the wire, so changing one breaks peers that use the old
// value. The underlying type is one byte, so a received byte can be cast as it is; a value outside
// the list falls to the default case of the handlers and is dropped.
enum class NetworkManager::Kind : std::uint8_t
{
    Request = 1,
    Approved = 2,
    Reason = 3,
    SceneLoaded = 4,
    Spawn = 5,
    Despawn = 6,
    Owner = 7,
    Value = 8,
    Call = 9,
    Named = 10,
    LoadScene = 11,
    Synced = 12,
};

namespace {
// How long a closed transport stays in draining_. A stop at realTime 10.0 sets the limit to 12.0,
// and the first EarlyUpdate at or after that releases it.
constexpr double kDrainSeconds = 2.0;
}

NetworkManager::NetworkManager(App& app, TransportFactory factory, NetworkSettings settings)
    : app_(app), factory_(std::move(factory)), settings_(settings)
{
    // The handler captures this, so the destructor has to disconnect it. It also runs for scene
    // loads while no network is up; OnSceneActivated sorts out the role.
    sceneLoadedConnection_ =
        app_.Scenes().sceneLoaded.Connect([this](Scene& scene) { OnSceneActivated(scene); });
}

// Runs no despawn handlers and raises no stop signals; a caller that needs those has to call
// Shutdown first.
NetworkManager::~NetworkManager()
{
    app_.Scenes().sceneLoaded.Disconnect(sceneLoadedConnection_);
    if (transport_)
        transport_->Shutdown();
    for (auto& [t, until] : draining_)
        t->Flush();
}

// A name registered twice keeps the later builder. The name travels in Spawn messages, so a client
// without it drops the spawn.
void NetworkManager::RegisterPrefab(const std::string& name, PrefabBuilder builder)
{
    prefabs_[name] = std::move(builder);
}

void NetworkManager::Drop(const char* why)
{
    ++dropped_;
    // Dropped input is normal on a hostile network; one line per kind keeps the log readable.
    (void)why;
}

// ---------------------------------------------------------------- starting and stopping

bool NetworkManager::StartServer()
{
    if (IsListening()) {
        app_.Log().Warning("The network is already running; stop it before starting again.");
        return false;
    }
    TransportOptions options;
    options.timeoutSeconds = settings_.serverTimeoutSeconds;
    options.maxMessageBytes = settings_.maxMessageBytes;
    options.maxPeers = settings_.serverMaxPeers;
    auto transport = factory_(options);
    // An empty listen address means every IPv4 interface. The transport stays in a local until it
    // listens, so a failed start leaves the manager as it was.
    if (!transport || !transport->Listen(
                          transportAddress.listenAddress.empty() ? "0.0.0.0" : transportAddress.listenAddress,
                          transportAddress.port)) {
        app_.Log().Error("The server could not listen on port " + std::to_string(transportAddress.port) +
                         ".");
        return false;
    }
    transport_ = std::move(transport);
    // SpawnObject refuses to work unless isServer_ is set, so the role comes before the scene
    // objects. No client has joined yet, so these spawns reach nobody; SyncClient sends them to
    // each client later.
    isServer_ = true;
    localClientId_ = kServerClientId;
    disconnectReason_.clear();
    if (Scene* scene = app_.Scenes().Active())
        SpawnSceneObjects(*scene);
    OnServerStarted();
    return true;
}

// The host's own player is client kServerClientId and has no peer. The approval hook runs for it
// too, but its answer only decides whether a player object is made; the host is connected either
// way.
bool NetworkManager::StartHost()
{
    if (!StartServer())
        return false;
    isClient_ = true;
    ConnectionApprovalRequest request{kServerClientId, connectionData};
    ConnectionApprovalResponse response;
    response.approved = true;
    if (approvalCallback)
        approvalCallback(request, response);
    isConnectedClient_ = true;
    connectedClients_.push_back(kServerClientId);
    if (response.approved && response.createPlayerObject && !playerPrefab.empty())
        if (SceneObject* made = Instantiate(playerPrefab))
            if (auto* object = made->GetComponent<NetworkObject>())
                SpawnObject(*object, kServerClientId, true);
    OnClientConnectedCallback(kServerClientId);
    OnConnectionEvent({ConnectionEventType::ClientConnected, kServerClientId});
    return true;
}

// True is not yet a connection: the Request goes out on the Connected event, and
// isConnectedClient_ is set when Synced arrives.
bool NetworkManager::StartClient()
{
    if (IsListening()) {
        app_.Log().Warning("The network is already running; stop it before starting again.");
        return false;
    }
    TransportOptions options;
    options.timeoutSeconds = settings_.clientTimeoutSeconds;
    options.connectTimeoutSeconds = settings_.clientConnectTimeoutSeconds;
    options.maxMessageBytes = settings_.maxMessageBytes;
    options.maxPeers = 1;
    auto t = factory_(options);
    PeerId peer = 0;
    if (!t || !t->Connect(transportAddress.address, transportAddress.port, peer))
        return false;
    transport_ = std::move(t);
    serverPeer_ = peer;
    isClient_ = true;
    isConnectedClient_ = false;
    disconnectReason_.clear();
    // 0 stands for no id yet; an Approved message is accepted only while it is 0.
    localClientId_ = 0;
    return true;
}

// The roles are copied first because the stop signals report them. Despawning comes while roles
// and transport still stand, so despawn handlers see the session they belong to. The signals come
// last, when the state is reset.
void NetworkManager::Shutdown()
{
    if (!IsListening() && !transport_)
        return;
    const bool wasServer = isServer_;
    const bool wasHost = IsHost();
    const bool wasClient = isClient_;
    shutdownInProgress_ = true;
    DespawnAllLocal(true);
    if (transport_) {
        transport_->Shutdown();
        // The transport is moved, not destroyed, so messages queued just before the stop still
        // have time to go out.
        draining_.emplace_back(std::move(transport_), app_.Time().realTime + kDrainSeconds);
    }
    isServer_ = isClient_ = isConnectedClient_ = false;
    peers_.clear();
    connectedClients_.clear();
    awaitingScene_ = false;
    if (wasServer)
        OnServerStopped(wasHost);
    if (wasClient)
        OnClientStopped(wasHost);
}

// The reason goes out ahead of the disconnect. DropClient then cleans up at once; if the transport
// reports the same peer as disconnected later, DropClient finds no entry and returns.
void NetworkManager::DisconnectClient(ClientId client, const std::string& reason)
{
    if (!isServer_)
        return;
    auto peer = PeerOf(client);
    if (!peer)
        return;
    if (!reason.empty()) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(Kind::Reason));
        w.Utf8(reason);
        transport_->Send(*peer, Delivery::Reliable, w.Bytes());
    }
    transport_->Disconnect(*peer);
    DropClient(*peer);
}

// A client ignores the argument, since the server is its one peer. 0 also stands for no transport
// or an unknown client.
std::uint32_t NetworkManager::RoundTripMs(ClientId client) const
{
    if (!transport_)
        return 0;
    if (isServer_) {
        auto peer = PeerOf(client);
        return peer ? transport_->RoundTripMs(*peer) : 0;
    }
    return transport_->RoundTripMs(serverPeer_);
}

// ---------------------------------------------------------------- frame hooks

void NetworkManager::EarlyUpdate()
{
    // Worked out afresh each frame: true while a transport is still draining. The index moves on
    // only when nothing was erased, since an erase shifts the next entry into its place.
    shutdownInProgress_ = false;
    for (std::size_t i = 0; i < draining_.size();) {
        Poll(*draining_[i].first, true);
        if (app_.Time().realTime >= draining_[i].second) {
            draining_.erase(draining_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            shutdownInProgress_ = true;
            ++i;
        }
    }
    if (transport_)
        Poll(*transport_, false);
    // Comes after the poll, so a request that arrived this frame counts before its peer is judged
    // silent.
    if (transport_ && isServer_)
        DropSilentPeers();
}

void NetworkManager::Poll(Transport& transport, bool draining)
{
    events_.clear();
    transport.Poll(events_);
    if (draining) {
        transport.Flush();
        return; // a closed session's last news concerns nobody any more
    }
    // The batch moves to a local because handlers run during the loop and events_ is shared by all
    // Poll calls.
    auto events = std::move(events_);
    events_.clear();
    for (const auto& event : events) {
        if (!transport_)
            break; // a handler shut the network down
        OnTransportEvent(event);
    }
}

void NetworkManager::PostLateUpdate()
{
    // A value changed several times in a frame goes out once, as it stands now. The flag is
    // cleared even with no client there; one that joins later gets the value in its Spawn message.
    if (isServer_) {
        const auto clients = RemoteClients();
        for (auto& [id, handle] : spawned_) {
            NetworkObject* object = handle.Get();
            if (!object)
                continue;
            const auto behaviours = object->Behaviours();
            // HandleVariable uses b and the variable's Index as subscripts, so both peers must
            // list behaviours and variables in the same order.
            for (std::size_t b = 0; b < behaviours.size(); ++b)
                for (NetworkVariableBase* v : behaviours[b]->Variables()) {
                    // WriteSpawn leaves the flag set, so a value set just before a spawn is sent
                    // again here; ReadValue finds it equal and raises no change signal.
                    if (!v->Dirty())
                        continue;
                    v->ClearDirty();
                    Writer value;
                    v->WriteValue(value);
                    Writer w;
                    w.U8(static_cast<std::uint8_t>(Kind::Value));
                    w.Packed(id);
                    w.Packed(b);
                    w.Packed(v->Index());
                    w.Blob(value.Bytes());
                    for (ClientId c : clients)
                        SendToClient(c, Delivery::Reliable, w.Bytes());
                }
        }
    }
    if (transport_)
        transport_->Flush();
    for (auto& [t, until] : draining_)
        t->Flush();
}

// ---------------------------------------------------------------- transport events

void NetworkManager::OnTransportEvent(const TransportEvent& event)
{
    using Type = TransportEvent::Type;
    // Handled before the roles are looked at, because a failed socket ends a server and a client
    // alike. The Failed cases in the switches below are therefore not reached.
    if (event.type == Type::Failed)
        return OnTransportFailed();
    if (isServer_) {
        switch (event.type) {
        case Type::Connected:
            // The peer gets a client id now but no broadcasts until it is synced. DropSilentPeers
            // follows at once, since the newcomer may have pushed the count over the limit.
            peers_[event.peer] = Peer{.clientId = nextClientId_++, .connectedAt = app_.Time().realTime};
            DropSilentPeers();
            break;
        case Type::Failed:
            break;
        case Type::Disconnected:
            DropClient(event.peer);
            break;
        case Type::Data: {
            Reader reader(event.data);
            HandleServerMessage(event.peer, reader);
            break;
        }
        }
        return;
    }
    if (!isClient_ || event.peer != serverPeer_)
        return;
    switch (event.type) {
    case Type::Connected: {
        Writer w;
        w.U8(static_cast<std::uint8_t>(Kind::Request));
        w.Blob(connectionData);
        transport_->Send(serverPeer_, Delivery::Reliable, w.Bytes());
        break;
    }
    case Type::Disconnected:
        LocalClientLost();
        break;
    case Type::Data: {
        Reader reader(event.data);
        HandleClientMessage(reader);
        break;
    }
    case Type::Failed:
        break;
    }
}

void NetworkManager::OnTransportFailed()
{
    app_.Log().Error("The network's socket failed; every connection on it is lost.");
    // The connection states hear it first and decide what follows; a network nobody stopped is
    // stopped here, since its transport carries nothing any more.
    OnTransportFailure();
    if (transport_)
        Shutdown();
}

void NetworkManager::DropSilentPeers()
{
    const double now = app_.Time().realTime;
    // With a maximum of 10 and a reserve of 2, room is 8. A reserve as large as the maximum or
    // larger gives 1, so the subtraction never reaches zero or less.
    const std::size_t room = settings_.serverMaxPeers > settings_.serverReservedPeers
                                 ? settings_.serverMaxPeers - settings_.serverReservedPeers
                                 : 1;
    std::vector<std::pair<double, PeerId>> silent;
    for (const auto& [peer, state] : peers_)
        if (!state.requested)
            silent.emplace_back(state.connectedAt, peer);
    // Oldest first. With room for 8 and 9 peers, 2 of them silent and still in time, the older one
    // goes and held falls to 8, which spares the younger. Peers that sent a request are not in the
    // list, so they are not dropped here.
    std::sort(silent.begin(), silent.end());
    std::size_t held = peers_.size();
    for (const auto& [connectedAt, peer] : silent) {
        if (now - connectedAt < settings_.approvalDeadlineSeconds && held <= room)
            continue;
        // It never asked to join, so nobody above this layer knows of it.
        transport_->Disconnect(peer);
        peers_.erase(peer);
        --held;
        Drop("no connection request in time");
    }
}

void NetworkManager::HandleServerMessage(PeerId peer, Reader& reader)
{
    auto it = peers_.find(peer);
    if (it == peers_.end())
        return Drop("unknown peer");
    Peer& state = it->second;
    const auto kind = static_cast<Kind>(reader.U8());
    if (!reader.Ok())
        return Drop("empty message");
    switch (kind) {
    // These two kinds bring a peer to synced, so they are let through before it is; their handlers
    // check the order with the requested and approved flags.
    case Kind::Request:
        return HandleConnectionRequest(peer, reader);
    case Kind::SceneLoaded:
        return HandleSceneLoaded(peer, reader);
    case Kind::Call:
        if (!state.synced)
            return Drop("call before sync");
        // The sender comes from the peer's entry, not from the message, so a client cannot name
        // another as the caller.
        return HandleRpc(state.clientId, reader);
    case Kind::Named:
        if (!state.synced)
            return Drop("named message before sync");
        return HandleNamed(state.clientId, reader);
    default:
        return Drop("kind a client may not send");
    }
}

void NetworkManager::HandleConnectionRequest(PeerId peer, Reader& reader)
{
    Peer& state = peers_[peer];
    if (state.requested)
        return Drop("second request");
    // Set before anything can fail, so a second request is refused whatever becomes of the first,
    // and DropSilentPeers no longer sees the peer as silent.
    state.requested = true;
    auto payload = reader.Blob();
    if (!reader.Ok() || payload.size() > settings_.maxConnectionPayload) {
        transport_->Disconnect(peer);
        peers_.erase(peer);
        return Drop("bad request");
    }
    ConnectionApprovalRequest request{state.clientId,
                                      std::vector<std::uint8_t>(payload.begin(), payload.end())};
    ConnectionApprovalResponse response;
    if (approvalCallback)
        approvalCallback(request, response);
    else
        response.approved = true;
    if (!transport_ || !peers_.count(peer))
        return; // the approval hook shut the server down or dropped the peer
    if (!response.approved) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(Kind::Reason));
        w.Utf8(response.reason);
        transport_->Send(peer, Delivery::Reliable, w.Bytes());
        transport_->Disconnect(peer);
        peers_.erase(peer);
        return;
    }
    // Looked up again because the hook may have changed peers_; the earlier reference is not used
    // after the hook.
    Peer& approved = peers_[peer];
    approved.approved = true;
    approved.createPlayer = response.createPlayerObject;
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Approved));
    w.Packed(approved.clientId);
    // The client loads this scene before it reports back, and objects are sent only after that
    // report, when their scene exists there.
    w.Utf8(app_.Scenes().ActiveName());
    transport_->Send(peer, Delivery::Reliable, w.Bytes());
}

void NetworkManager::HandleSceneLoaded(PeerId peer, Reader& reader)
{
    Peer& state = peers_[peer];
    const std::string scene = reader.Utf8();
    if (!reader.Ok() || !state.approved)
        return Drop("scene loaded out of turn");
    if (scene != app_.Scenes().ActiveName())
        return; // an old load finishing; the client will report the current one
    // The first matching report completes the join; a later one follows a scene change. Spawns the
    // client already knows are dropped there by the id check in HandleSpawn.
    if (!state.synced) {
        SyncClient(peer, state);
        return;
    }
    // A networked scene change: the client has the new scene and needs its objects.
    for (auto& [id, handle] : spawned_)
        if (NetworkObject* object = handle.Get())
            SendSpawn(*object, state.clientId);
    OnSceneEvent({SceneEvent::Type::LoadComplete, scene, state.clientId});
}

// The player is spawned while this client is still unsynced, so SpawnObject tells only the others,
// and the loop below sends it here once with the rest. Synced goes last, so the client's connected
// callback comes after all the spawns.
void NetworkManager::SyncClient(PeerId peer, Peer& state)
{
    const ClientId client = state.clientId;
    if (state.createPlayer && !playerPrefab.empty())
        if (SceneObject* made = Instantiate(playerPrefab))
            if (auto* object = made->GetComponent<NetworkObject>())
                SpawnObject(*object, client, true);
    for (auto& [id, handle] : spawned_)
        if (NetworkObject* object = handle.Get())
            SendSpawn(*object, client);
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Synced));
    transport_->Send(peer, Delivery::Reliable, w.Bytes());
    // From here on RemoteClients names this client. Setting it before the callbacks lets
    // broadcasts made in them reach the newcomer.
    peers_[peer].synced = true;
    connectedClients_.push_back(client);
    OnClientConnectedCallback(client);
    OnConnectionEvent({ConnectionEventType::ClientConnected, client});
}

// The entry is copied and erased first, so the ownership messages below no longer go to the peer
// that left. A peer that never synced was never announced as connected, so it goes without
// callbacks.
void NetworkManager::DropClient(PeerId peer)
{
    auto it = peers_.find(peer);
    if (it == peers_.end())
        return;
    const Peer state = it->second;
    peers_.erase(it);
    if (!state.synced)
        return;
    connectedClients_.erase(std::remove(connectedClients_.begin(), connectedClients_.end(), state.clientId),
                            connectedClients_.end());
    // A player's object outlives its connection: the server keeps it until the player returns.
    for (NetworkObject* object : SpawnedObjects())
        if (object->OwnerClientId() == state.clientId)
            ChangeOwnership(*object, kServerClientId);
    OnClientDisconnectCallback(state.clientId);
    OnConnectionEvent({ConnectionEventType::ClientDisconnected, state.clientId});
}

void NetworkManager::HandleClientMessage(Reader& reader)
{
    const auto kind = static_cast<Kind>(reader.U8());
    if (!reader.Ok())
        return Drop("empty message");
    // The cases handled inline read all their fields and test Ok before they act, so a cut-off
    // message changes nothing.
    switch (kind) {
    case Kind::Approved: {
        const ClientId id = reader.Packed();
        const std::string scene = reader.Utf8();
        if (!reader.Ok() || localClientId_ != 0 || isConnectedClient_)
            return Drop("bad approval");
        localClientId_ = id;
        // A client already in the right scene reports it at once. Otherwise OnSceneActivated sends
        // the report when the load of pendingScene_ ends; until then the server sends no objects.
        if (scene.empty() || app_.Scenes().ActiveName() == scene) {
            Writer w;
            w.U8(static_cast<std::uint8_t>(Kind::SceneLoaded));
            w.Utf8(app_.Scenes().ActiveName());
            transport_->Send(serverPeer_, Delivery::Reliable, w.Bytes());
        } else if (app_.Scenes().Has(scene)) {
            awaitingScene_ = true;
            pendingScene_ = scene;
            app_.Scenes().Load(scene);
        } else {
            app_.Log().Error("The server is in scene '" + scene + "', which this client does not have.");
        }
        return;
    }
    // Only stored here. LocalClientLost raises the callback when the disconnect follows, and
    // listeners can read the reason then.
    case Kind::Reason: {
        const std::string reason = reader.Utf8();
        if (reader.Ok())
            disconnectReason_ = reason;
        return;
    }
    case Kind::Spawn:
        return HandleSpawn(reader);
    case Kind::Despawn: {
        const std::uint64_t id = reader.Packed();
        const bool destroy = reader.Bool();
        NetworkObject* object = reader.Ok() ? FindSpawned(id) : nullptr;
        if (!object)
            return Drop("despawn of an unknown object");
        // Handlers run while the object still counts as spawned and can be found by its id.
        for (NetworkBehaviour* b : object->Behaviours())
            b->OnNetworkDespawn();
        object->spawned_ = false;
        spawned_.erase(id);
        // An object placed in the scene stays, merely unspawned, and a later Spawn can find it
        // again by path.
        if (destroy && !object->IsSceneObject())
            object->Object().Destroy();
        return;
    }
    case Kind::Owner: {
        const std::uint64_t id = reader.Packed();
        const ClientId owner = reader.Packed();
        NetworkObject* object = reader.Ok() ? FindSpawned(id) : nullptr;
        if (!object)
            return Drop("ownership of an unknown object");
        // Taken on both sides of the change, so only a real change calls a handler. With local id
        // 3, owner 3 to 5 means lost, 5 to 3 gained, and 5 to 7 neither.
        const bool had = object->owner_ == localClientId_;
        object->owner_ = owner;
        const bool has = owner == localClientId_;
        for (NetworkBehaviour* b : object->Behaviours()) {
            if (had && !has)
                b->OnLostOwnership();
            if (has && !had)
                b->OnGainedOwnership();
        }
        return;
    }
    case Kind::Value:
        return HandleVariable(reader);
    case Kind::Call:
        return HandleRpc(kServerClientId, reader);
    case Kind::Named:
        return HandleNamed(kServerClientId, reader);
    case Kind::LoadScene: {
        const std::string scene = reader.Utf8();
        if (!reader.Ok() || !app_.Scenes().Has(scene))
            return Drop("unknown scene");
        // False leaves dynamic objects in place and only unspawns them. The map is emptied before
        // the load, so spawns for the new scene meet no old entries.
        DespawnAllLocal(false);
        awaitingScene_ = true;
        pendingScene_ = scene;
        app_.Scenes().Load(scene);
        return;
    }
    case Kind::Synced:
        if (isConnectedClient_)
            return Drop("second sync");
        FinishLocalClientConnect();
        return;
    default:
        return Drop("kind a server may not send");
    }
}

void NetworkManager::FinishLocalClientConnect()
{
    isConnectedClient_ = true;
    OnClientConnectedCallback(localClientId_);
    OnConnectionEvent({ConnectionEventType::ClientConnected, localClientId_});
}

// Ends the client role when the link is gone. The id is saved for the callbacks and is 0 if no
// approval came. They run after the roles are cleared and the objects despawned.
void NetworkManager::LocalClientLost()
{
    const ClientId id = localClientId_;
    DespawnAllLocal(true);
    if (transport_) {
        transport_->Shutdown();
        // Poll may be on the stack, going through this transport's events. Moving the pointer
        // keeps the transport alive, and the empty transport_ ends that loop.
        draining_.emplace_back(std::move(transport_), app_.Time().realTime + kDrainSeconds);
    }
    isClient_ = false;
    isConnectedClient_ = false;
    awaitingScene_ = false;
    // The callback is how the connection states learn of both a refused start and a lost server.
    OnClientDisconnectCallback(id);
    OnConnectionEvent({ConnectionEventType::ClientDisconnected, id});
    OnClientStopped(false);
}

// ---------------------------------------------------------------- objects

std::string NetworkManager::PathOf(const SceneObject& object)
{
    // Built from the object upwards: Lamp under Room under House gives House/Room/Lamp. Each peer
    // computes it from its own scene, so a different name or parent on one side breaks the match.
    std::string path = object.Name();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// Finds the object meant by a Spawn message without a prefab name. The first match in walk order
// wins, so placed objects need distinct paths.
NetworkObject* NetworkManager::FindInScene(const std::string& path) const
{
    NetworkObject* found = nullptr;
    if (Scene* scene = app_.Scenes().Active())
        scene->ForEachObject([&](SceneObject& o) {
            if (!found && !o.DestroyRequested())
                if (auto* no = o.GetComponent<NetworkObject>();
                    no && no->IsSceneObject() && PathOf(o) == path)
                    found = no;
        });
    return found;
}

// Null both for an unknown id and for an object destroyed since, so callers need one test for the
// two.
NetworkObject* NetworkManager::FindSpawned(std::uint64_t id) const
{
    auto it = spawned_.find(id);
    return it == spawned_.end() ? nullptr : it->second.Get();
}

// A snapshot, so a caller may spawn or despawn while going through it without upsetting the map's
// iterators.
std::vector<NetworkObject*> NetworkManager::SpawnedObjects() const
{
    std::vector<NetworkObject*> objects;
    for (const auto& [id, handle] : spawned_)
        if (NetworkObject* o = handle.Get())
            objects.push_back(o);
    return objects;
}

NetworkObject* NetworkManager::LocalPlayerObject() const
{
    // A server without a client role has no local player, though it has a local id.
    if (!isClient_)
        return nullptr;
    for (NetworkObject* o : SpawnedObjects())
        if (o->IsPlayerObject() && o->OwnerClientId() == localClientId_)
            return o;
    return nullptr;
}

// Builds the object but does not spawn it: that is left to SpawnObject on the server and to the
// rest of HandleSpawn on a client. Null when the name is unknown or no scene is active.
SceneObject* NetworkManager::Instantiate(const std::string& prefab, const glm::vec3& position,
                                         const glm::quat& rotation)
{
    auto it = prefabs_.find(prefab);
    Scene* scene = app_.Scenes().Active();
    if (it == prefabs_.end() || !scene) {
        app_.Log().Error("No networked prefab named '" + prefab + "'.");
        return nullptr;
    }
    SceneObject& made = it->second(*scene);
    made.SetPosition(position);
    made.SetRotation(rotation);
    // WriteSpawn sends this name; without it a client would search its scene by path instead of
    // building the object.
    if (auto* object = made.GetComponent<NetworkObject>())
        object->prefab_ = prefab;
    return &made;
}

void NetworkManager::SpawnSceneObjects(Scene& scene)
{
    std::vector<NetworkObject*> found;
    // Collected first and spawned afterwards, because spawn handlers may add or remove objects and
    // would disturb the walk.
    scene.ForEachObject([&](SceneObject& o) {
        if (auto* no = o.GetComponent<NetworkObject>(); no && no->IsSceneObject() && !no->IsSpawned())
            found.push_back(no);
    });
    for (NetworkObject* object : found)
        SpawnObject(*object, kServerClientId, false);
}

// Gives the object its identity, then announces it. An object already spawned is left alone, even
// if the owner differs. Ids come from a counter that goes up, so a late message for a despawned
// object finds nothing rather than another object.
void NetworkManager::SpawnObject(NetworkObject& object, ClientId owner, bool asPlayer)
{
    if (!isServer_) {
        app_.Log().Error("Only the server can spawn a networked object.");
        return;
    }
    if (object.spawned_)
        return;
    object.id_ = nextObjectId_++;
    object.owner_ = owner;
    object.isPlayerObject_ = asPlayer;
    object.spawned_ = true;
    spawned_[object.id_] = GuardOf(&object);
    // Clients hear of the object before any call that its spawn handlers send.
    SendSpawn(object, std::nullopt);
    for (NetworkBehaviour* b : object.Behaviours())
        b->OnNetworkSpawn();
    // Covers the host's own player only; a client that owns the object gets this callback from its
    // own HandleSpawn.
    if (IsHost() && owner == kServerClientId)
        for (NetworkBehaviour* b : object.Behaviours())
            b->OnGainedOwnership();
}

// HandleSpawn reads these fields in the same order, so the two must change together. The counts
// let the client compare the object with its own.
void NetworkManager::WriteSpawn(Writer& w, NetworkObject& object)
{
    w.U8(static_cast<std::uint8_t>(Kind::Spawn));
    w.Packed(object.id_);
    w.Packed(object.owner_);
    w.Bool(object.isPlayerObject_);
    w.Utf8(object.prefab_);
    w.Utf8(PathOf(object.Object()));
    w.Vec3(object.Object().Position());
    w.Quat(object.Object().Rotation());
    const auto behaviours = object.Behaviours();
    w.Packed(behaviours.size());
    for (NetworkBehaviour* b : behaviours) {
        w.Packed(b->Variables().size());
        for (NetworkVariableBase* v : b->Variables()) {
            // Each value has its own blob, so its decoder cannot run into the next value and the
            // outer reader stays in step.
            Writer value;
            v->WriteValue(value);
            w.Blob(value.Bytes());
        }
    }
}

void NetworkManager::SendSpawn(NetworkObject& object, std::optional<ClientId> only)
{
    Writer w;
    WriteSpawn(w, object);
    // A single named client gets the message even before it is synced, which SyncClient relies on.
    if (only) {
        SendToClient(*only, Delivery::Reliable, w.Bytes());
        return;
    }
    for (ClientId c : RemoteClients())
        SendToClient(c, Delivery::Reliable, w.Bytes());
}

// Finds or makes the object, compares the behaviour count, applies the values, then marks it as
// spawned. The early exits after Instantiate destroy what was made, so a refused prefab is not
// left in the scene.
void NetworkManager::HandleSpawn(Reader& reader)
{
    const std::uint64_t id = reader.Packed();
    const ClientId owner = reader.Packed();
    const bool player = reader.Bool();
    const std::string prefab = reader.Utf8();
    const std::string path = reader.Utf8();
    const glm::vec3 position = reader.Vec3();
    const glm::quat rotation = reader.Quat();
    const std::uint64_t behaviourCount = reader.Packed();
    if (!reader.Ok() || id == 0)
        return Drop("bad spawn");
    if (FindSpawned(id))
        return Drop("spawn of a known object");
    NetworkObject* object = nullptr;
    SceneObject* made = nullptr;
    // No prefab name means an object placed in the scene, which exists already. Its position and
    // rotation stay as they are here; the sent ones are used only for a prefab.
    if (prefab.empty()) {
        object = FindInScene(path);
    } else if (prefabs_.count(prefab)) {
        made = Instantiate(prefab, position, rotation);
        object = made ? made->GetComponent<NetworkObject>() : nullptr;
    }
    if (!object) {
        if (made)
            made->Destroy();
        return Drop("spawn of an object this client cannot make");
    }
    const auto behaviours = object->Behaviours();
    // Checked before any value is applied, because values carry no names and are matched by place
    // alone.
    if (behaviourCount != behaviours.size()) {
        if (made)
            made->Destroy();
        return Drop("spawn that does not match the object");
    }
    for (NetworkBehaviour* b : behaviours) {
        const std::uint64_t count = reader.Packed();
        if (!reader.Ok() || count != b->Variables().size())
            break;
        for (NetworkVariableBase* v : b->Variables()) {
            auto bytes = reader.Blob();
            Reader value(bytes);
            // A value that does not decode marks the outer reader as failed too, so the check
            // after the loop sees it.
            if (!reader.Ok() || !v->ReadValue(value))
                reader.Fail();
        }
    }
    if (!reader.Ok()) {
        if (made)
            made->Destroy();
        return Drop("spawn with bad values");
    }
    // The values are read in before the object counts as spawned, so OnNetworkSpawn already works
    // with what the server sent.
    object->id_ = id;
    object->owner_ = owner;
    object->isPlayerObject_ = player;
    object->spawned_ = true;
    spawned_[id] = GuardOf(object);
    for (NetworkBehaviour* b : behaviours)
        b->OnNetworkSpawn();
    if (owner == localClientId_)
        for (NetworkBehaviour* b : behaviours)
            b->OnGainedOwnership();
}

void NetworkManager::HandleVariable(Reader& reader)
{
    const std::uint64_t id = reader.Packed();
    const std::uint64_t behaviour = reader.Packed();
    const std::uint64_t index = reader.Packed();
    auto bytes = reader.Blob();
    NetworkObject* object = reader.Ok() ? FindSpawned(id) : nullptr;
    if (!object)
        return Drop("value of an unknown object");
    const auto behaviours = object->Behaviours();
    // Both numbers come from the message and serve as subscripts below. With 2 behaviours, 0 and 1
    // pass and 2 is dropped.
    if (behaviour >= behaviours.size() || index >= behaviours[behaviour]->Variables().size())
        return Drop("unknown value");
    Reader value(bytes);
    if (!behaviours[behaviour]->Variables()[index]->ReadValue(value))
        Drop("value that does not decode");
}

// Handlers run first, while the object still counts as spawned, so a call they make passes the
// check in SendRpc and is sent ahead of the Despawn message.
void NetworkManager::DespawnObject(NetworkObject& object, bool destroy)
{
    if (!isServer_ || !object.spawned_)
        return;
    for (NetworkBehaviour* b : object.Behaviours())
        b->OnNetworkDespawn();
    object.spawned_ = false;
    spawned_.erase(object.id_);
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Despawn));
    w.Packed(object.id_);
    w.Bool(destroy);
    for (ClientId c : RemoteClients())
        SendToClient(c, Delivery::Reliable, w.Bytes());
    if (destroy)
        object.Object().Destroy();
}

void NetworkManager::ChangeOwnership(NetworkObject& object, ClientId owner)
{
    // The same owner is no change, so nothing is sent. It also means that at most one of the two
    // ownership tests below can hold.
    if (!isServer_ || !object.spawned_ || object.owner_ == owner)
        return;
    const ClientId previous = object.owner_;
    object.owner_ = owner;
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Owner));
    w.Packed(object.id_);
    w.Packed(owner);
    for (ClientId c : RemoteClients())
        SendToClient(c, Delivery::Reliable, w.Bytes());
    // Only the host's own gain or loss is handled here; clients work out theirs from the Owner
    // message.
    if (IsHost())
        for (NetworkBehaviour* b : object.Behaviours()) {
            if (previous == kServerClientId)
                b->OnLostOwnership();
            if (owner == kServerClientId)
                b->OnGainedOwnership();
        }
}

// Despawns everything on this peer without telling the others. The map is moved out first, so
// handlers that spawn objects do not disturb the loop; lookups by id find none of these objects
// meanwhile. Placed objects are not destroyed whatever the argument.
void NetworkManager::DespawnAllLocal(bool destroyDynamic)
{
    auto spawned = std::move(spawned_);
    spawned_.clear();
    for (auto& [id, handle] : spawned) {
        NetworkObject* object = handle.Get();
        if (!object)
            continue;
        for (NetworkBehaviour* b : object->Behaviours())
            b->OnNetworkDespawn();
        object->spawned_ = false;
        if (destroyDynamic && !object->IsSceneObject())
            object->Object().Destroy();
    }
}

void NetworkManager::OnSceneActivated(Scene& scene)
{
    // Objects of the scene that went are gone from the map with their handles.
    for (auto it = spawned_.begin(); it != spawned_.end();)
        it = it->second ? std::next(it) : spawned_.erase(it);
    if (isServer_) {
        SpawnSceneObjects(scene);
        OnSceneEvent({SceneEvent::Type::LoadComplete, scene.Name(), kServerClientId});
        return;
    }
    // Only the load the server asked for is reported. If a newer one has replaced pendingScene_,
    // the older load ends without a report.
    if (isClient_ && awaitingScene_ && scene.Name() == pendingScene_) {
        awaitingScene_ = false;
        Writer w;
        w.U8(static_cast<std::uint8_t>(Kind::SceneLoaded));
        w.Utf8(scene.Name());
        transport_->Send(serverPeer_, Delivery::Reliable, w.Bytes());
        OnSceneEvent({SceneEvent::Type::LoadComplete, scene.Name(), localClientId_});
    }
}

// False, with nothing changed, unless this is a server that has the scene. No Despawn messages are
// sent, because clients unspawn their own objects when LoadScene arrives.
bool NetworkManager::LoadSceneNetworked(const std::string& name)
{
    if (!isServer_ || !app_.Scenes().Has(name))
        return false;
    DespawnAllLocal(false);
    app_.Scenes().Load(name);
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::LoadScene));
    w.Utf8(name);
    for (ClientId c : RemoteClients())
        SendToClient(c, Delivery::Reliable, w.Bytes());
    return true;
}

// ---------------------------------------------------------------- remote calls

bool NetworkManager::MayRun(const RpcBase& rpc, ClientId sender) const
{
    // The declaration says who may send, and allow can only narrow that. From::Owner compares with
    // the owner as this peer knows it now, so a former owner is refused once the change has
    // arrived.
    const NetworkObject* object = rpc.Owner().GetNetworkObject();
    switch (rpc.Options().from) {
    case From::Server:
        if (sender != kServerClientId)
            return false;
        break;
    case From::Owner:
        if (!object || sender != object->OwnerClientId())
            return false;
        break;
    case From::Anyone:
        break;
    }
    return !rpc.Options().allow || rpc.Options().allow(sender);
}

// SendRpc comes here directly for local runs, so a peer's own calls pass the same sender check as
// received ones.
void NetworkManager::RunLocal(RpcBase& rpc, std::span<const std::uint8_t> payload, ClientId sender)
{
    if (!MayRun(rpc, sender))
        return Drop("sender may not send this call");
    // A handler that fails on what a peer sent ends that call, never the peer.
    try {
        if (!rpc.Invoke(payload, RpcContext{sender}))
            Drop("call payload does not decode");
    } catch (const std::exception& error) {
        app_.Log().Error("Remote call " + rpc.Name() + " failed: " + error.what());
    }
}

// A server routes its own call like a received one. A client sends it to the server and runs its
// own share at once, without waiting for an answer.
void NetworkManager::SendRpc(RpcBase& rpc, const std::vector<std::uint8_t>& payload,
                             const std::vector<ClientId>* group)
{
    NetworkObject* object = rpc.Owner().GetNetworkObject();
    if (!IsListening() || !object || !object->IsSpawned()) {
        app_.Log().Error("Remote call " + rpc.Name() + " made before the network is listening; not sent.");
        return;
    }
    // With maxMessageBytes at 1000, a payload of 936 bytes passes and one of 937 is refused.
    if (payload.size() + 64 > settings_.maxMessageBytes) {
        app_.Log().Error("Remote call " + rpc.Name() + " is too large to send.");
        return;
    }
    const To to = rpc.Options().to;
    const Delivery delivery = rpc.Options().delivery;
    const std::vector<ClientId> noGroup;
    const std::vector<ClientId>& members = group ? *group : noGroup;
    const auto behaviours = object->Behaviours();
    // HandleRpc uses this place in the list to find the behaviour on the receiving side.
    const auto behaviourIndex = static_cast<std::size_t>(
        std::find(behaviours.begin(), behaviours.end(), &rpc.Owner()) - behaviours.begin());

    if (isServer_) {
        RouteOnServer(rpc, *object, behaviourIndex, members, kServerClientId, payload);
        return;
    }

    // A client sends everything through the server, which checks the sender and passes it on.
    const ClientId self = localClientId_;
    // The server leaves the sender out when it passes a call on, so the caller's own share has to
    // run here or it would not run at all.
    const bool runHere =
        to == To::Everyone || to == To::ClientsAndHost || to == To::NotServer ||
        (to == To::Owner && object->OwnerClientId() == self) ||
        (to == To::Group && std::find(members.begin(), members.end(), self) != members.end());
    // An owner calling the owner needs nobody else, so nothing is sent and the server does not
    // hear of the call.
    const bool onlyHere = (to == To::Owner && object->OwnerClientId() == self);
    if (!onlyHere)
        SendToServer(delivery, WriteCall(*object, behaviourIndex, rpc, members, std::nullopt, payload));
    if (runHere)
        RunLocal(rpc, payload, self);
}

// Turns the numbers of a Call message back into a behaviour and its call, then runs or routes it.
// Which fields are present depends on the call's options and on the side, so the reads must follow
// WriteCall.
void NetworkManager::HandleRpc(ClientId sender, Reader& reader)
{
    const std::uint64_t id = reader.Packed();
    const std::uint64_t behaviourIndex = reader.Packed();
    const std::uint64_t callIndex = reader.Packed();
    NetworkObject* object = reader.Ok() ? FindSpawned(id) : nullptr;
    if (!object)
        return Drop("call on an unknown object");
    const auto behaviours = object->Behaviours();
    if (behaviourIndex >= behaviours.size() || callIndex >= behaviours[behaviourIndex]->Rpcs().size())
        return Drop("unknown call");
    RpcBase& rpc = *behaviours[behaviourIndex]->Rpcs()[callIndex];
    const To to = rpc.Options().to;
    std::vector<ClientId> members;
    // The reader knows from its own declaration whether a group follows, so both sides must
    // declare the call alike. A count of 16 passes; 17 is refused before the list is built.
    if (to == To::Group) {
        const std::uint64_t count = reader.Packed();
        if (!reader.Ok() || count > 16)
            return Drop("bad group");
        for (std::uint64_t i = 0; i < count; ++i)
            members.push_back(reader.Packed());
    }
    // On a client the sender is merely the server that passed the call on, so the real caller is
    // read from the message.
    ClientId origin = sender;
    if (!isServer_)
        origin = reader.Packed(); // written by the server, never by another client
    auto payload = reader.Blob();
    if (!reader.Ok() || !reader.AtEnd())
        return Drop("bad call");
    // RunLocal checks this again, but calls that are only passed on never get there, so the server
    // has to refuse them here.
    if (!MayRun(rpc, origin))
        return Drop("sender may not send this call");

    if (!isServer_) {
        RunLocal(rpc, payload, origin);
        return;
    }

    RouteOnServer(rpc, *object, static_cast<std::size_t>(behaviourIndex), members, origin, payload);
}

void NetworkManager::RouteOnServer(RpcBase& rpc, NetworkObject& object, std::size_t behaviourIndex,
                                   const std::vector<ClientId>& members, ClientId origin,
                                   std::span<const std::uint8_t> payload)
{
    // Run it where it is addressed, and pass it on to the clients it names other than its sender.
    const To to = rpc.Options().to;
    bool runHere = false;
    std::vector<ClientId> targets;
    // A client ran its share in SendRpc before sending, so it is left out here. With clients 1, 2
    // and 3 and a call from 2, the targets are 1 and 3.
    const auto others = [&] {
        std::vector<ClientId> list;
        for (ClientId c : RemoteClients())
            if (c != origin)
                list.push_back(c);
        return list;
    };
    switch (to) {
    case To::Server:
        runHere = true;
        break;
    case To::Everyone:
        runHere = true;
        targets = others();
        break;
    case To::ClientsAndHost:
        // A server without a player of its own is no client, so it passes the call on without
        // running it.
        runHere = IsHost();
        targets = others();
        break;
    case To::NotServer:
        targets = others();
        break;
    case To::Owner:
        // One peer at most is meant: the server itself or one client. An owner that is also the
        // origin is not sent its own call.
        if (object.OwnerClientId() == kServerClientId)
            runHere = true;
        else if (object.OwnerClientId() != origin)
            targets.push_back(object.OwnerClientId());
        break;
    case To::Group:
        for (ClientId c : members) {
            // The server's id in a group means the host's player, so a server without one skips
            // it.
            if (c == kServerClientId)
                runHere = IsHost();
            else if (c != origin)
                targets.push_back(c);
        }
        break;
    }
    // Sent before the local run, so calls made by the handler follow this one. All targets share
    // one encoding.
    if (!targets.empty()) {
        const auto bytes = WriteCall(object, behaviourIndex, rpc, members, origin, payload);
        for (ClientId c : targets)
            SendToClient(c, rpc.Options().delivery, bytes);
    }
    if (runHere)
        RunLocal(rpc, payload, origin);
}

// Writes the layout that HandleRpc reads. The origin is absent from client to server, where the
// connection tells who called, and present from server to client, where it does not.
std::vector<std::uint8_t> NetworkManager::WriteCall(NetworkObject& object, std::size_t behaviourIndex,
                                                    const RpcBase& rpc, const std::vector<ClientId>& members,
                                                    std::optional<ClientId> origin,
                                                    std::span<const std::uint8_t> payload)
{
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Call));
    w.Packed(object.NetworkObjectId());
    w.Packed(behaviourIndex);
    w.Packed(rpc.Index());
    if (rpc.Options().to == To::Group) {
        w.Packed(members.size());
        for (ClientId c : members)
            w.Packed(c);
    }
    if (origin)
        w.Packed(*origin);
    w.Blob(payload);
    return std::move(w.Bytes());
}

// ---------------------------------------------------------------- named messages

void NetworkManager::RegisterNamedMessageHandler(const std::string& name, NamedHandler handler)
{
    // One handler per name; a second registration replaces the first.
    namedHandlers_[name] = std::move(handler);
}

void NetworkManager::UnregisterNamedMessageHandler(const std::string& name)
{
    namedHandlers_.erase(name);
}

// On a client the recipient has no effect: the message goes to the server, which handles it and
// does not pass it on.
void NetworkManager::SendNamedMessage(const std::string& name, ClientId to,
                                      std::span<const std::uint8_t> data, Delivery delivery)
{
    if (!IsListening()) {
        app_.Log().Error("Named message " + name + " sent before the network is listening; not sent.");
        return;
    }
    Writer w;
    w.U8(static_cast<std::uint8_t>(Kind::Named));
    w.Utf8(name);
    w.Blob(data);
    if (isServer_)
        SendToClient(to, delivery, w.Bytes());
    else
        SendToServer(delivery, w.Bytes());
}

void NetworkManager::HandleNamed(ClientId sender, Reader& reader)
{
    const std::string name = reader.Utf8();
    auto data = reader.Blob();
    if (!reader.Ok())
        return Drop("bad named message");
    auto it = namedHandlers_.find(name);
    if (it == namedHandlers_.end())
        return; // nobody listens for it here
    Reader payload(data);
    // A copy, so the handler may unregister or replace its own name while it runs.
    auto handler = it->second;
    handler(sender, payload);
}

// ---------------------------------------------------------------- sending

std::vector<ClientId> NetworkManager::RemoteClients() const
{
    // The host's player has no entry in peers_, so it is not listed and has to be served locally.
    std::vector<ClientId> clients;
    for (const auto& [peer, state] : peers_)
        if (state.synced)
            clients.push_back(state.clientId);
    return clients;
}

// Finds peers that are not synced as well, which lets SyncClient send spawns before the client
// counts as connected.
std::optional<PeerId> NetworkManager::PeerOf(ClientId client) const
{
    for (const auto& [peer, state] : peers_)
        if (state.clientId == client)
            return peer;
    return std::nullopt;
}

// A client without a peer is passed over in silence, so a caller need not check whether it has
// just left.
void NetworkManager::SendToClient(ClientId client, Delivery delivery, const std::vector<std::uint8_t>& bytes)
{
    if (!transport_)
        return;
    if (auto peer = PeerOf(client))
        transport_->Send(*peer, delivery, bytes);
}

void NetworkManager::SendToServer(Delivery delivery, const std::vector<std::uint8_t>& bytes)
{
    // Does nothing once the transport or the client role is gone, as after a handler has stopped
    // the network.
    if (transport_ && isClient_)
        transport_->Send(serverPeer_, delivery, bytes);
}

} // namespace Pellucor::Net
