/*
 * Ties behaviours, their calls and their networked values to the NetworkManager service and to the
 * NetworkObject that carries them. A call or value adds itself to its owner's list on
 * construction, and its place in that list is its number on the wire. The queries look up manager
 * and object afresh, with a fixed answer when one is absent. NetworkObject hands spawn, despawn
 * and ownership requests to the manager, and without one they do nothing.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/App.h"
#include "engine/runtime/SceneObject.h"

namespace Pellucor::Net {

// index_ reads the list size before the push, so an owner's first call gets 0 and the second 1.
// The list keeps a plain pointer, so the call must live as long as its owner.
RpcBase::RpcBase(NetworkBehaviour& owner, std::string name, RpcOptions options)
    : owner_(owner), name_(std::move(name)), options_(std::move(options)), index_(owner.rpcs_.size())
{
    owner.rpcs_.push_back(this);
}

void RpcBase::SendEncoded(const std::vector<std::uint8_t>& payload, const std::vector<ClientId>* group)
{
    NetworkManager* manager = owner_.Manager();
    if (!manager) {
        // Outside a networked App there is nobody to tell; the call cannot run.
        return;
    }
    manager->SendRpc(*this, payload, group);
}

NetworkVariableBase::NetworkVariableBase(NetworkBehaviour& owner, WritePermission permission)
    : owner_(owner), permission_(permission), index_(owner.variables_.size())
{
    owner.variables_.push_back(this);
}

bool NetworkVariableBase::MayWrite() const
{
    NetworkManager* manager = owner_.Manager();
    // Before the network starts a value may be set freely: it is the initial value every peer has.
    if (!manager || !manager->IsListening() || manager->IsServer())
        return true;
    manager->GetApp().Log().Error("A client may not write a networked value that the server owns.");
    return false;
}

NetworkObject* NetworkBehaviour::GetNetworkObject() const
{
    // The search starts at the object itself and climbs, so the nearest NetworkObject wins.
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* no = o->GetComponent<NetworkObject>())
            return no;
    return nullptr;
}

NetworkManager* NetworkBehaviour::Manager() const
{
    return GetApp().Service<NetworkManager>();
}

bool NetworkBehaviour::IsSpawned() const
{
    auto* o = GetNetworkObject();
    return o && o->IsSpawned();
}
bool NetworkBehaviour::IsServer() const
{
    auto* m = Manager();
    return m && m->IsServer();
}
bool NetworkBehaviour::IsClient() const
{
    auto* m = Manager();
    return m && m->IsClient();
}
bool NetworkBehaviour::IsHost() const
{
    auto* m = Manager();
    return m && m->IsHost();
}
bool NetworkBehaviour::IsOwner() const
{
    auto* o = GetNetworkObject();
    return o && o->IsOwner();
}
bool NetworkBehaviour::IsOwnedByServer() const
{
    auto* o = GetNetworkObject();
    // Without a NetworkObject the behaviour counts as the server's, in line with OwnerClientId.
    return !o || o->IsOwnedByServer();
}
ClientId NetworkBehaviour::OwnerClientId() const
{
    auto* o = GetNetworkObject();
    return o ? o->OwnerClientId() : kServerClientId;
}
std::uint64_t NetworkBehaviour::NetworkObjectId() const
{
    auto* o = GetNetworkObject();
    // 0 stands for no networked object; HandleSpawn refuses it as an id.
    return o ? o->NetworkObjectId() : 0;
}

bool NetworkObject::IsOwner() const
{
    auto* m = Manager();
    return m && spawned_ && owner_ == m->LocalClientId() && (m->IsClient() || owner_ == kServerClientId);
}

NetworkManager* NetworkObject::Manager() const
{
    return GetApp().Service<NetworkManager>();
}

void NetworkObject::SpawnWithOwnership(ClientId owner)
{
    if (auto* m = Manager())
        m->SpawnObject(*this, owner, false);
}

void NetworkObject::SpawnAsPlayerObject(ClientId owner)
{
    if (auto* m = Manager())
        m->SpawnObject(*this, owner, true);
}

void NetworkObject::Despawn(bool destroy)
{
    if (auto* m = Manager())
        m->DespawnObject(*this, destroy);
}

void NetworkObject::ChangeOwnership(ClientId owner)
{
    if (auto* m = Manager())
        m->ChangeOwnership(*this, owner);
}

// A behaviour's place in this list is its number in messages, so peers need the same tree and the
// same component order.
std::vector<NetworkBehaviour*> NetworkObject::Behaviours() const
{
    std::vector<NetworkBehaviour*> found;
    Object().ForEachInTree([&](SceneObject& o) {
        // A child with its own NetworkObject is a separate object.
        if (&o != &Object() && o.GetComponent<NetworkObject>())
            return;
        for (const auto& c : o.Components())
            if (auto* b = dynamic_cast<NetworkBehaviour*>(c.get()))
                found.push_back(b);
    });
    return found;
}

} // namespace Pellucor::Net
