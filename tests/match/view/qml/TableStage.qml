import QtQuick
import Pellucor.Ui
import Pellucor.View

// The 3D table alone over a match's state, for the table's window test.
Item {
    id: stage

    required property UiRoot ui
    property alias table: table

    MatchTable {
        id: table
        objectName: "MatchTable"
        anchors.fill: parent
        ui: stage.ui
        playIntro: false
    }
}
