import QtQuick
import Pellucor.View

// A price or the shop balance: the shop balance's token and the amount, as the backend gave it.
Row {
    id: price

    property string amount: ""
    property int size: Theme.fontBody
    property color color: Theme.accentBright
    property int maxTextWidth: 200

    spacing: Math.round(size * 0.35)

    Image {
        objectName: price.objectName.length > 0 ? price.objectName + "-token" : ""
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(price.size * 1.15)
        height: width
        source: Theme.picture(Theme.shopToken)
        sourceSize: Qt.size(64, 64)
        smooth: true
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, price.maxTextWidth)
        text: price.amount.length > 0 ? price.amount : "—"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: price.size
        font.weight: Font.Bold
        color: price.color
    }
}
