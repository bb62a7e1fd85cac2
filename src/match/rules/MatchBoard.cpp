/*
 * Assembles the match's rule objects in a scene: one networked board object carries the rules
 * components and parents the pockets and the pocket choice, while the HUD gets a networked object
 * of its own.
 */
#include "match/rules/MatchBoard.h"

#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/HudManager.h"
#include "match/hud/NetworkStatus.h"
#include "match/rules/BoardManager.h"
#include "match/rules/GameRules.h"
#include "match/rules/MatchEnd.h"
#include "match/rules/PhysicsBoardTable.h"
#include "match/rules/PocketCall.h"
#include "match/rules/PocketInfo.h"
#include "match/table/TableLayout.h"

namespace Pellucor::Game {

void AddBoard(Scene& scene)
{
    auto& board = scene.AddObject("BoardManager");
    board.AddComponent<Net::NetworkObject>();
    board.AddComponent<BoardManager>();
    board.AddComponent<PocketCall>();
    board.AddComponent<MatchEnd>();
    board.AddComponent<GameRules>();
    board.AddComponent<PhysicsBoardTable>();
    // The centres come from a default-built spec, since callers cannot pass one. Name, index and
    // centre share i, so Pocket0 carries index 0 and the centre of pockets[0].
    const auto layout = Table::MakeLayout(Table::TableSpec{});
    for (int i = 0; i < Table::kPocketCount; ++i)
        board.AddChild("Pocket" + std::to_string(i))
            .AddComponent<PocketInfo>(i, layout.pockets[static_cast<std::size_t>(i)].centre);
    auto& choice = board.AddChild("ChoosePocket8Ball");
    choice.AddComponent<SelectPocket>();
    auto& hud = scene.AddObject("HudManager");
    hud.AddComponent<Net::NetworkObject>();
    hud.AddComponent<Hud::HudManager>();
    hud.AddComponent<Hud::NetworkStatus>();
}

} // namespace Pellucor::Game
