import QtQuick
import Pellucor.View

// Private rooms: open a room with a fee and share its code, or join a friend's room with theirs.
ModeCard {
    id: card
    objectName: "roomsCard"

    required property var lobby
    readonly property var fees: lobby.state("lobby.roomFees")
    readonly property var code: lobby.state("lobby.codeId_joinRoom")

    title: "Private room"
    subtitle: "Play a friend for a fee you both agree on."
    crest: Theme.cloth

    Row {
        anchors.fill: parent
        spacing: Theme.margin

        Column {
            id: create
            width: (parent.width - Theme.margin * 2 - 2) / 2
            spacing: Theme.gap
            Text {
                width: parent.width
                text: "Open a room"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: "Choose the entry fee; your friend joins with the room's code."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                color: Theme.textSecondary
            }
            Grid {
                id: chips
                columns: 2
                spacing: Theme.unit + 4
                width: parent.width
                Repeater {
                    model: card.fees
                    delegate: FeeTile {
                        required property var row
                        required property int index
                        objectName: "roomFee-" + row.type
                        width: (chips.width - chips.spacing) / 2
                        height: 92
                        fee: row.label
                        onClicked: card.fees.Activate(index, "create")
                    }
                }
            }
        }

        Rectangle {
            width: 2
            height: parent.height
            color: Theme.outline
        }

        Column {
            width: (parent.width - Theme.margin * 2 - 2) / 2
            spacing: Theme.gap
            Text {
                width: parent.width
                text: "Join a friend"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: "Type the code your friend's room shows."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                color: Theme.textSecondary
            }
            GameTextField {
                id: codeField
                objectName: "roomCodeField"
                width: parent.width
                placeholderText: card.code ? card.code.placeholder : ""
                maximumLength: card.code ? card.code.maxLength : 16
                inputMethodHints: Qt.ImhNoPredictiveText
                text: card.code ? card.code.text : ""
                onTextEdited: if (card.code) card.code.Edit(text)
                onAccepted: if (card.code) card.code.Submit()
                KeyNavigation.tab: joinButton
            }
            GameButton {
                id: joinButton
                objectName: "joinRoomButton"
                width: parent.width
                text: card.lobby.text("lobby.joinRoomButton")
                onClicked: card.lobby.click("lobby.joinRoomButton")
                KeyNavigation.tab: codeField
            }
        }
    }
}
