import QtQuick
import Pellucor.Ui
import Pellucor.View

Item {
    id: view
    objectName: "TrainingView"

    required property UiRoot ui

    MatchView {
        anchors.fill: parent
        ui: view.ui
    }
}
