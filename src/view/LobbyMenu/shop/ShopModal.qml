import QtQuick
import Pellucor.View

// A panel of the shop layer over a dimmed lobby: a frame with a title and a close button, which
// holds every touch behind it. The layer says when it is open and what its close button presses.
Item {
    id: modal

    property bool open: false
    property string title: ""
    property int frameWidth: 640
    property int frameHeight: -1
    /// The objectName of the frame's close button: the name its state is published under.
    property string closeName: ""
    default property alias content: frame.content
    signal closeClicked()

    visible: open
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.quick } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        // Touches stop here: the lobby under a panel never takes them.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: modal.closeClicked()
        }
    }
    // A press on the frame's own face is not a press on the dimmed lobby.
    MouseArea {
        anchors.fill: frame
        scale: frame.scale
    }
    DialogFrame {
        id: frame
        anchors.centerIn: parent
        width: modal.frameWidth
        height: modal.frameHeight > 0 ? modal.frameHeight : implicitHeight
        title: modal.title
        closable: true
        scale: modal.open ? 1 : 0.96
        Behavior on scale { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutBack } }
        onCloseClicked: modal.closeClicked()
    }

    // The frame keeps its close button to itself; it is found by its glyph to be given its name.
    function closeButtonOf(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.glyph === "close")
                return child;
            const found = closeButtonOf(child);
            if (found)
                return found;
        }
        return null;
    }
    Component.onCompleted: {
        const button = closeButtonOf(frame);
        if (button && closeName.length > 0)
            button.objectName = closeName;
    }
}
