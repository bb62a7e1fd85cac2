import QtQuick
import Pellucor.Ui
import Pellucor.View

// The torque prototype: the match's table under the early cue that strikes with a force and a torque.
// A drag turns the cue, the bar on the left sets the force and strikes on release, and a potted cue ball
// comes back on the table a few seconds after it has dropped.
Item {
    id: view
    objectName: "PrototypeTorqueView"

    required property UiRoot ui

    function published(name) {
        const state = (view.ui.revision, view.ui.lookup(name));
        return state === undefined ? null : state;
    }
    function tablePoint(item, x, y) {
        const p = item.mapToItem(table, x, y);
        const w = table.tablePoint(p.x, p.y);
        return w ? [w.x, w.y, w.z] : [];
    }

    readonly property var spotScreen: published("prototype.spotScreen")
    readonly property var spotOpen: published("prototype.spotOpen")
    readonly property var spotClose: published("prototype.spotClose")
    readonly property var torque: published("prototype.torque")

    MatchTable {
        id: table
        anchors.fill: parent
        ui: view.ui
    }

    PrototypeTouchLayer {
        objectName: "touchLayer"
        anchors.fill: parent
        touch: view.published("prototype.touch")
        pointOf: view.tablePoint
    }

    PrototypeTitle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.gap
        text: "Prototype: torque strike"
    }

    TorqueBar {
        id: bar
        objectName: "torqueBar"
        control: view.published("prototype.power")
        x: 72 - width / 2
        y: view.height / 2 + 40 - height / 2
    }

    GameButton {
        objectName: "spinButton"
        primary: false
        width: 112
        leftPadding: Theme.unit
        rightPadding: Theme.unit
        x: view.width - 62 - width / 2
        y: view.height / 2 + 20 - height / 2
        text: view.spotOpen ? view.spotOpen.text : ""
        onClicked: view.spotOpen.Click()
    }

    PrototypeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 58
        text: "Drag across the table to turn the cue · pull the bar down and let go to strike"
    }

    // The spin-spot screen: what the cue puts on the ball with every strike.
    Rectangle {
        objectName: "spotScreen"
        anchors.fill: parent
        visible: view.spotScreen !== null && view.spotScreen.shown
        color: Theme.scrim

        MouseArea { anchors.fill: parent }

        Rectangle {
            anchors.centerIn: parent
            width: 560
            height: content.implicitHeight + 2 * Theme.padding
            radius: Theme.radius
            color: Theme.surfaceRaised
            border.color: Theme.outlineBright
            border.width: Theme.border

            Column {
                id: content
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.padding
                spacing: Theme.gap

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Spin"
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: view.torque ? view.torque.text : ""
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                }
                GameButton {
                    objectName: "spotCloseButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.spotClose ? view.spotClose.text : ""
                    onClicked: view.spotClose.Click()
                }
            }
        }
    }
}
