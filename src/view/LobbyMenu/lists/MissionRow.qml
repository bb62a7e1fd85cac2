import QtQuick
import Pellucor.View

// A mission: what to do, its rewards and progress, and its share, rate and claim buttons. No screen
// lists missions yet; `row` is what UIMission gives.
RowCard {
    id: card

    // {id, description, rewardXp, rewardPoint, progress, fill, done, claimed}
    required property var row
    signal share()
    signal rate()
    signal claim()

    Image {
        id: badge
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        source: Theme.picture("lists/trophy")
        sourceSize: Qt.size(96, 96)
        width: 48
        height: 48
        opacity: card.row.done ? 1 : 0.55
    }
    Column {
        anchors { left: badge.right; leftMargin: Theme.gap; right: actions.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 6
        RowText { width: parent.width; strong: true; text: card.row.description !== undefined ? card.row.description : "" }
        RowText { width: parent.width; text: "+" + (card.row.rewardXp || "0") + " XP   +" + (card.row.rewardPoint || "0") + " points" }
        Item {
            width: parent.width
            height: 14
            Rectangle {
                anchors { left: parent.left; right: progressText.left; rightMargin: Theme.unit; verticalCenter: parent.verticalCenter }
                height: 8
                radius: 4
                color: Theme.surfaceSunken
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, card.row.fill || 0))
                    height: parent.height
                    radius: 4
                    color: card.row.done ? Theme.cloth : Theme.accent
                }
            }
            RowText {
                id: progressText
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, 120)
                muted: true
                text: card.row.progress !== undefined ? card.row.progress : ""
            }
        }
    }
    Row {
        id: actions
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: Theme.unit
        ShareButton { glyph: "share"; text: "Share"; onClicked: card.share() }
        ShareButton { glyph: "trophy"; text: "Rate"; onClicked: card.rate() }
        ShareButton {
            glyph: "gift"
            primary: true
            text: card.row.claimed ? "Claimed" : "Claim"
            enabled: card.row.done === true && card.row.claimed !== true
            onClicked: card.claim()
        }
    }
}
