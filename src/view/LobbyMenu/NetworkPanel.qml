import QtQuick
import Pellucor.View

// The network panel, where a scene carries one ("network.*"): a recent match to rejoin, or a
// training match instead.
LobbyModal {
    id: panel
    objectName: "networkPanel"

    required property var lobby

    open: lobby.shown("network.panelRejoinPvp")

    DialogFrame {
        anchors.centerIn: parent
        width: 760
        title: "Back to your match?"
        Column {
            width: parent.width
            spacing: Theme.padding
            Text {
                width: parent.width
                text: "A match you joined a few minutes ago may still be running."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.gap
                GameButton {
                    objectName: "networkDecline"
                    primary: false
                    implicitWidth: Math.max(170, implicitContentWidth + leftPadding + rightPadding)
                    leftPadding: Theme.padding
                    rightPadding: Theme.padding
                    text: panel.lobby.text("network.declineRejoinButton")
                    onClicked: panel.lobby.click("network.declineRejoinButton")
                }
                GameButton {
                    objectName: "networkTraining"
                    primary: false
                    implicitWidth: Math.max(170, implicitContentWidth + leftPadding + rightPadding)
                    leftPadding: Theme.padding
                    rightPadding: Theme.padding
                    text: panel.lobby.text("network.trainingButton")
                    onClicked: panel.lobby.click("network.trainingButton")
                }
                GameButton {
                    objectName: "networkRejoin"
                    implicitWidth: Math.max(170, implicitContentWidth + leftPadding + rightPadding)
                    leftPadding: Theme.padding
                    rightPadding: Theme.padding
                    text: panel.lobby.text("network.rejoinButton")
                    onClicked: panel.lobby.click("network.rejoinButton")
                }
            }
        }
    }
}
