import QtQuick
import Pellucor.View

// The mark of an item the player owns: a green pill with a tick.
Rectangle {
    id: mark

    implicitWidth: row.implicitWidth + Theme.gap * 2
    implicitHeight: 40
    radius: height / 2
    color: Theme.shopOwnedFill
    border.width: Theme.border
    border.color: Theme.cloth

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.unit
        // The tick, drawn as two strokes.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            Rectangle {
                x: 1; y: 9
                width: 8; height: 3; radius: 1.5
                rotation: 45
                transformOrigin: Item.Left
                color: Theme.cloth
            }
            Rectangle {
                x: 6; y: 14
                width: 14; height: 3; radius: 1.5
                rotation: -55
                transformOrigin: Item.Left
                color: Theme.cloth
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "OWNED"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.weight: Font.Bold
            font.letterSpacing: Theme.trackingLabel
            color: Theme.cloth
        }
    }
}
