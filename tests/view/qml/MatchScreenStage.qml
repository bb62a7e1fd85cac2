import QtQuick
import Pellucor.Ui
import Pellucor.View

// The whole match screen on the client's canvas, as the match scenes show it: the 3D table, the shot
// controls and the HUD.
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

        MatchView {
            anchors.fill: parent
            ui: stage.ui
        }
    }
}
