import QtQuick
import Pellucor.Ui
import Pellucor.View

// One practice scene's view on the canvas of the client's window, as a player sees it.
Item {
    id: stage

    required property UiRoot ui
    property string scene: ""

    Item {
        id: canvas

        readonly property real fit: Math.min(stage.width / Theme.canvasWidth, stage.height / Theme.canvasHeight)
        width: stage.width / fit
        height: stage.height / fit
        scale: fit
        transformOrigin: Item.TopLeft

        Loader {
            id: loader
            anchors.fill: parent
        }
    }

    onSceneChanged: loader.setSource("qrc:/qt/qml/Pellucor/View/" + scene + "/" + scene + "View.qml", {ui: stage.ui})
}
