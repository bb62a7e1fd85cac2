import QtQuick
import Pellucor.Ui
import Pellucor.View

// The account header and layer on the client's canvas over the room, as the lobby stacks them.
Item {
    id: stage

    required property UiRoot ui

    Item {
        id: canvas

        readonly property real fit: Math.min(stage.width / Theme.canvasWidth, stage.height / Theme.canvasHeight)
        width: stage.width / fit
        height: stage.height / fit
        scale: fit
        transformOrigin: Item.TopLeft

        RoomBackdrop { anchors.fill: parent; showBalls: false }
        AccountHeader {
            ui: stage.ui
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 96
        }
        AccountLayer {
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
