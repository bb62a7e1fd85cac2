import QtQuick
import Pellucor.Ui
import Pellucor.View

// The rows no screen fills yet, one of each kind after another, on the client's canvas.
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
        RowGallery {
            objectName: "rowGallery"
            anchors.fill: parent
            anchors.margins: Theme.margin
            ui: stage.ui
        }
    }
}
