/*
 * Plays random shots that a seed can repeat: RandomTarget picks a ball from the server's table,
 * StrikeToward shoots at it from a client, and Rolling and Over read the server's state between
 * shots. All chance comes from the caller's generator, so adding, dropping or reordering a draw
 * changes the game a seed gives.
 */
#include "support/ShotDriver.h"

#include "match/balls/BallSet.h"
#include "match/balls/MatchPhysics.h"
#include "match/cue/CueStickManager.h"
#include "match/game/GameManager.h"
#include "match/game/PlayerNetwork.h"
#include "match/rules/BoardManager.h"
#include "match/rules/PocketCall.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace Pellucor::Testing {

std::optional<glm::vec3> RandomTarget(App& server, Random& random)
{
    // The three instances are used unchecked, so the server must already be in a match.
    auto& table = *Game::MatchPhysics::Instance(server);
    auto& board = *Game::BoardManager::Instance(server);
    auto& game = *Game::GameManager::Instance(server);
    std::vector<int> legal;
    for (int ball = 0; ball < Game::kObjectBallCount; ++ball)
        if (table.InPlay(ball) && !board.potted.Has(ball) && game.CheckGroupType(Game::BallName(ball)))
            legal.push_back(ball);
    if (legal.empty())
        for (int ball = 0; ball < Game::kObjectBallCount; ++ball)
            if (table.InPlay(ball) && !board.potted.Has(ball))
                legal.push_back(ball);
    if (legal.empty())
        return std::nullopt;
    // Counts on Range leaving out its upper bound: with three balls listed the index must be 0, 1
    // or 2.
    const int ball = legal[static_cast<std::size_t>(random.Range(0, static_cast<int>(legal.size())))];
    return table.World().Position(table.Body(ball));
}

bool StrikeToward(App& phone, glm::vec3 target, Random& random)
{
    // Draws a number only when a call is waiting, which shifts the later draws in that case.
    if (auto* call = Game::PocketCall::Instance(phone); call && call->AwaitingChoice())
        call->SelectPocket8Ball(random.Range(0, Game::PocketCall::kPocketCount));
    auto& table = *Game::MatchPhysics::Instance(phone);
    auto& stick = *Game::CueStickManager::Instance(phone);
    stick.UpdateForceValueRpc(random.Range(0.35f, 1.0f));
    const glm::vec3 cue = table.World().Position(table.Body(Game::kCueBallIndex));
    glm::vec3 aim = target - cue;
    aim.y = 0;
    // A target straight above or on the cue ball leaves no direction, and normalizing it would
    // divide by zero. The power has already been sent by then.
    if (glm::length(aim) < 1e-4f)
        return false;
    aim = glm::normalize(aim);
    // Yaw is measured from +z towards +x: an aim of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives
    // 90.
    const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
    // The side is drawn negated so that each seed still plays the game it was picked for, from the days
    // when a positive side struck the shooter's left.
    const float side = -random.Range(-0.3f, 0.3f);
    // Drawn in its own statement after the side, since C++ does not fix the order in which call
    // arguments are evaluated.
    const float top = random.Range(-0.3f, 0.3f);
    stick.StrikeTheBallRpc({0, yaw, 0}, Game::GameManager::Instance(phone)->player->Id(), side, top, aim);
    return true;
}

bool Rolling(App& server)
{
    const auto s = Game::GameManager::Instance(server)->CurrentGameState();
    return s == Game::GameState::isStrikeDone || s == Game::GameState::isItCueballBreakDone ||
           Game::BoardManager::Instance(server)->IsProcessingTurnCompletion();
}

bool Over(App& server)
{
    return Game::GameManager::Instance(server)->CurrentGameState() == Game::GameState::isGameOver;
}

} // namespace Pellucor::Testing
