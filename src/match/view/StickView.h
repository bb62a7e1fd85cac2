#pragma once

#include <QObject>

namespace Pellucor::Game {

/// The cue stick as the picture shows it: the pivot on the cue ball (metres), the yaw about up (degrees;
/// at 0 the stick aims along +x) and how far the cue is drawn back from its rest (metres, the power).
class StickView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x MEMBER x NOTIFY changed)
    Q_PROPERTY(double y MEMBER y NOTIFY changed)
    Q_PROPERTY(double z MEMBER z NOTIFY changed)
    Q_PROPERTY(double yaw MEMBER yaw NOTIFY changed)
    Q_PROPERTY(double drawBack MEMBER drawBack NOTIFY changed)
    /// The tip's gap to the ball at rest, metres.
    Q_PROPERTY(double tipGap MEMBER tipGap NOTIFY changed)
    Q_PROPERTY(bool shown MEMBER shown NOTIFY changed)
    /// Where the tip meets the cue ball, across the aim as the shooter sees it (metres from the centre):
    /// right of it and above it, from the spin picker.
    Q_PROPERTY(double contactRight MEMBER contactRight NOTIFY changed)
    Q_PROPERTY(double contactUp MEMBER contactUp NOTIFY changed)
    /// The cue design shown: the seat on turn's cue number, 1..6.
    Q_PROPERTY(int cue MEMBER cue NOTIFY changed)

public:
    using QObject::QObject;

    double x = 0, y = 0, z = 0;
    double yaw = 0;
    double drawBack = 0;
    double tipGap = 0.05;
    bool shown = false;
    double contactRight = 0, contactUp = 0;
    int cue = 1;

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
