import QtQuick
import Pellucor.View

// A match this player was in is still running: go back to the seat, or let it go.
LobbyModal {
    id: offer
    objectName: "rejoinOffer"

    required property var lobby

    open: lobby.shown("lobby.panelRejoinPvp")

    DialogFrame {
        anchors.centerIn: parent
        width: 640
        title: "Your match is still on"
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
                    text: "You left a match that is still being played. Rejoin to take your seat again."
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
                    objectName: "declineRejoin"
                    primary: false
                    text: offer.lobby.text("lobby.declineRejoinButton")
                    onClicked: offer.lobby.click("lobby.declineRejoinButton")
                }
                GameButton {
                    objectName: "rejoinButton"
                    text: offer.lobby.text("lobby.rejoinButton")
                    onClicked: offer.lobby.click("lobby.rejoinButton")
                }
            }
        }
    }
}
