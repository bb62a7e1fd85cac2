import QtQuick
import Pellucor.View

// What an empty list says: a picture of ours, a line and a hint.
Column {
    id: empty

    property string picture: ""
    property string text: ""
    property string hint: ""

    spacing: Theme.unit

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: Theme.picture(empty.picture)
        sourceSize: Qt.size(180, 144)
        width: 150
        height: 120
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, empty.width)
        text: empty.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, empty.width)
        visible: empty.hint.length > 0
        text: empty.hint
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontLabel
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
