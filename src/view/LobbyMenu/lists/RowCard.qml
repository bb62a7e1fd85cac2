import QtQuick
import Pellucor.View

// The face the mission, event, reward-event and conversion rows share.
Rectangle {
    implicitHeight: 96
    radius: Theme.radius
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.surfaceRaised }
        GradientStop { position: 1; color: Theme.surface }
    }
    border.width: 1
    border.color: Theme.outline
}
