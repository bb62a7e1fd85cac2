import QtQuick
import Pellucor.View

// One player who joined with the player's code: the running number, name, game id and what the
// player has brought in.
Item {
    id: rowItem

    // {number, gameId, name, amount}
    required property var row

    implicitHeight: 64

    Text {
        id: number
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: 56
        text: rowItem.row.number !== undefined ? rowItem.row.number : ""
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.Bold
        color: Theme.accent
        elide: Text.ElideRight
    }
    Text {
        anchors { left: number.right; leftMargin: Theme.unit; right: gameId.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        text: rowItem.row.name !== undefined && rowItem.row.name.length > 0 ? rowItem.row.name : "Player"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Text {
        id: gameId
        anchors { right: amount.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: 150
        text: rowItem.row.gameId !== undefined && rowItem.row.gameId.length > 0 ? "ID " + rowItem.row.gameId : ""
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        color: Theme.textMuted
        elide: Text.ElideRight
    }
    Row {
        id: amount
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: 170
        layoutDirection: Qt.RightToLeft
        spacing: 6
        Text {
            width: Math.min(implicitWidth, amount.width - coin.width - amount.spacing)
            text: rowItem.row.amount !== undefined ? rowItem.row.amount : "0"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Image {
            id: coin
            anchors.verticalCenter: parent.verticalCenter
            source: Theme.picture("coin")
            sourceSize: Qt.size(48, 48)
            width: 24
            height: 24
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: Theme.gap; rightMargin: Theme.gap }
        height: 1
        color: Theme.outline
        opacity: 0.6
    }
}
