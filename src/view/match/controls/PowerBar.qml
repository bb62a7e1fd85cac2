import QtQuick
import Pellucor.View

// The power bar: a cue in a slot. Pulling the handle down draws the cue back and fills the slot from
// the top; letting go strikes (or cancels when hardly pulled). The whole column takes the finger.
Item {
    id: bar

    // The logic's power bar (controls.power), or null.
    property var control: null
    // The local player's cue picture ("cue/<n>"): the handle is the butt of that cue.
    property string cueKey: ""
    readonly property var cueLook: {
        const parts = cueKey.split("/");
        return look.cue(parts.length === 2 ? parseInt(parts[1]) : 1);
    }
    readonly property real travel: bar.control ? bar.control.restHeight : 400
    readonly property real fill: bar.control ? bar.control.fill : 0
    // From the top of the slot to the handle's centre.
    readonly property real handleOffset: bar.control ? bar.travel - bar.control.handleHeight : 0

    width: 120
    height: travel + 80

    TableLook { id: look }
    visible: opacity > 0
    opacity: bar.control !== null && bar.control.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.moderate } }

    // The slot.
    Rectangle {
        id: slot
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        width: 40
        height: bar.travel
        radius: width / 2
        color: Theme.surfaceSunken
        border.color: Theme.outlineBright
        border.width: Theme.border

        // The drawn power, from the top down to the handle.
        Rectangle {
            x: Theme.border + 2
            y: Theme.border + 2
            width: parent.width - 2 * x
            height: Math.max(0, (parent.height - 2 * y) * bar.fill)
            radius: width / 2
            visible: bar.fill > 0
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.cloth }
                GradientStop { position: 0.5; color: Theme.accent }
                GradientStop { position: 1; color: bar.control ? bar.control.color : Theme.danger }
            }
        }

        // Ten marks of power.
        Repeater {
            model: 9
            Rectangle {
                required property int index
                x: parent.width + 6
                y: (index + 1) * parent.height / 10
                width: index % 2 === 1 ? 12 : 7
                height: 2
                color: Theme.textMuted
            }
        }
    }

    // The handle: the butt of the player's own cue, its wrap and rings in the cue's colours.
    Rectangle {
        id: handle
        anchors.horizontalCenter: parent.horizontalCenter
        y: slot.y + bar.handleOffset - height / 2
        width: 76
        height: 44
        radius: Theme.radiusSmall
        border.color: area.pressed ? Theme.accentBright : Qt.darker(bar.cueLook.butt, 1.6)
        border.width: Theme.border
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.darker(bar.cueLook.butt, 1.5) }
            GradientStop { position: 0.45; color: Qt.lighter(bar.cueLook.butt, 1.35) }
            GradientStop { position: 1; color: bar.cueLook.butt }
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 22
            height: 18
            radius: 3
            color: bar.cueLook.wrap
            border.color: bar.cueLook.accent
            border.width: 2
            Row {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: 6
                    Rectangle { width: 2; height: 10; color: bar.cueLook.accent; opacity: 0.55 }
                }
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: slot.top
        anchors.bottomMargin: 8
        text: Math.round(bar.fill * 100) + "%"
        visible: bar.fill > 0
        color: Theme.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.bold: true
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: bar.control !== null && bar.control.shown
        preventStealing: true
        onPressed: mouse => bar.control.beginDrag(mouse.y)
        onPositionChanged: mouse => bar.control.drag(mouse.y)
        onReleased: bar.control.endDrag()
        onCanceled: bar.control.endDrag()
    }
}
