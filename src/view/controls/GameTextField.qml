import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A line of text input. Set `secret` for passwords.
T.TextField {
    id: control

    property bool secret: false

    implicitWidth: 480
    implicitHeight: Theme.touch
    leftPadding: Theme.padding
    rightPadding: Theme.padding
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontBody
    color: Theme.textPrimary
    selectionColor: Theme.accentDeep
    selectedTextColor: Theme.textPrimary
    placeholderTextColor: Theme.textMuted
    verticalAlignment: TextInput.AlignVCenter
    echoMode: secret ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    opacity: enabled ? 1 : 0.45

    // The placeholder, drawn plain and cut with an ellipsis when it does not fit.
    Text {
        anchors.fill: parent
        anchors.leftMargin: control.leftPadding
        anchors.rightMargin: control.rightPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: control.length === 0 && !control.preeditText
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surfaceSunken
        border.width: control.activeFocus ? 3 : Theme.border
        border.color: control.activeFocus ? Theme.accent : (control.hovered ? Theme.outlineBright : Theme.outline)
        Behavior on border.color { ColorAnimation { duration: Theme.quick } }
    }
}
