#pragma once

#include <QObject>

#include <functional>

namespace Pellucor::Game {

/// The match's camera: which view is active, the zoom, and the stick camera's offset from the stick
/// (metres: x across the aim, y up, z along it, negative behind the cue ball). The view asks for a switch
/// or a zoom here; the match decides.
class CameraView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool topView MEMBER topView NOTIFY changed)
    /// 1 at home; below 1 closer, above 1 further away.
    Q_PROPERTY(double zoom MEMBER zoom NOTIFY changed)
    Q_PROPERTY(double minZoom MEMBER minZoom CONSTANT)
    Q_PROPERTY(double maxZoom MEMBER maxZoom CONSTANT)
    Q_PROPERTY(double offsetX MEMBER offsetX NOTIFY changed)
    Q_PROPERTY(double offsetY MEMBER offsetY NOTIFY changed)
    Q_PROPERTY(double offsetZ MEMBER offsetZ NOTIFY changed)

public:
    using QObject::QObject;

    bool topView = true;
    double zoom = 1.0;
    double minZoom = 0.55;
    double maxZoom = 1.5;
    double offsetX = 0, offsetY = 1.5, offsetZ = -3.0;

    std::function<void()> onSwitch;
    std::function<void(double)> onZoom;

    /// Between the top view and the view along the stick.
    Q_INVOKABLE void SwitchCamera()
    {
        if (onSwitch)
            onSwitch();
    }
    /// Multiplies the zoom by `factor` (above 1 moves away); a factor that is not a positive number is
    /// refused.
    Q_INVOKABLE void Zoom(double factor)
    {
        if (onZoom)
            onZoom(factor);
    }

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
