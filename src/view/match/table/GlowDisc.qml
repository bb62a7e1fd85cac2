import QtQuick
import QtQuick.Shapes

// A round picture for the table's flat marks: a soft blob (shadows), a ring (markers, the ghost ball),
// or a ring with a bar (the restricted marker). White on clear, to be tinted by its material.
Item {
    id: disc

    // "blob", "ring", "restricted" or "streak"
    property string kind: "ring"

    width: 256
    height: 256

    Shape {
        anchors.fill: parent
        visible: disc.kind === "blob"
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: 128; centerY: 128; centerRadius: 128
                focalX: 128; focalY: 128
                GradientStop { position: 0.0; color: "#ff000000" }
                GradientStop { position: 0.45; color: "#c0000000" }
                GradientStop { position: 1.0; color: "#00000000" }
            }
            startX: 0; startY: 0
            PathLine { x: 256; y: 0 }
            PathLine { x: 256; y: 256 }
            PathLine { x: 0; y: 256 }
            PathLine { x: 0; y: 0 }
        }
    }
    Rectangle {
        visible: disc.kind === "ring" || disc.kind === "restricted"
        anchors.fill: parent
        anchors.margins: 10
        radius: width / 2
        color: "transparent"
        border.width: 18
        border.color: "#ffffff"
    }
    Rectangle {
        visible: disc.kind === "restricted"
        anchors.centerIn: parent
        width: 200
        height: 20
        radius: 10
        rotation: -45
        color: "#ffffff"
    }
    Rectangle {
        visible: disc.kind === "streak"
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#00ffffff" }
            GradientStop { position: 1.0; color: "#ffffffff" }
        }
    }
}
