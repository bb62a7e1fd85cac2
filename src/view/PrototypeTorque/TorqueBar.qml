import QtQuick
import Pellucor.View

// The torque prototype's power bar: a tall slot whose handle is pulled down to fill it from the top.
// Letting go strikes, unless the bar is nearly empty.
Item {
    id: bar

    // The logic's bar (prototype.power), or null.
    property var control: null
    readonly property real travel: control ? control.travel : 420
    readonly property real fill: control ? control.fill : 0
    // From the top of the slot to the handle's centre.
    readonly property real handleOffset: control ? travel - control.handleY : 0

    width: 120
    height: travel + 80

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
                GradientStop { position: 1; color: Theme.danger }
            }
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: slot.y + bar.handleOffset - height / 2
        width: 76
        height: 44
        radius: Theme.radiusSmall
        color: area.pressed ? Theme.accentBright : Theme.accent
        border.color: Theme.accentDeep
        border.width: Theme.border
        Column {
            anchors.centerIn: parent
            spacing: 5
            Repeater {
                model: 3
                Rectangle { width: 40; height: 3; radius: 1; color: Theme.accentDeep }
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: slot.top
        anchors.bottomMargin: 8
        text: Math.round(bar.fill * 100) + "%"
        visible: bar.fill > 0
        textFormat: Text.PlainText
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
