/*
 * Looks up balls by index in the captured table, trying the balls in play before the separately
 * held cue ball.
 */
#include "bot/planning/BotTable.h"

#include "match/balls/BallSet.h"

namespace Pellucor::Bot {

const BotBall* BotTable::Ball(int index) const
{
    for (const BotBall& ball : inPlay)
        if (ball.index == index)
            return &ball;
    if (cueBall && cueBall->index == index)
        return &*cueBall;
    return nullptr;
}

int BotTable::CueIndex() const
{
    return cueBall ? cueBall->index : Game::kCueBallIndex;
}

} // namespace Pellucor::Bot
