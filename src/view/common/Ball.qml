import QtQuick
import QtQuick.Shapes
import Pellucor.View

// A glossy ball seen from above and in front: colour, a lit spot and a soft shadow on the cloth.
Item {
    id: ball

    property color color: "#f7f4ea"
    property real radius: 12

    width: radius * 2
    height: radius * 2

    // Shadow cast away from the lamp, toward the player.
    Rectangle {
        x: ball.radius * 0.15
        y: ball.radius * 0.9
        width: ball.radius * 2
        height: ball.radius * 1.3
        radius: height / 2
        color: "#000000"
        opacity: 0.38
    }
    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: ball.radius * 0.75; centerY: ball.radius * 0.6
                centerRadius: ball.radius * 1.5
                focalX: ball.radius * 0.7; focalY: ball.radius * 0.55
                GradientStop { position: 0; color: Qt.lighter(ball.color, 1.55) }
                GradientStop { position: 0.45; color: ball.color }
                GradientStop { position: 1; color: Qt.darker(ball.color, 2.6) }
            }
            PathAngleArc {
                centerX: ball.radius; centerY: ball.radius
                radiusX: ball.radius; radiusY: ball.radius
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    // Specular highlight.
    Rectangle {
        x: ball.radius * 0.45
        y: ball.radius * 0.3
        width: ball.radius * 0.5
        height: ball.radius * 0.36
        radius: height / 2
        color: "#ffffff"
        opacity: 0.75
        rotation: -25
    }
}
