import QtQuick
import Pellucor.View

// The ranked search: the player's card and the opponent's, the fee on both and the prize between,
// the countdown, then the search time with a spinner until the opponent is found, then the wait for
// the table. Cancel is there until the match is being placed; a found match that never connects
// offers a way out.
LobbyModal {
    id: panel
    objectName: "searchPanel"

    required property var lobby

    open: lobby.shown("lobby.matchmakingPanel")

    readonly property bool found: lobby.shown("lobby.nameEnemyMatch")

    // A plate under the whole match-up, so that the lobby behind never shows through it.
    Rectangle {
        anchors.centerIn: matchUp
        width: matchUp.width + Theme.margin * 2
        height: matchUp.height + Theme.padding * 2
        radius: Theme.radius + 8
        border.width: Theme.border
        border.color: Theme.outline
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.roomDeep }
        }
    }

    Column {
        id: matchUp
        anchors.centerIn: parent
        spacing: Theme.padding

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.found ? "Opponent found" : "Ranked match"
            textFormat: Text.PlainText
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontTitle
            font.weight: Font.Bold
            color: Theme.textPrimary
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.margin

            LobbyPlayerCard {
                objectName: "searchOwnCard"
                avatar: panel.lobby.source("lobby.avatar1")
                name: panel.lobby.text("lobby.username1")
                rank: panel.lobby.source("lobby.rank1")
                rankName: panel.lobby.text("lobby.rank1_name")
                footer: "Entry " + panel.lobby.text("lobby.matchFee1")
                rim: Theme.accentDeep
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.gap
                width: 220
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "VS"
                    textFormat: Text.PlainText
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.fontDisplay - 24
                    font.weight: Font.Black
                    color: Theme.accent
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 2
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "PRIZE"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.letterSpacing: Theme.trackingWide
                        color: Theme.textSecondary
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.unit
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 34; height: 34
                            source: Theme.picture("coin")
                            sourceSize: Qt.size(68, 68)
                        }
                        Text {
                            objectName: "searchPrize"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 170)
                            // A prize too wide for its place shrinks to fit rather than losing digits.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.fontCaption
                            text: panel.lobby.text("lobby.totalReward")
                            textFormat: Text.PlainText
                            font.family: Theme.displayFamily
                            font.pixelSize: Theme.fontTitle
                            font.weight: Font.Bold
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            LobbyPlayerCard {
                objectName: "searchOpponentCard"
                avatar: panel.lobby.source("lobby.avatar2")
                name: panel.lobby.text("lobby.username2")
                rank: panel.lobby.source("lobby.rank2")
                rankName: panel.lobby.text("lobby.rank2_name")
                footer: "Entry " + panel.lobby.text("lobby.matchFee2")
                shuffling: panel.lobby.shown("lobby.avatar2Random") && panel.lobby.text("lobby.randAvatar") === "RandEnemy"
                empty: panel.lobby.shown("lobby.avatar2Random") && panel.lobby.text("lobby.randAvatar") !== "RandEnemy"
                emptyText: "Opponent"
                rim: panel.found ? Theme.cloth : Theme.outlineBright
            }
        }

        // What is happening now, in one line, with the spinner while it waits.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 720
            height: Theme.touchSmall
            Row {
                anchors.centerIn: parent
                spacing: Theme.gap
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40; height: 40
                    visible: panel.lobby.shown("lobby.searchSpinner") || panel.found
                }
                Text {
                    objectName: "searchStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 640)
                    text: panel.found ? "Setting up the table…"
                        : panel.lobby.shown("lobby.countdownMatch") ? panel.lobby.text("lobby.countdownMatch")
                        : panel.lobby.shown("lobby.timerMatch") ? panel.lobby.text("lobby.timerMatch") : ""
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: Theme.touch
            GameButton {
                objectName: "cancelSearch"
                anchors.centerIn: parent
                primary: false
                visible: panel.lobby.shown("lobby.closeMatchBtn")
                text: panel.lobby.text("lobby.closeMatchBtn")
                onClicked: panel.lobby.click("lobby.closeMatchBtn")
            }
            GameButton {
                objectName: "leaveFoundMatch"
                anchors.centerIn: parent
                primary: false
                destructive: true
                visible: !panel.lobby.shown("lobby.closeMatchBtn") && panel.lobby.shown("lobby.leaveFoundMatch")
                text: panel.lobby.text("lobby.leaveFoundMatch")
                onClicked: panel.lobby.click("lobby.leaveFoundMatch")
            }
        }
    }
}
