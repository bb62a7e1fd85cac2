import QtQuick
import Pellucor.View

// A short line of help at the foot of a prototype table, on a dark pill so it reads over the cloth.
Rectangle {
    id: hint

    property alias text: label.text

    width: label.implicitWidth + 2 * Theme.padding
    height: label.implicitHeight + Theme.gap
    radius: height / 2
    color: Theme.scrim
    border.color: Theme.outline
    border.width: Theme.border

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontCaption
    }
}
