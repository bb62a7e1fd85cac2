#pragma once

#include "connection/MatchAuthority.h"
#include "engine/net/NetworkBehaviour.h"
#include "match/game/PlayerData.h"

#include <QJsonObject>

namespace Pellucor {
class APIManager;
namespace Game {
class GameManager;
}
} // namespace Pellucor

namespace Pellucor::Network {

/// The networked object of a seat. A client owns its own; the server owns a bot's.
class PlayerNetwork : public NetworkedPlayer
{
public:
    Game::GameManager* gameManager = nullptr;
    APIManager* api = nullptr;
    bool isBot = false;
    PlayerData playerData;

    const QString& Username() const { return playerData.username; }
    const QString& Id() const { return playerData.gameId; }
    const QString& Uid() const { return playerData.uid; }
    float MatchFee() const { return static_cast<float>(playerData.matchType); }
    float TotalEarnings() const { return playerData.totalEarnings; }
    bool IsBot() const { return isBot; }

    /// Builds the seat record from the session: the five numbers are parsed as decimal integers,
    /// and one that is not a number reads as the first item (1) or no fee (0).
    static PlayerData DataFromSession(const APIManager& session);
    /// The computer opponent's seat takes its identity from the bot profile before it spawns; a human
    /// seat has none.
    virtual void SetData(const QJsonObject& /*profile*/) {}

    /// The join request: accepted only from the object's owner.
    Net::Rpc<PlayerData> SendDataServerRpc{
        *this,
        "SendDataServerRpc",
        {Net::To::Server, Net::Delivery::Reliable, Net::From::Owner},
        [this](const Net::RpcContext&, PlayerData d) { OnSendData(std::move(d)); }};
    /// The turn notification, on the object of the seat that gets the turn.
    Net::Rpc<std::uint64_t> SetMyTurnRpc{
        *this,
        "SetMyTurnRpc",
        {Net::To::ClientsAndHost, Net::Delivery::Reliable, Net::From::Server},
        [this](const Net::RpcContext&, std::uint64_t owner) { OnSetMyTurn(owner); }};
    /// Tells a returning owner that the object is theirs again.
    Net::Rpc<> ReconnectOwnerRpc{*this,
                                 "ReconnectOwnerRpc",
                                 {Net::To::Owner, Net::Delivery::Reliable, Net::From::Server},
                                 [this](const Net::RpcContext&) { OnReconnectOwner(); }};

    void SendReconnectOwner() override { ReconnectOwnerRpc(); }

    /// Raised on the returning client once it has rebound itself (the match's rejoin takes it from there).
    Signal<PlayerNetwork&> reconnected;

protected:
    void Start() override;
    void OnNetworkSpawn() override;

private:
    Routine JoinRoutine();
    void OnSendData(PlayerData data);
    void OnSetMyTurn(std::uint64_t turnOwnerClientId);
    void OnReconnectOwner();
    bool joinStarted_ = false;
    bool dataTaken_ = false;
};

} // namespace Pellucor::Network
