import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// A progress bar: a sunken track with a glossy gold fill.
T.ProgressBar {
    id: control

    implicitWidth: 640
    implicitHeight: 22
    from: 0
    to: 1

    background: Rectangle {
        radius: height / 2
        color: Theme.surfaceSunken
        border.width: Theme.border
        border.color: Theme.outline
    }

    contentItem: Item {
        Rectangle {
            id: fill
            x: 3
            y: 3
            height: parent.height - 6
            // Never narrower than its own rounding, so a bar just begun is still a pill.
            width: control.position > 0 ? Math.max(height, (parent.width - 6) * control.visualPosition) : 0
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.accentDeep }
                GradientStop { position: 1; color: Theme.accentBright }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
                height: parent.height * 0.4
                radius: height / 2
                color: "#55ffffff"
            }
        }
    }
}
