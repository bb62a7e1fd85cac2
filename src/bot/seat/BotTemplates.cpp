/*
 * Turns one table of difficulties into what a match needs to seat a bot: the templates to choose
 * from and the networked prefabs that build them. Both walk the same table and get the prefab name
 * from the same helper, so a template's name matches its registered prefab.
 */
#include "bot/seat/BotTemplates.h"

#include "bot/seat/BotNetwork.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkObject.h"
#include "engine/runtime/SceneManager.h"

namespace Pellucor::Bot {
namespace {

BotTuning Easy()
{
    BotTuning t;
    t.accuracy = 0.55f;
    t.thinkDelay = 0.9f;
    return t;
}

BotTuning Medium()
{
    // The think delay keeps the default that BotTuning gives it.
    BotTuning t;
    t.accuracy = 0.8f;
    return t;
}

BotTuning Hard()
{
    BotTuning t;
    t.accuracy = 1.0f;
    t.thinkDelay = 0.5f;
    return t;
}

std::string PrefabOf(const std::string& env)
{
    return "Bot_" + env;
}

} // namespace

const std::vector<Difficulty>& Difficulties()
{
    static const std::vector<Difficulty> all{
        {"1", "Easy", Easy()},
        {"2", "Medium", Medium()},
        {"3", "Hard", Hard()},
    };
    return all;
}

std::vector<Game::BotTemplate> BotTemplateList()
{
    std::vector<Game::BotTemplate> list;
    for (const auto& d : Difficulties())
        list.push_back({d.botEnv, PrefabOf(d.botEnv)});
    return list;
}

void RegisterBotPrefabs(Net::NetworkManager& network)
{
    // Each factory captures its row by value, so it has its own key and tuning whenever it runs.
    // Key "2" is registered as "Bot_2" and builds a bot with accuracy 0.8.
    for (const auto& d : Difficulties())
        network.RegisterPrefab(PrefabOf(d.botEnv), [d](Scene& scene) -> SceneObject& {
            auto& object = scene.AddObject("BotNetwork");
            object.AddComponent<Net::NetworkObject>();
            object.AddComponent<BotNetwork>(d.tuning, d.botEnv);
            return object;
        });
}

} // namespace Pellucor::Bot
