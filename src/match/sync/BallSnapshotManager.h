#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "match/sync/BallSnapshot.h"

#include <map>

namespace Pellucor::Game {

class BallNetwork;

/// The dedicated server's sender of ball states: a batch of the awake balls every 0.05 s of physics
/// time (on every third 0.02 s step), and every ball to a client that has just connected.
class BallSnapshotManager : public Net::NetworkBehaviour
{
public:
    static BallSnapshotManager* Instance(App& app);

    float sendInterval = 0.05f;
    int maxBallsPerSnapshot = 512;
    int serverTick = 0;

    void RegisterBall(BallNetwork* ball);
    void UnregisterBall(BallNetwork* ball);
    void SendBatchSnapshot();
    void SendInitialStateToClient(Net::ClientId client);
    std::size_t RegisteredBalls() const { return registeredBalls.size(); }

    using Batch = std::optional<std::vector<BallSnapshot>>;
    Net::Rpc<Batch, float> SendBallSnapshotsClientRpc{
        *this,
        "SendBallSnapshotsClientRpc",
        {Net::To::NotServer, Net::Delivery::Unreliable, Net::From::Server},
        [this](const Net::RpcContext&, Batch records, float now) { Receive(records, now); }};
    Net::Rpc<Batch, float> SendInitialStateClientRpc{
        *this,
        "SendInitialStateClientRpc",
        {Net::To::Group, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, Batch records, float now) { Receive(records, now, true); }};

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnNetworkSpawn() override;
    void OnNetworkDespawn() override;
    void FixedUpdate() override;

private:
    /// `current`: the whole table as it is now (the state a connecting client gets), not a shot's batch.
    void Receive(const Batch& records, float serverNow, bool current = false);
    std::vector<BallSnapshot> Build(bool awakeOnly, float serverNow);
    Routine InitialStateLater(Net::ClientId client);
    bool Sending() const;

    std::map<std::uint64_t, Handle<BallNetwork>> registeredBalls;
    float sendTimer = 0;
    bool duplicate_ = false;
    Signal<std::uint64_t>::Id connectedId_ = 0;
};

} // namespace Pellucor::Game
