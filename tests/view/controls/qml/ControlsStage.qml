import QtQuick
import Pellucor.Ui
import Pellucor.View

// The shot controls on the client's canvas over the room, with a table item that offers none of the
// table's functions yet: the controls must work and warn nothing without them.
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

        RoomBackdrop { anchors.fill: parent }
        Item {
            id: bareTable
            anchors.fill: parent
        }
        ShotControls {
            anchors.fill: parent
            ui: stage.ui
            table: bareTable
        }
    }
}
