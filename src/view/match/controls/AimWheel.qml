import QtQuick
import Pellucor.View

// The aiming wheel: a ribbed roller at the screen's edge. Rolling it turns the stick in fine steps;
// its ribs follow the finger.
Item {
    id: wheel

    // The logic's wheel (controls.aimingWheel), or null.
    property var control: null
    readonly property real ribGap: 18
    readonly property real scroll: wheel.control ? wheel.control.tickOffset : 0

    width: 96
    height: 320
    visible: opacity > 0
    opacity: wheel.control !== null && wheel.control.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    Rectangle {
        id: body
        anchors.centerIn: parent
        width: 64
        height: parent.height
        radius: Theme.radius
        clip: true
        border.color: area.pressed ? Theme.accentBright : Theme.outlineBright
        border.width: Theme.border
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.surfaceSunken }
            GradientStop { position: 0.5; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surfaceSunken }
        }

        // The ribs round a drum: bunched toward the ends, and at the middle moving with the finger.
        Repeater {
            id: ribs
            model: Math.ceil(body.height / wheel.ribGap) + 1
            Rectangle {
                required property int index
                readonly property real span: Math.max(1, ribs.count) * wheel.ribGap
                // Where the rib is along the unrolled drum, wrapped into 0..span.
                readonly property real along: ((index * wheel.ribGap + wheel.scroll * 2 / Math.PI) % span + span) % span
                readonly property real phase: along / span * 2 - 1
                x: 8
                width: body.width - 16
                height: 3
                radius: 1.5
                y: body.height / 2 + Math.sin(phase * Math.PI / 2) * (body.height / 2 - 6) - height / 2
                color: Theme.textSecondary
                opacity: 0.2 + 0.65 * Math.cos(phase * Math.PI / 2)
            }
        }

        // A gleam down the middle.
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: parent.height - 2 * Theme.border
            color: Theme.lampLight
            opacity: 0.06
        }
    }

    // Arrows that say which way it turns.
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: 4
        text: "\u25B2"
        color: Theme.textMuted
        font.pixelSize: Theme.fontCaption
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        anchors.topMargin: 4
        text: "\u25BC"
        color: Theme.textMuted
        font.pixelSize: Theme.fontCaption
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: wheel.control !== null && wheel.control.shown
        preventStealing: true
        onPressed: mouse => wheel.control.beginDrag(mouse.x, mouse.y)
        onPositionChanged: mouse => wheel.control.drag(mouse.x, mouse.y)
        onReleased: wheel.control.endDrag()
        onCanceled: wheel.control.endDrag()
    }
}
