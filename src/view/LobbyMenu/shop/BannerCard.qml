import QtQuick
import Pellucor.View

// One banner: its picture (or the card's own until it comes), a press that follows it when it leads
// somewhere, and its own close button.
Item {
    id: card

    /// image, clickable, loading.
    property var entry: ({})
    /// Whether the card is the one in front; the others only peek in.
    property bool current: true
    signal opened()
    signal closed()

    readonly property bool clickable: entry.clickable === true
    readonly property bool pictured: picture.status === Image.Ready

    activeFocusOnTab: true
    Keys.onReturnPressed: if (card.clickable) card.opened()
    Keys.onEnterPressed: if (card.clickable) card.opened()

    scale: touch.pressed && card.clickable ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        radius: Theme.radius
        color: "#80000000"
    }
    BannerArt {
        anchors.fill: parent
        visible: !card.pictured
        titled: card.current
    }
    Image {
        id: picture
        anchors.fill: parent
        // Only pictures the logic has checked come here; the cap keeps a large one small in memory.
        source: card.entry.image !== undefined ? card.entry.image : ""
        sourceSize: Qt.size(1280, 480)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        mipmap: true
        visible: card.pictured
    }
    Rectangle {
        anchors.fill: parent
        // A fetched picture has square corners; a tighter frame hides that.
        radius: card.pictured ? 3 : Theme.radius
        color: "transparent"
        border.width: card.activeFocus ? 3 : Theme.border
        border.color: card.activeFocus ? Theme.accentBright : (touch.containsMouse && card.clickable ? Theme.accent : Theme.outlineBright)
    }
    Spinner {
        anchors.centerIn: parent
        visible: card.entry.loading === true
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        enabled: card.clickable
        cursorShape: card.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.opened()
    }
    IconButton {
        objectName: card.objectName + "-close"
        anchors { right: parent.right; top: parent.top; margins: Theme.unit + 4 }
        glyph: "close"
        onClicked: card.closed()
    }
}
