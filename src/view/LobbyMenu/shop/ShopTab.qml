import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// One tab of the shop's two: a segment that is lit while its page shows.
T.Button {
    id: control

    property bool current: false

    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.touchSmall
    leftPadding: Theme.padding
    rightPadding: Theme.padding
    focusPolicy: Qt.StrongFocus

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.weight: Font.Bold
        font.letterSpacing: Theme.trackingLabel
        font.capitalization: Font.AllUppercase
        color: control.current ? Theme.textOnAccent : (control.hovered ? Theme.textPrimary : Theme.textSecondary)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: height / 2
        border.width: control.visualFocus ? 3 : 0
        border.color: Theme.accentBright
        gradient: Gradient {
            GradientStop { position: 0; color: control.current ? Theme.accent : (control.hovered ? Theme.outline : "#00000000") }
            GradientStop { position: 1; color: control.current ? Theme.accentDeep : (control.hovered ? Theme.surfaceRaised : "#00000000") }
        }
    }
}
