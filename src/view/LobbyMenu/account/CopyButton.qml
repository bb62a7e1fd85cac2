import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// The copy button beside a value: it reads "Copy", then "Copied" once the clipboard has it.
T.Button {
    id: control

    required property Item host
    property string name: ""
    readonly property var target: host.state(name)

    objectName: name
    implicitWidth: Math.max(112, row.implicitWidth + 2 * Theme.gap)
    implicitHeight: 48
    enabled: target !== null && target.shown && target.interactable
    opacity: enabled ? 1 : 0.45
    focusPolicy: Qt.StrongFocus
    onClicked: if (target !== null) target.Click()

    background: Rectangle {
        radius: height / 2
        color: control.down ? Theme.surface : (control.hovered ? Theme.outline : Theme.surfaceRaised)
        border.width: control.visualFocus ? 3 : 1
        border.color: control.visualFocus ? Theme.accentBright : Theme.outlineBright
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                source: Theme.picture("lists/copy")
                sourceSize: Qt.size(44, 44)
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.target !== null && control.target.text.length > 0 ? control.target.text : "Copy"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
    }
}
