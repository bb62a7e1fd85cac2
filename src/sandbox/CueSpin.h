#pragma once

#include "match/controls/CueSpinSpot.h"

namespace Pellucor::GameplayTest {

class GameplayTest;

/// The sandbox's spin picker, an older form of the match's spin spot on the same circle, that writes the
/// sandbox's spin inputs: side spin right positive, top spin up positive. Every touch counts.
class CueSpin : public Hud::SpinCircle
{
    Q_OBJECT

public:
    static constexpr float redSpotScale = kRedSpotScale;

    explicit CueSpin(GameplayTest& gameplay);

    Q_INVOKABLE void pointerDown(double x, double y);
    Q_INVOKABLE void drag(double x, double y);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void pointerUp();
    Q_INVOKABLE void toggleScreen();

    void ResetCueSpinPosition();

private:
    GameplayTest& gameplay_;
};

} // namespace Pellucor::GameplayTest
