import QtQuick
import Pellucor.View

// A panel of the account layer over a dimmed lobby: a frame with a title and a close button that holds
// every touch behind it. A press on the dimmed lobby closes it, as the close button does.
Item {
    id: modal

    property bool open: false
    property string title: ""
    property int frameWidth: 760
    property int frameHeight: 600
    default property alias content: frame.content
    signal closeClicked()

    visible: opacity > 0
    // A panel that is fading out takes no touch: whatever it uncovers has them.
    enabled: open
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.quick } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            enabled: modal.open
            onClicked: modal.closeClicked()
        }
    }
    // A press on the frame's own face is not a press on the lobby.
    MouseArea {
        anchors.fill: frame
        hoverEnabled: true
    }
    DialogFrame {
        id: frame
        anchors.centerIn: parent
        // The canvas is always 1280 x 720, so the frame's size is its own.
        width: modal.frameWidth
        // With no height given the frame fits what it holds.
        height: modal.frameHeight > 0 ? modal.frameHeight : implicitHeight
        title: modal.title
        closable: true
        scale: modal.open ? 1 : 0.96
        Behavior on scale { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutBack } }
        onCloseClicked: modal.closeClicked()
    }
}
