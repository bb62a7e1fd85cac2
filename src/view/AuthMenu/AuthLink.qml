import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// A quiet text button for the ways between panels ("Forgot password?"), bound to a button of the logic.
T.Button {
    id: link

    property UiButton button: null

    text: button ? button.text : ""
    visible: button !== null && button.shown
    enabled: button !== null && button.interactable
    focusPolicy: Qt.StrongFocus
    implicitWidth: Math.min(420, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.touchSmall
    leftPadding: Theme.unit
    rightPadding: Theme.unit
    onClicked: if (link.button) link.button.Click()
    Keys.onReturnPressed: link.clicked()
    Keys.onEnterPressed: link.clicked()

    contentItem: Text {
        id: label
        text: link.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        font.weight: Font.DemiBold
        font.underline: link.hovered || link.visualFocus
        color: link.down ? Theme.accentDeep : (link.hovered ? Theme.accentBright : Theme.accent)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: Theme.radiusSmall
        color: "transparent"
        border.width: link.visualFocus ? 2 : 0
        border.color: Theme.accentBright
    }
}
