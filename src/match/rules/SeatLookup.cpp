/*
 * Finds a seat's player object by scanning the spawned network objects, and answers whether a
 * client owns a seat through that same lookup.
 */
#include "match/rules/SeatLookup.h"

#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"
#include "match/game/PlayerNetwork.h"

namespace Pellucor::Game {

Network::PlayerNetwork* SeatObject(App& app, const std::string& id)
{
    auto* network = app.Service<Net::NetworkManager>();
    // An empty id is refused, as it could equal the id of a player object that has none yet.
    if (!network || id.empty())
        return nullptr;
    const QString wanted = QString::fromStdString(id);
    for (auto* object : network->SpawnedObjects()) {
        auto* player = object ? object->Object().GetComponent<Network::PlayerNetwork>() : nullptr;
        if (player && (player->Id() == wanted || player->PlayerGuid.Value().value == wanted))
            return player;
    }
    return nullptr;
}

bool SenderOwnsSeat(App& app, Net::ClientId sender, const std::string& id)
{
    const auto* player = SeatObject(app, id);
    // A seat without a spawned player object belongs to no sender.
    return player && player->IsSpawned() && player->OwnerClientId() == sender;
}

} // namespace Pellucor::Game
