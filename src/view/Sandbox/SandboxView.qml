import QtQuick
import Pellucor.Ui
import Pellucor.View

// The offline practice table: the match's table and controls, bound to the sandbox's own touch layer,
// spin picker and power bar, and a button that takes the cue ball in hand on a free spot.
Item {
    id: view
    objectName: "SandboxView"

    required property UiRoot ui

    function published(name) {
        const state = (view.ui.revision, view.ui.lookup(name));
        return state === undefined ? null : state;
    }

    readonly property var touchLayer: published("sandbox.touchLayer")
    readonly property var spin: published("sandbox.spin")
    readonly property var power: published("sandbox.power")
    readonly property var spinScreen: published("sandbox.spinScreen")
    readonly property var indicator: published("sandbox.cueBallIndicator")
    readonly property var ballInHand: published("sandbox.ballInHand")
    readonly property real sideInset: 72

    function tablePoint(item, x, y) {
        const p = item.mapToItem(table, x, y);
        const w = table.tablePoint(p.x, p.y);
        return w ? [w.x, w.y, w.z] : [];
    }

    MatchTable {
        id: table
        anchors.fill: parent
        ui: view.ui
    }

    TableTouchLayer {
        anchors.fill: parent
        touch: view.touchLayer
        pointOf: view.tablePoint
    }

    PrototypeTitle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.gap
        text: "Practice table"
    }

    PrototypeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 58
        text: "Drag or tap to aim · drag the cue ball in hand · pull the bar down and let go to strike"
    }

    PowerBar {
        id: bar
        objectName: "powerBar"
        control: view.power
        x: view.sideInset - width / 2
        y: view.height / 2 + 120 - height / 2
    }

    CueBallButton {
        objectName: "cueBallButton"
        spin: view.spin
        panel: view.indicator
        x: bar.x + bar.width / 2 - width / 2
        y: bar.y + 12 - height
    }

    GameButton {
        objectName: "ballInHandButton"
        primary: false
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.gap
        text: view.ballInHand ? view.ballInHand.text : ""
        visible: view.ballInHand !== null && view.ballInHand.shown
        enabled: view.ballInHand !== null && view.ballInHand.interactable
        onClicked: view.ballInHand.Click()
    }

    SpinPicker {
        objectName: "spinPicker"
        anchors.fill: parent
        spin: view.spin
        panel: view.spinScreen
    }
}
