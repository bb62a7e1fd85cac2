import QtQuick
import QtQuick.Shapes
import Pellucor.View

// The tutorial's guide: an eight-ball with a face. `mood` 0 waves, 1 points, 2 winks, 3 cheers.
Item {
    id: coach

    property int mood: 0

    implicitWidth: 140
    implicitHeight: 140

    // The ball.
    Rectangle {
        id: body
        anchors.centerIn: parent
        width: parent.width * 0.86
        height: width
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: "#3a3f47" }
            GradientStop { position: 0.6; color: "#111317" }
            GradientStop { position: 1; color: "#050607" }
        }
        // The white disc with the face on it.
        Rectangle {
            id: face
            anchors.centerIn: parent
            width: parent.width * 0.62
            height: width
            radius: width / 2
            color: Theme.cueBallBody
            border.width: 2
            border.color: Theme.cueBallShade
            Rectangle {
                x: face.width * 0.26; y: face.height * 0.32
                width: face.width * 0.13; height: coach.mood === 2 ? 4 : width * 1.3
                radius: width / 2
                color: Theme.roomDeep
            }
            Rectangle {
                x: face.width * 0.61; y: face.height * 0.32
                width: face.width * 0.13; height: width * 1.3
                radius: width / 2
                color: Theme.roomDeep
            }
            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeColor: Theme.roomDeep
                    strokeWidth: 4
                    fillColor: coach.mood === 3 ? Theme.danger : "transparent"
                    capStyle: ShapePath.RoundCap
                    startX: face.width * 0.3; startY: face.height * 0.64
                    PathQuad { x: face.width * 0.7; y: face.height * 0.64; controlX: face.width * 0.5; controlY: face.height * (coach.mood === 3 ? 0.95 : 0.82) }
                }
            }
        }
        // The gloss.
        Rectangle {
            x: parent.width * 0.2; y: parent.height * 0.1
            width: parent.width * 0.3; height: parent.height * 0.16
            radius: height / 2
            rotation: -30
            color: "#40ffffff"
        }
    }
    // A hand that waves or points.
    Image {
        width: coach.width * 0.42
        height: width
        x: coach.mood === 1 ? coach.width * 0.72 : coach.width * 0.68
        y: coach.mood === 1 ? coach.height * 0.45 : -coach.height * 0.04
        source: Theme.picture("hud/hand")
        sourceSize: Qt.size(128, 128)
        rotation: coach.mood === 1 ? 90 : 20
        visible: coach.mood !== 2
        SequentialAnimation on rotation {
            running: coach.mood === 0 && coach.visible
            loops: Animation.Infinite
            NumberAnimation { from: 10; to: 34; duration: 360; easing.type: Easing.InOutSine }
            NumberAnimation { from: 34; to: 10; duration: 360; easing.type: Easing.InOutSine }
        }
    }
}
