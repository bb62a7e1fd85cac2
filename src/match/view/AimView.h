#pragma once

#include <QObject>

namespace Pellucor::Game {

/// The aim guide in the table plane (metres, x and z): the line from the cue ball to the contact, the
/// ghost ball (or the restricted marker) there, and where both balls go afterwards.
class AimView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown MEMBER shown NOTIFY changed)
    Q_PROPERTY(double height MEMBER height NOTIFY changed)
    Q_PROPERTY(double fromX MEMBER fromX NOTIFY changed)
    Q_PROPERTY(double fromZ MEMBER fromZ NOTIFY changed)
    Q_PROPERTY(double toX MEMBER toX NOTIFY changed)
    Q_PROPERTY(double toZ MEMBER toZ NOTIFY changed)
    Q_PROPERTY(double markerX MEMBER markerX NOTIFY changed)
    Q_PROPERTY(double markerZ MEMBER markerZ NOTIFY changed)
    Q_PROPERTY(bool ghostShown MEMBER ghostShown NOTIFY changed)
    Q_PROPERTY(bool restrictedShown MEMBER restrictedShown NOTIFY changed)
    Q_PROPERTY(bool cueLineShown MEMBER cueLineShown NOTIFY changed)
    Q_PROPERTY(double cueFromX MEMBER cueFromX NOTIFY changed)
    Q_PROPERTY(double cueFromZ MEMBER cueFromZ NOTIFY changed)
    Q_PROPERTY(double cueToX MEMBER cueToX NOTIFY changed)
    Q_PROPERTY(double cueToZ MEMBER cueToZ NOTIFY changed)
    Q_PROPERTY(bool objectLineShown MEMBER objectLineShown NOTIFY changed)
    Q_PROPERTY(double objectFromX MEMBER objectFromX NOTIFY changed)
    Q_PROPERTY(double objectFromZ MEMBER objectFromZ NOTIFY changed)
    Q_PROPERTY(double objectToX MEMBER objectToX NOTIFY changed)
    Q_PROPERTY(double objectToZ MEMBER objectToZ NOTIFY changed)

public:
    using QObject::QObject;

    bool shown = false;
    double height = 0;
    double fromX = 0, fromZ = 0, toX = 0, toZ = 0;
    double markerX = 0, markerZ = 0;
    bool ghostShown = false, restrictedShown = false;
    bool cueLineShown = false;
    double cueFromX = 0, cueFromZ = 0, cueToX = 0, cueToZ = 0;
    bool objectLineShown = false;
    double objectFromX = 0, objectFromZ = 0, objectToX = 0, objectToZ = 0;

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
