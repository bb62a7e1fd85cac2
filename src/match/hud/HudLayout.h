#pragma once

#include <QObject>

#include <functional>

namespace Pellucor::Hud {

/// Where the power bar and the aiming wheel stand on the canvas: the bar on the chosen side, the wheel
/// on the other, pushed out toward the edge when it would stand over the potted-ball tray. Positions are
/// the controls' centres in canvas units from the canvas's centre, y downward. The view reports the
/// canvas's size and where the tray shows in the top view; the HUD decides.
class HudLayout : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double powerBarX MEMBER powerBarX NOTIFY changed)
    Q_PROPERTY(double powerBarY MEMBER powerBarY NOTIFY changed)
    Q_PROPERTY(double wheelX MEMBER wheelX NOTIFY changed)
    Q_PROPERTY(double wheelY MEMBER wheelY NOTIFY changed)
    /// The wheel stands at the edge, clear of the tray.
    Q_PROPERTY(bool wheelPushed MEMBER wheelPushed NOTIFY changed)
    Q_PROPERTY(bool powerBarRight MEMBER powerBarRight NOTIFY changed)

public:
    /// From the edge to the bar's centre, and how far below the canvas's centre it stands (room above it
    /// for the cue-ball button under the player panel).
    static constexpr double kBarInset = 72, kBarDrop = 120;
    /// From the edge to the wheel's centre, and below the centre; pushed out, the same.
    static constexpr double kWheelInset = 72, kWheelDrop = 37;
    static constexpr double kWheelPushedInset = 40, kWheelPushedDrop = 35;
    /// Half the width of the wheel's drum, and the least gap it keeps from the tray.
    static constexpr double kWheelHalfWidth = 32, kTrayGap = 8;

    using QObject::QObject;

    double screenWidth = 1280, screenHeight = 720;
    /// How far out the tray reaches in the top view: its outer edge in canvas units from the centre
    /// line (the tray lies at one end of the table, the same distance out at either end); 0 when no
    /// table has reported it.
    double trayFar = 0;

    double powerBarX = -(640 - kBarInset), powerBarY = kBarDrop;
    double wheelX = 640 - kWheelInset, wheelY = kWheelDrop;
    bool wheelPushed = false;
    bool powerBarRight = false;

    /// Lays the bar on its side and the wheel on the other; true when anything moved.
    bool Place(bool barOnRight);

    /// From the view: the canvas's size and how far out the tray reaches (see `trayFar`).
    Q_INVOKABLE void Measure(double width, double height, double trayOuter);
    /// Called after a measure that changed anything, to lay out again.
    std::function<void()> onMeasured;

Q_SIGNALS:
    void changed();

private:
    bool measured_ = false;
};

} // namespace Pellucor::Hud
