import QtQuick
import Pellucor.View

// A question with two answers over a dimmed table: the safe one on the left, the one that cannot
// be undone on the right.
Item {
    id: confirm

    property string title: ""
    property string message: ""
    property string cancelText: "Cancel"
    property string acceptText: "OK"
    signal accepted()
    signal cancelled()

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea { anchors.fill: parent; onClicked: confirm.cancelled() }
    }
    DialogFrame {
        anchors.centerIn: parent
        width: 640
        title: confirm.title
        closable: true
        onCloseClicked: confirm.cancelled()
        Column {
            width: parent.width
            spacing: Theme.padding
            Text {
                width: parent.width
                text: confirm.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
                lineHeight: 1.2
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.gap
                GameButton {
                    objectName: confirm.objectName + "-cancel"
                    primary: false
                    text: confirm.cancelText
                    onClicked: confirm.cancelled()
                }
                GameButton {
                    objectName: confirm.objectName + "-accept"
                    destructive: true
                    text: confirm.acceptText
                    onClicked: confirm.accepted()
                }
            }
        }
    }
}
