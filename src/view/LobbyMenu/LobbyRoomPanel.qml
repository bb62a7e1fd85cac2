import QtQuick
import Pellucor.View

// A private room: the host's card and the guest's, the room's code to share and the prize, the fee
// (the host may change it), and the buttons each side has: leave, remove the guest, ready, start.
// While the match starts, the panel says so.
LobbyModal {
    id: panel
    objectName: "roomPanel"

    required property var lobby
    readonly property var fees: lobby.state("lobby.roomFees")
    readonly property bool hasGuest: lobby.shown("lobby.profile2")
    readonly property bool starting: lobby.shown("lobby.panelStarting")

    open: lobby.shown("lobby.roomPvpPanel")

    DialogFrame {
        id: frame
        anchors.centerIn: parent
        width: 1080
        title: "Private room"
        closable: !panel.starting
        onCloseClicked: panel.lobby.click("lobby.leaveRoomButton")

        Column {
            width: parent.width
            spacing: Theme.padding

            Row {
                width: parent.width
                spacing: Theme.padding

                LobbyPlayerCard {
                    objectName: "roomHostCard"
                    width: 280
                    height: 330
                    avatar: panel.lobby.source("lobby.avatar1_room")
                    name: panel.lobby.text("lobby.username1_room")
                    rank: panel.lobby.source("lobby.rank1_room")
                    rankName: panel.lobby.text("lobby.rank1_name_room")
                    footer: "Host"
                    rim: Theme.accentDeep
                }

                // The room itself: its code, the prize and the fee.
                Column {
                    width: parent.width - 280 * 2 - Theme.padding * 2
                    spacing: Theme.gap
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "ROOM CODE"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.letterSpacing: Theme.trackingWide
                        color: Theme.textSecondary
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width
                        height: 76
                        radius: Theme.radius
                        color: Theme.surfaceSunken
                        border.width: Theme.border
                        border.color: Theme.outline
                        Text {
                            objectName: "roomCode"
                            anchors { left: parent.left; right: copy.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.gap; rightMargin: Theme.unit }
                            horizontalAlignment: Text.AlignHCenter
                            text: panel.lobby.text("lobby.id_room")
                            textFormat: Text.PlainText
                            font.family: Theme.displayFamily
                            font.pixelSize: Theme.fontTitle
                            font.weight: Font.Bold
                            font.letterSpacing: 4
                            color: Theme.accentBright
                            elide: Text.ElideRight
                        }
                        GameButton {
                            id: copy
                            objectName: "copyRoomCode"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.unit }
                            implicitWidth: implicitContentWidth + leftPadding + rightPadding
                            leftPadding: Theme.gap
                            rightPadding: Theme.gap
                            height: Theme.touchSmall
                            primary: false
                            text: panel.lobby.text("lobby.copyRoomCode")
                            onClicked: panel.lobby.click("lobby.copyRoomCode")
                        }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.unit
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Prize"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontBody
                            color: Theme.textSecondary
                        }
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 32; height: 32
                            source: Theme.picture("coin")
                            sourceSize: Qt.size(64, 64)
                        }
                        Text {
                            objectName: "roomPrize"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 220)
                            // A prize too wide for its place shrinks to fit rather than losing digits.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.fontCaption
                            text: panel.lobby.text("lobby.totalReward_room")
                            textFormat: Text.PlainText
                            font.family: Theme.displayFamily
                            font.pixelSize: Theme.fontTitle - 4
                            font.weight: Font.Bold
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                    // The guest sees the fee the host chose.
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        visible: !panel.lobby.shown("lobby.changeFee_room")
                        text: "Entry fee " + panel.lobby.text("lobby.fee_room")
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontBody
                        font.weight: Font.DemiBold
                        color: Theme.accent
                        elide: Text.ElideRight
                    }
                    // The host's fee choice.
                    Column {
                        width: parent.width
                        spacing: Theme.unit
                        visible: panel.lobby.shown("lobby.changeFee_room")
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Entry fee"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fontLabel
                            color: Theme.textSecondary
                        }
                        Row {
                            id: feeRow
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Theme.unit
                            Repeater {
                                model: panel.fees
                                delegate: FeeTile {
                                    required property var row
                                    required property int index
                                    objectName: "roomChangeFee-" + row.type
                                    width: 90
                                    height: 64
                                    fee: row.label
                                    marked: row.current
                                    onClicked: panel.fees.Activate(index, "change")
                                }
                            }
                        }
                    }
                }

                Item {
                    width: 280
                    height: 330
                    LobbyPlayerCard {
                        objectName: "roomGuestCard"
                        anchors.fill: parent
                        empty: !panel.hasGuest
                        emptyText: "Waiting for a friend"
                        avatar: panel.lobby.source("lobby.avatar2_room")
                        name: panel.lobby.text("lobby.username2_room")
                        rank: panel.hasGuest ? panel.lobby.source("lobby.rank2_room") : ""
                        rankName: panel.lobby.text("lobby.rank2_name_room")
                        footer: !panel.hasGuest ? "Share the code" : panel.lobby.shown("lobby.isReady") ? "Ready" : "Not ready"
                        footerColor: panel.lobby.shown("lobby.isReady") ? Theme.cloth : Theme.textMuted
                        rim: panel.lobby.shown("lobby.isReady") ? Theme.cloth : Theme.outlineBright
                    }
                    Spinner {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 64 }
                        width: 36; height: 36
                        visible: !panel.hasGuest && panel.open
                    }
                }
            }

            Row {
                anchors.right: parent.right
                spacing: Theme.gap
                GameButton {
                    objectName: "leaveRoom"
                    primary: false
                    implicitWidth: 180
                    enabled: !panel.starting
                    text: panel.lobby.text("lobby.leaveRoomButton")
                    onClicked: panel.lobby.click("lobby.leaveRoomButton")
                }
                GameButton {
                    objectName: "kickGuest"
                    destructive: true
                    implicitWidth: 180
                    visible: panel.lobby.shown("lobby.kickButton")
                    text: panel.lobby.text("lobby.kickButton")
                    onClicked: panel.lobby.click("lobby.kickButton")
                }
                GameButton {
                    objectName: "readyButton"
                    implicitWidth: 200
                    visible: panel.lobby.shown("lobby.readyButton")
                    text: panel.lobby.text("lobby.readyButton")
                    onClicked: panel.lobby.click("lobby.readyButton")
                }
                GameButton {
                    objectName: "startRoom"
                    implicitWidth: 200
                    visible: panel.lobby.shown("lobby.startButton")
                    text: panel.lobby.text("lobby.startButton")
                    onClicked: panel.lobby.click("lobby.startButton")
                }
            }
        }
    }

    // The match is on its way: nothing more to press.
    Rectangle {
        anchors.fill: frame
        radius: Theme.radius + 4
        visible: panel.starting
        color: Theme.scrim
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        Column {
            anchors.centerIn: parent
            spacing: Theme.gap
            Spinner { anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                objectName: "roomStarting"
                text: "Starting the match…"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
    }
}
