import QtQuick
import QtQuick.Templates as T
import Pellucor.View

// The twelve emoji to send, in a card that drops from the emoji button.
Item {
    id: picker

    property var list: null
    signal picked(int index)

    implicitWidth: grid.implicitWidth + Theme.padding * 2
    implicitHeight: grid.implicitHeight + Theme.padding * 2

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius + 4
        border.width: Theme.border
        border.color: Theme.outline
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surfaceRaised }
            GradientStop { position: 1; color: Theme.surface }
        }
    }
    Grid {
        id: grid
        anchors.centerIn: parent
        columns: 6
        spacing: Theme.unit
        Repeater {
            model: picker.list
            T.Button {
                id: cell
                required property int index
                required property var row
                objectName: "emoji-" + index
                implicitWidth: Theme.touch
                implicitHeight: Theme.touch
                onClicked: picker.picked(index)
                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: cell.down ? Theme.surfaceSunken : cell.hovered ? Theme.outline : "transparent"
                }
                contentItem: EmojiFace {
                    mood: cell.row.state
                    running: cell.hovered
                    scale: cell.down ? 0.9 : 1
                }
            }
        }
    }
}
