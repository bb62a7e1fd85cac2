import QtQuick
import Pellucor.View

// A lobby panel over the screen: a scrim that takes every press behind the panel, and the panel in
// the middle, which fades and rises in when it opens and out when it closes.
Item {
    id: modal

    property bool open: false
    property real scrimOpacity: 1
    default property alias content: holder.data

    visible: opacity > 0.01
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: modal.scrimOpacity
        // Only an open panel holds the pointer: one that is fading out lets presses through.
        MouseArea {
            anchors.fill: parent
            enabled: modal.open
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: function(wheel) { wheel.accepted = true; }
        }
    }
    Item {
        id: holder
        anchors.fill: parent
        // Rises a little as it opens.
        transform: Translate { y: modal.open ? 0 : 24; Behavior on y { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } } }
        enabled: modal.open
    }
}
