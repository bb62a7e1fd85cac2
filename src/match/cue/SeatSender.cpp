/*
 * Decides whether a network sender may act for the match: the server passes at once, a client has
 * to hold a seat. Both checks read the seats from GameManager and turn to SenderOwnsSeat, with the
 * seat's id, when a seat has no network object.
 */
#include "match/cue/SeatSender.h"

#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/SeatLookup.h"

namespace Pellucor::Game {

bool IsSeatOnTurnSender(App& app, Net::ClientId sender)
{
    if (sender == Net::kServerClientId)
        return true;
    const auto* game = GameManager::Instance(app);
    if (!game || !game->currentPlayer)
        return false;
    // Once the object is there its owner decides: a mismatch returns false and the id is not
    // tried.
    if (const auto* seatObject = game->currentPlayer->playerNetwork.Get())
        return seatObject->OwnerClientId() == sender;
    return SenderOwnsSeat(app, sender, game->currentPlayer->id);
}

bool IsAnySeatSender(App& app, Net::ClientId sender)
{
    if (sender == Net::kServerClientId)
        return true;
    const auto* game = GameManager::Instance(app);
    if (!game)
        return false;
    for (const Player* seat : {game->firstPlayer.get(), game->secondPlayer.get()}) {
        // Either seat may still be null.
        if (!seat)
            continue;
        if (const auto* seatObject = seat->playerNetwork.Get()) {
            if (seatObject->OwnerClientId() == sender)
                return true;
        } else if (SenderOwnsSeat(app, sender, seat->id)) {
            return true;
        }
    }
    return false;
}

} // namespace Pellucor::Game
