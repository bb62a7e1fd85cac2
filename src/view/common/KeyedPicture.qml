import QtQuick
import Pellucor.View

// Any of the game's own pictures by its key, as logic publishes it: "avatar/3", "rank/4", "cue/2",
// "table/1", "ball/5", "set/2". Cues, tables and ball sets are drawn in the colours the match dresses
// its table in. A key we have no picture for (an unknown kind, a number out of range) draws a plain
// disc with a question mark, never a broken image or another item's picture.
Item {
    id: picture

    property string key: ""

    readonly property string kind: key.split("/")[0]
    readonly property int number: {
        const parts = key.split("/");
        if (parts.length !== 2 || !/^[0-9]{1,3}$/.test(parts[1]))
            return -1;
        return parseInt(parts[1]);
    }
    readonly property bool isSet: kind === "cue" || kind === "table" || kind === "ball" || kind === "set"
    readonly property bool known: (kind === "avatar" && number >= 1 && number <= 8) || kind === "rank"
                                  || (isSet && number >= 1 && number <= look.tables.length)
    readonly property real side: Math.min(width, height)

    implicitWidth: 84
    implicitHeight: 84

    TableLook { id: look }

    Avatar {
        anchors.fill: parent
        visible: picture.kind === "avatar" && picture.known
        key: picture.kind === "avatar" ? picture.key : ""
    }
    Image {
        anchors.fill: parent
        visible: picture.kind === "rank"
        source: picture.kind === "rank" ? Theme.picture("rank/" + (picture.number >= 0 && picture.number <= 6 ? picture.number : 0)) : ""
        sourceSize: Qt.size(160, 160)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }

    // A table from above: wood, cloth, six pockets and the sights on the rails.
    component MiniTable: Item {
        id: mini
        property int set: 1
        readonly property var dress: look.table(set)
        readonly property real rail: height * 0.13
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: mini.rail
            color: "#66000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: mini.rail
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(mini.dress.wood, 1.25) }
                GradientStop { position: 1; color: mini.dress.woodDark }
            }
        }
        Rectangle {
            id: cloth
            anchors.fill: parent
            anchors.margins: mini.rail
            radius: 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(mini.dress.cloth, 1.2) }
                GradientStop { position: 1; color: mini.dress.clothDeep }
            }
        }
        Repeater {
            model: 6
            Rectangle {
                required property int index
                readonly property real size: mini.rail * 1.15
                x: cloth.x + (index % 3) * (cloth.width / 2) - size / 2
                y: index < 3 ? cloth.y - size * 0.35 : cloth.y + cloth.height - size * 0.65
                width: size
                height: size
                radius: size / 2
                color: Theme.pocket
            }
        }
        Repeater {
            model: 6
            Rectangle {
                required property int index
                readonly property real size: Math.max(2, mini.rail * 0.22)
                x: cloth.x + cloth.width * ((index % 3) + 0.5) / 3 - size / 2 + (index % 3 === 1 ? 0 : 0)
                y: index < 3 ? mini.rail / 2 - size / 2 : mini.height - mini.rail / 2 - size / 2
                width: size
                height: size
                radius: size / 2
                color: mini.dress.sight
            }
        }
    }

    // A cue lying from lower left to upper right: tip, ferrule, shaft, rings, wrap and butt.
    component MiniCue: Item {
        id: stick
        property int set: 1
        readonly property var dress: look.cue(set)
        readonly property real length: Math.hypot(width, height) * 0.92
        readonly property real thick: Math.max(4, length * 0.055)
        Item {
            anchors.centerIn: parent
            width: stick.length
            height: stick.thick
            rotation: -Math.atan2(stick.height, stick.width) * 180 / Math.PI
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: -3
                radius: height / 2
                color: "#55000000"
            }
            // Shaft, narrowing toward the tip.
            Rectangle {
                x: parent.width * 0.42
                width: parent.width * 0.56
                height: parent.height * 0.7
                anchors.verticalCenter: parent.verticalCenter
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Vertical
                    GradientStop { position: 0; color: Qt.lighter(stick.dress.shaft, 1.15) }
                    GradientStop { position: 1; color: Qt.darker(stick.dress.shaft, 1.35) }
                }
            }
            Rectangle {
                x: parent.width * 0.96
                width: parent.width * 0.03
                height: parent.height * 0.62
                anchors.verticalCenter: parent.verticalCenter
                color: "#f4f4ef"
            }
            Rectangle {
                x: parent.width * 0.985
                width: parent.width * 0.015
                height: parent.height * 0.6
                anchors.verticalCenter: parent.verticalCenter
                radius: 1
                color: "#3c6fd8"
            }
            // Butt and wrap.
            Rectangle {
                width: parent.width * 0.44
                height: parent.height
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Vertical
                    GradientStop { position: 0; color: Qt.lighter(stick.dress.butt, 1.6) }
                    GradientStop { position: 0.5; color: stick.dress.butt }
                    GradientStop { position: 1; color: Qt.darker(stick.dress.butt, 1.8) }
                }
            }
            Rectangle {
                x: parent.width * 0.08
                width: parent.width * 0.2
                height: parent.height
                color: stick.dress.wrap
            }
            Repeater {
                model: [0.07, 0.29, 0.42]
                Rectangle {
                    required property real modelData
                    x: parent.width * modelData
                    width: Math.max(2, parent.width * 0.012)
                    height: parent.height
                    color: stick.dress.accent
                }
            }
        }
    }

    // A ball set: the 1, the 8 and the 3 of the set, in a small triangle.
    component MiniRack: Item {
        id: rack
        property int set: 1
        readonly property real r: Math.min(width, height) * 0.22
        Repeater {
            model: [{ n: 1, x: 0.5, y: 0.3 }, { n: 8, x: 0.28, y: 0.68 }, { n: 3, x: 0.72, y: 0.68 }]
            Ball {
                required property var modelData
                radius: rack.r
                x: rack.width * modelData.x - radius
                y: rack.height * modelData.y - radius
                color: look.ballColor(rack.set, modelData.n)
            }
        }
    }

    MiniTable {
        visible: picture.known && (picture.kind === "table" || picture.kind === "set")
        set: picture.number
        width: picture.side * 0.96
        height: width * 0.56
        anchors.horizontalCenter: parent.horizontalCenter
        y: picture.kind === "set" ? picture.height / 2 - height * 0.75 : (picture.height - height) / 2
    }
    MiniCue {
        visible: picture.known && (picture.kind === "cue" || picture.kind === "set")
        set: picture.number
        width: picture.side * (picture.kind === "set" ? 0.9 : 0.92)
        height: picture.kind === "set" ? picture.side * 0.22 : width
        anchors.horizontalCenter: parent.horizontalCenter
        y: picture.kind === "set" ? picture.height / 2 + picture.side * 0.16 : (picture.height - height) / 2
    }
    MiniRack {
        visible: picture.known && (picture.kind === "ball" || picture.kind === "set")
        set: picture.number
        width: picture.side * (picture.kind === "set" ? 0.42 : 0.9)
        height: width
        x: picture.kind === "set" ? picture.width / 2 - width / 2 : (picture.width - width) / 2
        y: picture.kind === "set" ? picture.height / 2 - picture.side * 0.36 : (picture.height - height) / 2
    }

    Rectangle {
        anchors.centerIn: parent
        width: picture.side * 0.8
        height: width
        radius: width / 2
        visible: !picture.known
        color: Theme.surfaceSunken
        border.width: 2
        border.color: Theme.outline
        Text {
            anchors.centerIn: parent
            visible: picture.key.length > 0
            text: "?"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Math.max(10, parent.width * 0.45)
            font.weight: Font.Bold
            color: Theme.textMuted
        }
    }
}
