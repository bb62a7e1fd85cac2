import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// One message of the inbox: its unread mark, title and date. Pressing it opens the message.
T.ItemDelegate {
    id: rowItem

    // {id, title, date, unread}
    required property var row

    implicitHeight: 76
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.gap
    rightPadding: Theme.gap

    contentItem: Item {
        Rectangle {
            id: mark
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 12
            height: 12
            radius: 6
            color: Theme.danger
            border.width: 2
            border.color: Qt.lighter(Theme.danger, 1.3)
            opacity: rowItem.row.unread ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
        }
        Text {
            anchors { left: mark.right; leftMargin: Theme.gap; right: date.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            text: rowItem.row.title !== undefined && rowItem.row.title.length > 0 ? rowItem.row.title : "(no title)"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: rowItem.row.unread ? Font.Bold : Font.Normal
            color: rowItem.row.unread ? Theme.textPrimary : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: date
            anchors { right: chevron.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, 220)
            text: rowItem.row.date !== undefined ? rowItem.row.date : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontLabel
            color: Theme.textMuted
            elide: Text.ElideRight
        }
        Text {
            id: chevron
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: "\u203a"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHeading
            color: Theme.textMuted
        }
    }

    background: Rectangle {
        radius: Theme.radiusSmall
        color: rowItem.down ? Theme.surfaceSunken : (rowItem.hovered ? Theme.surfaceRaised : "transparent")
        border.width: rowItem.visualFocus ? 2 : 0
        border.color: Theme.accentBright
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: Theme.gap; rightMargin: Theme.gap }
            height: 1
            color: Theme.outline
        }
    }
}
