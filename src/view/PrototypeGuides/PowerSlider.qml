import QtQuick
import Pellucor.View

// The guide prototype's power slider: a tall track beside the table, filled from the bottom as the finger
// drags the knob up.
Item {
    id: slider

    // The logic's slider (prototype.slider), or null.
    property var value: null
    readonly property real fraction: value ? value.fraction : 0

    width: 120
    height: 480

    Text {
        id: percent
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        text: Math.round(slider.fraction * 100) + "%"
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.bold: true
    }

    Rectangle {
        id: track
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: percent.bottom
        anchors.topMargin: Theme.gap
        anchors.bottom: label.top
        anchors.bottomMargin: Theme.gap
        width: 18
        radius: width / 2
        color: Theme.surfaceSunken
        border.color: Theme.outlineBright
        border.width: Theme.border

        Rectangle {
            x: Theme.border
            width: parent.width - 2 * Theme.border
            height: Math.max(0, (parent.height - 2 * Theme.border) * slider.fraction)
            y: parent.height - Theme.border - height
            radius: width / 2
            visible: slider.fraction > 0
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.danger }
                GradientStop { position: 0.4; color: Theme.accent }
                GradientStop { position: 1; color: Theme.cloth }
            }
        }
        Rectangle {
            width: 44
            height: 44
            radius: 22
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) * (1 - slider.fraction)
            color: area.pressed ? Theme.accentBright : Theme.accent
            border.color: Theme.accentDeep
            border.width: Theme.border
        }
    }

    Text {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        text: "Power"
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption
        font.weight: Font.DemiBold
        font.letterSpacing: Theme.trackingLabel
        font.capitalization: Font.AllUppercase
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: slider.value !== null && slider.value.shown
        preventStealing: true
        function move(mouseY) {
            const local = mouseY - track.y - 22;
            const f = Math.max(0, Math.min(1, 1 - local / Math.max(1, track.height - 44)));
            slider.value.Move(slider.value.minimum + f * (slider.value.maximum - slider.value.minimum));
        }
        onPressed: mouse => move(mouse.y)
        onPositionChanged: mouse => move(mouse.y)
    }
}
