import QtQuick
import Pellucor.View

// The link to the match server is gone: try the stored match again, or go back to the lobby.
Item {
    id: reconnect

    signal reconnectClicked()
    signal leaveClicked()

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea { anchors.fill: parent }
    }
    DialogFrame {
        anchors.centerIn: parent
        width: 640
        title: "Connection lost"
        Column {
            width: parent.width
            spacing: Theme.padding
            Row {
                width: parent.width
                spacing: Theme.padding
                Image {
                    width: 88; height: 88
                    source: Theme.picture("hud/reconnect")
                    sourceSize: Qt.size(176, 176)
                }
                Text {
                    width: parent.width - 88 - Theme.padding
                    anchors.verticalCenter: parent.verticalCenter
                    text: "The connection to the match was lost. Your seat is kept for a while: reconnect to play on."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.textSecondary
                    lineHeight: 1.2
                }
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.gap
                GameButton {
                    objectName: "reconnectLeave"
                    primary: false
                    text: "Lobby"
                    onClicked: reconnect.leaveClicked()
                }
                GameButton {
                    objectName: "reconnectButton"
                    text: "Reconnect"
                    onClicked: reconnect.reconnectClicked()
                }
            }
        }
    }
}
