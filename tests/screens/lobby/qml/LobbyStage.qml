import QtQuick
import Pellucor.Ui
import Pellucor.View

// The lobby on the canvas of the client's window, as a player sees it.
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

        LobbyMenuView {
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
