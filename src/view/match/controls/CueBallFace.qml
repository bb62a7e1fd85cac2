import QtQuick
import Pellucor.View

// A cue ball seen head on: white, lit from above left, with a faint cross through its centre.
Rectangle {
    id: face

    radius: width / 2
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.cueBallLit }
        GradientStop { position: 0.7; color: Theme.cueBallBody }
        GradientStop { position: 1; color: Theme.cueBallShade }
    }
    border.color: Theme.cueBallLine
    border.width: 1

    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.82
        height: 1
        color: Theme.cueBallLine
        opacity: 0.5
    }
    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: parent.height * 0.82
        color: Theme.cueBallLine
        opacity: 0.5
    }
    // The gleam.
    Rectangle {
        x: parent.width * 0.24
        y: parent.height * 0.16
        width: parent.width * 0.16
        height: width * 0.62
        radius: height / 2
        rotation: -35
        color: Theme.cueBallLit
        opacity: 0.7
    }
}
