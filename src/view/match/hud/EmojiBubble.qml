import QtQuick
import Pellucor.View

// The bubble that carries a player's emoji under that player's panel. The HUD names the tween to
// play ("in" pops it up, "out" lets it go) and the emoji's animator state.
Item {
    id: bubble

    property var panel: null
    property var tween: null
    property string mood: ""
    property bool mirrored: false

    width: 132
    height: 140
    visible: panel !== null && panel.shown && opacity > 0
    opacity: 0
    scale: 0.4
    transformOrigin: mirrored ? Item.TopRight : Item.TopLeft

    TweenPlayer {
        tween: bubble.tween
        animations: ({ "in": popIn, "out": popOut })
    }
    ParallelAnimation {
        id: popIn
        NumberAnimation { target: bubble; property: "opacity"; to: 1; duration: Theme.moderate }
        NumberAnimation { target: bubble; property: "scale"; from: 0.4; to: 1; duration: Theme.slow; easing.type: Easing.OutBack }
    }
    ParallelAnimation {
        id: popOut
        NumberAnimation { target: bubble; property: "opacity"; to: 0; duration: Theme.slow }
        NumberAnimation { target: bubble; property: "scale"; to: 0.6; duration: Theme.slow; easing.type: Easing.InQuad }
    }

    // The speech bubble with its tail toward the panel above.
    Rectangle {
        x: bubble.mirrored ? bubble.width - 52 : 24
        y: 4
        width: 28
        height: 28
        rotation: 45
        color: Theme.textPrimary
    }
    Rectangle {
        y: 14
        width: parent.width
        height: parent.height - 14
        radius: Theme.radius + 6
        color: Theme.textPrimary
        border.width: Theme.border
        border.color: "#d9d4c8"
        EmojiFace {
            anchors.centerIn: parent
            width: 96
            height: 96
            mood: bubble.mood
            running: bubble.visible
        }
    }
}
