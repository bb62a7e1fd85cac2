import QtQuick
import Pellucor.View

// Ranked: pick an entry fee, meet an opponent of your level, the winner takes twice the fee.
ModeCard {
    id: card
    objectName: "rankedCard"

    required property var lobby
    readonly property var fees: lobby.state("lobby.fees")

    title: "Ranked match"
    subtitle: "Stake an entry fee. The winner takes twice the fee."
    crest: Theme.accent

    Row {
        anchors.fill: parent
        spacing: Theme.margin

        // The player's tier as the match will see it.
        Column {
            width: 220
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.unit
            KeyedPicture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150; height: 150
                key: card.lobby.source("lobby.rank1").length > 0 ? card.lobby.source("lobby.rank1") : "rank/0"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Find an opponent"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "A computer player sits in when nobody is found."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontCaption
                color: Theme.textMuted
            }
        }

        Grid {
            id: grid
            anchors.verticalCenter: parent.verticalCenter
            columns: 2
            spacing: Theme.gap
            width: parent.width - 220 - Theme.margin
            Repeater {
                model: card.fees
                delegate: FeeTile {
                    required property var row
                    required property int index
                    objectName: "rankedFee-" + row.type
                    width: (grid.width - Theme.gap) / 2
                    height: 128
                    fee: row.label
                    prize: row.prize
                    onClicked: card.fees.Activate(index, "play")
                }
            }
            Text {
                visible: card.fees !== null && card.fees.count === 0
                text: card.fees ? card.fees.emptyText : ""
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontBody
                color: Theme.textSecondary
            }
        }
    }
}
