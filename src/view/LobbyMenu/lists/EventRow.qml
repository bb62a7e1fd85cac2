import QtQuick
import Pellucor.View

// An event card: its picture, name, the countdown line and how many take part. No screen lists
// events yet; `row` is what UIEvent gives.
RowCard {
    id: card

    // {picture, token, header, countdown, participants, shortDesc}
    required property var row
    signal openDetail()

    RowPicture {
        id: picture
        anchors { left: parent.left; leftMargin: Theme.unit + 4; verticalCenter: parent.verticalCenter }
        width: 120
        height: parent.height - 2 * Theme.unit - 8
        source: card.row.picture !== undefined ? card.row.picture : ""
    }
    Column {
        anchors { left: picture.right; leftMargin: Theme.gap; right: more.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 4
        RowText { width: parent.width; strong: true; text: card.row.header !== undefined ? card.row.header : "" }
        RowText { width: parent.width; text: card.row.shortDesc !== undefined ? card.row.shortDesc : "" }
        RowText { width: parent.width; muted: true; text: (card.row.countdown || "") + "   \u2022   " + (card.row.participants || 0) + " taking part" }
    }
    ShareButton {
        id: more
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        glyph: "details"
        text: "Details"
        onClicked: card.openDetail()
    }
}
