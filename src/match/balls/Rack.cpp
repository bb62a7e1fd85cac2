#include "match/balls/Rack.h"

#include "engine/runtime/App.h"
#include "match/balls/MatchPhysics.h"

namespace Pellucor::Game {

std::array<int, 15> SettingBallServer(App& app)
{
    std::array<int, 15> ballInPos{};
    ballInPos.fill(-1);
    auto* physics = MatchPhysics::Instance(app);
    if (!physics)
        return ballInPos;
    // Every ball of the rack takes the 8-ball's rotation as the table places it.
    const Physics::Quat ballRotation = physics->World().Rotation(physics->Body(kEightBallIndex));
    ballInPos = DrawRack(app.Rng());
    const auto& spots = physics->Layout().rackSpots;
    for (std::size_t spot = 0; spot < ballInPos.size(); ++spot)
        if (ballInPos[spot] >= 0)
            physics->PlaceBall(ballInPos[spot], spots[spot], ballRotation);
    return ballInPos;
}

} // namespace Pellucor::Game
