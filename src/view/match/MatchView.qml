import QtQuick
import Pellucor.Ui
import Pellucor.View

// The match screen: the table in 3D at the bottom, the touch layer and shot controls over it, and
// the HUD with its panels and dialogs on top.
Item {
    id: view

    required property UiRoot ui

    MatchTable {
        id: table
        objectName: "MatchTable"
        anchors.fill: parent
        ui: view.ui
    }

    ShotControls {
        anchors.fill: parent
        ui: view.ui
        table: table
    }

    MatchHud {
        anchors.fill: parent
        ui: view.ui
        table: table
    }
}
