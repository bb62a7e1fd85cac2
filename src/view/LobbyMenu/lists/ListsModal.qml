import QtQuick
import Pellucor.View

// A panel of the lists layer over a dimmed lobby: a frame with a title and a close button that
// holds every touch behind it. A press on the dimmed lobby closes it, as the close button does.
Item {
    id: modal

    property bool open: false
    property string title: ""
    property int frameWidth: 760
    property int frameHeight: 600
    // The objectName of the frame's close button: the name its state is published under.
    property string closeName: ""
    default property alias content: frame.content
    signal closeClicked()

    visible: opacity > 0
    // A panel that is fading out takes no touch: the panel coming up under it has them.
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
        // Fixed sizes: the canvas is never smaller than 1280 by 720, and a frame whose width follows
        // the layer's would be laid out while the layer is still empty and keep a title bar of no width.
        width: modal.frameWidth
        height: modal.frameHeight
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
