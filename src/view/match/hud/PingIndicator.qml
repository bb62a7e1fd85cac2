import QtQuick
import Pellucor.View

// The round trip to the server: four bars and the milliseconds, coloured by quality. With no
// connection it reads "-- ms" and shows no bars.
Item {
    id: ping

    property var textState: null
    property var full: null
    property var oneBarMissing: null
    property var yellow: null
    property var red: null

    // Bars lit, 0 (none shown) to 4.
    readonly property int bars: full && full.shown ? 4 : oneBarMissing && oneBarMissing.shown ? 3
                              : yellow && yellow.shown ? 2 : red && red.shown ? 1 : 0
    readonly property color colour: bars >= 3 ? Qt.rgba(0, 1, 0, 1) : bars === 2 ? Qt.rgba(1, 0.92156863, 0.015686275, 1)
                                  : bars === 1 ? Qt.rgba(1, 0, 0, 1) : Qt.rgba(0.5, 0.5, 0.5, 1)

    implicitWidth: row.implicitWidth + Theme.gap
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#b30b1015"
        border.width: 1
        border.color: Theme.outline
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    anchors.bottom: parent.bottom
                    width: 4
                    height: 6 + index * 4
                    radius: 1
                    color: index < ping.bars ? ping.colour : "#3a4550"
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ping.textState ? ping.textState.text : "-- ms"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.weight: Font.DemiBold
            color: ping.colour
        }
    }
}
