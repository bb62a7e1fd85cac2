/*
 * Turns touches on the spin circle into the sandbox's spin inputs: touches move the spot, and the
 * values are written when a drag ends or the spot is reset.
 */
#include "sandbox/CueSpin.h"

#include "sandbox/GameplayTest.h"

namespace Pellucor::GameplayTest {

CueSpin::CueSpin(GameplayTest& gameplay) : gameplay_(gameplay)
{}

void CueSpin::pointerDown(double x, double y)
{
    Place(x, y);
}

void CueSpin::drag(double x, double y)
{
    Place(x, y);
}

void CueSpin::endDrag()
{
    const glm::vec2 spin = Spin();
    // The axes cross over: sideways goes to torqueZ, up and down to torqueX.
    gameplay_.torqueZValue = spin.x;
    gameplay_.torqueXValue = spin.y;
}

void CueSpin::pointerUp()
{
    endDrag();
    MarkSpin();
    gameplay_.OnCueSpinClicked();
}

void CueSpin::toggleScreen()
{
    gameplay_.OnCueSpinClicked();
}

void CueSpin::ResetCueSpinPosition()
{
    Centre();
    gameplay_.torqueZValue = 0.0f;
    gameplay_.torqueXValue = 0.0f;
}

} // namespace Pellucor::GameplayTest
