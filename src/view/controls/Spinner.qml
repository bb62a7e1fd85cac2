import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// Shown for every wait: a ring of dots, the brightest one leading.
T.BusyIndicator {
    id: control

    implicitWidth: 56
    implicitHeight: 56
    running: visible

    contentItem: Item {
        id: ring
        readonly property int dots: 10
        readonly property real dot: Math.max(4, width * 0.16)

        Repeater {
            model: ring.dots
            Rectangle {
                required property int index
                readonly property real angle: index / ring.dots * 2 * Math.PI
                width: ring.dot
                height: ring.dot
                radius: ring.dot / 2
                x: ring.width / 2 + Math.cos(angle) * (ring.width - ring.dot) / 2 - ring.dot / 2
                y: ring.height / 2 + Math.sin(angle) * (ring.height - ring.dot) / 2 - ring.dot / 2
                color: Theme.accent
                opacity: 0.15 + 0.85 * (index / (ring.dots - 1))
                scale: 0.6 + 0.4 * (index / (ring.dots - 1))
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: control.running
        }
    }
}
