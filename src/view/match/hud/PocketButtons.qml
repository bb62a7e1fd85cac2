import QtQuick
import Pellucor.View

// The pocket buttons of the 8-ball call, one for each pocket. In the top view each sits over its own
// pocket. The stick camera looks past the pockets behind the cue ball, so there the buttons stand on a
// small plan of the table instead, turned the way the camera looks, with the cue ball and the 8-ball on
// it. None is smaller than a fingertip. A press forwards to the pocket's button state, which alone decides
// whether it counts.
Item {
    id: call

    /// The 3D table: its `setup` (the pockets), `project`, `published`, its camera `pose` and `topView`.
    property var table: null
    /// The published button of each pocket, by pocket number (null where there is none).
    property var buttons: []

    readonly property var setup: table && table.setup ? table.setup : null
    readonly property bool active: {
        for (let i = 0; i < buttons.length; ++i)
            if (buttons[i] && buttons[i].shown)
                return true;
        return false;
    }
    readonly property bool topView: !table || table.topView === undefined || table.topView
    visible: active && setup !== null

    // Canvas units: the smallest button (a fingertip on a phone), and the plan's side.
    readonly property real minSize: 76
    readonly property real planSide: 340

    function shown(index) {
        return index < buttons.length && buttons[index] !== null && buttons[index] !== undefined && buttons[index].shown;
    }
    function press(index) {
        if (shown(index))
            buttons[index].Click();
    }

    // Over the pockets, for the top view: {x, y} in this item and the button's size, for each pocket.
    readonly property var places: {
        const t = call.table;
        if (!call.visible || !call.topView || !t || typeof t.project !== "function" || width <= 0 || height <= 0)
            return [];
        // Bound to the camera and both sizes, so the buttons follow every move of the view.
        const pose = t.pose;
        if (!pose || t.width <= 0 || t.height <= 0)
            return [];
        const cloth = t.restHeight - t.ballRadius;
        const out = [];
        for (const pocket of call.setup.pockets) {
            const p = t.project(pocket.x, cloth, pocket.z);
            const rim = t.project(pocket.x + pocket.linerRadius, cloth, pocket.z);
            const at = t.mapToItem(call, p.x, p.y);
            const r = t.mapToItem(call, rim.x, rim.y);
            const size = Math.max(call.minSize, Math.min(150, 2.6 * Math.hypot(r.x - at.x, r.y - at.y)));
            // Kept inside the window, whatever its shape.
            out.push({ x: Math.max(size / 2 + 4, Math.min(width - size / 2 - 4, at.x)),
                       y: Math.max(size / 2 + 4, Math.min(height - size / 2 - 4, at.y)), size: size });
        }
        return out;
    }

    // One breath for all, so they pulse together.
    property real pulse: 0
    SequentialAnimation on pulse {
        running: call.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 650; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 650; easing.type: Easing.InOutSine }
    }

    component PocketButton: Item {
        id: button
        required property int pocket
        width: call.minSize
        height: width
        visible: call.shown(pocket)

        // A dark veil with a bright rim: the pocket stays visible through it.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * (0.92 + 0.08 * call.pulse)
            height: width
            radius: width / 2
            color: tap.pressed ? "#80f2c14e" : "#400b1015"
            border.width: 4
            border.color: tap.containsMouse ? Theme.accentBright : Theme.accent
            opacity: 0.75 + 0.25 * call.pulse
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.24
            height: width
            radius: width / 2
            color: Theme.accentBright
            opacity: 0.9
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            hoverEnabled: true
            onClicked: call.press(button.pocket)
        }
    }

    // ---- the top view: over the pockets

    Repeater {
        model: 6
        delegate: PocketButton {
            required property int index
            readonly property var place: index < call.places.length ? call.places[index] : null
            objectName: "pocketButton-" + index
            pocket: index
            visible: place !== null && call.shown(index)
            x: place ? place.x - width / 2 : 0
            y: place ? place.y - height / 2 : 0
            width: place ? place.size : call.minSize
        }
    }

    // ---- the stick camera: on the plan

    Rectangle {
        id: plan
        objectName: "pocketPlan"
        visible: !call.topView
        width: call.planSide
        height: call.planSide
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 50
        radius: Theme.radius + 8
        color: "#d90b1015"
        border.width: Theme.border
        border.color: Theme.outline

        // Metres to canvas units: the table's corners, turned any way, and their buttons fit the card.
        readonly property real metre: {
            if (!call.setup)
                return 1;
            const reach = Math.hypot(call.setup.length / 2, call.setup.width / 2);
            return (call.planSide / 2 - call.minSize / 2 - 6) / reach;
        }
        // Turned with the camera: what the camera looks towards is up, its right is right.
        readonly property real turn: call.table && call.table.pose ? call.table.pose.yaw : 0

        Item {
            id: bed
            anchors.centerIn: parent
            width: 0
            height: 0
            rotation: plan.turn

            Rectangle {
                readonly property real rail: 0.12 * plan.metre
                x: -width / 2
                y: -height / 2
                width: (call.setup ? call.setup.length : 2) * plan.metre + 2 * rail
                height: (call.setup ? call.setup.width : 1) * plan.metre + 2 * rail
                radius: rail
                color: Theme.wood
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: parent.rail
                    color: Theme.felt
                }
            }
            // Where the balls are, so that a pocket is easy to tell from the others.
            Repeater {
                model: 16
                delegate: Rectangle {
                    required property int index
                    readonly property var ball: call.table && typeof call.table.published === "function"
                                                ? call.table.published("table.balls." + index) : null
                    readonly property bool eight: index === 7
                    readonly property bool cue: index === 15
                    visible: ball !== null && ball.shown && Math.abs(ball.x) < 3 && Math.abs(ball.z) < 2
                    // Larger than to scale, or they would be specks.
                    width: eight || cue ? 16 : 11
                    height: width
                    radius: width / 2
                    x: (ball ? ball.x : 0) * plan.metre - width / 2
                    y: (ball ? ball.z : 0) * plan.metre - height / 2
                    color: cue ? Theme.cueBallLit : eight ? "#111111" : "#99d8cfbd"
                    border.width: eight || cue ? 2 : 0
                    border.color: eight ? Theme.accentBright : Theme.cueBallShade
                }
            }
            Repeater {
                model: call.setup ? call.setup.pockets : []
                delegate: PocketButton {
                    required property var modelData
                    required property int index
                    objectName: "pocketMapButton-" + index
                    pocket: index
                    x: modelData.x * plan.metre - width / 2
                    y: modelData.z * plan.metre - height / 2
                    // Upright, whichever way the plan is turned.
                    rotation: -plan.turn
                }
            }
        }
    }
}
