import QtQuick
import Pellucor.Ui
import Pellucor.View

// The lists layer on the client's canvas over the room, as the lobby stacks it.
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
        // Buttons of the lobby under the layer, which the keyboard must not reach while a panel is up.
        Row {
            anchors { left: parent.left; bottom: parent.bottom; margins: Theme.margin }
            spacing: Theme.unit
            Repeater {
                model: 3
                GameButton { objectName: "lobbyButton." + index; text: "Lobby"; focusPolicy: Qt.StrongFocus }
            }
        }
        ListsLayer {
            objectName: "listsLayer"
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
