import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// An on/off switch with its label on the left.
T.Switch {
    id: control

    implicitWidth: Math.max(320, implicitContentWidth + implicitIndicatorWidth + spacing + leftPadding + rightPadding)
    implicitHeight: Theme.touch
    spacing: Theme.gap
    padding: 0
    opacity: enabled ? 1 : 0.45

    indicator: Rectangle {
        x: control.width - width - control.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 88
        implicitHeight: 44
        radius: height / 2
        color: control.checked ? Theme.felt : Theme.surfaceSunken
        border.width: Theme.border
        border.color: control.checked ? Theme.cloth : Theme.outline
        Behavior on color { ColorAnimation { duration: Theme.moderate } }

        Rectangle {
            width: 36
            height: 36
            radius: 18
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 4 : 4
            Behavior on x { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutCubic } }
            gradient: Gradient {
                GradientStop { position: 0; color: "#ffffff" }
                GradientStop { position: 1; color: "#d9d4c8" }
            }
            border.width: control.visualFocus ? 3 : 0
            border.color: Theme.accentBright
        }
    }

    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        color: Theme.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
