import QtQuick
import Pellucor.View

// A small question or notice of the account screen: a picture, a line of text, and up to two buttons
// bound to the logic's buttons by name.
AccountModal {
    id: dialog

    required property Item host
    property string panel: ""
    property string closer: ""
    property string accept: ""
    property string acceptText: "OK"
    property bool acceptDestructive: false
    property string cancel: ""
    property string cancelText: "Cancel"
    property string picture: ""
    property string message: ""
    default property alias extra: more.data

    open: host.shown(panel)
    frameWidth: 640
    frameHeight: 0
    onCloseClicked: host.click(closer)

    Column {
        width: parent.width
        spacing: Theme.gap
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.picture.length > 0
            width: 88
            height: 88
            source: Theme.picture(dialog.picture)
            sourceSize: Qt.size(176, 176)
            smooth: true
        }
        Text {
            width: parent.width
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            color: Theme.textPrimary
        }
        Column {
            id: more
            width: parent.width
            spacing: Theme.unit
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            AccountButton {
                visible: dialog.cancel.length > 0
                host: dialog.host
                name: dialog.cancel
                text: dialog.cancelText
                primary: false
                implicitWidth: 220
            }
            AccountButton {
                host: dialog.host
                name: dialog.accept
                text: dialog.acceptText
                destructive: dialog.acceptDestructive
                implicitWidth: 220
            }
        }
    }
}
