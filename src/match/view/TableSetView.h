#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace Pellucor::Game {

/// The table's dress and shape: the equipment numbers of the match, the graphics quality, and the
/// numbers the picture is built from (metres), the same ones the physics uses.
class TableSetView : public QObject
{
    Q_OBJECT
    /// Table, ball-set and the two seats' cue numbers, 1..6.
    Q_PROPERTY(int tableSet MEMBER tableSet NOTIFY changed)
    Q_PROPERTY(int ballSet MEMBER ballSet NOTIFY changed)
    Q_PROPERTY(int cue1 MEMBER cue1 NOTIFY changed)
    Q_PROPERTY(int cue2 MEMBER cue2 NOTIFY changed)
    /// "low" or "high", from the stored quality level (0 is low).
    Q_PROPERTY(QString quality MEMBER quality NOTIFY changed)

    Q_PROPERTY(double length MEMBER length CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double ballRadius MEMBER ballRadius CONSTANT)
    Q_PROPERTY(double restHeight MEMBER restHeight CONSTANT)
    Q_PROPERTY(double cushionDepth MEMBER cushionDepth CONSTANT)
    Q_PROPERTY(double noseHeight MEMBER noseHeight CONSTANT)
    Q_PROPERTY(double headStringX MEMBER headStringX CONSTANT)
    Q_PROPERTY(double footSpotX MEMBER footSpotX CONSTANT)
    /// The tray's line: where a potted ball first shows and where the row begins.
    Q_PROPERTY(double trayStartX MEMBER trayStartX CONSTANT)
    Q_PROPERTY(double trayStartZ MEMBER trayStartZ CONSTANT)
    Q_PROPERTY(double trayEndX MEMBER trayEndX CONSTANT)
    Q_PROPERTY(double trayEndZ MEMBER trayEndZ CONSTANT)
    /// Where the tray's line stands on this phone now: at the foot, or at the head once the power bar
    /// has sent it to the other side.
    Q_PROPERTY(double trayX MEMBER trayX NOTIFY changed)
    /// Pockets in call order, each {x, z, side, holeRadius, linerRadius, mouth}.
    Q_PROPERTY(QVariantList pockets MEMBER pockets CONSTANT)
    /// The six cushion noses and the twelve jaw facings, each {ax, az, bx, bz}; a facing's map also
    /// holds the pocket it belongs to.
    Q_PROPERTY(QVariantList noses MEMBER noses CONSTANT)
    Q_PROPERTY(QVariantList facings MEMBER facings CONSTANT)

public:
    using QObject::QObject;

    int tableSet = 1, ballSet = 1, cue1 = 1, cue2 = 1;
    QString quality = QStringLiteral("high");
    double length = 0, width = 0, ballRadius = 0, restHeight = 0, cushionDepth = 0, noseHeight = 0;
    double headStringX = 0, footSpotX = 0;
    double trayStartX = 0, trayStartZ = 0, trayEndX = 0, trayEndZ = 0, trayX = 0;
    QVariantList pockets, noses, facings;

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
