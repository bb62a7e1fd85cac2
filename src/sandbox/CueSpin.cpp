#include "sandbox/CueSpin.h"

#include "sandbox/GameplayTest.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pellucor::GameplayTest {

CueSpin::CueSpin(GameplayTest& gameplay) : UiElement(true), gameplay_(gameplay)
{}

void CueSpin::recomputeCenterAndRadius(double width, double height)
{
    const double half = std::min(width, height) / 2.0;
    const float next = std::isfinite(half) && half > 1.0 ? static_cast<float>(0.9 * half) : 190.0f;
    if (next == radius)
        return;
    const glm::vec2 a = Offset();
    radius = next;
    spot_ = a * radius;
    Q_EMIT radiusChanged();
    Q_EMIT spotChanged();
}

void CueSpin::Place(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || radius <= 0.0f)
        return;
    glm::vec2 a = glm::vec2{static_cast<float>(x), static_cast<float>(-y)} / radius;
    if (glm::length(a) > 1.0f)
        a = glm::normalize(a);
    spot_ = a * radius;
    Q_EMIT spotChanged();
}

void CueSpin::pointerDown(double x, double y)
{
    Place(x, y);
}

void CueSpin::drag(double x, double y)
{
    Place(x, y);
}

glm::vec2 CueSpin::Offset() const
{
    return radius > 0.0f ? spot_ / radius : glm::vec2{0.0f};
}

void CueSpin::endDrag()
{
    const glm::vec2 a = Offset();
    if (a.x * a.x + a.y * a.y <= 1e-6f) {
        gameplay_.torqueZValue = 0.0f;
        gameplay_.torqueXValue = 0.0f;
        return;
    }
    gameplay_.torqueZValue = std::clamp(a.x, -1.0f, 1.0f);
    gameplay_.torqueXValue = std::clamp(a.y, -1.0f, 1.0f);
}

void CueSpin::pointerUp()
{
    endDrag();
    glm::vec2 a = Offset();
    if (glm::length(a) > 1.0f)
        a = glm::normalize(a);
    marker_ = a * radius * redSpotScale;
    Q_EMIT markerChanged();
    gameplay_.OnCueSpinClicked();
}

void CueSpin::toggleScreen()
{
    gameplay_.OnCueSpinClicked();
}

void CueSpin::ResetCueSpinPosition()
{
    spot_ = glm::vec2{0.0f};
    marker_ = glm::vec2{0.0f};
    Q_EMIT spotChanged();
    Q_EMIT markerChanged();
    gameplay_.torqueZValue = 0.0f;
    gameplay_.torqueXValue = 0.0f;
}

} // namespace Pellucor::GameplayTest
