import QtQuick
import Pellucor.View

// A sunken well that groups the values of one subject.
Rectangle {
    radius: Theme.radius
    color: Theme.surfaceSunken
    border.width: 1
    border.color: Theme.outline
}
