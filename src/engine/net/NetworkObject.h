#pragma once

#include "engine/net/NetworkTypes.h"
#include "engine/runtime/Component.h"

#include <string>
#include <vector>

namespace Pellucor::Net {

class NetworkBehaviour;
class NetworkManager;

/// Makes a scene object networked. The server spawns it, which gives it an id and an owner and
/// makes it appear on every client; its behaviours' calls and values then travel.
/// An object placed in a scene is matched on clients by its path in the scene; an object made at
/// run time is made on clients from its registered prefab.
class NetworkObject : public Component
{
public:
    std::uint64_t NetworkObjectId() const { return id_; }
    ClientId OwnerClientId() const { return owner_; }
    bool IsSpawned() const { return spawned_; }
    bool IsOwner() const;
    bool IsOwnedByServer() const { return owner_ == kServerClientId; }
    bool IsPlayerObject() const { return isPlayerObject_; }
    const std::string& PrefabName() const { return prefab_; }
    bool IsSceneObject() const { return prefab_.empty(); }

    /// Server only.
    void Spawn() { SpawnWithOwnership(kServerClientId); }
    void SpawnWithOwnership(ClientId owner);
    void SpawnAsPlayerObject(ClientId owner);
    void Despawn(bool destroy = true);
    void ChangeOwnership(ClientId owner);
    void RemoveOwnership() { ChangeOwnership(kServerClientId); }

    /// The networked behaviours of the object and its children, in a fixed order.
    std::vector<NetworkBehaviour*> Behaviours() const;
    NetworkManager* Manager() const;

private:
    friend class NetworkManager;
    std::uint64_t id_ = 0;
    ClientId owner_ = kServerClientId;
    bool spawned_ = false;
    bool isPlayerObject_ = false;
    std::string prefab_;
};

} // namespace Pellucor::Net
