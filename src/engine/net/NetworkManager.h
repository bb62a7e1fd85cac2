#pragma once

#include "engine/net/NetworkTypes.h"
#include "engine/net/Serialize.h"
#include "engine/net/Transport.h"
#include "engine/runtime/App.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Pellucor::Net {

class NetworkObject;
class NetworkBehaviour;
class RpcBase;

/// A networked scene load, as each peer completes it.
struct SceneEvent
{
    enum class Type
    {
        LoadComplete
    };
    Type type = Type::LoadComplete;
    std::string sceneName;
    ClientId clientId = 0;
};

struct NetworkSettings
{
    /// A server waits out the seconds a slow phone's loop stands still while it builds the match
    /// screen, which would otherwise cost that phone the match it is joining. A client gives up on a
    /// silent server sooner, to reconnect quickly; the server hands the returning player its seat
    /// from the connection it still holds (the connection states check that it is the same player).
    double serverTimeoutSeconds = 10.0;
    double clientTimeoutSeconds = 5.0;
    /// How long a client's connect waits for a server that does not answer: one reconnect attempt.
    double clientConnectTimeoutSeconds = 10.0;
    /// Connections the server's transport holds at once. Far more than the seats, so that strangers
    /// who connect cannot take the last way in from a seated player coming back.
    std::size_t serverMaxPeers = 32;
    /// Slots the server keeps free: when fewer are left, it drops the connections that have been
    /// waiting longest without a connection request.
    std::size_t serverReservedPeers = 8;
    /// A connection that has not sent its connection request this long after it was made is
    /// dropped. A client sends it the moment it connects.
    double approvalDeadlineSeconds = 3.0;
    std::size_t maxMessageBytes = 64 * 1024;
    /// The longest connection payload a client may send.
    std::size_t maxConnectionPayload = 4096;
};

/// The match's networking for one App: start as server, client or host; approve connections;
/// spawn objects with owners; carry remote calls, networked values and named messages; make
/// clients follow the server into its scene. An AppService: it receives at the start of each
/// frame and sends at the end.
class NetworkManager : public AppService
{
public:
    using TransportFactory = std::function<std::unique_ptr<Transport>(const TransportOptions&)>;
    using ApprovalCallback =
        std::function<void(const ConnectionApprovalRequest&, ConnectionApprovalResponse&)>;
    using PrefabBuilder = std::function<SceneObject&(Scene&)>;
    using NamedHandler = std::function<void(ClientId sender, Reader& reader)>;

    NetworkManager(App& app, TransportFactory factory, NetworkSettings settings = {});
    ~NetworkManager() override;

    App& GetApp() const { return app_; }

    // Configuration, set before a start.
    TransportAddress transportAddress;
    std::vector<std::uint8_t> connectionData;
    ApprovalCallback approvalCallback;
    /// The prefab made for a client whose approval asks for a player object.
    std::string playerPrefab;
    void RegisterPrefab(const std::string& name, PrefabBuilder builder);

    bool StartServer();
    bool StartClient();
    bool StartHost();
    /// Closes every connection (messages already queued still go out) and despawns everything.
    void Shutdown();

    bool IsServer() const { return isServer_; }
    bool IsClient() const { return isClient_; }
    bool IsHost() const { return isServer_ && isClient_; }
    bool IsListening() const { return isServer_ || isClient_; }
    bool IsConnectedClient() const { return isConnectedClient_; }
    bool ShutdownInProgress() const { return shutdownInProgress_; }
    ClientId LocalClientId() const { return localClientId_; }
    /// The clients that finished connecting; on the server only (the host's own client included).
    const std::vector<ClientId>& ConnectedClientsIds() const { return connectedClients_; }
    /// The reason the server gave when it refused or dropped this client; empty when it gave none.
    const std::string& DisconnectReason() const { return disconnectReason_; }
    /// Server: drops a client, sending `reason` first when it is not empty.
    void DisconnectClient(ClientId client, const std::string& reason = {});
    /// Round trip to the server (client) or to a client (server), in milliseconds.
    std::uint32_t RoundTripMs(ClientId client = kServerClientId) const;

