#include "match/hud/HudLayout.h"

#include <cmath>

namespace Pellucor::Hud {

bool HudLayout::Place(bool barOnRight)
{
    const double half = screenWidth / 2;
    const double side = barOnRight ? 1.0 : -1.0;
    const double bar = side * (half - kBarInset);
    // The wheel is pushed out when its drum would not stand clear beyond the tray's outer edge.
    const bool pushed = trayFar > 0 && half - kWheelInset - kWheelHalfWidth < trayFar + kTrayGap;
    const double wheel = -side * (half - (pushed ? kWheelPushedInset : kWheelInset));
    const double wheelDrop = pushed ? kWheelPushedDrop : kWheelDrop;
    const bool moved = bar != powerBarX || kBarDrop != powerBarY || wheel != wheelX || wheelDrop != wheelY ||
                       pushed != wheelPushed || barOnRight != powerBarRight;
    powerBarX = bar;
    powerBarY = kBarDrop;
    wheelX = wheel;
    wheelY = wheelDrop;
    wheelPushed = pushed;
    powerBarRight = barOnRight;
    if (moved)
        Q_EMIT changed();
    return moved;
}

void HudLayout::Measure(double width, double height, double trayOuter)
{
    // A view that is not laid out yet says nothing; a table that is not built reports no tray.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return;
    if (!std::isfinite(trayOuter) || trayOuter < 0)
        trayOuter = 0;
    if (measured_ && width == screenWidth && height == screenHeight && trayOuter == trayFar)
        return;
    measured_ = true;
    screenWidth = width;
    screenHeight = height;
    trayFar = trayOuter;
    if (onMeasured)
        onMeasured();
}

} // namespace Pellucor::Hud
