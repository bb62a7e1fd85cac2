#pragma once

#include "bot/planning/BotTuning.h"
#include "match/game/GameManager.h"

#include <string>
#include <vector>

namespace Pellucor {
namespace Net {
class NetworkManager;
}

namespace Bot {

/// One difficulty: the key that a bot profile's "difficulty" and the training environment name.
struct Difficulty
{
    std::string botEnv;
    std::string label;
    BotTuning tuning;
};

/// Easy, medium and hard, keyed "1", "2" and "3".
const std::vector<Difficulty>& Difficulties();
/// The match's templates: each difficulty's key and the prefab that makes its seat.
std::vector<Game::BotTemplate> BotTemplateList();
/// Registers one networked prefab per difficulty, on every peer (the clients build the bot's copy too).
void RegisterBotPrefabs(Net::NetworkManager& network);

} // namespace Bot
} // namespace Pellucor
