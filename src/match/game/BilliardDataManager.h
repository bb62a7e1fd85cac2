#pragma once

#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Signal.h"

namespace Pellucor::Data {

/// The table's equipment as the match shows it (the table and ball set of seat 1, each seat's
/// cue) and the four shot-control settings, read from the store when the scene starts.
class BilliardDataManager : public Net::NetworkBehaviour
{
public:
    static BilliardDataManager* Instance(App& app);

    int TapToAimFlag = 0;
    int AimingWheelFlag = 0;
    int CueSensitivity = 1;
    int PowerBarLocationFlag = 0;

    /// The dressed table: numbers from 1; the ball set is 1 (the default) unless it is 2..6.
    int tableSet = 1;
    int ballSet = 1;
    /// The two cues: index 0 seat 1's, index 1 seat 2's; `shownCue` is the one on the table.
    int cues[2] = {1, 1};
    int cueCount = 0;
    int shownCue = 0;

    void SetupBilliard(int envBilliard, int envBall, int envCue1, int envCue2);
    void ChangeCueStick(bool firstPlayer);

    /// The picture follows these.
    Signal<> equipmentChanged;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Pellucor::Data
