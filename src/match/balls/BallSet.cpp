/*
 * Turns a ball index into its name and back; the reverse search compares against the names the
 * forward function builds, so the two cannot disagree. Index 0 gives Solid1.
 */
#include "match/balls/BallSet.h"

namespace Pellucor::Game {

std::string BallName(int index)
{
    if (index == kCueBallIndex)
        return "CueBall";
    if (index == kEightBallIndex)
        return "8Ball";
    if (index >= 0 && index < kEightBallIndex)
        return "Solid" + std::to_string(index + 1);
    if (index > kEightBallIndex && index < kObjectBallCount)
        return "Stripe" + std::to_string(index + 1);
    return {};
}

int BallIndexOf(const std::string& name)
{
    for (int i = 0; i < kBallCount; ++i)
        if (BallName(i) == name)
            return i;
    return -1;
}

} // namespace Pellucor::Game
