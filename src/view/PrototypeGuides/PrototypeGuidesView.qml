import QtQuick
import Pellucor.Ui
import Pellucor.View

// The guide prototype: the match's table drawn over the early cue with its ray-cast guides. A press on the
// cue ball carries it, any drag turns the cue, the slider sets the power and the strike control shoots.
Item {
    id: view
    objectName: "PrototypeGuidesView"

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

    function pointerRay(item, x, y) {
        const p = item.mapToItem(table, x, y);
        return table.pointerRay(p.x, p.y);
    }

    readonly property var slider: published("prototype.slider")
    readonly property var strike: published("prototype.strike")

    MatchTable {
        id: table
        objectName: "prototypeTable"
        anchors.fill: parent
        ui: view.ui
    }

    PrototypeTouchLayer {
        objectName: "touchLayer"
        anchors.fill: parent
        touch: view.published("prototype.touch")
        pointOf: view.tablePoint
        ball: view.published("prototype.cueBall")
        rayOf: view.pointerRay
    }

    PrototypeTitle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.gap
        text: "Prototype: cue and guides"
    }

    PowerSlider {
        objectName: "powerSlider"
        value: view.slider
        x: 72 - width / 2
        y: view.height / 2 + 20 - height / 2
    }

    // The strike control, round and in reach of the right thumb.
    Rectangle {
        objectName: "strikeButton"
        width: 104
        height: 104
        radius: width / 2
        x: view.width - 62 - width / 2
        y: view.height / 2 + 20 - height / 2
        opacity: view.strike !== null && view.strike.interactable ? 1 : 0.45
        scale: strikeArea.pressed ? 0.95 : 1
        Behavior on scale { NumberAnimation { duration: Theme.quick } }
        border.color: Theme.accentDeep
        border.width: Theme.border
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.accentBright }
            GradientStop { position: 1; color: Theme.accentDeep }
        }
        Text {
            anchors.centerIn: parent
            text: view.strike ? view.strike.text : ""
            textFormat: Text.PlainText
            color: Theme.textOnAccent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.Bold
            font.letterSpacing: Theme.trackingLabel
            font.capitalization: Font.AllUppercase
        }
        MouseArea {
            id: strikeArea
            anchors.fill: parent
            enabled: view.strike !== null && view.strike.interactable
            onClicked: view.strike.Click()
        }
    }

    PrototypeHint {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 58
        text: "Drag across the table to turn the cue · drag the cue ball to move it"
    }
}
