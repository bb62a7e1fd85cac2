import QtQuick
import Pellucor.Ui
import Pellucor.View

Item {
    id: view
    objectName: "PvpSceneView"

    required property UiRoot ui

    MatchView {
        anchors.fill: parent
        ui: view.ui
    }
}
