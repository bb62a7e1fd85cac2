#pragma once

#include <QObject>

namespace Pellucor::Game {

/// One ball as the picture shows it this frame: interpolated between the last two physics steps.
/// Metres in the table's frame (x along the length, y up, z across); the rotation is a unit quaternion.
class BallView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index MEMBER index CONSTANT)
    /// The number painted on the ball: 1..15, 0 for the cue ball.
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(double x MEMBER x NOTIFY changed)
    Q_PROPERTY(double y MEMBER y NOTIFY changed)
    Q_PROPERTY(double z MEMBER z NOTIFY changed)
    Q_PROPERTY(double qw MEMBER qw NOTIFY changed)
    Q_PROPERTY(double qx MEMBER qx NOTIFY changed)
    Q_PROPERTY(double qy MEMBER qy NOTIFY changed)
    Q_PROPERTY(double qz MEMBER qz NOTIFY changed)
    Q_PROPERTY(bool shown MEMBER shown NOTIFY changed)
    /// m/s over the last step: what a trail reads.
    Q_PROPERTY(double speed MEMBER speed NOTIFY changed)

public:
    explicit BallView(int ballIndex, QObject* parent = nullptr)
        : QObject(parent), index(ballIndex), number(ballIndex >= 15 ? 0 : ballIndex + 1)
    {}

    int index = 0;
    int number = 0;
    double x = 0, y = 0, z = 0;
    double qw = 1, qx = 0, qy = 0, qz = 0;
    bool shown = false;
    double speed = 0;

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
