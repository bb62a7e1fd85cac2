import QtQuick
import Pellucor.View

// One row of a wallet history: the id (a withdrawal's code, a deposit's shortened transaction), the
// date, the amount and, for a withdrawal, its status mark.
Rectangle {
    id: line

    /// The row as the logic publishes it: id, idTrunc, amount, date, status (-1 to 2).
    required property var row
    property bool deposit: false

    readonly property var marks: [
        { label: "Accepted", color: Theme.cloth },
        { label: "Pending", color: Theme.accent },
        { label: "Rejected", color: Theme.danger }
    ]
    readonly property int status: row.status !== undefined ? row.status : -1

    height: 64
    radius: Theme.radiusSmall
    color: Theme.surfaceRaised
    border.width: 1
    border.color: Theme.outline

    Column {
        anchors { left: parent.left; leftMargin: Theme.gap; right: amount.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            text: line.row.id !== undefined && String(line.row.id).trim().length > 0 ? String(line.row.id).trim() : "\u2014"
            textFormat: Text.PlainText
            elide: line.deposit ? Text.ElideMiddle : Text.ElideRight
            font.family: line.deposit ? "monospace" : Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: line.row.date !== undefined ? line.row.date : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            color: Theme.textSecondary
        }
    }
    Text {
        id: amount
        anchors { right: mark.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, 220)
        horizontalAlignment: Text.AlignRight
        text: (line.row.amount !== undefined ? line.row.amount : "") + " USDT"
        textFormat: Text.PlainText
        elide: Text.ElideLeft
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.Bold
        color: line.deposit ? Theme.cloth : Theme.textPrimary
    }
    Rectangle {
        id: mark
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: line.deposit ? 0 : 120
        height: 32
        radius: 16
        visible: !line.deposit && line.status >= 0 && line.status <= 2
        color: "transparent"
        border.width: 2
        border.color: visible ? line.marks[line.status].color : "transparent"
        Text {
            anchors.centerIn: parent
            text: mark.visible ? line.marks[line.status].label : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.weight: Font.Bold
            color: mark.visible ? line.marks[line.status].color : Theme.textMuted
        }
    }
}
