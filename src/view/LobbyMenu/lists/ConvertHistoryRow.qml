import QtQuick
import Pellucor.View

// A conversion: when, what was paid and what arrived after the fee. No screen lists conversions
// yet; `row` is what UIConvertHistory gives.
RowCard {
    id: card

    // {date, pay, receive}
    required property var row

    implicitHeight: 72

    RowText {
        anchors { left: parent.left; leftMargin: Theme.padding; right: pay.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        text: card.row.date !== undefined ? card.row.date : ""
    }
    RowText {
        id: pay
        anchors { right: arrow.left; rightMargin: Theme.unit; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, 160)
        strong: true
        text: card.row.pay !== undefined ? card.row.pay : ""
    }
    RowText {
        id: arrow
        anchors { right: receive.left; rightMargin: Theme.unit; verticalCenter: parent.verticalCenter }
        muted: true
        text: "\u2192"
    }
    RowText {
        id: receive
        anchors { right: parent.right; rightMargin: Theme.padding; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, 160)
        strong: true
        color: Theme.cloth
        text: card.row.receive !== undefined ? card.row.receive : ""
    }
}
