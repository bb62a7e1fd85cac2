#pragma once

#include <QObject>
#include <QVariantList>

namespace Pellucor::Game {

/// What is marked on the table: the turn markers, the cue ball in hand and its area, the called pocket
/// and each pocket's drop effect. Positions are metres in the table plane.
class MarkersView : public QObject
{
    Q_OBJECT
    /// The shown turn markers, each a map {x, z}.
    Q_PROPERTY(QVariantList turnMarkers MEMBER turnMarkers NOTIFY changed)
    Q_PROPERTY(bool inHandShown MEMBER inHandShown NOTIFY changed)
    Q_PROPERTY(double inHandX MEMBER inHandX NOTIFY changed)
    Q_PROPERTY(double inHandZ MEMBER inHandZ NOTIFY changed)
    /// The last spot asked for was clear of other balls.
    Q_PROPERTY(bool inHandClear MEMBER inHandClear NOTIFY changed)
    /// The area behind the head string is shaded while the break's ball is in hand.
    Q_PROPERTY(bool headStringShown MEMBER headStringShown NOTIFY changed)
    /// The pocket choice of the 8-ball is open.
    Q_PROPERTY(bool pocketChoosing MEMBER pocketChoosing NOTIFY changed)
    /// One bool per pocket, in pocket order: the called pocket's marker.
    Q_PROPERTY(QVariantList selectedPockets MEMBER selectedPockets NOTIFY changed)
    /// One count per pocket: it steps at every drop, and the picture plays the effect when it does.
    Q_PROPERTY(QVariantList pocketDrops MEMBER pocketDrops NOTIFY changed)

public:
    using QObject::QObject;

    QVariantList turnMarkers;
    bool inHandShown = false;
    double inHandX = 0, inHandZ = 0;
    bool inHandClear = true;
    bool headStringShown = false;
    bool pocketChoosing = false;
    QVariantList selectedPockets;
    QVariantList pocketDrops;

Q_SIGNALS:
    void changed();
};

} // namespace Pellucor::Game
