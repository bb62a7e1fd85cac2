import QtQuick
import Pellucor.Ui
import Pellucor.View

// The match HUD on the canvas of the client's window, over the room and its table, so a
// screenshot shows it as a player sees it.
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

        RoomBackdrop {
            anchors.fill: parent
            // Stands in for the 3D table: the HUD's camera button finds it and calls it.
            property int switches: 0
            function switchCamera() { ++switches; }
        }
        MatchHud {
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