    // Objects.
    NetworkObject* FindSpawned(std::uint64_t id) const;
    std::vector<NetworkObject*> SpawnedObjects() const;
    /// Makes an object from a registered prefab in the active scene (not yet spawned).
    SceneObject* Instantiate(const std::string& prefab, const glm::vec3& position = {},
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    NetworkObject* LocalPlayerObject() const;

    // Named messages: a name and bytes, outside any object.
    void RegisterNamedMessageHandler(const std::string& name, NamedHandler handler);
    void UnregisterNamedMessageHandler(const std::string& name);
    void SendNamedMessage(const std::string& name, ClientId to, std::span<const std::uint8_t> data,
                          Delivery delivery = Delivery::Reliable);

    /// Server: loads a scene here and on every client. False when not a server or the name is unknown.
    bool LoadSceneNetworked(const std::string& name);

    Signal<ClientId> OnClientConnectedCallback;
    Signal<ClientId> OnClientDisconnectCallback;
    Signal<ConnectionEventData> OnConnectionEvent;
    Signal<> OnServerStarted;
    Signal<bool> OnServerStopped;
    Signal<bool> OnClientStopped;
    Signal<> OnTransportFailure;
    Signal<const SceneEvent&> OnSceneEvent;

    // Called by the objects, behaviours and calls themselves.
    void SpawnObject(NetworkObject& object, ClientId owner, bool asPlayer);
    void DespawnObject(NetworkObject& object, bool destroy);
    void ChangeOwnership(NetworkObject& object, ClientId owner);
    void SendRpc(RpcBase& rpc, const std::vector<std::uint8_t>& payload, const std::vector<ClientId>* group);
    std::size_t DroppedMessages() const { return dropped_; }

    void EarlyUpdate() override;
    void PostLateUpdate() override;

private:
    enum class Kind : std::uint8_t;
    struct Peer
    {
        ClientId clientId = 0;
        bool requested = false;
        bool approved = false;
        bool synced = false;
        bool createPlayer = false;
        double connectedAt = 0; ///< real time
    };

    void Poll(Transport& transport, bool draining);
    void OnTransportEvent(const TransportEvent& event);
    void HandleServerMessage(PeerId peer, Reader& reader);
    void HandleClientMessage(Reader& reader);
    void HandleConnectionRequest(PeerId peer, Reader& reader);
    void HandleSceneLoaded(PeerId peer, Reader& reader);
    void HandleRpc(ClientId sender, Reader& reader);
    void RouteOnServer(RpcBase& rpc, NetworkObject& object, std::size_t behaviourIndex,
                       const std::vector<ClientId>& members, ClientId origin,
                       std::span<const std::uint8_t> payload);
    static std::vector<std::uint8_t> WriteCall(NetworkObject& object, std::size_t behaviourIndex,
                                               const RpcBase& rpc, const std::vector<ClientId>& members,
                                               std::optional<ClientId> origin,
                                               std::span<const std::uint8_t> payload);
    void HandleSpawn(Reader& reader);
    void HandleNamed(ClientId sender, Reader& reader);
    void HandleVariable(Reader& reader);
    void FinishLocalClientConnect();
    void OnSceneActivated(Scene& scene);
    void SpawnSceneObjects(Scene& scene);
    void SendSpawn(NetworkObject& object, std::optional<ClientId> only);
    void WriteSpawn(Writer& w, NetworkObject& object);
    void SyncClient(PeerId peer, Peer& state);
    void DropClient(PeerId peer);
    /// Server: drops connections that have not asked to join in time, and the oldest of them while
    /// fewer than the reserved slots are free.
    void DropSilentPeers();
    void OnTransportFailed();
    void LocalClientLost();
    void DespawnAllLocal(bool destroyDynamic);
    bool MayRun(const RpcBase& rpc, ClientId sender) const;
    void RunLocal(RpcBase& rpc, std::span<const std::uint8_t> payload, ClientId sender);
    void SendToClient(ClientId client, Delivery delivery, const std::vector<std::uint8_t>& bytes);
    void SendToServer(Delivery delivery, const std::vector<std::uint8_t>& bytes);
    void Drop(const char* why);
    std::vector<ClientId> RemoteClients() const;
    std::optional<PeerId> PeerOf(ClientId client) const;
    NetworkObject* FindInScene(const std::string& path) const;
    static std::string PathOf(const SceneObject& object);

    App& app_;
    TransportFactory factory_;
    NetworkSettings settings_;
    std::unique_ptr<Transport> transport_;
    std::vector<std::pair<std::unique_ptr<Transport>, double>> draining_;
    std::vector<TransportEvent> events_;
    std::map<std::string, PrefabBuilder> prefabs_;
    std::map<std::string, NamedHandler> namedHandlers_;

    bool isServer_ = false;
    bool isClient_ = false;
    bool isConnectedClient_ = false;
    bool shutdownInProgress_ = false;
    ClientId localClientId_ = 0;
    std::string disconnectReason_;
    std::vector<ClientId> connectedClients_;

    // Server side.
    std::map<PeerId, Peer> peers_;
    ClientId nextClientId_ = 1;
    // Client side.
    PeerId serverPeer_ = 0;
    bool awaitingScene_ = false;
    std::string pendingScene_;

    std::map<std::uint64_t, Handle<NetworkObject>> spawned_;
    std::uint64_t nextObjectId_ = 1;
    std::size_t dropped_ = 0;
    Signal<Scene&>::Id sceneLoadedConnection_ = 0;
};

} // namespace Pellucor::Net
