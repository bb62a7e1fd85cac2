import QtQuick
import Pellucor.View

// The painted skin of one ball, laid out for a sphere's wrap: across is once round the equator, down is
// pole to pole. A solid is coloured all over, a stripe has a coloured band, each has its number twice;
// the cue ball carries small dots so that its roll and spin show.
Item {
    id: face

    property int number: 0
    property color colour: "#ffffff"
    property color white: "#f6f1e3"

    readonly property bool stripe: number > 8
    readonly property bool cue: number === 0

    width: 512
    height: 256

    Rectangle {
        anchors.fill: parent
        color: face.stripe || face.cue ? face.white : face.colour
    }
    Rectangle {
        visible: face.stripe
        y: 70
        width: parent.width
        height: 116
        color: face.colour
    }
    Repeater {
        model: face.cue ? 0 : 2
        delegate: Rectangle {
            required property int index
            x: 128 + index * 256 - width / 2
            y: 128 - height / 2
            width: 112
            height: 100
            radius: height / 2
            color: face.white
            Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 1
                text: face.number
                color: "#141414"
                font.family: Theme.fontFamily
                font.pixelSize: 68
                font.weight: Font.Black
                // The numbers that read the same upside down are underlined, as on real balls.
                font.underline: face.number === 6 || face.number === 9
            }
        }
    }
    Repeater {
        model: face.cue ? 4 : 0
        delegate: Rectangle {
            required property int index
            x: 64 + index * 128 - width / 2
            y: (index % 2 === 0 ? 100 : 156) - height / 2
            width: 26
            height: 22
            radius: height / 2
            color: "#c0392b"
        }
    }
}
