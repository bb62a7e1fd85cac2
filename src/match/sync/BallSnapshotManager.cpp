/*
 * Collects the registered balls' states on a dedicated server and sends them to clients.
 * FixedUpdate paces the regular batches of awake balls, while a connection starts a short wait
 * followed by a full state for that client alone. Both go through Build, and on the client both
 * end in Receive, which hands them to the snapshot receiver. Balls register themselves when they
 * spawn.
 */
#include "match/sync/BallSnapshotManager.h"

#include "engine/net/NetworkManager.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/balls/MatchPhysics.h"
#include "match/sync/BallNetwork.h"
#include "match/sync/BallSnapshotReceiver.h"

namespace Pellucor::Game {

BallSnapshotManager* BallSnapshotManager::Instance(App& app)
{
    return app.Singletons().Get<BallSnapshotManager>();
}

void BallSnapshotManager::Awake()
{
    if (Instance(GetApp()) && Instance(GetApp()) != this) {
        // Remembered so that OnDestroy of this extra instance leaves the registered singleton
        // alone.
        duplicate_ = true;
        Object().Destroy();
        return;
    }
    GetApp().Singletons().Set(this);
}

void BallSnapshotManager::OnDestroy()
{
    if (!duplicate_)
        GetApp().Singletons().ClearIf(this);
    // The connected callback captures this object, so it must not outlive it.
    if (auto* network = Manager(); network && connectedId_)
        network->OnClientConnectedCallback.Disconnect(connectedId_);
}

bool BallSnapshotManager::Sending() const
{
    return IsServer() && !IsHost();
}

void BallSnapshotManager::OnNetworkSpawn()
{
    if (!Sending()) {
        SetEnabled(false); // a host and the clients never send
        return;
    }
    if (auto* network = Manager())
        connectedId_ = network->OnClientConnectedCallback.Connect(
            [this](std::uint64_t client) { StartRoutine(InitialStateLater(client)); });
}

void BallSnapshotManager::OnNetworkDespawn()
{
    if (auto* network = Manager(); network && connectedId_)
        network->OnClientConnectedCallback.Disconnect(connectedId_);
    // Zero marks the connection as gone, so OnDestroy does not disconnect it a second time.
    connectedId_ = 0;
}

void BallSnapshotManager::RegisterBall(BallNetwork* ball)
{
    if (!ball || !ball->IsSpawned())
        return;
    // Keyed by network id, so registering a ball again replaces its entry instead of adding one.
    registeredBalls[ball->NetworkObjectId()] = GuardOf(ball);
}

void BallSnapshotManager::UnregisterBall(BallNetwork* ball)
{
    if (ball && IsServer())
        registeredBalls.erase(ball->NetworkObjectId());
}

void BallSnapshotManager::FixedUpdate()
{
    if (!Sending())
        return;
    // The timer restarts from zero: with 0.02 s steps a batch goes out every third step.
    sendTimer += GetApp().Time().fixedDeltaTime;
    if (sendTimer >= sendInterval) {
        sendTimer = 0;
        SendBatchSnapshot();
    }
}

// Walks the balls in ascending id order, so when the limit is lower than their number the higher
// ids are left out. Skipped balls do not use up the limit, and a negative limit yields no records.
std::vector<BallSnapshot> BallSnapshotManager::Build(bool awakeOnly, float serverNow)
{
    std::vector<BallSnapshot> records;
    const std::size_t n =
        std::min(registeredBalls.size(), static_cast<std::size_t>(std::max(0, maxBallsPerSnapshot)));
    records.reserve(n);
    auto* physics = MatchPhysics::Instance(GetApp());
    for (auto& [id, handle] : registeredBalls) {
        if (records.size() >= n)
            break;
        BallNetwork* ball = handle.Get();
        if (!ball || !ball->IsSpawned())
            continue;
        const Physics::BodyId body = ball->Body();
        // Only a ball known to be asleep is skipped; one without physics or a valid body is still
        // sent.
        if (awakeOnly && physics && physics->World().IsValid(body) && !physics->World().IsAwake(body))
            continue;
        // Records of one call share a timestamp and tick, so a client can place them at the same
        // moment.
        records.push_back({id, ball->Object().Position(), ball->Object().Rotation(),
                           ball->GetRigidbodyVelocity(), serverNow, serverTick});
    }
    return records;
}

void BallSnapshotManager::SendBatchSnapshot()
{
    if (registeredBalls.empty())
        return;
    const float serverNow = static_cast<float>(GetApp().Time().time);
    ++serverTick; // on every attempt, sent or not
    auto records = Build(true, serverNow);
    if (records.empty())
        return;
    SendBallSnapshotsClientRpc(Batch(std::move(records)), serverNow);
}

Routine BallSnapshotManager::InitialStateLater(Net::ClientId client)
{
    co_await RealSeconds(0.02);
    SendInitialStateToClient(client);
}

void BallSnapshotManager::SendInitialStateToClient(Net::ClientId client)
{
    if (registeredBalls.empty())
        return;
    const float serverNow = static_cast<float>(GetApp().Time().time);
    // Sleeping balls are included, because a client that has just joined has no earlier record of
    // them. The tick is not advanced; it counts only the regular batches.
    auto records = Build(false, serverNow);
    if (records.empty())
        return;
    SendInitialStateClientRpc.SendTo({client}, Batch(std::move(records)), serverNow);
}

void BallSnapshotManager::Receive(const Batch& records, float serverNow, bool current)
{
    if (IsServer())
        return;
    BallSnapshotReceiver::Of(GetApp()).HandleIncomingSnapshotBatch(records, serverNow, current);
}

} // namespace Pellucor::Game
