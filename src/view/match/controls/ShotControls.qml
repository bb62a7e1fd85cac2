import QtQuick
import Pellucor.Ui
import Pellucor.View

// The touch layer and the shot controls over the table: drag or tap the table to aim (or carry the cue
// ball in hand), roll the aiming wheel, pick the spin on the cue-ball button, pull the power bar down
// and let go to strike. Every control forwards its pointer to the logic, which decides.
Item {
    id: controls
    objectName: "ShotControls"

    required property UiRoot ui
    required property Item table

    function published(name) {
        const state = (controls.ui.revision, controls.ui.lookup(name));
        return state === undefined ? null : state;
    }

    readonly property var touchLayer: published("controls.touchLayer")
    readonly property var wheel: published("controls.aimingWheel")
    readonly property var spin: published("controls.spin")
    readonly property var power: published("controls.power")
    readonly property var layout: published("hud.layout")
    readonly property var spinScreen: published("hud.cueSpinScreen")
    readonly property var indicator: published("hud.cueBallIndicator")
    readonly property var cueState: published("hud.cueStickImgs")

    // The power bar on the chosen side, the wheel on the other, each in the margin beside the table:
    // the HUD places them from the canvas's size and from where the table shows its tray.
    readonly property real trayReach: table && table.trayReach !== undefined ? table.trayReach : 0
    function measure() {
        if (layout)
            layout.Measure(width, height, trayReach);
    }
    onWidthChanged: measure()
    onHeightChanged: measure()
    onTrayReachChanged: measure()
    onLayoutChanged: measure()

    // The table point under (x, y) of `item`, as [x, y, z] in metres, or [] when there is none.
    function tablePoint(item, x, y) {
        if (!controls.table || typeof controls.table.tablePoint !== "function")
            return [];
        const p = item.mapToItem(controls.table, x, y);
        const w = controls.table.tablePoint(p.x, p.y);
        return w ? [w.x, w.y, w.z] : [];
    }

    TableTouchLayer {
        anchors.fill: parent
        touch: controls.touchLayer
        pointOf: controls.tablePoint
        onZoomed: up => {
            // Upward moves the stick camera away, downward brings it closer.
            if (controls.table && typeof controls.table.zoom === "function")
                controls.table.zoom(Math.pow(1.004, up));
        }
    }

    PowerBar {
        id: bar
        objectName: "powerBar"
        control: controls.power
        cueKey: controls.cueState !== null ? controls.cueState.source : ""
        x: controls.width / 2 + (controls.layout ? controls.layout.powerBarX : 72 - controls.width / 2) - width / 2
        y: controls.height / 2 + (controls.layout ? controls.layout.powerBarY : 120) - height / 2
    }

    CueBallButton {
        objectName: "cueBallButton"
        spin: controls.spin
        panel: controls.indicator
        // Over the bar's handle, under the player panel.
        x: bar.x + bar.width / 2 - width / 2
        y: bar.y + 12 - height
    }

    AimWheel {
        objectName: "aimingWheel"
        control: controls.wheel
        x: controls.width / 2 + (controls.layout ? controls.layout.wheelX : controls.width / 2 - 72) - width / 2
        y: controls.height / 2 + (controls.layout ? controls.layout.wheelY : 37) - height / 2
    }

    // A dialog: it stands over the HUD as well, beside which these controls are laid, so that nothing
    // of the HUD is drawn over the card.
    SpinPicker {
        objectName: "spinPicker"
        parent: controls.parent ? controls.parent : controls
        z: 100
        anchors.fill: parent
        spin: controls.spin
        panel: controls.spinScreen
    }
}
